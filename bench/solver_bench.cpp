// Latency and memory of the solver over positions from random play on all 24 boards.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/opening_book.hpp"
#include "solver/position.hpp"
#include "solver/solver.hpp"
#include "solver/solver_service.hpp"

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
  bool showRows = false;  // with --show-slow, the slow question's position and the one before it
  long thinkMs = -1;  // with it, the questions go to the service, and the player thinks this long
  bool stepped = false;  // the service in slices of the frames, as in the browser
  long sliceUs = 4000;   // each frame's slice
  long frameUs = 16667;  // how often a slice is given
  int helpers = pegleap::solver::HelperThreads::suitableCount();
  double guided = 0;  // the share of jumps that keep the best finish, as a player using hints
  std::string vs;     // another build of the bench, run first with the same options
  std::vector<std::string> books;  // book files in the place of the built-in ones of their starts
};

void usage() {
  std::fprintf(
      stderr,
      "usage: pegleap_solver_bench [--positions N] [--quick] [--seed S] [--fresh]\n"
      "                            [--memo-mb M] [--board KEY] [--limit-ms L]\n"
      "                            [--show-slow MS] [--show-rows] [--starts]\n"
      "                            [--think-ms T [--stepped [--slice-ms S]\n"
      "                            [--frame-ms F]]]\n"
      "                            [--helpers H] [--guided P] [--vs PROGRAM]\n"
      "                            [--book FILE]...\n"
      "Plays random games on every board with a fixed seed and asks the solver about\n"
      "each position in the order of play, as the board screen does; prints latency\n"
      "per board and overall, and memory. --quick asks about 240 positions. A question\n"
      "still open after L ms (10000) is stopped and counted as unanswered at L ms.\n"
      "--starts instead follows the hints from every start and checks one peg is left.\n"
      "--think-ms T asks the game's solver service instead, as the board screen does,\n"
      "and after each answer waits as a player thinking for T ms would, or less once\n"
      "the service has nothing left to search ahead; the latency is from the question\n"
      "to the answer. --helpers H: the threads that search a hard question beside\n"
      "the asking one (one fewer than the processors, at most 3, unless given).\n"
      "--stepped gives the service a slice of S ms (4) every F ms (16.7), as the\n"
      "browser's frames do; with F equal to S, one slice after the other, as the\n"
      "browser's worker does. --guided P: a share P of the jumps (0 to 1) is the\n"
      "answer's hint, which keeps the best finish, as a player who uses the hints\n"
      "plays; such games stay near the lines to one peg, where proofs are hardest.\n"
      "over 250: the questions that took longer than 250 ms.\n"
      "--vs PROGRAM runs PROGRAM (another build of this bench, such as the last\n"
      "release's) first with the same options, and prints its figures under each\n"
      "row with the ratio of this build's to them.\n"
      "--book FILE answers from the opening book in FILE in the place of the built-in\n"
      "one of its start, as the browser's worker does once it has fetched a longer one.\n");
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
    } else if (arg == "--helpers" && hasValue) {
      options.helpers = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--starts") {
      options.starts = true;
    } else if (arg == "--limit-ms" && hasValue) {
      options.limitMs = std::atol(argv[++i]);
    } else if (arg == "--show-slow" && hasValue) {
      options.showSlowMs = std::atof(argv[++i]);
    } else if (arg == "--stepped") {
      options.stepped = true;
    } else if (arg == "--slice-ms" && hasValue) {
      options.sliceUs = std::lround(std::atof(argv[++i]) * 1000);
    } else if (arg == "--frame-ms" && hasValue) {
      options.frameUs = std::lround(std::atof(argv[++i]) * 1000);
    } else if (arg == "--show-rows") {
      options.showRows = true;
    } else if (arg == "--think-ms" && hasValue) {
      options.thinkMs = std::atol(argv[++i]);
    } else if (arg == "--guided" && hasValue) {
      options.guided = std::clamp(std::atof(argv[++i]), 0.0, 1.0);
    } else if (arg == "--vs" && hasValue) {
      options.vs = argv[++i];
    } else if (arg == "--board" && hasValue) {
      options.only = argv[++i];
    } else if (arg == "--book" && hasValue) {
      options.books.emplace_back(argv[++i]);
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

// The opening book in the file at `path`, or none, with a line on stderr saying why.
std::shared_ptr<const pegleap::solver::OpeningBook> readBook(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  auto read = pegleap::solver::OpeningBook::parse(bytes);
  if (!read.book) {
    std::fprintf(stderr, "pegleap_solver_bench: %s: %s\n", path.c_str(), read.problem.c_str());
    return nullptr;
  }
  return std::make_shared<const pegleap::solver::OpeningBook>(std::move(*read.book));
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

// A row's figures, as printed and as read back from another build's table.
struct Figures {
  std::size_t asked = 0;
  double median = 0;
  double p99 = 0;
  double worst = 0;
  long over = 0;
};

using OtherBuild = std::map<std::string, Figures>;

void printRow(const char* key, std::vector<double> ms, int worstPegs, int unanswered,
              const OtherBuild& other) {
  std::sort(ms.begin(), ms.end());
  const Figures mine{
      ms.size(), percentile(ms, 0.5), percentile(ms, 0.99), ms.empty() ? 0.0 : ms.back(),
      static_cast<long>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 250; }))};
  std::printf("%-24s %6zu %10.3f %10.3f %10.3f %8ld %6d %6d\n", key, mine.asked, mine.median,
              mine.p99, mine.worst, mine.over, worstPegs, unanswered);
  const auto theirs = other.find(key);
  if (theirs == other.end()) return;
  const Figures& them = theirs->second;
  std::printf("  %-22s %6zu %10.3f %10.3f %10.3f %8ld\n", "the other build", them.asked,
              them.median, them.p99, them.worst, them.over);
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("  %-22s %6s %10.2f %10.2f %10.2f\n", "this / other", "",
              ratio(mine.median, them.median), ratio(mine.p99, them.p99),
              ratio(mine.worst, them.worst));
}

