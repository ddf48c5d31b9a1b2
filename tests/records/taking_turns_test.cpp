// Reads never wait for the folder's lock and an update waits for it only a moment; a page's
// twelve reads parse the file once, and every change is seen by the next read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The folder's lock, held as another copy of the game (or `flock DIR sleep 3000`) would hold it.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldLock() { release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool held() const { return held_; }
  int fd() const { return fd_; }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool held_ = false;
};

TEST_F(RecordsTest, WhileAnotherProgramHoldsTheLockReadsWorkAndARecordFailsWithinAMoment) {
  writeFile(ini(), "[board_settings]\nRCrest=5\n");
  const auto before = snapshot(ini());
  HeldLock lock(dir());
  ASSERT_TRUE(lock.held());
  const fs::path storage = dir();
  EXPECT_TRUE(runInChild(
      [&] {
        auto start = Clock::now();
        if (readAt(storage, "RCrest") != 5 || secondsSince(start) > 0.1) return false;
        start = Clock::now();
        const bool recorded = recordAt(storage, "RCrest", 2);
        const double waited = secondsSince(start);
        return !recorded && waited >= 0.1 && waited < 1.0 && readAt(storage, "RCrest") == 5;
      },
      false, 5))
      << "a read waited for the lock, or the record waited too long or claimed success";
  const auto after = snapshot(ini());
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->inode, before->inode);
  EXPECT_EQ(after->contents, before->contents);
}

TEST_F(RecordsTest, ALockLetGoWithinTheWaitIsTakenAndTheRecordKept) {
  HeldLock lock(dir());
  ASSERT_TRUE(lock.held());
  const fs::path storage = dir();
  const int inherited = lock.fd();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(inherited);  // the lock is the parent's to let go of
    ::alarm(5);
    ::_exit(recordAt(storage, "RCrest", 2) ? 0 : 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  lock.release();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read("RCrest"), 2);
}

// A game.ini just under the size limit, made of many keys, parses in a good fraction of a
// second; a page's twelve buttons read it one after another through one store.
TEST_F(RecordsTest, TwelveReadsInARowParseALargeFileOnce) {
  std::string text = "[board_settings]\nRCrest=3\n";
  for (int i = 0; text.size() + 32 < IniFileStore::kLargestFile; ++i) {
    text += "K" + std::to_string(i) + "=1\n";
  }
  writeFile(ini(), text);
  IniFileStore store(dir());
  BestResults records(store);
  auto start = Clock::now();
  ASSERT_EQ(records.ReadBestResult("RCrest"), 3);
  const double first = secondsSince(start);
  start = Clock::now();
  for (int i = 0; i < 11; ++i) ASSERT_EQ(records.ReadBestResult("RCrest"), 3);
  const double rest = secondsSince(start);
  std::cout << "first read " << first * 1000 << " ms, the next 11 " << rest * 1000 << " ms\n";
  EXPECT_LT(rest, first) << "the file was parsed again for reads of the same version";
}

TEST_F(RecordsTest, AHundredMegabyteFileFreezesNoPage) {
  writeFile(ini(), "[board_settings]\nRCrest=3\n");
  fs::resize_file(ini(), 100 * 1024 * 1024);
  IniFileStore store(dir());
  BestResults records(store);
  const auto start = Clock::now();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(records.ReadBestResult("RCrest"), 10);
  EXPECT_LT(secondsSince(start), 0.1);
}

// One store, as the running game holds it, sees every change to the file: its own records,
// another copy's, and a player's edit.
TEST_F(RecordsTest, EveryChangeIsSeenByTheNextRead) {
  IniFileStore store(dir());
  BestResults records(store);
  EXPECT_EQ(records.ReadBestResult("RCrest"), 10);
  EXPECT_TRUE(records.RecordResult("RCrest", 6));
  EXPECT_EQ(records.ReadBestResult("RCrest"), 6);
  EXPECT_TRUE(record("RCrest", 4));  // another copy of the game
  EXPECT_EQ(records.ReadBestResult("RCrest"), 4);
  writeFile(ini(), "[board_settings]\nRCrest=3\nR_Arrow=2\n");  // edited in place
  EXPECT_EQ(records.ReadBestResult("RCrest"), 3);
  EXPECT_EQ(records.ReadBestResult("R_Arrow"), 2);
  fs::remove(ini());
  EXPECT_EQ(records.ReadBestResult("RCrest"), 10);
}

}  // namespace
}  // namespace pegleap::records_test
