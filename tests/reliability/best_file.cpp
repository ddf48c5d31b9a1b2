// The strict reading of game.ini that the checks compare the game's records with.
#include "best_file.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

#include "catalogue/catalogue.hpp"

namespace pegleap::reliability {
namespace {

// Cuts spaces, tabs and carriage returns from both ends, so a line ending in "\r\n" reads like one
// ending in "\n". Text made of nothing else gives an empty string.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// A file that can't be opened gives present false with no problem, while an empty file gives
// present true with no values, so callers can tell the two apart.
BestFile readBestFile(const std::filesystem::path& file) {
  BestFile result;
  std::ifstream in(file, std::ios::binary);
  if (!in) return result;
  result.present = true;
  bool inSection = false;
  int line = 0;
  for (std::string text; std::getline(in, text);) {
    ++line;
    const std::string where = "line " + std::to_string(line) + " \"" + text + "\": ";
    const std::string content = trimmed(text);
    if (content.empty()) continue;
    if (content == "[board_settings]") {
      if (inSection) result.problem = where + "the section stands twice";
      inSection = true;
      continue;
    }
    const auto equals = content.find('=');
    if (!inSection || equals == std::string::npos) {
      result.problem = where + "not an entry of [board_settings]";
      break;
    }
    const std::string key = trimmed(content.substr(0, equals));
    const std::string number = trimmed(content.substr(equals + 1));
    long value = 0;
    // from_chars takes no leading plus sign and stops at the first character that is no digit.
    // Comparing end with the end of the text therefore rejects "5x", and a number too big for long
    // comes back as an error.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (findBoard(key) == nullptr) {
      result.problem = where + "not a board key";
    } else if (error != std::errc() || end != number.data() + number.size() || value < 1 ||
               value > 9) {
      result.problem = where + "not a best result from 1 to 9";
    } else if (!result.values.emplace(key, value).second) {
      result.problem = where + "the key stands twice";
    }
    if (!result.problem.empty()) break;
  }
  return result;
}

// Replaces whatever the file held. Entries come out in key order because the map is sorted, and
// the values are written without a range check.
void writeBestFile(const std::filesystem::path& file, const std::map<std::string, long>& values) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "[board_settings]\n";
  for (const auto& [key, value] : values) out << key << " = " << value << '\n';
}

}  // namespace pegleap::reliability
