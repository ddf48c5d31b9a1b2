// The solver service: answers off the caller's thread or in slices, newest question first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/early_positions.hpp"
#include "solver/opening_book.hpp"
#include "solver/solver_service.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

using Status = SolverService::Reply::Status;
using namespace std::chrono_literals;

Position board(std::string_view key) {
  return *Position::fromRows(findBoard(key)->grid);
}

// Polls as a frame loop would, sleeping between frames, until the answer is ready.
SolverService::Reply awaitReady(SolverService& service, SolverService::Ticket ticket) {
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  for (;;) {
    service.step(2ms);
    const SolverService::Reply reply = service.poll(ticket);
    if (reply.status != Status::Thinking || std::chrono::steady_clock::now() > giveUp) return reply;
    std::this_thread::sleep_for(1ms);
  }
}

// A position of the 37-hole board from a random game from which one peg can no longer be
// reached: the proof takes the solver millions of positions, over a second. The French opening
// book holds it, so the services that are asked it search without the books.
Position hardProof() {
  return *Position::fromRows(
      {"--o.o--", "-ooooo-", "o..oooo", "ooo..oo", "o.ooooo", "-o..oo-", "--ooo--"});
}

class ServiceInMode : public ::testing::TestWithParam<SolverService::Mode> {};

TEST_P(ServiceInMode, AnswersAsTheSolverDoes) {
  SolverService service(GetParam());
  ASSERT_EQ(service.mode(), GetParam());
  for (const char* key : {"R_Arrow", "R_Node", "R_Airplane"}) {
    const Position position = board(key);
    const SolverService::Reply reply = awaitReady(service, service.submit(position));
    ASSERT_EQ(reply.status, Status::Ready) << key;
    Solver solver;
    EXPECT_EQ(reply.answer.fewestPegs, solver.solve(position).fewestPegs) << key;
    ASSERT_TRUE(reply.answer.hint) << key;
    EXPECT_TRUE(position.isLegal(*reply.answer.hint)) << key;
  }
}

TEST_P(ServiceInMode, ANewerQuestionSupersedesAnOlderOne) {
  SolverService service(GetParam(), kDefaultMemoBytes, HelperThreads::suitableCount(), Books{});
  // The proof takes the solver far longer than this test waits: it must be dropped.
  const SolverService::Ticket slow = service.submit(hardProof());
  const SolverService::Ticket quick = service.submit(board("RCrest"));
  EXPECT_EQ(service.poll(slow).status, Status::Superseded);
  const SolverService::Reply reply = awaitReady(service, quick);
  ASSERT_EQ(reply.status, Status::Ready);
  EXPECT_EQ(reply.answer.fewestPegs, 1);
  EXPECT_EQ(service.poll(slow).status, Status::Superseded);
}

TEST_P(ServiceInMode, PollAndSubmitReturnAtOnceWhileAHardQuestionIsSearched) {
  SolverService service(GetParam(), kDefaultMemoBytes, HelperThreads::suitableCount(), Books{});
  SolverService::Ticket ticket = service.submit(hardProof());
  service.step(5ms);
  const auto begin = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(service.poll(ticket).status, Status::Thinking);
    if (frame % 10 == 9) ticket = service.submit(hardProof());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 50ms);
}

