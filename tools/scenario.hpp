// Scenario files: a line-by-line script of a player's input, and the session that plays it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/plain_search.hpp"
#include "daily/calendar_day.hpp"
#include "frontends/headless/headless_facilities.hpp"
#include "game.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"

namespace pegleap::scenario {

struct Command {
  enum class Type {
    Press,
    Release,
    Tap,
    Back,
    Answer,
    Frames,
    Dump,
    Picture,
    Ini,
    IniRaw,
    Open,
    Relaunch,
    // Beyond the rules: taps on the on-screen buttons, and what the board screen says.
    Undo,
    Redo,
    Hint,
    BackButton,
    Advice,
    Overlays,
    // Learning from the solver: Show me and its controls, and the player's record.
    ShowMe,
    ShowBack,
    ShowForward,
    ShowTakeOver,
    ShowStop,
    Show,
    Record,
    RecordRaw,
    Date,
    Daily,
    DailyButton,
    RecordButton,
    Settings
  };
  Type type = Type::Dump;
  long long line = 0;  // wide enough that no script's length can make it overflow
  std::string text;    // the command as echoed
  // Where a pointer command acts: a point, or the first live object of a kind (and board key).
  std::optional<Point> point;
  std::string kind;
  std::string boardKey;
  bool yes = false;
  long count = 0;
  std::string screen;
  std::vector<std::string> lines;  // ini-raw's new file, line by line
};

// The longest script and the longest line that the runner takes: far beyond any scenario, and
// small enough that a script of one endless line cannot take the machine's memory.
inline constexpr std::size_t kLongestScript = std::size_t{16} * 1024 * 1024;
inline constexpr std::size_t kLongestLine = std::size_t{64} * 1024;
// The longest reason an error gives, so that it stays one short line.
inline constexpr std::size_t kLongestReason = 240;

// Text from a script or a file, made fit for one line of an error: every byte that is not
// printable ASCII is written as \xNN (a NUL would end the text), and a text longer than
// `longest` is cut there, with "..." to say so.
std::string printable(const std::string& text, std::size_t longest = kLongestReason);

// A malformed script, or a command that cannot be carried out; names the line.
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(long long line, const std::string& reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + printable(reason)) {}
};

// Reads the script command by command, giving each to `each`; a malformed line throws.
void forEachCommand(const std::string& script, const std::function<void(Command&&)>& each);
// The whole script's commands, all read before anything runs.
std::vector<Command> parse(const std::string& script);

// The game on the headless frontend, game.ini in `storage`, printing its transcript to `out`.
class Session {
 public:
  Session(std::filesystem::path storage, std::ostream& out);
  ~Session();

  void run(const std::vector<Command>& commands);
  void execute(const Command& command);

  Runtime& runtime() { return *runtime_; }
  Game& game() { return *game_; }
  HeadlessFacilities& facilities() { return *facilities_; }

  // The state block that `dump` prints.
  std::string dump();

 private:
  void launch();
  void shutDown();
  Point locate(const Command& command);
  // Taps the on-screen button of that kind; an error where the screen has none.
  void tapOverlay(const Command& command, std::string_view kind);
  void printHint();
  void printAdvice();
  void printOverlays();
  void printIni();
  void replaceIni(const Command& command);
  void printShow();
  void printDaily();
  void printFile(const std::string& fileName, const std::string& label);
  void replaceFile(const Command& command, const std::string& fileName);

  std::filesystem::path storage_;
  std::ostream& out_;
  std::unique_ptr<HeadlessFacilities> facilities_;
  std::unique_ptr<IniFileStore> store_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Game> game_;
  // Answers the board screen's questions the moment they are asked, so a transcript is the same
  // on every machine; on the opening of a large board it gives up, and the screen says
  // "thinking..." as it would while the solver works.
  InstantAdvisor advisor_;
  // The day the game takes for today: fixed, so that the daily puzzle's transcripts are the same
  // on every day they run; `date` sets another, for this run and the relaunches after it.
  CalendarDay today_{2027, 1, 4};
  bool ended_ = false;
};

}  // namespace pegleap::scenario
