// The pagodas of a hole set and the cheapest pair of cells of each position class.
#include "solver/two_pegs.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "solver/symmetry.hpp"

namespace pegleap::solver {

TwoPegTest::TwoPegTest(Bitboard holes, int positionClass) {
  const Symmetries symmetries(holes);
  std::vector<std::array<std::int32_t, kCells>> taken;
  for (const KnownPagoda& known : knownPagodas()) {
    if (known.holes != holes) continue;
    for (int s = 0; s < symmetries.count(); ++s) {
      std::array<std::int32_t, kCells> weights{};
      for (int from = 0; from < kCells; ++from) {
        const Square to = mapSquare(symmetries.allowed(s), {from % kSide, from / kSide});
        weights[cellIndex(to.column, to.row)] = known.weight[from];
      }
      if (std::find(taken.begin(), taken.end(), weights) != taken.end()) continue;
      taken.push_back(weights);
      const Pagoda pagoda = makePagoda(weights);
      if (!pagoda.holdsOn(holes)) continue;
      // The cheapest pair of the class, and the least any set of pegs can weigh: below the
      // latter no position ever falls, so a pagoda whose pair costs no more never rules out.
      std::int32_t need = std::numeric_limits<std::int32_t>::max();
      std::int32_t floor = 0;
      for (int a = 0; a < kCells; ++a) {
        if ((holes >> a & 1) == 0) continue;
        floor += std::min(weights[a], 0);
        for (int b = a + 1; b < kCells; ++b) {
          if ((holes >> b & 1) == 0) continue;
          const Bitboard pair = (Bitboard{1} << a) | (Bitboard{1} << b);
          if (solver::positionClass(pair) != positionClass) continue;
          need = std::min(need, weights[a] + weights[b]);
        }
      }
      if (need == std::numeric_limits<std::int32_t>::max() || need <= floor) continue;
      pagodas_.push_back(pagoda);
      need_.push_back(need);
    }
  }
}

}  // namespace pegleap::solver