TEST_P(ServiceInMode, AWithdrawnQuestionIsSearchedNoLonger) {
  SolverService service(GetParam(), kDefaultMemoBytes, HelperThreads::suitableCount(), Books{});
  const SolverService::Ticket slow = service.submit(hardProof());
  service.step(5ms);
  service.withdraw();
  EXPECT_EQ(service.poll(slow).status, Status::Superseded);
  // Nothing goes on searching: the process spends next to no CPU while the caller waits.
  std::this_thread::sleep_for(50ms);
  auto cpu = [] {
    return std::chrono::nanoseconds(std::clock() * (1'000'000'000 / CLOCKS_PER_SEC));
  };
  const auto before = cpu();
  for (int frame = 0; frame < 20; ++frame) {
    service.step(2ms);  // a frame loop keeps stepping: with no question, a step does nothing
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_LT(cpu() - before, 40ms);
  // A question after it is answered as usual.
  const SolverService::Reply reply = awaitReady(service, service.submit(board("RCrest")));
  ASSERT_EQ(reply.status, Status::Ready);
  EXPECT_EQ(reply.answer.fewestPegs, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ServiceInMode,
#ifdef PEGLEAP_SOLVER_NO_THREADS
                         ::testing::Values(SolverService::Mode::Stepped)
#else
                         ::testing::Values(SolverService::Mode::Worker,
                                           SolverService::Mode::Stepped)
#endif
);

// Waits, as a player looking at the board would, until the worker has searched ahead of the
// last answer; false if it is still at it after `most`.
bool awaitIdle(const SolverService& service, std::chrono::seconds most) {
  const auto giveUp = std::chrono::steady_clock::now() + most;
  while (service.busy()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

#ifndef PEGLEAP_SOLVER_NO_THREADS
TEST(WorkerService, AfterAnAnswerEveryNextJumpIsAnsweredAtOnceAndExactly) {
  SolverService service(SolverService::Mode::Worker);
  const Position start = board("R_Arrow");
  ASSERT_EQ(awaitReady(service, service.submit(start)).status, Status::Ready);
  ASSERT_TRUE(awaitIdle(service, 30s));
  Solver solver;
  std::uint64_t atOnce = service.answeredAtOnce();
  for (const Jump& jump : start.jumps()) {
    const Position next = start.after(jump);
    const SolverService::Reply reply = awaitReady(service, service.submit(next));
    ASSERT_EQ(reply.status, Status::Ready);
    EXPECT_EQ(service.answeredAtOnce(), ++atOnce) << "searched ahead, not asked again";
    const Answer fresh = solver.solve(next);
    EXPECT_EQ(reply.answer.fewestPegs, fresh.fewestPegs);
    ASSERT_TRUE(reply.answer.hint);
    EXPECT_EQ(Solver().solve(next.after(*reply.answer.hint)).fewestPegs, fresh.fewestPegs)
        << "the hint keeps the best still possible";
    // Back to the start, as an undo does: answered before, so at once again.
    ASSERT_EQ(awaitReady(service, service.submit(start)).status, Status::Ready);
    EXPECT_EQ(service.answeredAtOnce(), ++atOnce);
  }
}

TEST(WorkerService, AQuestionIsNotHeldUpBySearchingAhead) {
  // One helper thread, so that the question must stop it too, whatever the machine.
  SolverService service(SolverService::Mode::Worker, kDefaultMemoBytes, 1, Books{});
  // A position of the 37-hole board from a random game: one peg can still be reached, found in
  // milliseconds, but the positions after its jumps take three seconds to search ahead. Asked
  // again, it is answered at once and the searching ahead goes on. (Searched without the
  // opening books, which hold it and the positions after it.)
  const Position france = *Position::fromRows(
      {"--ooo--", "-.o..o-", "o..oooo", "ooooooo", "ooooooo", "-oo.oo-", "--o.o--"});
  ASSERT_EQ(awaitReady(service, service.submit(france)).status, Status::Ready);
  std::vector<std::chrono::steady_clock::duration> waits;
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(awaitReady(service, service.submit(france)).status, Status::Ready);
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(service.busy()) << "it searches ahead, round " << round;
    const auto begin = std::chrono::steady_clock::now();
    const SolverService::Reply reply = awaitReady(service, service.submit(board("RCrest")));
    waits.push_back(std::chrono::steady_clock::now() - begin);
    ASSERT_EQ(reply.status, Status::Ready);
    EXPECT_EQ(reply.answer.fewestPegs, 1);
  }
  // A busy machine may hold up a few of them: the typical wait is the one held to a bound.
  std::sort(waits.begin(), waits.end());
  EXPECT_LT(waits[waits.size() / 2], 50ms);
  // Leaving the board stops the searching ahead too.
  ASSERT_EQ(awaitReady(service, service.submit(france)).status, Status::Ready);
  ASSERT_TRUE(service.busy());
  service.withdraw();
  EXPECT_TRUE(awaitIdle(service, 1s));
}
#endif

TEST(SteppedService, SearchesAheadOnlyInTheSlicesItIsGiven) {
  SolverService service(SolverService::Mode::Stepped);
  const Position start = board("R_Arrow");
  ASSERT_EQ(awaitReady(service, service.submit(start)).status, Status::Ready);
  ASSERT_TRUE(service.busy()) << "the positions after the start's jumps are still to be searched";
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(service.busy()) << "nothing is searched between slices";
  for (int slice = 0; slice < 100000 && service.busy(); ++slice) service.step(500us);
  ASSERT_FALSE(service.busy());
  Solver solver;
  for (const Jump& jump : start.jumps()) {
    const Position next = start.after(jump);
    const SolverService::Ticket ticket = service.submit(next);
    service.step(0us);
    ASSERT_EQ(service.poll(ticket).status, Status::Ready) << "answered in a slice of no time";
    EXPECT_EQ(service.poll(ticket).answer.fewestPegs, solver.solve(next).fewestPegs);
    service.withdraw();  // the next question is not held up by searching ahead of this one
  }
  EXPECT_EQ(service.answeredAtOnce(), start.jumps().size());
}

// A position a jump or two into `key`'s game whose hint is not its first jump.
std::optional<Position> hintNotFirst(std::string_view key) {
  Solver solver(kDefaultMemoBytes, Solver::kFirstAttempt, 0);
  solver.useBooks({});
  const Position start = board(key);
  for (const Jump& first : start.jumps()) {
    for (const Jump& second : start.after(first).jumps()) {
      const Position position = start.after(first).after(second);
      const std::optional<Jump> hint = solver.solve(position).hint;
      if (hint && *hint != position.jumps().front()) return position;
    }
  }
  return std::nullopt;
}

// The position after the hint's jump is searched ahead first: the next question of a player who
// takes the hints, answered at once after a single slice, whatever the order of the jumps.
TEST(SteppedService, SearchesThePositionAfterTheHintFirst) {
  for (const std::string_view key : {"R_Arrow", "RCrest", "R32_33_english"}) {
    SCOPED_TRACE(key);
    const std::optional<Position> position = hintNotFirst(key);
    ASSERT_TRUE(position);
    SolverService service(SolverService::Mode::Stepped, kDefaultMemoBytes, 0, Books{});
    const SolverService::Reply reply = awaitReady(service, service.submit(*position));
    ASSERT_EQ(reply.status, Status::Ready);
    ASSERT_TRUE(reply.answer.hint);
    service.step(10s);  // one position ahead, searched to its end
    const std::uint64_t atOnce = service.answeredAtOnce();
    const SolverService::Ticket ticket = service.submit(position->after(*reply.answer.hint));
    service.step(0us);
    EXPECT_EQ(service.poll(ticket).status, Status::Ready);
    EXPECT_EQ(service.answeredAtOnce(), atOnce + 1);
  }
}

// Once the positions after the next jump are known, the service goes on down the best line: a
// player who takes the hints finds every position two and three jumps on answered at once too.
TEST(SteppedService, SearchesAheadDownTheBestLineOnceTheNextJumpsAreKnown) {
  SolverService service(SolverService::Mode::Stepped, kDefaultMemoBytes, 0, Books{});
  Position position = board("R_Arrow");
  SolverService::Reply reply = awaitReady(service, service.submit(position));
  ASSERT_EQ(reply.status, Status::Ready);
  for (int slice = 0; slice < 100000 && service.busy(); ++slice) service.step(500us);
  ASSERT_FALSE(service.busy());
  std::uint64_t atOnce = service.answeredAtOnce();
  const auto askedInNoTime = [&](const Position& asked) {
    const SolverService::Ticket ticket = service.submit(asked);
    service.step(0us);
    const SolverService::Reply answered = service.poll(ticket);
    EXPECT_EQ(answered.status, Status::Ready);
    EXPECT_EQ(service.answeredAtOnce(), ++atOnce) << "searched ahead, not now";
    return answered;
  };
  for (int depth = 1; depth <= 3; ++depth) {
    ASSERT_TRUE(reply.answer.hint);
    position = position.after(*reply.answer.hint);
    for (const Jump& jump : position.jumps()) askedInNoTime(position.after(jump));
    reply = askedInNoTime(position);
    service.withdraw();
  }
}

TEST(SteppedService, ThinksUntilGivenSlicesAndEachSliceKeepsToItsBudget) {
  SolverService service(SolverService::Mode::Stepped);
  const SolverService::Ticket ticket = service.submit(board("R_NLO"));
  EXPECT_EQ(service.poll(ticket).status, Status::Thinking);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(service.poll(ticket).status, Status::Thinking);  // nothing runs between slices
  // Slices whose time is up as they begin: each looks at the clock once, after the positions
  // between two looks, and stops there. A slice is held to its budget by what it visits, not by
  // the wall clock, which a loaded machine stretches; and the answer still comes, since each
  // slice keeps what it proved.
  int slices = 0;
  std::uint64_t longest = 0;
  while (service.poll(ticket).status == Status::Thinking && slices < 100000) {
    service.step(0us);
    longest = std::max(longest, service.lastSlicePositions());
    ++slices;
  }
  ASSERT_EQ(service.poll(ticket).status, Status::Ready);
  EXPECT_EQ(service.poll(ticket).answer.fewestPegs, 1);
  EXPECT_GT(slices, 1);
  EXPECT_LE(longest, Solver::kCheckEvery) << "a slice ran past its budget";
}

// A remote search that the test drives: it answers when told to, and fails when told to.
class ScriptedRemote : public RemoteSearch {
 public:
  void ask(std::uint64_t ticket, const Position& position) override {
    asked.emplace_back(ticket, position);
  }
  void withdraw() override { ++withdrawn; }
  std::optional<Answer> answerFor(std::uint64_t ticket) override {
    if (reply && reply->first == ticket) return reply->second;
    return std::nullopt;
  }
  bool failed() const override { return broken; }

  std::vector<std::pair<std::uint64_t, Position>> asked;
  int withdrawn = 0;
  std::optional<std::pair<std::uint64_t, Answer>> reply;
  bool broken = false;
};

// Services made while it lives use the remote search.
class RemoteInUse {
 public:
  explicit RemoteInUse(RemoteSearch& remote) { SolverService::useRemoteSearch(&remote); }
  ~RemoteInUse() { SolverService::useRemoteSearch(nullptr); }
  RemoteInUse(const RemoteInUse&) = delete;
  RemoteInUse& operator=(const RemoteInUse&) = delete;
};

TEST(RemoteService, HandsEachQuestionOverAndGivesBackTheAnswerThatComes) {
  ScriptedRemote remote;
  const RemoteInUse inUse(remote);
  SolverService service;
  ASSERT_EQ(service.mode(), SolverService::Mode::Remote);
  const Position start = board("RCrest");
  const SolverService::Ticket first = service.submit(start);
  const Position next = start.after(start.jumps().front());
  const SolverService::Ticket second = service.submit(next);
  ASSERT_EQ(remote.asked.size(), 2U);
  EXPECT_EQ(remote.asked[1], std::make_pair(second, next));
  EXPECT_EQ(service.poll(first).status, Status::Superseded);
  // The service never searches itself while the remote search serves it, slices or not.
  service.step(20ms);
  EXPECT_EQ(service.poll(second).status, Status::Thinking);
  EXPECT_EQ(service.mode(), SolverService::Mode::Remote);
  // An answer to an older question is not taken for the newer one.
  remote.reply = {first, Answer{1, std::nullopt}};
  EXPECT_EQ(service.poll(second).status, Status::Thinking);
  const Answer exact = Solver().solve(next);
  remote.reply = {second, exact};
  const SolverService::Reply reply = service.poll(second);
  ASSERT_EQ(reply.status, Status::Ready);
  EXPECT_EQ(reply.answer, exact);
  service.withdraw();
  EXPECT_EQ(remote.withdrawn, 1);
}

TEST(RemoteService, OnceTheRemoteSearchFailsTheQuestionStillOpenIsAnsweredInSlices) {
  ScriptedRemote remote;
  const RemoteInUse inUse(remote);
  SolverService service;
  const Position start = board("R_Arrow");
  const SolverService::Ticket ticket = service.submit(start);
  remote.broken = true;
  const SolverService::Reply reply = awaitReady(service, ticket);
  ASSERT_EQ(reply.status, Status::Ready);
  EXPECT_EQ(service.mode(), SolverService::Mode::Stepped);
  EXPECT_EQ(reply.answer.fewestPegs, Solver().solve(start).fewestPegs);
  ASSERT_TRUE(reply.answer.hint && start.isLegal(*reply.answer.hint));
  // What comes after goes to the slices too, never to the failed search.
  const Position next = start.after(*reply.answer.hint);
  EXPECT_EQ(awaitReady(service, service.submit(next)).answer.fewestPegs, reply.answer.fewestPegs);
  EXPECT_EQ(remote.asked.size(), 1U);
}

TEST(RemoteService, WithoutARemoteSearchAServiceAskedToUseOneSearchesItself) {
  SolverService service(SolverService::Mode::Remote);
  EXPECT_NE(service.mode(), SolverService::Mode::Remote);
  const Position start = board("RCrest");
  EXPECT_EQ(awaitReady(service, service.submit(start)).answer.fewestPegs, 1);
}

// The French board's book cut to its first `jumps` jumps.
std::shared_ptr<const OpeningBook> frenchBookCut(const OpeningBook& book, int jumps) {
  std::vector<Bitboard> keys = positionsWithinJumps(book.start(), jumps);
  std::vector<int> fewest;
  for (const Bitboard key : keys) fewest.push_back(book.fewestPegs(key).value_or(0));
  OpeningBook::Read read = OpeningBook::parse(OpeningBook::serialise(
      book.start(), jumps, keys, fewest, std::vector<int>(keys.size(), OpeningBook::kNoHint)));
  return std::make_shared<const OpeningBook>(std::move(*read.book));
}

// A book fetched after the service was made takes the place of a shorter one, and answers from
// the next search on; one that covers no more than the book in use is turned away.
TEST(SteppedService, ALongerBookGivenLaterAnswersFromTheNextSearch) {
  const Position french = board("R36_37_france");
  const std::shared_ptr<const OpeningBook> full = builtInBooks(french.holes).front();
  ASSERT_TRUE(full);
  ASSERT_GE(full->jumps(), 3);
  const auto shorter = frenchBookCut(*full, 2);
  struct Case {
    const char* name;
    std::optional<Books> inUse;
    std::shared_ptr<const OpeningBook> given;
    bool taken;
  } cases[] = {
      {"no book", Books{}, full, true},
      {"a shorter book", Books{shorter}, full, true},
      {"the same book", Books{full}, full, false},
      {"a longer book", Books{full}, shorter, false},
      {"the built-in ones", std::nullopt, full, false},
      {"nothing given", Books{}, nullptr, false},
  };
  // A position three jumps in, past the shorter book: a search of it takes far more than a slice
  // of no time.
  Position deep = french;
  for (int jump = 0; jump < 3; ++jump) deep = deep.after(deep.jumps().back());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SolverService service(SolverService::Mode::Stepped, kDefaultMemoBytes, 0, test.inUse);
    ASSERT_EQ(service.useBook(test.given), test.taken);
    if (!test.taken) continue;
    const SolverService::Ticket ticket = service.submit(deep);
    service.step(0us);
    const SolverService::Reply reply = service.poll(ticket);
    ASSERT_EQ(reply.status, Status::Ready) << "answered from the book";
    EXPECT_EQ(reply.answer.fewestPegs,
              full->fewestPegs(Symmetries(french.holes).canonical(deep.pegs)));
    EXPECT_FALSE(service.useBook(test.given)) << "no longer than itself";
  }
}

}  // namespace
}  // namespace pegleap::solver
