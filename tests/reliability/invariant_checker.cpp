// The rules checked across each delivery: where the game goes, what it plays and shows, what the
// board does, when the game ends and what it records.
#include "invariant_checker.hpp"

#include <algorithm>

#include "best_file.hpp"
#include "board/board.hpp"
#include "board_checks.hpp"
#include "catalogue/catalogue.hpp"
#include "records/best_results.hpp"
#include "screens/selection_pages.hpp"

namespace pegleap::reliability {
namespace {

// Checks the game against a model of its rules, one delivery at a time. before() must run ahead of
// each delivery: it snapshots the screen, the board, the message and write counts and what lies
// under the pointer. after() runs once the delivery is done and compares effects, screens, board,
// timers and saved results with what the snapshot predicts. The timer deadlines and best results
// carry over between deliveries, so a delivery that bypasses the checker puts them out of step. A
// check returns an empty string when its rules hold, otherwise the first broken rule in words.
constexpr int kEndCheckFrames = kFrameRate + 1;

bool isPage(const std::string& screen) {
  return screen == kChooseBoard || screen == kChooseBoardNormal;
}

bool isBoard(const std::string& screen) {
  return findBoard(screen) != nullptr;
}

// A board of the catalogue, or the daily puzzle's board: the banner shows, the back key asks.
bool playsABoard(const std::string& screen) {
  return isBoard(screen) || screen == kDailyPuzzle;
}

// The screens the back key leaves for the main menu without a question.
bool leftWithoutAsking(const std::string& screen) {
  return screen == kInfoRoom || screen == kRecordRoom || isPage(screen);
}

bool isNavigationButton(const std::string& kind) {
  return kind == "button_play" || kind == "button_info" || kind == "button_exit" ||
         kind == "RefreshRoomButton" || kind == "goChooseBoard" || kind == "goMM" ||
         kind == "DailyButton" || kind == "RecordButton";
}

long countOf(const std::vector<std::string>& effects, const std::string& line) {
  return std::count(effects.begin(), effects.end(), line);
}

// Searching backwards from position 0 can match only at the very front, so a line that merely
// contains the word is not counted.
long questionsIn(const std::vector<std::string>& effects) {
  return std::count_if(effects.begin(), effects.end(),
                       [](const std::string& line) { return line.rfind("question ", 0) == 0; });
}

// Two lines come out as "[a | b]" and an empty list as "[]".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " | ") + line;
  return "[" + text + "]";
}

}  // namespace

InvariantChecker::InvariantChecker(GameUnderTest& game) : game_(game) {
  // Screens entered before the checker began are not the doing of any delivery it sees.
  game_.takeEntered();
  // The model starts from the file as it stands, so results left by earlier runs on this storage
  // count as known bests.
  const BestFile file = readBestFile(game_.storage() / BestResults::kFile);
  best_ = file.values;
  // A checker that starts on a board starts before any release, with no timer running.
  if (const std::optional<BoardView> board = viewBoard(game_)) {
    deadlines_.assign(board->holes.size(), std::nullopt);
  }
}

std::size_t InvariantChecker::resultWrites() const {
  const auto& writes = game_.store().writes();
  return static_cast<std::size_t>(
      std::count_if(writes.begin(), writes.end(), [](const WatchedStore::Write& write) {
        return write.file == BestResults::kFile && write.section == BestResults::kSection;
      }));
}

// Reads what before() gathered. That list is filled only for a press, so the answer is false for
// any other delivery.
bool InvariantChecker::pressedOverlay(std::string_view kind) const {
  return std::any_of(covered_.begin(), covered_.end(), [kind](const Covered& covered) {
    return covered.overlay && covered.kind == kind;
  });
}

// A board with no stored result reads as kNoResult. checkPage expects that same value as the
// button's image, and checkEnd measures a new result against it.
long InvariantChecker::best(const std::string& key) const {
  const auto found = best_.find(key);
  return found == best_.end() ? BestResults::kNoResult : found->second;
}

