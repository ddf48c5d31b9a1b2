// The longer opening books the site keeps beside the module (in books/, the programs' own): the
// module holds the books cut short for the size of a first visit, and the worker fetches the
// longer one in the background the first time a board that has one is asked about.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "solver/position.hpp"
#include "solver/solver_service.hpp"

namespace pegleap::web {

class LongerBooks {
 public:
  // After a question about a board of `holes`: the names of the book files to fetch, the first
  // time those holes are asked about (English and Blower share theirs); none otherwise.
  std::vector<std::string_view> wanted(solver::Bitboard holes);
  // Room for the `bytes` bytes of a fetched file, which take() then reads.
  std::uint8_t* space(std::size_t bytes);
  // Gives the fetched book to `service`, if it reads and covers more than the book in use;
  // whether it did. The file's bytes are let go either way.
  bool take(solver::SolverService& service);

 private:
  std::vector<solver::Bitboard> asked_;  // the boards whose book was wanted already
  std::vector<std::uint8_t> arrived_;
};

}  // namespace pegleap::web
