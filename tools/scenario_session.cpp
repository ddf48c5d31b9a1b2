// Playing a scenario on the headless frontend and printing what the game does.
#include <fcntl.h>

#include <sstream>

#include "board/board.hpp"
#include "board/board_look.hpp"
#include "board/checker.hpp"
#include "board/daily_board.hpp"
#include "board/dirka.hpp"
#include "board/show_me.hpp"
#include "catalogue/catalogue.hpp"
#include "frontends/headless/picture_text.hpp"
#include "platform/layout.hpp"
#include "platform/safe_files.hpp"
#include "records/player_record.hpp"
#include "scenario.hpp"
#include "screens/screen_names.hpp"
#include "screens/selection_pages.hpp"
#include "screens/sound_setting.hpp"

namespace pegleap::scenario {

// The game starts right here, so whatever it prints on starting comes before the first command's
// echo.
Session::Session(std::filesystem::path storage, std::ostream& out)
    : storage_(std::move(storage)), out_(out) {
  launch();
}

Session::~Session() {
  shutDown();
}

void Session::launch() {
  facilities_ = std::make_unique<HeadlessFacilities>(
      [this](const std::string& line) { out_ << line << '\n'; });
  store_ = std::make_unique<IniFileStore>(storage_);
  runtime_ = std::make_unique<Runtime>(Facilities{*facilities_, *facilities_, *store_});
  runtime_->setDialogServer(facilities_.get());
  runtime_->onScreenEntered = [this](const std::string& name) { out_ << "enter " << name << '\n'; };
  runtime_->onGameEnded = [this] {
    ended_ = true;
    out_ << "end\n";
  };
  ended_ = false;
  game_ = std::make_unique<Game>(*runtime_);
  game_->setAdvisor(&advisor_);
  game_->setToday([this] { return today_; });
  game_->start();
}

void Session::shutDown() {
  runtime_.reset();
  game_.reset();
  store_.reset();
  // The runtime holds a pointer to these as its dialog server, so they are released after it.
  facilities_.reset();
}

void Session::run(const std::vector<Command>& commands) {
  for (const Command& command : commands) execute(command);
}

// Of several live objects that match, the first in the runtime's order is taken. A point is
// returned as it is, whether or not anything is there.
Point Session::locate(const Command& command) {
  if (command.point) return *command.point;
  for (const auto& object : runtime_->objects()) {
    if (!object->live() || object->kind() != command.kind) continue;
    // The cast is unchecked: it relies on parsePointer accepting a key only together with the kind
    // BoardButton.
    if (!command.boardKey.empty() &&
        static_cast<const BoardButton&>(*object).key() != command.boardKey) {
      continue;
    }
    return object->position();
  }
  // Only @ targets get this far, so the echoed text has an @ and what follows it is the target as
  // written.
  throw ScenarioError(command.line, "no live '" + command.text.substr(command.text.find('@') + 1) +
                                        "' on " + runtime_->screenName());
}

void Session::execute(const Command& command) {
  out_ << "> " << command.text << '\n';
  using Type = Command::Type;
  if (ended_ && command.type != Type::Relaunch) return;
  try {
    switch (command.type) {
      case Type::Press: runtime_->press(locate(command)); break;
      case Type::Release: runtime_->release(locate(command)); break;
      case Type::Tap: {
        const Point point = locate(command);
        runtime_->press(point);
        if (!ended_) runtime_->release(point);
        break;
      }
      case Type::Back: runtime_->backKey(); break;
      case Type::Answer: facilities_->queueAnswer(command.yes); break;
      case Type::Frames:
        for (long i = 0; i < command.count && !ended_; ++i) runtime_->runFrame();
        break;
      case Type::Dump: out_ << dump(); break;
      // The screen as its rules leave it; what the additions show beyond them is `overlays`.
      case Type::Picture: out_ << describePicture(runtime_->picture(false)); break;
      case Type::Ini: printIni(); break;
      case Type::IniRaw: replaceIni(command); break;
      case Type::Open: runtime_->switchTo(command.screen); break;
      case Type::Relaunch:
        shutDown();
        launch();
        break;
      case Type::Undo: tapOverlay(command, "UndoButton"); break;
      case Type::Redo: tapOverlay(command, "RedoButton"); break;
      case Type::Hint:
        tapOverlay(command, "HintButton");
        printHint();
        break;
      case Type::BackButton: tapOverlay(command, "BackButton"); break;
      case Type::Advice: printAdvice(); break;
      case Type::Overlays: printOverlays(); break;
      // The show's controls are taps where the player makes them: Show me, then Undo and Redo
      // to step, Show me ("Take over") again, and a tap on the board's centre to stop.
      case Type::ShowMe:
      case Type::ShowTakeOver:
        tapOverlay(command, "ShowMeButton");
        printShow();
        break;
      case Type::ShowBack:
        tapOverlay(command, "UndoButton");
        printShow();
        break;
      case Type::ShowForward:
        tapOverlay(command, "RedoButton");
        printShow();
        break;
      case Type::ShowStop: {
        const Point centre = layout::cellPoint(3, 3);
        runtime_->press(centre);
        if (!ended_) runtime_->release(centre);
        printShow();
        break;
      }
      case Type::Show: printShow(); break;
      case Type::Record: printFile(PlayerRecord::kFile, "record"); break;
      case Type::RecordRaw: replaceFile(command, PlayerRecord::kFile); break;
      case Type::Date: today_ = *CalendarDay::parse(command.screen); break;
      case Type::Daily: printDaily(); break;
      case Type::DailyButton: tapOverlay(command, "DailyButton"); break;
      case Type::RecordButton: tapOverlay(command, "RecordButton"); break;
      case Type::Settings: printFile(SoundSetting::kFile, "settings"); break;
    }
  } catch (const UnansweredQuestion& error) {
    throw ScenarioError(command.line, error.what());
  }
}

// Overlays are kept apart from the objects that locate searches, so they need a search of their
// own. The position is copied before the press and the loop is left right after, so a press that
// changes the overlays does no harm here.
void Session::tapOverlay(const Command& command, std::string_view kind) {
  for (const auto& overlay : runtime_->overlays()) {
    if (overlay->kind() != kind) continue;
    const Point point = overlay->position();
    runtime_->press(point);
    if (!ended_) runtime_->release(point);
    return;
  }
  throw ScenarioError(command.line, "no " + std::string(kind) + " on " + runtime_->screenName());
}

namespace {

// The pointer is borrowed from the overlay and must not be kept across input. It is null on a
// screen without a BoardLook.
const BoardLook* lookOf(Runtime& runtime) {
  for (const auto& overlay : runtime.overlays()) {
    if (auto* look = dynamic_cast<const BoardLook*>(overlay.get())) return look;
  }
  return nullptr;
}

}  // namespace

// The jump the hint marks, as cells: `hint 3 1 to 3 3`; `hint none` when no jump is left or the
// game has ended, `hint thinking` while the answer is not in.
void Session::printHint() {
  const BoardLook* look = lookOf(*runtime_);
  if (look == nullptr || ended_) return;
  // Two cases share this branch: no hint was asked for, or one was asked for and the advice is
  // still missing.
  if (!look->hintAsked() || !look->advice()) {
    out_ << (look->hintAsked() ? "hint thinking\n" : "hint none\n");
    return;
  }
  if (!look->advice()->hint) {
    out_ << "hint none\n";
    return;
  }
  const CellJump& jump = *look->advice()->hint;
  out_ << "hint " << jump.fromColumn << ' ' << jump.fromRow << " to " << jump.toColumn << ' '
       << jump.toRow << '\n';
}

// The items the overlays add to the picture, in drawing order, as `picture` prints items. The
// Show me button prints with `show` instead, so that scripts written before it print as ever.
void Session::printOverlays() {
  Picture overlays;
  for (const auto& overlay : runtime_->overlays()) {
    if (overlay->kind() != "ShowMeButton") overlay->paint(overlays);
  }
  std::string text = describePicture(overlays);
  out_ << "overlays\n" << text.substr(text.find('\n') + 1);
}

// What the board screen says besides the board: the line of what is still possible.
void Session::printAdvice() {
  const BoardLook* look = lookOf(*runtime_);
  if (look == nullptr) {
    out_ << "advice none\n";
    return;
  }
  out_ << "advice \"" << look->adviceLine() << "\" pegs=" << game_->board().pegsLeft()
       << " best=" << game_->board().bestShown() << '\n';
}

namespace {

// Marks one cell from the objects at exactly this point: '-' for no hole, '.' or '*' for an empty
// hole by its frame, and 'o', '@' or 'x' for a peg by its frame. Anything that does not fit, such
// as a peg without a hole, two pegs on one cell or an unexpected frame, becomes '!'.
char cellMark(Runtime& runtime, Point point) {
  const dirka* hole = nullptr;
  int holes = 0;
  int pegs = 0;
  int pegFrame = 0;
  for (const auto& object : runtime.objects()) {
    if (!object->live() || object->position() != point) continue;
    if (auto* found = dynamic_cast<const dirka*>(object.get())) {
      hole = found;
      ++holes;
    } else if (dynamic_cast<const checker*>(object.get()) != nullptr) {
      ++pegs;
      pegFrame = object->frame();
    }
  }
  if (holes == 0) return pegs == 0 ? '-' : '!';
  if (holes > 1 || pegs > 1) return '!';
  if (pegs == 0) return hole->frame() == 0 ? '.' : hole->frame() == 1 ? '*' : '!';
  // Under a peg the hole must show frame 0; its frame 1 is valid only when empty.
  if (hole->frame() != 0) return '!';
  return pegFrame == 0 ? 'o' : pegFrame == 1 ? '@' : pegFrame == 2 ? 'x' : '!';
}

}  // namespace

std::string Session::dump() {
  std::ostringstream text;
  Runtime& runtime = *runtime_;
  text << "screen " << runtime.screenName() << '\n' << "live " << runtime.liveCount() << '\n';
  text << "kinds";
  for (const auto& object : runtime.objects()) {
    const std::string_view kind = object->kind();
    if (!object->live() || kind == "dirka" || kind == "checker" || kind == "BoardButton") continue;
    text << ' ' << kind;
  }
  text << '\n';
  for (const auto& object : runtime.objects()) {
    if (!object->live()) continue;
    if (auto* button = dynamic_cast<const BoardButton*>(object.get())) {
      text << "button " << button->key() << " image=" << button->image()
           << " frame=" << button->frame() << '\n';
    }
  }
  if (findBoard(runtime.screenName()) != nullptr || runtime.screenName() == kDailyPuzzle) {
    text << "board\n";
    for (int row = 0; row < layout::kLatticeCells; ++row) {
      text << "  ";
      for (int column = 0; column < layout::kLatticeCells; ++column) {
        text << cellMark(runtime, layout::cellPoint(column, row));
      }
      text << '\n';
    }
    const PlayState& s = game_->board().state();
    text << "play ID=" << (s.ID == 0 ? "0" : "set") << " XX=" << s.XX << " YY=" << s.YY
         << " hod=" << s.hod << " Konec=" << s.Konec << " End=" << s.End << " KolHod=" << s.KolHod
         << " KolFish=" << s.KolFish << " KolDir=" << s.KolDir << '\n';
  }
  return text.str();
}

// game.ini is looked at as the store looks at it: never opened when it is a FIFO or a device,
// never read past the largest file the store reads, and any failure said in the transcript.
void Session::printIni() {
  printFile(Game::kStoreFile, "ini");
}

void Session::printFile(const std::string& fileName, const std::string& label) {
  const files::OpenedFile file = files::openForReading(AT_FDCWD, (storage_ / fileName).string());
  std::string text;
  std::string problem = file.problem;
  if (file.found == files::Found::Absent) {
    out_ << label << " absent\n";
    return;
  }
  if (file.found != files::Found::File ||
      !files::readAll(file.fd.get(), IniFileStore::kLargestFile, text, problem)) {
    out_ << label << " unreadable: " << problem << '\n';
    return;
  }
  out_ << label << "\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) out_ << "  " << line << '\n';
}

// The new file replaces game.ini whole, as a save of the game does: nothing that stands at that
// name (a link, a FIFO) is opened or written through.
void Session::replaceIni(const Command& command) {
  replaceFile(command, Game::kStoreFile);
}

void Session::replaceFile(const Command& command, const std::string& fileName) {
  std::string text;
  for (const std::string& line : command.lines) text += line + '\n';
  const files::Descriptor folder(::open(storage_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder || !files::replaceAtomically(folder.get(), fileName, text, 0644)) {
    throw ScenarioError(command.line, "cannot replace " + fileName + " in " + storage_.string());
  }
}

// Today's puzzle and where the player stands with it: `daily DAY BOARD depth=N streak=S done`
// (or `to-do`), then its seven rows, made as the daily screen makes them.
void Session::printDaily() {
  DailyBoard& daily = game_->daily();
  daily.prepare();
  const DailyPuzzle& puzzle = daily.puzzle();
  const DailyStreak::Standing standing = daily.standing();
  out_ << "daily " << puzzle.day.text() << ' ' << puzzle.board->key << " depth=" << puzzle.depth
       << " streak=" << standing.streak << (standing.doneToday ? " done" : " to-do") << '\n';
  for (const std::string& row : puzzle.rows()) out_ << "  " << row << '\n';
}

// Where the show stands: `show off`, or `show playing` or `show paused` with the jumps shown,
// those stepped back over, and the jump whose marks show (`marks none` between them).
void Session::printShow() {
  const ShowMe* show = nullptr;
  for (const auto& overlay : runtime_->overlays()) {
    if (auto* found = dynamic_cast<const ShowMe*>(overlay.get())) show = found;
  }
  if (show == nullptr || ended_) return;
  if (show->mode() == ShowMe::Mode::Off) {
    out_ << "show off" << (show->available() ? "" : " unavailable") << '\n';
    return;
  }
  const Board& board = game_->board();
  out_ << "show " << (show->mode() == ShowMe::Mode::Playing ? "playing" : "paused")
       << " shown=" << board.shownJumps() << " ahead=" << board.shownAhead();
  if (const std::optional<CellJump> jump = show->marked()) {
    out_ << " marks " << jump->fromColumn << ' ' << jump->fromRow << " to " << jump->toColumn << ' '
         << jump->toRow;
  } else {
    out_ << " marks none";
  }
  out_ << '\n';
}

}  // namespace pegleap::scenario