// Deadlines are absolute frame numbers: in frame 100 only a deadline of 101 counts. checkTimers
// strikes one off only on a Frame delivery, so this tells a caller when a press, release or back
// key must not be handed over inside a frame. The screen is tested first because deadlines stay
// behind when a board is left.
bool InvariantChecker::timerDueNextFrame() const {
  if (!isBoard(game_.runtime().screenName())) return false;
  const long next = game_.runtime().frameNumber() + 1;
  return std::any_of(deadlines_.begin(), deadlines_.end(),
                     [next](const std::optional<long>& deadline) { return deadline == next; });
}

int InvariantChecker::before(const Delivery& delivery) {
  Runtime& runtime = game_.runtime();
  screen_ = runtime.screenName();
  board_ = viewBoard(game_);
  covered_.clear();
  messages_ = game_.facilities().messages().size();
  writes_ = resultWrites();
  game_.facilities().clearEffects();
  if (runtime.ended()) return 0;
  int questions = 0;
  if (delivery.type == Delivery::Type::Press) {
    for (const auto& object : runtime.objects()) {
      if (!object->live() || !object->covers(delivery.point)) continue;
      Covered covered{std::string(object->kind()), ""};
      if (const auto* button = dynamic_cast<const BoardButton*>(object.get())) {
        covered.boardKey = button->key();
      }
      if (covered.kind == "button_exit") ++questions;
      covered_.push_back(std::move(covered));
    }
    // The additions' buttons are overlays: the rules never see them, the player presses them.
    for (const auto& overlay : runtime.overlays()) {
      if (overlay->covers(delivery.point))
        covered_.push_back({std::string(overlay->kind()), "", true});
    }
  }
  // The on-screen back button does exactly what the back key does.
  const bool back = delivery.type == Delivery::Type::Back || pressedOverlay("BackButton");
  if (back && (screen_ == kMainMenu || playsABoard(screen_))) questions += 1;
  return questions;
}

// The screen the delivery should enter, or "" for none; expectEnd when it should end the game.
std::string InvariantChecker::expectedScreen(const Delivery& delivery, bool& expectEnd) const {
  expectEnd = false;
  const bool yes = !delivery.answers.empty() && delivery.answers.front();
  switch (delivery.type) {
    case Delivery::Type::Relaunch: return kMainMenu;
    case Delivery::Type::Open: return delivery.screen;
    case Delivery::Type::Frame:
    case Delivery::Type::Release: return "";
    case Delivery::Type::Back:
      if (leftWithoutAsking(screen_)) return kMainMenu;
      if (screen_ == kMainMenu) {
        expectEnd = yes;
        return "";
      }
      return yes ? kMainMenu : "";
    case Delivery::Type::Press: break;
  }
  if (pressedOverlay("BackButton")) {
    if (leftWithoutAsking(screen_)) return kMainMenu;
    if (screen_ == kMainMenu) {
      expectEnd = yes;
      return "";
    }
    return yes ? kMainMenu : "";
  }
  std::string next;
  for (const Covered& covered : covered_) {
    const std::string& kind = covered.kind;
    if (kind == "button_play" || kind == "goChooseBoard") next = kChooseBoard;
    if (kind == "button_info") next = kInfoRoom;
    if (kind == "DailyButton") next = kDailyPuzzle;
    if (kind == "RecordButton") next = kRecordRoom;
    if (kind == "goMM") next = kMainMenu;
    if (kind == "RefreshRoomButton") next = screen_;
    if (kind == "BoardButton") next = covered.boardKey;
    if (kind == "goLeft" || kind == "goRight") {
      next = screen_ == kChooseBoard ? kChooseBoardNormal : kChooseBoard;
    }
    if (kind == "button_exit" && yes) expectEnd = true;
  }
  return expectEnd ? "" : next;
}

