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

}  // namespace

IniDocument::IniDocument() : parsed_(std::make_unique<Parsed>()) {}
IniDocument::~IniDocument() = default;
IniDocument::IniDocument(IniDocument&&) noexcept = default;
IniDocument& IniDocument::operator=(IniDocument&&) noexcept = default;

bool IniDocument::load(std::string_view contents) {
  parsed_ = std::make_unique<Parsed>();
  // A stray NUL would end the parse early and the save would then drop every entry behind it.
  std::string text(contents);
  std::replace(text.begin(), text.end(), '\0', '\n');
  if (parsed_->ini.LoadData(text) >= 0) return true;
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

std::optional<std::string> IniDocument::text() const {
  std::string data;
  if (parsed_->ini.Save(data) < 0) return std::nullopt;
  return data;
}

}  // namespace pegleap
