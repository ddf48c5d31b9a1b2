// The opening books built into the program, read the first time the solver is made.
#include <cstdio>
#include <string>

#include "solver/book/book_bytes.hpp"
#include "solver/opening_book.hpp"

namespace pegleap::solver {

const Books& builtInBooks() {
  static const Books books = [] {
    Books read;
    for (const BookBytes& file : bookBytes()) {
      OpeningBook::Read book = OpeningBook::parse(file.bytes);
      if (book.book) {
        read.push_back(std::make_shared<const OpeningBook>(std::move(*book.book)));
      } else {
        std::fprintf(stderr, "pegleap: the opening book %.*s is left out: %s\n",
                     static_cast<int>(file.name.size()), file.name.data(), book.problem.c_str());
      }
    }
    return read;
  }();
  return books;
}

}  // namespace pegleap::solver