std::string InvariantChecker::checkEffects(const Delivery& delivery,
                                           const std::vector<std::string>& entered) {
  bool expectEnd = false;
  const std::string next = expectedScreen(delivery, expectEnd);
  const std::vector<std::string> expectedEntered =
      next.empty() ? std::vector<std::string>{} : std::vector<std::string>{next};
  if (entered != expectedEntered) {
    return "entered " + joined(entered) + " where " + joined(expectedEntered) + " was due";
  }
  if (game_.runtime().ended() != expectEnd) {
    return expectEnd ? "the game did not end on a yes to quitting" : "the game ended unasked";
  }

  long chpok = 0;
  long clicks = 0;
  if (delivery.type == Delivery::Type::Press) {
    for (const Covered& covered : covered_) {
      if (covered.kind == "dirka") ++chpok;
      if (isNavigationButton(covered.kind)) ++clicks;
    }
  }
  const bool menu = next == kMainMenu;
  const bool board = playsABoard(next);
  const bool hides = menu || isPage(next);
  const auto& effects = game_.facilities().effects();
  if (countOf(effects, "sound Chpok") != chpok || countOf(effects, "sound button") != clicks ||
      countOf(effects, "banner show") != (board ? 1 : 0) ||
      countOf(effects, "banner hide") != (hides ? 1 : 0) ||
      countOf(effects, "loop Fon") != (menu ? 1 : 0) ||
      countOf(effects, "stop Fon") != (menu ? 1 : 0) ||
      questionsIn(effects) != static_cast<long>(delivery.answers.size())) {
    return "effects " + joined(effects) + " for " + std::to_string(chpok) + " holes and " +
           std::to_string(clicks) + " buttons pressed, entering " + joined(expectedEntered);
  }
  if (menu) {
    const auto stop = std::find(effects.begin(), effects.end(), "stop Fon");
    const auto loop = std::find(effects.begin(), effects.end(), "loop Fon");
    if (stop > loop) return "the menu started the music before stopping sound 0";
  }
  // Exit clicks once its question has been answered, not at the press.
  const auto click = std::find(effects.begin(), effects.end(), "sound button");
  const auto question = std::find_if(effects.begin(), effects.end(), [](const std::string& line) {
    return line.rfind("question \"Do you want to quit?\"", 0) == 0;
  });
  if (delivery.type == Delivery::Type::Press && question != effects.end() && click < question) {
    return "Exit clicked before its question was answered: " + joined(effects);
  }

  // The music plays once, looped, from the first entry to the main menu on; the banner shows
  // exactly while a board is played (the info screen, which has no set-up, leaves it alone).
  HeadlessFacilities& facilities = game_.facilities();
  if (!game_.runtime().ended()) {
    const std::string& screen = game_.runtime().screenName();
    if (facilities.looping(SoundId::Fon) != 1) {
      return "the music plays " + std::to_string(facilities.looping(SoundId::Fon)) + " times";
    }
    if (screen != kInfoRoom && facilities.bannerShown() != playsABoard(screen)) {
      return std::string("the banner is ") + (facilities.bannerShown() ? "shown" : "hidden") +
             " on " + screen;
    }
  }
  return "";
}

// The main menu and the info screen hold exactly what their set-ups make, and the controler.
std::string InvariantChecker::checkMenuObjects() {
  std::vector<std::string> kinds;
  for (const auto& object : game_.runtime().objects()) kinds.emplace_back(object->kind());
  const std::vector<std::string> expected =
      screen_ == kMainMenu
          ? std::vector<std::string>{"controler", "button_play", "button_info", "button_exit"}
          : std::vector<std::string>{"controler"};
  // The order is compared too, which lets the position check below rely on indices 1 to 3 being
  // Play, Info and Exit.
  if (kinds != expected) return screen_ + " holds " + joined(kinds);
  if (screen_ == kMainMenu) {
    const auto& objects = game_.runtime().objects();
    // y grows downwards, so the higher button has the smaller value.
    if (!(objects[1]->position().y < objects[2]->position().y &&
          objects[2]->position().y < objects[3]->position().y)) {
      return "Play, Info and Exit are not one column from the top down";
    }
  }
  return "";
}

