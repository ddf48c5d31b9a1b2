// What the page and the solving worker tell each other about positions and answers, as numbers.
#pragma once

#include <optional>

#include "solver/position.hpp"
#include "solver/solver.hpp"

namespace pegleap::web {

// A position crosses as its two masks, each a whole number below 2^49 and so exact in a
// JavaScript number. Anything else (a fraction, a mask past the lattice, pegs outside the holes)
// is no position.
std::optional<solver::Position> positionFromNumbers(double holes, double pegs);
double numberOf(solver::Bitboard mask);

// An answer crosses as one whole number: bits 0 to 5 the fewest pegs, bit 6 set when a hint
// follows, then the hint's cells, 3 bits each: from column and row, to column and row.
int encodeAnswer(const solver::Answer& answer);
// The answer a number stands for, or nothing for one that no answer gives (a negative number,
// a hint that is no jump of two cells along a row or a column).
std::optional<solver::Answer> decodeAnswer(int code);

}  // namespace pegleap::web
