// Byte-order marks and the conversion of UTF-16 to UTF-8.
#include "platform/ini_text.hpp"

#include <cstdint>
#include <string_view>

namespace pegleap {

namespace {

// Code points take one to four bytes: the lead byte holds the top bits and each following byte six
// more, so 0x41F becomes 0xD0 0x9F. Surrogates are not checked here; fromUtf16 has to pair or
// refuse them first.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<std::string> fromUtf16(std::string_view units, bool bigEndian) {
  // An even length is what lets unit(i) read the byte at i + 1 without a bounds check.
  if (units.size() % 2 != 0) return std::nullopt;
  auto unit = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(units[i]);
    const auto second = static_cast<unsigned char>(units[i + 1]);
    return static_cast<std::uint32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  std::string out;
  out.reserve(units.size() / 2);
  for (std::size_t i = 0; i < units.size(); i += 2) {
    const std::uint32_t code = unit(i);
    if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;  // a low half standing alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= units.size()) return std::nullopt;
      const std::uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      // Each half carries ten bits above the 0x10000 base: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      appendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
      // Steps over the low half, which the next turn would otherwise refuse as standing alone.
      i += 2;
    } else {
      appendUtf8(out, code);
    }
  }
  return out;
}

// substr stops at the end of the bytes, so a file shorter than the mark simply does not match.
bool startsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

std::optional<std::string> iniText(const std::string& bytes) {
  using namespace std::string_view_literals;
  const std::string_view view(bytes);
  // UTF-32's little-endian mark begins with UTF-16's, so it is looked for first.
  if (startsWith(view, "\xFF\xFE\0\0"sv) || startsWith(view, "\0\0\xFE\xFF"sv)) return std::nullopt;
  // The mark is cut off so that it does not end up as a character before the first line; a file of
  // the mark alone gives empty text, not a failure.
  if (startsWith(view, "\xFF\xFE"sv)) return fromUtf16(view.substr(2), false);
  if (startsWith(view, "\xFE\xFF"sv)) return fromUtf16(view.substr(2), true);
  return bytes;
}

}  // namespace pegleap
