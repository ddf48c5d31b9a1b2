// game.ini under SIGKILL: a child process records falling results through the real store while
// the parent kills it at random moments and then reads the file it left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "best_file.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/ini_store.hpp"
#include "records/best_results.hpp"
#include "scratch_directory.hpp"

namespace pegleap::reliability {
namespace {

// What the child tells the parent about one record: that it is about to make it, and that
// RecordResult has returned, after which the value must survive any kill.
struct Report {
  char kind;  // 'I' about to record, 'A' recorded
  std::uint8_t board;
  std::uint8_t value;
};

void send(int fd, const Report& report) {
  // Three bytes are far below PIPE_BUF, so each report arrives whole or not at all.
  while (::write(fd, &report, sizeof report) < 0 && errno == EINTR) {
  }
}

// Records results on random boards until it is killed; each result is at most the stored best,
// mostly lower, sometimes equal or higher (which must write nothing).
[[noreturn]] void recordUntilKilled(const std::filesystem::path& storage, int fd,
                                    std::uint64_t seed) {
  IniFileStore store(storage);
  BestResults records(store);
  std::mt19937_64 random(seed);
  const auto boards = catalogue();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    const auto board = static_cast<std::uint8_t>(random() % boards.size());
    const std::string key(boards[board].key);
    const int best = records.ReadBestResult(key);
    int value = best - 1 - static_cast<int>(random() % 2);
    if (random() % 6 == 0) value = best + static_cast<int>(random() % 2);
    if (value < 1) continue;
    send(fd, {'I', board, static_cast<std::uint8_t>(value)});
    // A record that says it could not keep the result promises nothing to survive.
    if (records.RecordResult(key, value)) send(fd, {'A', board, static_cast<std::uint8_t>(value)});
  }
  ::_exit(0);
}

struct KillFindings {
  long kills = 0;
  long checks = 0;
  long recordsAcknowledged = 0;
  std::size_t mostStrayFiles = 0;
  std::vector<std::string> problems;
};

// Runs `rounds` fresh storages with `killsPerRound` kills each and checks game.ini after each.
KillFindings killWhileRecording(int rounds, int killsPerRound, std::uint64_t seed) {
  KillFindings findings;
  std::mt19937_64 random(seed);
  const auto boards = catalogue();
  for (int round = 0; round < rounds; ++round) {
    ScratchDirectory storage;
    if (storage.path().empty()) {
      findings.problems.push_back("no scratch directory");
      return findings;
    }
    const std::filesystem::path file = storage.path() / BestResults::kFile;
    std::map<std::string, std::set<long>> attempted;  // values the child set out to record
    std::map<std::string, long> acknowledged;         // the lowest value recorded for sure
    std::map<std::string, long> previous;             // the file at the last check
    for (int kill = 0; kill < killsPerRound; ++kill) {
      int pipeFds[2];
      if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        findings.problems.push_back("pipe failed");
        return findings;
      }
      const std::uint64_t childSeed = random();
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(pipeFds[0]);
        recordUntilKilled(storage.path(), pipeFds[1], childSeed);
      }
      ::close(pipeFds[1]);
      if (child < 0) {
        ::close(pipeFds[0]);
        findings.problems.push_back("fork failed");
        return findings;
      }
      // Mostly a few records' time, sometimes at once, before the child has done anything.
      const auto delay = random() % 4 == 0 ? random() % 1000 : random() % 12000;
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      ++findings.kills;

      Report report{};
      while (::read(pipeFds[0], &report, sizeof report) == sizeof report) {
        const std::string key(boards[report.board].key);
        if (report.kind == 'I') attempted[key].insert(report.value);
        // A result of 10 or more is never stored, so there is nothing of it to keep.
        if (report.kind == 'A' && report.value < BestResults::kNoResult) {
          ++findings.recordsAcknowledged;
          const auto found = acknowledged.find(key);
          if (found == acknowledged.end() || report.value < found->second) {
            acknowledged[key] = report.value;
          }
        }
      }
      ::close(pipeFds[0]);

      ++findings.checks;
      const std::string where =
          "round " + std::to_string(round) + ", kill " + std::to_string(kill) + ": ";
      const BestFile now = readBestFile(file);
      if (!now.problem.empty()) findings.problems.push_back(where + now.problem);
      for (const auto& [key, value] : now.values) {
        if (attempted[key].count(value) == 0) {
          findings.problems.push_back(where + key + " = " + std::to_string(value) +
                                      " was never recorded");
        }
        const auto before = previous.find(key);
        if (before != previous.end() && value > before->second) {
          findings.problems.push_back(where + key + " rose from " + std::to_string(before->second) +
                                      " to " + std::to_string(value));
        }
      }
      for (const auto& [key, value] : previous) {
        if (now.values.count(key) == 0) findings.problems.push_back(where + key + " was lost");
      }
      for (const auto& [key, value] : acknowledged) {
        const auto stored = now.values.find(key);
        if (stored == now.values.end() || stored->second > value) {
          findings.problems.push_back(where + "the recorded " + key + " = " +
                                      std::to_string(value) + " did not survive the kill");
        }
      }
      previous = now.values;

      std::size_t strays = 0;
      for (const auto& entry : std::filesystem::directory_iterator(storage.path())) {
        if (entry.path().filename() != BestResults::kFile) ++strays;
      }
      findings.mostStrayFiles = std::max(findings.mostStrayFiles, strays);
      if (findings.problems.size() > 20) return findings;
    }
  }
  return findings;
}

std::string listed(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += "  " + problem + "\n";
  return text;
}

TEST(CrashSafety, RecordedResultsSurviveSigkillAtAnyMoment) {
  const auto start = std::chrono::steady_clock::now();
  const KillFindings findings = killWhileRecording(40, 26, 0xdead0001);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << findings.kills << " kills, " << findings.checks << " checks of game.ini, "
            << findings.recordsAcknowledged << " records acknowledged before a kill, at most "
            << findings.mostStrayFiles << " stray files, in " << seconds << " s\n";
  EXPECT_TRUE(findings.problems.empty()) << listed(findings.problems);
  EXPECT_GE(findings.kills, 1000);
  // Kills must land between records as well as before the first one.
  EXPECT_GT(findings.recordsAcknowledged, findings.kills / 4);
}

TEST(CrashSafety, KilledSavesLeaveNoPileOfTemporaryFiles) {
  // 100 kills in one storage: each can interrupt a save between writing its temporary file and
  // renaming it, and what such a save leaves must not pile up kill after kill.
  const KillFindings findings = killWhileRecording(1, 100, 0xdead0002);
  ASSERT_TRUE(findings.problems.empty()) << listed(findings.problems);
  EXPECT_LE(findings.mostStrayFiles, 1u)
      << "temporary files left beside game.ini by killed saves pile up";
}

}  // namespace
}  // namespace pegleap::reliability