// Runs `program` with this run's arguments but --vs, passes its output on, and reads its table.
std::optional<OtherBuild> runOtherBuild(const std::string& program, int argc, char** argv) {
  auto quoted = [](const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  };
  std::string command = quoted(program);
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--vs") {
      ++i;
      continue;
    }
    command += " " + quoted(argv[i]);
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  OtherBuild table;
  std::printf("the other build: %s\n", command.c_str());
  std::array<char, 512> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr) {
    std::printf("  | %s", line.data());
    std::array<char, 64> key{};
    Figures row;
    if (std::sscanf(line.data(), "%63s %zu %lf %lf %lf %ld", key.data(), &row.asked, &row.median,
                    &row.p99, &row.worst, &row.over) == 6) {
      table[key.data()] = row;
    }
  }
  if (pclose(pipe) != 0 || table.empty()) return std::nullopt;
  std::printf("\n");
  return table;
}

// Follows the hints from every board's start: each must end with one peg.
int runStarts(const Options& options) {
  Solver solver(options.memoBytes, Solver::kFirstAttempt, options.helpers);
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

// One question: how long the answer took, the answer (none when the limit stopped it), and the
// positions the search visited (0 where the service searched, which does not say).
struct Asked {
  double ms = 0;
  std::optional<pegleap::solver::Answer> answer;
  std::uint64_t nodes = 0;
};

// A question straight to the solver, on this thread.
Asked askSolver(Solver& solver, const Position& position, const Options& options) {
  if (options.fresh) solver.clearMemo();
  Asked asked;
  const auto begin = std::chrono::steady_clock::now();
  pegleap::solver::Limits limits;
  limits.deadline = begin + std::chrono::milliseconds(options.limitMs);
  asked.answer = solver.solve(position, limits);
  asked.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  asked.nodes = solver.nodes();
  return asked;
}

// The questions of a board screen in play: each goes to the solver service, and after its
// answer the player thinks for up to `thinkMs` while the service searches ahead.
class ThinkingPlayer {
 public:
  ThinkingPlayer(const Options& options, std::optional<pegleap::solver::Books> books)
      : service_(options.stepped ? pegleap::solver::SolverService::Mode::Stepped
                                 : pegleap::solver::SolverService::Mode::Worker,
                 options.memoBytes, options.helpers, std::move(books)),
        stepped_(options.stepped),
        slice_(options.sliceUs),
        frame_(options.frameUs),
        limit_(options.limitMs),
        think_(options.thinkMs) {}

  Asked ask(const Position& position) {
    using Status = pegleap::solver::SolverService::Reply::Status;
    Asked asked;
    const auto begin = std::chrono::steady_clock::now();
    const auto ticket = service_.submit(position);
    for (;;) {
      const auto reply = service_.poll(ticket);
      const auto now = std::chrono::steady_clock::now();
      asked.ms = std::chrono::duration<double, std::milli>(now - begin).count();
      if (reply.status == Status::Ready) {
        asked.answer = reply.answer;
        break;
      }
      if (now - begin > limit_) break;
      wait();
    }
    // The player looks at the board; the service searches ahead until it has nothing left.
    const auto thought = std::chrono::steady_clock::now();
    while (service_.busy() && std::chrono::steady_clock::now() - thought < think_) wait();
    lookingAhead_ += std::chrono::steady_clock::now() - thought;
    return asked;
  }

  void report(std::size_t questions) const {
    std::printf(
        "answered at once (searched ahead, or asked before): %llu of %zu; waited for the "
        "search ahead %.1f s in all (at most %ld ms after each answer)\n",
        static_cast<unsigned long long>(service_.answeredAtOnce()), questions,
        std::chrono::duration<double>(lookingAhead_).count(), static_cast<long>(think_.count()));
  }

 private:
  // Until the next look at the service: with slices, the rest of a frame after its slice.
  void wait() {
    if (!stepped_) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      return;
    }
    const auto frame = std::chrono::steady_clock::now();
    service_.step(slice_);
    // A worker looks again as soon as its slice is over; a page, at its next frame.
    if (frame_ > slice_) std::this_thread::sleep_until(frame + frame_);
  }

  pegleap::solver::SolverService service_;
  bool stepped_;
  std::chrono::microseconds slice_;
  std::chrono::microseconds frame_;
  std::chrono::milliseconds limit_;
  std::chrono::milliseconds think_;
  std::chrono::steady_clock::duration lookingAhead_{};
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    usage();
    return 2;
  }
  if (options.starts) return runStarts(options);
  OtherBuild other;
  if (!options.vs.empty()) {
    auto read = runOtherBuild(options.vs, argc, argv);
    if (!read) {
      std::fprintf(stderr, "pegleap_solver_bench: %s did not run as a bench\n", options.vs.c_str());
      return 1;
    }
    other = std::move(*read);
  }
  std::mt19937_64 random(options.seed);
  std::optional<Solver> solver;
  std::optional<ThinkingPlayer> player;
  std::optional<pegleap::solver::Books> books;  // none: the built-in ones
  if (!options.books.empty()) {
    books = pegleap::solver::builtInBooks();
    for (const std::string& path : options.books) {
      const auto book = readBook(path);
      if (!book) return 2;
      std::erase_if(*books, [&](const auto& builtIn) { return builtIn->start() == book->start(); });
      books->push_back(book);
    }
  }
  if (options.thinkMs >= 0) {
    player.emplace(options, books);
  } else {
    solver.emplace(options.memoBytes, Solver::kFirstAttempt, options.helpers);
    if (books) solver->useBooks(*books);
  }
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
      Position before = start;  // the position before the last jump
      for (;;) {
        const Asked asked = player ? player->ask(position) : askSolver(*solver, position, options);
        const double ms = asked.ms;
        const auto& answer = asked.answer;
        row.ms.push_back(ms);
        visited += asked.nodes;
        if (!answer) ++row.unanswered;
        if (options.showSlowMs > 0 && ms > options.showSlowMs) {
          std::printf("slow: %s, %d pegs, %.1f ms, %llu positions, fewest %d\n", row.key.c_str(),
                      position.pegCount(), ms, static_cast<unsigned long long>(asked.nodes),
                      answer ? answer->fewestPegs : -1);
          if (options.showRows) {
            for (const auto& line : before.rows()) std::printf("  before %s\n", line.data());
            for (const auto& line : position.rows()) std::printf("  asked  %s\n", line.data());
          }
        }
        if (ms > worst) {
          worst = ms;
          row.worstPegs = position.pegCount();
        }
        const auto jumps = position.jumps();
        if (jumps.empty() || static_cast<int>(row.ms.size()) >= perBoard) break;
        before = position;
        const bool keepsTheBest =
            answer && answer->hint &&
            std::uniform_real_distribution<double>(0, 1)(random) < options.guided;
        position = position.after(keepsTheBest ? *answer->hint : jumps[random() % jumps.size()]);
      }
    }
    rows.push_back(std::move(row));
  }

  std::printf("%-24s %6s %10s %10s %10s %8s %6s %6s\n", "board", "asked", "median ms", "p99 ms",
              "worst ms", "over 250", "pegs", "open");
  std::vector<double> all;
  int worstPegs = 0;
  int unanswered = 0;
  double worst = -1;
  for (const Row& row : rows) {
    printRow(row.key.c_str(), row.ms, row.worstPegs, row.unanswered, other);
    unanswered += row.unanswered;
    all.insert(all.end(), row.ms.begin(), row.ms.end());
    const double rowWorst = *std::max_element(row.ms.begin(), row.ms.end());
    if (rowWorst > worst) {
      worst = rowWorst;
      worstPegs = row.worstPegs;
    }
  }
  printRow("all", all, worstPegs, unanswered, other);
  std::printf("pegs: the pegs of the slowest question; open: questions stopped unanswered\n");
  if (player) {
    player->report(all.size());
    std::printf(
        "seed %u, guided %.2f, the service's memo of at most %.0f MB, %d helper threads, peak "
        "RSS %.1f MB\n",
        options.seed, options.guided, options.memoBytes / 1048576.0,
        options.stepped ? 0 : options.helpers, peakRssKb() / 1024.0);
    return 0;
  }
  std::printf("positions visited %llu\n", static_cast<unsigned long long>(visited));
  std::printf(
      "seed %u, guided %.2f, memo %s, %d helper threads, tables and memo %.1f MB, peak RSS %.1f "
      "MB\n",
      options.seed, options.guided, options.fresh ? "fresh per question" : "shared",
      options.helpers, solver->tableBytes() / 1048576.0, peakRssKb() / 1024.0);
  return 0;
}
