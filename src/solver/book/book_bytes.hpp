// The bytes of the book files in src/solver/book, built into the program (see embed.cmake).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pegleap::solver {

struct BookBytes {
  std::string_view name;  // the file's name, for messages
  std::span<const std::uint8_t> bytes;
};

const std::vector<BookBytes>& bookBytes();

}  // namespace pegleap::solver
