// A result is on disk when RecordResult returns: a process killed right after loses nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace pegleap::records_test
