// The INI text: parsed leniently by SimpleIni, read by the rules a best result needs.
#include "platform/ini_document.hpp"

// Board keys and numbers are plain ASCII, and other text is passed through as the UTF-8 it is
// (ini_text.hpp makes it so): no character conversion is needed.
#define SI_NO_CONVERSION
// The header carries its own implementation; using it here spares the game a shared library
// that would pull in ICU.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <list>
#include <set>
#include <tuple>
#include <vector>

#include "platform/ini_text.hpp"

namespace pegleap {

struct IniDocument::Parsed {
  // Case-sensitive, because board keys are spelled exactly ("RCrest" is not "rcrest"), and
  // multi-key so that a key written twice by hand is seen twice, not silently half-read.
  CSimpleIniCaseA ini{false, true, false};
};

namespace {

// Whole numbers only: "7" and " 7 " are 7; "7x", "", "0x7" and anything beyond a long are not.
std::optional<long> parseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r");
  text = text.substr(first, last - first + 1);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text into `ini`, as every file is read.
bool parseLeniently(CSimpleIniCaseA& ini, std::string_view contents) {
  // A stray NUL would end the parse early and the save would then drop every entry behind it.
  std::string text(contents);
  std::replace(text.begin(), text.end(), '\0', '\n');
  return ini.LoadData(text) >= 0;
}

using Entry = std::tuple<std::string, std::string, std::string>;  // section, key, value

// Every entry of the parse, in an order of its own, each as often as it stands.
std::vector<Entry> entriesOf(const CSimpleIniCaseA& ini) {
  std::vector<Entry> entries;
  CSimpleIniCaseA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    CSimpleIniCaseA::TNamesDepend keys;
    ini.GetAllKeys(section.pItem, keys);
    std::set<std::string> seen;
    for (const auto& key : keys) {
      if (!seen.insert(key.pItem).second) continue;
      CSimpleIniCaseA::TNamesDepend values;
      ini.GetAllValues(section.pItem, key.pItem, values);
      for (const auto& value : values) entries.emplace_back(section.pItem, key.pItem, value.pItem);
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Whether text, read again exactly as a file is read, gives these entries: no byte-order mark
// that it would be taken for, nothing that a second parse would see otherwise.
bool readsBackAs(const std::string& text, const std::vector<Entry>& entries) {
  const std::optional<std::string> read = iniText(text);
  if (!read || *read != text) return false;
  CSimpleIniCaseA again{false, true, false};
  return parseLeniently(again, text) && entriesOf(again) == entries;
}

// Plain text that survives any number of saves: UTF-8, no control character but a tab.
bool isPlain(std::string_view text) {
  std::size_t continuations = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (continuations > 0) {
      if ((byte & 0xC0) != 0x80) return false;
      --continuations;
      continue;
    }
    // A control character, or a byte that starts no UTF-8 character (a continuation with
    // nothing to continue, an overlong or out-of-range lead).
    const bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
    const bool noLead = (byte >= 0x80 && byte <= 0xC1) || byte >= 0xF5;
    if (control || noLead) return false;
    continuations = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  }
  return continuations == 0;
}

}  // namespace

IniDocument::IniDocument() : parsed_(std::make_unique<Parsed>()) {}
IniDocument::~IniDocument() = default;
IniDocument::IniDocument(IniDocument&&) noexcept = default;
IniDocument& IniDocument::operator=(IniDocument&&) noexcept = default;

bool IniDocument::load(std::string_view contents) {
  parsed_ = std::make_unique<Parsed>();
  if (parseLeniently(parsed_->ini, contents)) return true;
  parsed_->ini.Reset();
  return false;
}

long IniDocument::readNumber(const std::string& section, const std::string& key,
                             long fallback) const {
  std::list<CSimpleIniCaseA::Entry> values;
  if (!parsed_->ini.GetAllValues(section.c_str(), key.c_str(), values)) return fallback;
  // A key that stands twice reads as the lowest of its numbers, since a best result only falls.
  // Numbers above zero win over the rest: the numbers kept here count pegs, so a zero or a
  // negative number beside a real count is damage, and letting it win would hide the real count
  // and let the next write raise it.
  std::optional<long> lowest;
  std::optional<long> lowestAboveZero;
  for (const auto& value : values) {
    const auto number = parseWholeNumber(value.pItem);
    if (!number) continue;
    lowest = std::min(lowest.value_or(*number), *number);
    if (*number > 0) lowestAboveZero = std::min(lowestAboveZero.value_or(*number), *number);
  }
  return lowestAboveZero.value_or(lowest.value_or(fallback));
}

void IniDocument::writeNumber(const std::string& section, const std::string& key, long value) {
  // A key that stood twice leaves the file as one line: the number written is the one it means.
  parsed_->ini.Delete(section.c_str(), key.c_str());
  parsed_->ini.SetValue(section.c_str(), key.c_str(), std::to_string(value).c_str());
}

// A lenient parse takes in whatever a hand edit or damage left, and not all of it comes out of a
// save as it went in: bytes before the first line may come out first and read as a byte-order
// mark, control characters may end a line. What is saved is therefore read again first; should
// it read otherwise, the entries that are plain text are saved without the rest (the comments
// and the damage), and should even that fail, nothing is.
std::optional<std::string> IniDocument::text() const {
  const std::vector<Entry> entries = entriesOf(parsed_->ini);
  std::string data;
  if (parsed_->ini.Save(data) >= 0 && readsBackAs(data, entries)) return data;
  auto survives = [](const Entry& entry) {
    const auto& [section, key, value] = entry;
    if (!isPlain(section) || !isPlain(key) || !isPlain(value)) return false;
    CSimpleIniCaseA alone{false, true, false};
    alone.SetValue(section.c_str(), key.c_str(), value.c_str());
    std::string line;
    return alone.Save(line) >= 0 && readsBackAs(line, entriesOf(alone));
  };
  CSimpleIniCaseA plain{false, true, false};
  for (const Entry& entry : entries) {
    const auto& [section, key, value] = entry;
    if (survives(entry)) plain.SetValue(section.c_str(), key.c_str(), value.c_str());
  }
  data.clear();
  if (plain.Save(data) < 0 || !readsBackAs(data, entriesOf(plain))) return std::nullopt;
  return data;
}

}  // namespace pegleap
