// The opening books built into the program, each read the first time the solver meets its board.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "solver/book/book_bytes.hpp"
#include "solver/opening_book.hpp"

namespace pegleap::solver {
namespace {

// Reading a book takes some milliseconds for every hundred thousand positions: each is read once,
// whichever solver wants it first. One that does not read says so, once.
std::shared_ptr<const OpeningBook> readOnce(const BookBytes& file) {
  static std::mutex lock;
  static std::map<const std::uint8_t*, std::shared_ptr<const OpeningBook>> read;
  const std::lock_guard<std::mutex> hold(lock);
  const auto [entry, first] = read.try_emplace(file.bytes.data());
  if (!first) return entry->second;
  OpeningBook::Read book = OpeningBook::parse(file.bytes);
  if (book.book) {
    entry->second = std::make_shared<const OpeningBook>(std::move(*book.book));
  } else {
    std::fprintf(stderr, "pegleap: the opening book %.*s is left out: %s\n",
                 static_cast<int>(file.name.size()), file.name.data(), book.problem.c_str());
  }
  return entry->second;
}

}  // namespace

const Books& builtInBooks() {
  static const Books books = [] {
    Books read;
    for (const BookBytes& file : bookBytes()) {
      if (auto book = readOnce(file)) read.push_back(std::move(book));
    }
    return read;
  }();
  return books;
}

Books builtInBooks(Bitboard holes) {
  Books found;
  for (const BookBytes& file : bookBytes()) {
    if (OpeningBook::holesOf(file.bytes) != holes) continue;
    if (auto book = readOnce(file)) found.push_back(std::move(book));
  }
  return found;
}

std::vector<std::string_view> builtInBookNames(Bitboard holes) {
  std::vector<std::string_view> names;
  for (const BookBytes& file : bookBytes()) {
    if (OpeningBook::holesOf(file.bytes) == holes) names.push_back(file.name);
  }
  return names;
}

}  // namespace pegleap::solver
