// Latency and memory of the solver over positions from random play on all 24 boards.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/position.hpp"
#include "solver/solver.hpp"

namespace {

using pegleap::solver::Position;
using pegleap::solver::Solver;

struct Options {
  int positions = 2400;
  unsigned seed = 20240611;
  bool fresh = false;  // a fresh memo for every question: the cost of a cold start
  std::size_t memoBytes = pegleap::solver::kDefaultMemoBytes;
  std::string only;
  long limitMs = 10000;   // a question still open then counts as unanswered, at this latency
  double showSlowMs = 0;  // prints every question slower than this
  bool starts = false;
};

void usage() {
  std::fprintf(stderr,
               "usage: pegleap_solver_bench [--positions N] [--quick] [--seed S] [--fresh]\n"
               "                            [--memo-mb M] [--board KEY] [--limit-ms L]\n"
               "                            [--show-slow MS] [--starts]\n"
               "Plays random games on every board with a fixed seed and asks the solver about\n"
               "each position in the order of play, as the board screen does; prints latency\n"
               "per board and overall, and memory. --quick asks about 240 positions. A question\n"
               "still open after L ms (10000) is stopped and counted as unanswered at L ms.\n"
               "--starts instead follows the hints from every start and checks one peg is left.\n");
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--quick") {
      options.positions = 240;
    } else if (arg == "--fresh") {
      options.fresh = true;
    } else if (arg == "--positions" && hasValue) {
      options.positions = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--memo-mb" && hasValue) {
      options.memoBytes = static_cast<std::size_t>(std::atoi(argv[++i])) << 20;
    } else if (arg == "--starts") {
      options.starts = true;
    } else if (arg == "--limit-ms" && hasValue) {
      options.limitMs = std::atol(argv[++i]);
    } else if (arg == "--show-slow" && hasValue) {
      options.showSlowMs = std::atof(argv[++i]);
    } else if (arg == "--board" && hasValue) {
      options.only = argv[++i];
    } else {
      return false;
    }
  }
  return options.positions > 0;
}

double percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto rank =
      static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

long peakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

struct Row {
  std::string key;
  std::vector<double> ms;
  int worstPegs = 0;
  int unanswered = 0;
};

void printRow(const char* key, std::vector<double> ms, int worstPegs, int unanswered) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-24s %6zu %10.3f %10.3f %10.3f %6d %6d\n", key, ms.size(), percentile(ms, 0.5),
              percentile(ms, 0.99), ms.empty() ? 0.0 : ms.back(), worstPegs, unanswered);
}

// Follows the hints from every board's start: each must end with one peg.
int runStarts(const Options& options) {
  Solver solver(options.memoBytes);
  int failures = 0;
  for (const auto& board : pegleap::catalogue()) {
    if (!options.only.empty() && board.key != options.only) continue;
    Position position = *Position::fromRows(board.grid);
    const auto begin = std::chrono::steady_clock::now();
    const int fewest = solver.solve(position).fewestPegs;
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    while (auto hint = solver.solve(position).hint) position = position.after(*hint);
    const bool cleared = fewest == 1 && position.pegCount() == 1;
    failures += cleared ? 0 : 1;
    std::printf("%-24s first answer %d in %10.1f ms, hints end with %d peg(s)%s\n",
                std::string(board.key).c_str(), fewest, firstMs, position.pegCount(),
                cleared ? "" : "  FAILED");
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    usage();
    return 2;
  }
  if (options.starts) return runStarts(options);
  std::mt19937_64 random(options.seed);
  Solver solver(options.memoBytes);
  const auto boards = pegleap::catalogue();
  const int perBoard = std::max(1, options.positions / static_cast<int>(boards.size()));

  std::vector<Row> rows;
  // Positions visited in all: unlike the latencies, the same on every run of a machine shared
  // with other work, as long as no question reaches the limit.
  std::uint64_t visited = 0;
  for (const auto& board : boards) {
    if (!options.only.empty() && board.key != options.only) continue;
    Row row{std::string(board.key), {}, 0, 0};
    double worst = -1;
    const Position start = *Position::fromRows(board.grid);
    while (static_cast<int>(row.ms.size()) < perBoard) {
      Position position = start;
      for (;;) {
        if (options.fresh) solver.clearMemo();
        const auto begin = std::chrono::steady_clock::now();
        pegleap::solver::Limits limits;
        limits.deadline = begin + std::chrono::milliseconds(options.limitMs);
        const auto answer = solver.solve(position, limits);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        row.ms.push_back(ms);
        visited += solver.nodes();
        if (!answer) ++row.unanswered;
        if (options.showSlowMs > 0 && ms > options.showSlowMs) {
          std::printf("slow: %s, %d pegs, %.1f ms, %llu positions, fewest %d\n", row.key.c_str(),
                      position.pegCount(), ms, static_cast<unsigned long long>(solver.nodes()),
                      answer ? answer->fewestPegs : -1);
        }
        if (ms > worst) {
          worst = ms;
          row.worstPegs = position.pegCount();
        }
        const auto jumps = position.jumps();
        if (jumps.empty() || static_cast<int>(row.ms.size()) >= perBoard) break;
        position = position.after(jumps[random() % jumps.size()]);
      }
    }
    rows.push_back(std::move(row));
  }

  std::printf("%-24s %6s %10s %10s %10s %6s %6s\n", "board", "asked", "median ms", "p99 ms",
              "worst ms", "pegs", "open");
  std::vector<double> all;
  int worstPegs = 0;
  int unanswered = 0;
  double worst = -1;
  for (const Row& row : rows) {
    printRow(row.key.c_str(), row.ms, row.worstPegs, row.unanswered);
    unanswered += row.unanswered;
    all.insert(all.end(), row.ms.begin(), row.ms.end());
    const double rowWorst = *std::max_element(row.ms.begin(), row.ms.end());
    if (rowWorst > worst) {
      worst = rowWorst;
      worstPegs = row.worstPegs;
    }
  }
  printRow("all", all, worstPegs, unanswered);
  std::printf("positions visited %llu\n", static_cast<unsigned long long>(visited));
  std::printf("pegs: the pegs of the slowest question; open: questions stopped unanswered\n");
  std::printf("seed %u, memo %s, tables and memo %.1f MB, peak RSS %.1f MB\n", options.seed,
              options.fresh ? "fresh per question" : "shared", solver.tableBytes() / 1048576.0,
              peakRssKb() / 1024.0);
  return 0;
}
