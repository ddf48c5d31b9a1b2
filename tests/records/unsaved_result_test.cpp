// A better result that cannot be kept is never passed off as kept: after the result message the
// player is told, in plain words, the board's best stays what the store holds, and the game
// plays on. Where nothing had to be kept, or it was
// kept, the game says nothing more.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "platform/layout.hpp"
#include "platform/store_notices.hpp"
#include "records_fixture.hpp"
#include "scenario.hpp"

namespace pegleap::records_test {
namespace {

const std::string kBest = "Great!!! 1 peg, you just reached best result on this board!";

struct Storage {
  const char* name;
  // Makes the storage in the test's folder and gives the folder the game is to use.
  std::function<fs::path(const fs::path& folder)> make;
  bool withoutPrivileges;
  bool told;  // whether the player is told that the result was not kept
  // Run in the game's process, on the folder, just before the game ends.
  std::function<void(const fs::path& folder)> beforeTheEnd = [](const fs::path&) {};
  // Whether the player is told that the game was not counted in the record of games, which
  // is told only when the result itself was kept.
  bool recordTold = false;
};

void PrintTo(const Storage& storage, std::ostream* out) {
  *out << storage.name;
}

fs::path asIs(const fs::path& folder) {
  return folder;
}

// Makes no new file descriptor possible, as in a process that has used up its allowance.
void useUpFileDescriptors(const fs::path&) {
  const int lowest = ::dup(0);
  ::close(lowest);
  const rlimit limit{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

const std::vector<Storage>& storages() {
  static const std::vector<Storage> rows = {
      {"Writable", asIs, false, false},
      {"WritableAsAnOrdinaryUser",
       [](const fs::path& folder) {
         fs::permissions(folder, fs::perms::all);
         return folder;
       },
       true, false},
      {"GameIniIsAFolder",
       [](const fs::path& folder) {
         fs::create_directory(folder / "game.ini");
         return folder;
       },
       false, true},
      {"NoStorageAtAll", [](const fs::path&) { return fs::path(); }, false, true},
      {"FolderMissing", [](const fs::path& folder) { return folder / "missing"; }, false, true},
      {"FolderIsALinkToNothing",
       [](const fs::path& folder) {
         fs::create_symlink(folder / "nowhere", folder / "link");
         return folder / "link";
       },
       false, true},
      {"PathLongerThanPathMax",
       [](const fs::path& folder) {
         fs::path path = folder;
         for (int i = 0; i < 20; ++i) path /= std::string(250, 'd');
         return path;
       },
       false, true},
      {"FolderCannotBeWritten", asIs, true, true},
      {"FolderOfMode0333",
       [](const fs::path& folder) {
         fs::permissions(folder, static_cast<fs::perms>(0333));
         return folder;
       },
       true, true},
      {"GameIniCannotBeRead",
       [](const fs::path& folder) {
         writeFile(folder / "game.ini", "[board_settings]\nRCrest=5\n");
         fs::permissions(folder / "game.ini", fs::perms::none);
         fs::permissions(folder, fs::perms::all);
         return folder;
       },
       true, true},
      // Held through an open folder of its own, as `flock DIR sleep 3000` holds it.
      {"LockHeldByAnotherProgram", asIs, false, true,
       [](const fs::path& folder) {
         const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
         if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) ::_exit(4);
       }},
      {"TooFewFileDescriptors", asIs, false, true, useUpFileDescriptors},
      // Nothing had to be kept: the stored best is as good, and the folder is read-only; but
      // the game could not be counted in the record.
      {"NoBetterOnAFolderThatCannotBeWritten",
       [](const fs::path& folder) {
         writeFile(folder / "game.ini", "[board_settings]\nRCrest=1\n");
         return folder;
       },
       true, false, [](const fs::path&) {}, true},
      // The result is kept; the record of games alone cannot be.
      {"RecordIniIsAFolder",
       [](const fs::path& folder) {
         fs::create_directory(folder / "record.ini");
         return folder;
       },
       false, false, [](const fs::path&) {}, true},
  };
  return rows;
}

// RCrest played down to one peg, then the end check.
void playCrestToOne(Runtime& runtime) {
  const Cell moves[][2] = {{{2, 3}, {0, 3}}, {{4, 3}, {2, 3}}, {{3, 1}, {3, 3}}, {{3, 3}, {1, 3}},
                           {{0, 3}, {2, 3}}, {{3, 5}, {3, 3}}, {{2, 3}, {4, 3}}, {{4, 3}, {6, 3}}};
  runtime.switchTo("RCrest");
  for (const auto& move : moves) {
    runtime.press(layout::cellPoint(move[0].column, move[0].row));
    runtime.release(layout::cellPoint(move[1].column, move[1].row));
  }
}

class UnsavedResult : public RecordsTest, public ::testing::WithParamInterface<Storage> {};

TEST_P(UnsavedResult, IsToldAfterTheResultMessageAndTheGamePlaysOn) {
  const Storage& storage = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own checks need file descriptors of their own (to test whether memory can
  // be read), and with none left they report faults that are not there.
  if (std::string(storage.name) == "TooFewFileDescriptors") {
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
  }
#endif
  const fs::path folder = storage.make(dir());
  std::vector<std::string> expected = {kBest};
  if (storage.told) expected.emplace_back(Board::kNotSavedMessage);
  if (storage.recordTold) expected.emplace_back(kRecordNotSavedMessage);
  std::string expectedTranscript;
  for (const auto& message : expected) expectedTranscript += "message \"" + message + "\"\n";

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const bool played = runInChild(
      [&] {
        ::close(pipeEnds[0]);
        std::ostringstream transcript;
        scenario::Session session(folder, transcript);
        playCrestToOne(session.runtime());
        transcript.str("");
        storage.beforeTheEnd(folder);
        for (int i = 0; i < Board::kEndCheckFrames; ++i) session.runtime().runFrame();
        // The board's best is what the store holds, kept or not, never the result alone.
        const int stored = [&] {
          IniFileStore store(folder);
          return BestResults(store).ReadBestResult("RCrest");
        }();
        if (session.game().board().bestShown() != stored) return false;
        // The game plays on: the after-game button leads to the first selection page (the
        // hole under it answers the press too).
        session.execute(scenario::parse("tap @goChooseBoard").front());
        const std::string text = transcript.str();
        return ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      },
      storage.withoutPrivileges, 10);
  ::close(pipeEnds[1]);
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  ::close(pipeEnds[0]);
  ASSERT_TRUE(played) << "the game did not finish its end within 10 s:\n" << seen;
  EXPECT_EQ(
      seen,
      expectedTranscript +
          "> tap @goChooseBoard\nsound Chpok\nsound button\nenter Choose_board\nbanner hide\n");
}

INSTANTIATE_TEST_SUITE_P(Records, UnsavedResult, ::testing::ValuesIn(storages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pegleap::records_test
