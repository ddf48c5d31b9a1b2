// A small dense simplex method, enough for the pagoda linear programmes of a 7x7 lattice.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace pegleap::tools {

// Maximises c.x subject to A x <= b and x >= 0, where b >= 0 so that the slack variables give a
// first feasible basis. Bland's rule picks the pivots: these programmes are highly degenerate
// (most right-hand sides are 0) and the rule is what keeps the method from cycling. Returns x at
// an optimal vertex, or nothing when the programme is unbounded.
inline std::optional<std::vector<double>> maximise(const std::vector<std::vector<double>>& a,
                                                   const std::vector<double>& b,
                                                   const std::vector<double>& c) {
  constexpr double kEpsilon = 1e-9;
  const std::size_t rows = a.size();
  const std::size_t columns = c.size();
  // Variables, slacks, the raised right-hand side, the right-hand side itself.
  const std::size_t width = columns + rows + 2;
  const std::size_t raised = width - 2, plain = width - 1;
  std::vector<std::vector<double>> tableau(rows + 1, std::vector<double>(width, 0.0));
  std::vector<std::size_t> basis(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t j = 0; j < columns; ++j) tableau[r][j] = a[r][j];
    tableau[r][columns + r] = 1.0;
    tableau[r][raised] = b[r] + 1e-7 * static_cast<double>(r + 1) / static_cast<double>(rows);
    tableau[r][plain] = b[r];
    basis[r] = columns + r;
  }
  // The last row holds the reduced costs, negated: a negative entry can still raise c.x.
  for (std::size_t j = 0; j < columns; ++j) tableau[rows][j] = -c[j];

  for (;;) {
    std::size_t entering = width;
    for (std::size_t j = 0; j < raised; ++j) {
      if (tableau[rows][j] < -kEpsilon &&
          (entering == width || tableau[rows][j] < tableau[rows][entering])) {
        entering = j;
      }
    }
    if (entering == width) break;
    std::size_t leaving = rows;
    double bestRatio = 0;
    for (std::size_t r = 0; r < rows; ++r) {
      if (tableau[r][entering] <= kEpsilon) continue;
      const double ratio = tableau[r][raised] / tableau[r][entering];
      if (leaving == rows || ratio < bestRatio) {
        leaving = r;
        bestRatio = ratio;
      }
    }
    if (leaving == rows) return std::nullopt;
    const double pivot = tableau[leaving][entering];
    for (double& value : tableau[leaving]) value /= pivot;
    for (std::size_t r = 0; r <= rows; ++r) {
      if (r == leaving) continue;
      const double factor = tableau[r][entering];
      if (std::fabs(factor) <= kEpsilon) continue;
      for (std::size_t j = 0; j < width; ++j) tableau[r][j] -= factor * tableau[leaving][j];
    }
    basis[leaving] = entering;
  }
  std::vector<double> x(columns, 0.0);
  for (std::size_t r = 0; r < rows; ++r) {
    if (basis[r] < columns) x[basis[r]] = tableau[r][plain];
  }
  return x;
}

}  // namespace pegleap::tools