std::string InvariantChecker::checkPage() {
  // screen_ must already be the page just entered, which after() sees to before calling this.
  const PageLayout& page = screen_ == kChooseBoard ? kFirstPage : kSecondPage;
  std::vector<std::string> kinds;
  std::vector<const BoardButton*> buttons;
  for (const auto& object : game_.runtime().objects()) {
    kinds.emplace_back(object->kind());
    if (const auto* button = dynamic_cast<const BoardButton*>(object.get())) {
      buttons.push_back(button);
    }
  }
  // Fifteen is the controler, the two arrows and twelve board buttons.
  if (kinds.size() != 15 || kinds[0] != "controler" || kinds[1] != "goRight" ||
      kinds[2] != "goLeft" || buttons.size() != 12) {
    return "a selection page holds " + joined(kinds);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const BoardButton& button = *buttons[i];
    // Buttons are made row by row, three to a row: button 7 belongs to row 2, column 1.
    if (button.key() != page[i / 3][i % 3]) return "board button " + button.key() + " misplaced";
    const long stored = best(button.key());
    // Bests of 1 to 3 have a frame of their own and anything else shows frame 0. A best of 2 gives
    // image 2 and frame 2, a best of 5 gives image 5 and frame 0.
    const int frame = stored >= 1 && stored <= 3 ? static_cast<int>(stored) : 0;
    if (button.image() != stored || button.frame() != frame) {
      return "board button " + button.key() + " shows image " + std::to_string(button.image()) +
             " frame " + std::to_string(button.frame()) + " for a stored best of " +
             std::to_string(stored);
    }
  }
  return "";
}

std::string InvariantChecker::checkTimers(const Delivery& delivery, const BoardView& after,
                                          bool& fired) {
  const long frame = game_.runtime().frameNumber();
  if (deadlines_.size() != after.holes.size()) return "the number of holes changed";
  if (delivery.type == Delivery::Type::Release) {
    for (std::size_t i = 0; i < after.holes.size(); ++i) {
      if (boxHolds(after.holes[i].position, delivery.point)) {
        // A release on a hole whose timer is already running starts it afresh. One seen in frame
        // 100 falls due in frame 101 + kFrameRate.
        deadlines_[i] = frame + kEndCheckFrames;
      }
    }
  }
  if (delivery.type == Delivery::Type::Frame) {
    int due = 0;
    for (auto& deadline : deadlines_) {
      // An expired deadline is removed at once, because the comparison below expects that hole's
      // timer to have stopped. Several may expire together, but fired stays a single yes.
      if (deadline == frame) {
        ++due;
        deadline.reset();
      }
    }
    fired = due > 0;
    if (due > 1) ++tally_.timersTogether;
  }
  for (std::size_t i = 0; i < after.holes.size(); ++i) {
    // Works both ways: a timer without a deadline and a deadline without a timer are both errors.
    if (after.holes[i].timer != deadlines_[i].has_value()) {
      return "the end-check timer of the hole at (" + std::to_string(after.holes[i].position.x) +
             ", " + std::to_string(after.holes[i].position.y) + ") is " +
             (after.holes[i].timer ? "running" : "not running") + " in frame " +
             std::to_string(frame);
    }
  }
  return "";
}

