// Reading a scenario script into commands; anything that does not fit the format is refused.
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "catalogue/catalogue.hpp"
#include "daily/calendar_day.hpp"
#include "platform/layout.hpp"
#include "scenario.hpp"
#include "screens/screen_names.hpp"

namespace pegleap::scenario {
namespace {

// The commands that take no arguments, by their verbs.
std::optional<Command::Type> plainCommand(const std::string& verb) {
  using Type = Command::Type;
  static const std::map<std::string, Type, std::less<>> kPlain = {
      {"back", Type::Back},
      {"dump", Type::Dump},
      {"picture", Type::Picture},
      {"ini", Type::Ini},
      {"relaunch", Type::Relaunch},
      {"undo", Type::Undo},
      {"redo", Type::Redo},
      {"hint", Type::Hint},
      {"back-button", Type::BackButton},
      {"advice", Type::Advice},
      {"overlays", Type::Overlays},
      {"show-me", Type::ShowMe},
      {"show-back", Type::ShowBack},
      {"show-forward", Type::ShowForward},
      {"show-take-over", Type::ShowTakeOver},
      {"show-stop", Type::ShowStop},
      {"show", Type::Show},
      {"record", Type::Record},
      {"daily", Type::Daily},
      {"daily-button", Type::DailyButton},
      {"record-button", Type::RecordButton},
      {"settings", Type::Settings},
  };
  const auto found = kPlain.find(verb);
  if (found == kPlain.end()) return std::nullopt;
  return found->second;
}

// Splits at whitespace, so runs of blanks or tabs between arguments count as one and no word comes
// out empty.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// The whole word has to be the number: "12x" parses as 12 but stops at the x, so it is refused.
// std::from_chars takes a minus sign but no plus, and a value too large for long also ends up as
// "not a whole number". The bounds low and high are themselves allowed.
long number(const std::string& word, long low, long high, long long line, const char* what) {
  long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) {
    throw ScenarioError(line, std::string(what) + " is not a whole number: '" + word + "'");
  }
  if (value < low || value > high) {
    throw ScenarioError(line, std::string(what) + " " + word + " is outside " +
                                  std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

bool knownScreen(const std::string& name) {
  return name == kMainMenu || name == kInfoRoom || name == kChooseBoard ||
         name == kChooseBoardNormal || name == kDailyPuzzle || name == kRecordRoom ||
         findBoard(name) != nullptr;
}

// Leaves the command with either a point or a kind, which Session::locate later tells apart by
// whether the point is set. An @ target is checked here only for its form; whether such an object
// is on the screen is known only when the command runs.
void parsePointer(Command& command, const std::vector<std::string>& w, bool cells) {
  const long long line = command.line;
  if (!cells && w.size() == 2 && w[1].size() > 1 && w[1][0] == '@') {
    const std::string target = w[1].substr(1);
    const auto colon = target.find(':');
    // Without a colon the length is npos and the whole target becomes the kind; "BoardButton:"
    // followed by a key splits into that kind and the key.
    command.kind = target.substr(0, colon);
    if (colon != std::string::npos) {
      command.boardKey = target.substr(colon + 1);
      // Session::locate casts the object to BoardButton whenever a key is set, so a key with
      // another kind must not get past this check.
      if (command.kind != "BoardButton" || findBoard(command.boardKey) == nullptr) {
        throw ScenarioError(line, "no board button '" + target + "'");
      }
    }
    if (command.kind.empty()) throw ScenarioError(line, "an object kind is missing after @");
    return;
  }
  // A lone "@" is too short for the branch above and is refused here, as is an @ target given to
  // one of the cell commands.
  if (w.size() != 3) {
    throw ScenarioError(line, "'" + w[0] + "' takes " + (cells ? "C R" : "X Y or @KIND"));
  }
  // Cells become points already here, so the session handles both forms of pointer command alike.
  // Column and row each run from 0 to 6.
  if (cells) {
    const int column = static_cast<int>(number(w[1], 0, 6, line, "column"));
    const int row = static_cast<int>(number(w[2], 0, 6, line, "row"));
    command.point = layout::cellPoint(column, row);
  } else {
    // Negative coordinates are accepted; the limit keeps the narrowing from long to int lossless.
    constexpr long kFar = 100000;
    command.point = Point{static_cast<int>(number(w[1], -kFar, kFar, line, "x")),
                          static_cast<int>(number(w[2], -kFar, kFar, line, "y"))};
  }
}

}  // namespace

// The length is tested before each byte, so an escape begun just under the limit is finished: with
// a limit of 5, "abcd" and a newline give the eight characters abcd\x0a. The dots appear only when
// a further byte remains, so a printable text of exactly the limit stays whole.
std::string printable(const std::string& text, std::size_t longest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string result;
  for (const char c : text) {
    // Where char is signed, a byte above 0x7f would be negative and index outside kDigits.
    const auto byte = static_cast<unsigned char>(c);
    if (result.size() >= longest) {
      result += "...";
      break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
      result += c;
    } else {
      result += "\\x";
      result += kDigits[byte >> 4];
      result += kDigits[byte & 0xf];
    }
  }
  return result;
}

std::vector<Command> parse(const std::string& script) {
  std::vector<Command> commands;
  forEachCommand(script, [&](Command&& command) { commands.push_back(std::move(command)); });
  return commands;
}

void forEachCommand(const std::string& script, const std::function<void(Command&&)>& each) {
  std::istringstream in(script);
  std::string raw;
  long long line = 0;
  auto tooLong = [&] {
    if (raw.size() > kLongestLine) {
      throw ScenarioError(line,
                          "the line is longer than " + std::to_string(kLongestLine) + " bytes");
    }
  };
  while (std::getline(in, raw)) {
    ++line;
    tooLong();
    std::string text = raw.substr(0, raw.find('#'));
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    const std::vector<std::string> w = words(text);

    Command command;
    command.line = line;
    command.text = text;
    const std::string& verb = w[0];
    auto noArguments = [&] {
      if (w.size() != 1) throw ScenarioError(line, "'" + verb + "' takes no arguments");
    };
    using Type = Command::Type;
    if (const std::optional<Type> plain = plainCommand(verb)) {
      noArguments();
      command.type = *plain;
    } else if (verb == "press" || verb == "release" || verb == "tap") {
      command.type = verb == "press" ? Type::Press : verb == "release" ? Type::Release : Type::Tap;
      parsePointer(command, w, false);
    } else if (verb == "press-cell" || verb == "release-cell" || verb == "tap-cell") {
      command.type = verb == "press-cell"     ? Type::Press
                     : verb == "release-cell" ? Type::Release
                                              : Type::Tap;
      parsePointer(command, w, true);
    } else if (verb == "answer") {
      if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) {
        throw ScenarioError(line, "'answer' takes yes or no");
      }
      command.type = Type::Answer;
      command.yes = w[1] == "yes";
    } else if (verb == "frames") {
      if (w.size() != 2) throw ScenarioError(line, "'frames' takes a number of frames");
      command.type = Type::Frames;
      command.count = number(w[1], 0, 1000000, line, "frames");
    } else if (verb == "ini-raw" || verb == "record-raw") {
      noArguments();
      command.type = verb == "ini-raw" ? Type::IniRaw : Type::RecordRaw;
      // The file's lines are taken byte for byte, comments and blanks included, up to `end`.
      bool closed = false;
      while (std::getline(in, raw)) {
        ++line;
        tooLong();
        const auto begin = raw.find_first_not_of(" \t");
        const auto last = raw.find_last_not_of(" \t\r");
        if (begin != std::string::npos && raw.substr(begin, last - begin + 1) == "end") {
          closed = true;
          break;
        }
        command.lines.push_back(raw);
      }
      if (!closed) throw ScenarioError(command.line, "'" + verb + "' has no closing 'end'");
    } else if (verb == "open") {
      if (w.size() != 2) throw ScenarioError(line, "'open' takes a screen name");
      if (!knownScreen(w[1])) throw ScenarioError(line, "no screen named '" + w[1] + "'");
      command.type = Type::Open;
      command.screen = w[1];
    } else if (verb == "date") {
      if (w.size() != 2 || !CalendarDay::parse(w[1])) {
        throw ScenarioError(line, "'date' takes a day as YYYY-MM-DD");
      }
      command.type = Type::Date;
      command.screen = w[1];
    } else {
      throw ScenarioError(line, "unknown command '" + verb + "'");
    }
    each(std::move(command));
  }
}

}  // namespace pegleap::scenario
