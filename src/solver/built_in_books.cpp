// The opening books built into the program, each read the first time the solver meets its board.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "solver/book/book_bytes.hpp"
#include "solver/opening_book.hpp"

namespace pegleap::solver {
namespace {

std::shared_ptr<const OpeningBook> read(const BookBytes& file) {
  OpeningBook::Read book = OpeningBook::parse(file.bytes);
  if (book.book) return std::make_shared<const OpeningBook>(std::move(*book.book));
  std::fprintf(stderr, "pegleap: the opening book %.*s is left out: %s\n",
               static_cast<int>(file.name.size()), file.name.data(), book.problem.c_str());
  return nullptr;
}

}  // namespace

const Books& builtInBooks() {
  static const Books books = [] {
    Books read;
    for (const BookBytes& file : bookBytes()) {
      const std::optional<Bitboard> holes = OpeningBook::holesOf(file.bytes);
      if (auto book = holes ? builtInBook(*holes) : ::pegleap::solver::read(file)) {
        read.push_back(std::move(book));
      }
    }
    return read;
  }();
  return books;
}

// Reading a book takes some milliseconds for every hundred thousand positions: only the book of
// the board being played is read, once, whichever solver wants it first.
std::shared_ptr<const OpeningBook> builtInBook(Bitboard holes) {
  static std::mutex lock;
  static std::map<const std::uint8_t*, std::shared_ptr<const OpeningBook>> read;
  const std::lock_guard<std::mutex> hold(lock);
  for (const BookBytes& file : bookBytes()) {
    if (OpeningBook::holesOf(file.bytes) != holes) continue;
    const auto [entry, first] = read.try_emplace(file.bytes.data());
    if (first) entry->second = ::pegleap::solver::read(file);
    return entry->second;
  }
  return nullptr;
}

}  // namespace pegleap::solver
