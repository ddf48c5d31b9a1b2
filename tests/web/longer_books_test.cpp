// The worker's longer books: each board's file wanted once, and a fetched file taken only when
// it reads and covers more than the book in use.
#include "frontends/web/longer_books.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/opening_book.hpp"

namespace pegleap::web {
namespace {

using solver::Books;
using solver::OpeningBook;
using solver::SolverService;

solver::Position board(std::string_view key) {
  return *solver::Position::fromRows(findBoard(key)->grid);
}

std::vector<std::uint8_t> bookFile(std::string_view folder, std::string_view name) {
  std::ifstream file(std::filesystem::path(PEGLEAP_BOOK_SOURCES) / folder / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const OpeningBook> readBook(const std::vector<std::uint8_t>& bytes) {
  OpeningBook::Read read = OpeningBook::parse(bytes);
  if (!read.book) return nullptr;
  return std::make_shared<const OpeningBook>(std::move(*read.book));
}

// Hands `bytes` over as the worker does once the fetch has come.
bool take(LongerBooks& books, SolverService& service, const std::vector<std::uint8_t>& bytes) {
  if (!bytes.empty()) std::memcpy(books.space(bytes.size()), bytes.data(), bytes.size());
  return books.take(service);
}

TEST(LongerBooks, EachBoardWithABookWantsItsFileOnce) {
  LongerBooks books;
  const solver::Bitboard french = board("R36_37_france").holes;
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(books.wanted(french), Names{"R36_37_france.book"});
  EXPECT_EQ(books.wanted(french), Names{});
  EXPECT_EQ(books.wanted(board("RCrest").holes), Names{}) << "no book for it";
  EXPECT_EQ(books.wanted(board("R33_Blower").holes),
            (Names{"R32_33_english.book", "R33_Blower.book"}))
      << "English and Blower share their holes";
  EXPECT_EQ(books.wanted(board("R32_33_english").holes), Names{});
}

TEST(LongerBooks, AFetchedFileIsTakenOnlyWhenItReadsAndGoesFurther) {
  const std::vector<std::uint8_t> programs = bookFile("native", "R36_37_france.book");
  const std::vector<std::uint8_t> browsers = bookFile("web", "R36_37_france.book");
  ASSERT_TRUE(readBook(programs) && readBook(browsers));
  std::vector<std::uint8_t> damaged = programs;
  damaged[damaged.size() / 2] ^= 0x10;
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>& inUse;
    const std::vector<std::uint8_t>& fetched;
    bool taken;
  } cases[] = {
      {"the browser's book, then the program's", browsers, programs, true},
      {"the program's book, then the browser's", programs, browsers, false},
      {"the same again", programs, programs, false},
      {"a damaged file", browsers, damaged, false},
      {"an empty file", browsers, {}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SolverService service(SolverService::Mode::Stepped, solver::kDefaultMemoBytes, 0,
                          Books{readBook(test.inUse)});
    LongerBooks books;
    EXPECT_EQ(take(books, service, test.fetched), test.taken);
  }
}

}  // namespace
}  // namespace pegleap::web
