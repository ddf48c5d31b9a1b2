// The longer opening books fetched by the worker: which file a board wants, and taking one in.
#include "frontends/web/longer_books.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "solver/opening_book.hpp"

namespace pegleap::web {

std::vector<std::string_view> LongerBooks::wanted(solver::Bitboard holes) {
  if (std::find(asked_.begin(), asked_.end(), holes) != asked_.end()) return {};
  asked_.push_back(holes);
  return solver::builtInBookNames(holes);
}

std::uint8_t* LongerBooks::space(std::size_t bytes) {
  arrived_.assign(bytes, 0);
  return arrived_.data();
}

bool LongerBooks::take(solver::SolverService& service) {
  solver::OpeningBook::Read read = solver::OpeningBook::parse(arrived_);
  std::vector<std::uint8_t>().swap(arrived_);
  if (!read.book) {
    std::fprintf(stderr, "pegleap: the longer opening book is left out: %s\n",
                 read.problem.c_str());
    return false;
  }
  return service.useBook(std::make_shared<const solver::OpeningBook>(std::move(*read.book)));
}

}  // namespace pegleap::web
