// The loop of one stream: pick, answer, deliver, check.
#include "stream.hpp"

#include <deque>
#include <exception>

#include "event_source.hpp"
#include "frontends/headless/headless_facilities.hpp"

namespace pegleap::reliability {
namespace {

// Each turn takes a delivery from the source, has the checker look at the game, hands the delivery
// over and has the checker compare. The source, the checker and the delivery all work on the same
// game, so before() and after() must enclose exactly one deliver(). The first failure ends the
// loop, and the outcome then carries the trail that led there.
constexpr std::size_t kRecentKept = 24;

}  // namespace

StreamOutcome playStream(GameUnderTest& game, Choices& choices, long limit) {
  StreamOutcome outcome;
  InvariantChecker checker(game);
  EventSource source(game, choices);
  std::deque<std::string> recent;
  for (long index = 0; index < limit && !choices.exhausted(); ++index) {
    Delivery delivery = source.next();
    const std::string screen = game.runtime().screenName();
    const bool input = delivery.type == Delivery::Type::Press ||
                       delivery.type == Delivery::Type::Release ||
                       delivery.type == Delivery::Type::Back;
    // The tests run left to right, so a delivery that is not input draws no choice here.
    if (input && choices.chance(25) && !checker.timerDueNextFrame()) delivery.inFrame = true;
    const int questions = checker.before(delivery);
    // Answers are queued ahead of the delivery, because the game asks its questions while
    // deliver() is running.
    for (int i = 0; i < questions; ++i) delivery.answers.push_back(source.answer());
    // Noted before delivering, so that a delivery that fails or throws is still the last line of
    // the trail.
    recent.push_back(std::to_string(index) + ": " + delivery.describe() + " on " + screen);
    if (recent.size() > kRecentKept) recent.pop_front();
    ++outcome.events;
    try {
      deliver(game, delivery);
      outcome.failure = checker.after(delivery);
    } catch (const UnansweredQuestion& error) {
      outcome.failure = std::string("a question nobody expected: ") + error.what();
    } catch (const std::exception& error) {
      outcome.failure = std::string("the game threw: ") + error.what();
    }
    if (!outcome.failure.empty()) {
      // The index counts from zero: a failure at index 7 leaves events at 8.
      outcome.failedAt = index;
      break;
    }
  }
  outcome.recent.assign(recent.begin(), recent.end());
  outcome.tally = checker.tally();
  return outcome;
}

std::string describe(const StreamOutcome& outcome) {
  std::string text = "delivery " + std::to_string(outcome.failedAt) +
                     " broke a rule: " + outcome.failure + "\nthe last deliveries:\n";
  for (const std::string& line : outcome.recent) text += "  " + line + "\n";
  return text;
}

}  // namespace pegleap::reliability
