// Writes a board's opening book: pegleap_opening_book --board KEY --jumps K --out FILE
//   [--threads N] [--memo-mb M]
// or the part of a book within fewer jumps, with no search: --cut BOOK --jumps K --out FILE.
// The books ship in src/solver/book/, named after their boards: native/ for the programs, web/
// (cut shorter, for the size of a first visit) for the browser. The build puts them into the
// solver, and a test checks a sample of each against the solver. They are made again only when
// the file's form or the search's idea of a value changes: see the README for the commands.
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "book_maker.hpp"
#include "catalogue/catalogue.hpp"
#include "solver/opening_book.hpp"
#include "solver/symmetry.hpp"

namespace {

struct Options {
  std::string board;
  std::string cut;
  int jumps = -1;
  std::string out;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  std::size_t memoBytes = std::size_t{64} << 20;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--board") {
      options.board = value;
    } else if (arg == "--cut") {
      options.cut = value;
    } else if (arg == "--jumps") {
      options.jumps = std::atoi(value);
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--threads") {
      options.threads = std::atoi(value);
    } else if (arg == "--memo-mb") {
      options.memoBytes = static_cast<std::size_t>(std::atoi(value)) << 20;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.board.empty() != options.cut.empty() && options.jumps >= 0 &&
         !options.out.empty() && options.threads > 0 && options.memoBytes > 0;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) std::fprintf(stderr, "pegleap_opening_book: could not write %s\n", path.c_str());
  return static_cast<bool>(file);
}

// The positions of `path`'s book within `jumps` jumps of its start, written to `out`.
int cut(const std::string& path, int jumps, const std::string& out) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const auto read = pegleap::solver::OpeningBook::parse(bytes);
  if (!read.book) {
    std::fprintf(stderr, "pegleap_opening_book: %s: %s\n", path.c_str(), read.problem.c_str());
    return 1;
  }
  const auto& book = *read.book;
  if (jumps > book.jumps()) {
    std::fprintf(stderr, "pegleap_opening_book: %s covers only %d jumps\n", path.c_str(),
                 book.jumps());
    return 2;
  }
  std::vector<pegleap::solver::Bitboard> keys;
  std::vector<int> fewest;
  std::vector<int> hints;
  const int deepestPegs = book.start().pegCount() - jumps;
  const pegleap::solver::Symmetries symmetries(book.holes());
  for (std::size_t i = 0; i < book.size(); ++i) {
    if (std::popcount(book.key(i)) < deepestPegs) continue;
    keys.push_back(book.key(i));
    fewest.push_back(book.code(i));
    hints.push_back(pegleap::solver::OpeningBook::kNoHint);
    if (book.code(i) == 0 || std::popcount(book.key(i)) != deepestPegs) continue;
    // The new deepest positions' hints: a jump to a successor of the same value, one jump
    // deeper in the longer book.
    const pegleap::solver::Position position{book.holes(), book.key(i)};
    const auto jumps = position.jumps();
    for (std::size_t j = 0; j < jumps.size(); ++j) {
      const auto after = symmetries.canonical(position.after(jumps[j]).pegs);
      if (book.fewestPegs(after) == book.code(i)) {
        hints.back() = static_cast<int>(j);
        break;
      }
    }
  }
  const auto shorter =
      pegleap::solver::OpeningBook::serialise(book.start(), jumps, keys, fewest, hints);
  if (!write(out, shorter)) return 1;
  std::printf("%s: %zu positions within %d jumps, %zu bytes\n", out.c_str(), keys.size(), jumps,
              shorter.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: pegleap_opening_book --board KEY --jumps K --out FILE [--threads N] "
                 "[--memo-mb M]\n"
                 "       pegleap_opening_book --cut BOOK --jumps K --out FILE\n");
    return 2;
  }
  if (!options.cut.empty()) return cut(options.cut, options.jumps, options.out);
  const pegleap::BoardDefinition* board = pegleap::findBoard(options.board);
  if (board == nullptr) {
    std::fprintf(stderr, "pegleap_opening_book: no board %s\n", options.board.c_str());
    return 2;
  }
  const auto start = *pegleap::solver::Position::fromRows(board->grid);
  if (options.jumps >= start.pegCount()) {
    std::fprintf(stderr, "pegleap_opening_book: %s has only %d pegs\n", options.board.c_str(),
                 start.pegCount());
    return 2;
  }
  const auto begin = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  };
  std::size_t shown = 0;
  const auto book = pegleap::tools::makeBook(
      start, options.jumps, options.threads, options.memoBytes,
      [&](std::size_t done, std::size_t all) {
        if (done < all && done < shown + all / 100) return;
        shown = done;
        std::fprintf(stderr, "\r%zu of %zu deepest positions searched, %.0f s", done, all,
                     seconds());
      });
  std::fprintf(stderr, "\n");
  const auto bytes = pegleap::solver::OpeningBook::serialise(start, options.jumps, book.keys,
                                                             book.fewest, book.hints);
  // Read back before it is written, as the solver will read it.
  const auto read = pegleap::solver::OpeningBook::parse(bytes);
  if (!read.book || read.book->size() != book.keys.size()) {
    std::fprintf(stderr, "pegleap_opening_book: the book does not read back: %s\n",
                 read.problem.c_str());
    return 1;
  }
  if (!write(options.out, bytes)) return 1;
  int counts[pegleap::solver::OpeningBook::kMostValue + 1] = {};
  for (const int fewest : book.fewest) {
    ++counts[fewest <= pegleap::solver::OpeningBook::kMostValue ? fewest : 0];
  }
  std::printf(
      "%s: %zu positions within %d jumps (1 peg: %d, 2: %d, 3: %d, more: %d), %zu bytes, "
      "%.1f s on %d threads\n",
      options.out.c_str(), book.keys.size(), options.jumps, counts[1], counts[2], counts[3],
      counts[0], bytes.size(), seconds(), options.threads);
  return 0;
}