std::string InvariantChecker::checkEnd(const BoardView& after, bool fired) {
  const BoardView& before = *board_;
  // Only a check that ran can end the game, so the jumps are counted only then.
  const int withJump = fired ? before.pegsWithJump() : 0;
  const bool endedNow = before.Konec == 0 && after.Konec == 1;
  const bool due = fired && before.Konec == 0 && withJump == 0;
  if (endedNow != due) {
    return std::string(endedNow ? "the game ended" : "the game did not end") + " in frame " +
           std::to_string(game_.runtime().frameNumber()) + " with " + std::to_string(withJump) +
           " live pegs able to jump and " + (fired ? "an" : "no") + " end-check timer running out";
  }
  if (fired) {
    const bool none = endedNow || before.Konec == 1;
    const int KolHod = none ? 0 : withJump;
    if (after.KolHod != KolHod || after.End != (KolHod == 0 ? 1 : 0)) {
      return "the end check left KolHod " + std::to_string(after.KolHod) + " End " +
             std::to_string(after.End) + " where " + std::to_string(KolHod) + " pegs could jump";
    }
  }
  if (!endedNow) return "";

  ++tally_.gamesFinished;
  if (before.ID != 0) ++tally_.endsWhileSelected;
  const int result = before.livePegs();
  const auto& messages = game_.facilities().messages();
  if (messages.size() != messages_ + 1 || messages.back() != Board::endMessage(result)) {
    return "the end of a game with " + std::to_string(result) + " pegs left showed " +
           std::to_string(messages.size() - messages_) + " messages" +
           (messages.size() > messages_ ? ", the last \"" + messages.back() + "\"" : "");
  }
  int jumpedOver = 0;
  for (const PegView& peg : after.pegs) jumpedOver += peg.Active == 0 ? 1 : 0;
  if (result + jumpedOver != after.KolFish) {
    return "at the end " + std::to_string(result) + " pegs were left and " +
           std::to_string(jumpedOver) + " jumped over, but KolFish is " +
           std::to_string(after.KolFish);
  }
  std::vector<const Object*> choose;
  std::vector<const Object*> menu;
  for (const auto& object : game_.runtime().objects()) {
    if (!object->live()) continue;
    if (object->kind() == "goChooseBoard") choose.push_back(object.get());
    if (object->kind() == "goMM") menu.push_back(object.get());
  }
  if (choose.size() != 1 || menu.size() != 1 || choose[0]->position().x != menu[0]->position().x ||
      choose[0]->position().y >= menu[0]->position().y) {
    return "the after-game buttons are not one goChooseBoard above one goMM";
  }

  const auto& writes = game_.store().writes();
  const bool lower = result < best(after.key);
  if (resultWrites() != writes_ + (lower ? 1 : 0)) {
    return "a game ending with " + std::to_string(result) + " pegs on a board whose best is " +
           std::to_string(best(after.key)) + " wrote " + std::to_string(resultWrites() - writes_) +
           " times";
  }
  if (lower) {
    // The best result's write, whatever the player's record (a file of its own) wrote after it.
    const auto last = std::find_if(writes.rbegin(), writes.rend(), [](const auto& write) {
      return write.file == BestResults::kFile;
    });
    const WatchedStore::Write& write = *last;
    if (write.section != BestResults::kSection || write.key != after.key || write.value != result) {
      return "the record went to [" + write.section + "] " + write.key + " = " +
             std::to_string(write.value) + " instead of " + after.key + " = " +
             std::to_string(result);
    }
    best_[after.key] = result;
    ++tally_.recordsWritten;
  }
  return checkStoredFile();
}

std::string InvariantChecker::checkStoredFile() {
  ++tally_.fileChecks;
  if (!game_.store().lastSaveSucceeded()) return "the last save of game.ini failed";
  const BestFile file = readBestFile(game_.storage() / BestResults::kFile);
  if (!file.problem.empty()) return "game.ini is damaged: " + file.problem;
  // The whole set is compared, so a lost or altered result of another board is found as well as a
  // wrong new one.
  if (file.values != best_) {
    std::string text;
    for (const auto& [key, value] : file.values) text += " " + key + "=" + std::to_string(value);
    std::string model;
    for (const auto& [key, value] : best_) model += " " + key + "=" + std::to_string(value);
    return "game.ini holds" + text + " but the finished games left" + model;
  }
  return "";
}

