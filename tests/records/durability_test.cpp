// A result is on disk when RecordResult returns: a process killed right after loses nothing, and
// two copies of the game recording at the same time lose nothing of each other's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

TEST_F(RecordsTest, ARecordSurvivesTheProcessBeingKilledRightAfterIt) {
  const auto keys = allBoardKeys();
  for (const auto& key : {keys.front(), keys[11], keys.back()}) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const fs::path storage = dir();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      recordAt(storage, key, 3);
      const char done = 'r';
      if (::write(pipeEnds[1], &done, 1) != 1) ::_exit(1);
      ::pause();  // waits to be killed, with nothing left to flush
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char done = 0;
    ASSERT_EQ(::read(pipeEnds[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(read(key), 3) << key;
  }
  EXPECT_EQ(sectionEntries(readFile(ini()), "board_settings").size(), 3u);
}

// Two copies of the game, each finishing game after game on boards of its own, as fast as they
// can. Each access reads the whole file and saves it whole, so a copy that saved what it had read
// before the other's save would put back the other's older values, or drop its new keys.
// A record may fail when the other copy holds the lock longer than a record waits (a slow disk
// under load): the player is told, and here, like a player, the copy plays that board again.
TEST_F(RecordsTest, TwoCopiesRecordingAtOnceKeepEachOthersResults) {
  const auto keys = allBoardKeys();
  const fs::path storage = dir();
  auto recordHalf = [&](std::size_t first) {
    constexpr int kTries = 50;
    for (int result = 9; result >= 1; --result) {
      for (std::size_t i = first; i < keys.size(); i += 2) {
        int tries = 0;
        while (!recordAt(storage, keys[i], result)) {
          if (++tries == kTries) return false;
        }
      }
    }
    return true;
  };
  std::vector<pid_t> children;
  for (std::size_t first : {0u, 1u}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(recordHalf(first) ? 0 : 1);
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto entries = sectionEntries(readFile(ini()), "board_settings");
  for (const auto& key : keys) {
    const auto found = entries.find(key);
    ASSERT_NE(found, entries.end()) << key << " was lost";
    EXPECT_EQ(found->second, std::vector<std::string>{"1"}) << key;
  }
  EXPECT_EQ(listDirectory(dir()), std::set<std::string>{"game.ini"});
}

}  // namespace
}  // namespace pegleap::records_test
