// The text of an INI file as the game reads and writes it: a lenient parse, numbers by section
// and key, and the text to save. No files here, so every frontend parses the same way.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pegleap {

class IniDocument {
 public:
  IniDocument();
  ~IniDocument();
  IniDocument(IniDocument&&) noexcept;
  IniDocument& operator=(IniDocument&&) noexcept;

  // Replaces the document with the parsed text; false when the text cannot be parsed, which
  // leaves the document empty (and the caller should not save over what it could not read).
  bool load(std::string_view contents);

  // The whole number under section and key, or fallback when the section or key is absent or
  // no value is a whole number.
  long readNumber(const std::string& section, const std::string& key, long fallback) const;
  void writeNumber(const std::string& section, const std::string& key, long value);

  // The text to save, or nothing when it cannot be made.
  std::optional<std::string> text() const;

 private:
  struct Parsed;
  std::unique_ptr<Parsed> parsed_;
};

}  // namespace pegleap