std::string InvariantChecker::checkBoard(const Delivery& delivery, bool entered) {
  const std::optional<BoardView> after = viewBoard(game_);
  if (!after) return "";
  const BoardDefinition& definition = *findBoard(after->key);
  // A new entry is judged against the board's definition alone, since the earlier view may belong
  // to another screen or a game now abandoned. Timers from before the entry are dropped.
  if (entered) {
    ++tally_.boardsEntered;
    deadlines_.assign(after->holes.size(), std::nullopt);
    if (std::string broken = checkFreshBoard(*after, definition, game_.runtime());
        !broken.empty()) {
      return broken;
    }
    return checkBoardState(*after, definition);
  }
  // Without an entry the board must be the one seen before, or the comparisons below would set two
  // different boards side by side.
  if (!board_ || board_->key != after->key) return "a board screen came up without its set-up";
  std::string broken;
  switch (delivery.type) {
    case Delivery::Type::Press:
      if (pressedOverlay("UndoButton") || pressedOverlay("RedoButton")) {
        std::optional<Point> landing;
        broken = checkUndoRedo(*board_, *after, pressedOverlay("RedoButton"), landing);
        // A redo starts its landing hole's end check, as the release that made the jump did.
        for (std::size_t i = 0; landing && i < after->holes.size() && i < deadlines_.size(); ++i) {
          if (after->holes[i].position == *landing) {
            deadlines_[i] = game_.runtime().frameNumber() + kEndCheckFrames;
          }
        }
        // An undo brings a peg back and a redo takes one away, so a press with nothing to undo or
        // redo counts as neither.
        if (after->livePegs() > board_->livePegs()) ++tally_.undos;
        if (after->livePegs() < board_->livePegs()) ++tally_.redos;
      } else {
        broken = checkPress(*board_, *after, delivery.point);
      }
      break;
    case Delivery::Type::Release: broken = checkRelease(*board_, *after, delivery.point); break;
    case Delivery::Type::Frame:
      broken = checkFrame(*board_, *after, board_->Konec == 0 && after->Konec == 1);
      break;
    // A back key answered no ends up here and must leave the board as it was.
    default: broken = checkUnchanged(*board_, *after); break;
  }
  if (!broken.empty()) return broken;
  // The changes are checked before the timers and the end, so a wrong move is reported as such and
  // not by its consequences.
  if (broken = checkBoardState(*after, definition); !broken.empty()) return broken;
  for (std::size_t i = 0; i < after->pegs.size(); ++i) {
    if (after->pegs[i].position != board_->pegs[i].position) ++tally_.jumps;
  }
  bool fired = false;
  if (broken = checkTimers(delivery, *after, fired); !broken.empty()) return broken;
  return checkEnd(*after, fired);
}

std::string InvariantChecker::after(const Delivery& delivery) {
  const bool relaunch = delivery.type == Delivery::Type::Relaunch;
  if (relaunch) {
    ++tally_.relaunches;
    // The new launch has a fresh store and message list, so both baselines start at zero, and the
    // old board view no longer applies.
    messages_ = 0;
    writes_ = 0;
    board_.reset();
  }
  tally_.questions += static_cast<long>(delivery.answers.size());
  const std::vector<std::string> entered = game_.takeEntered();
  const std::size_t messagesBefore = messages_;
  const std::size_t writesBefore = writes_;
  const long gamesBefore = tally_.gamesFinished;

  // An answer left over would be given to a later question and spoil the deliveries that follow.
  if (game_.facilities().queuedAnswers() != 0) return "a queued answer was never asked for";
  if (game_.store().isOpen()) return "the store was left open between handlers";
  if (std::string broken = checkEffects(delivery, entered); !broken.empty()) return broken;
  // Moved on only after checkEffects, which works out the expected screen from the one the
  // delivery started on.
  if (!entered.empty()) screen_ = entered.back();
  if (!entered.empty() && isPage(screen_)) {
    if (std::string broken = checkPage(); !broken.empty()) return broken;
  }
  if (!entered.empty() && (screen_ == kMainMenu || screen_ == kInfoRoom)) {
    if (std::string broken = checkMenuObjects(); !broken.empty()) return broken;
  }
  if (!game_.runtime().ended()) {
    if (std::string broken = checkBoard(delivery, !entered.empty()); !broken.empty()) {
      return broken;
    }
  }
  // Messages and result writes are allowed only in a delivery that finished a game; checkEnd has
  // already verified those.
  if (tally_.gamesFinished == gamesBefore &&
      (game_.facilities().messages().size() != messagesBefore || resultWrites() != writesBefore)) {
    return "a message was shown or a result written outside the end of a game";
  }
  // Shows that the results on disk came through the restart unchanged.
  if (relaunch) return checkStoredFile();
  return "";
}

}  // namespace pegleap::reliability
