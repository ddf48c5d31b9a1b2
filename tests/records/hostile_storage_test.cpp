// What others leave in the storage folder cannot make a save write anywhere but game.ini, a
// game.ini that cannot be read is never saved over, and a damaged one is set aside, never lost;
// nothing hangs, nothing aborts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

// Puts links, pipes, folders and unusable files beside game.ini or in its place, records a result,
// and checks what changed on disk. Each group is a table of cases with a fixture and one test that
// runs for each row. The planted and unreadable cases record in a child process, so that a hang or
// an abort there becomes a failed expectation. The cases in between check the permission bits of
// game.ini after a save.
constexpr const char* kStaleTemporary = "game.ini.tmp-0123456789abcdef";
// Writable by everyone, so that the permissions of the victim would not stop a save that followed
// a link to it, even one without privileges.
constexpr mode_t kVictimMode = 0666;
const std::string kVictimText = "a file of someone else's\n";
const std::string kStored = "[board_settings]\nR_Arrow=4\n";

// lstat looks at the name itself and does not follow a link. The mask drops the file type bits and
// keeps the permission bits; a path that cannot be examined gives 0.
mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Because lstat does not follow links, a symlink to a regular file gives false here.
bool isRegularFile(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// What stands in the folder beside game.ini when a better result is recorded, and which of
// those names must still stand afterwards (a save removes only its own leftovers, and a regular
// file of the old fixed temporary name).
struct Planted {
  const char* name;
  // Runs when game.ini already holds kStored and the victim file exists.
  std::function<void(const fs::path& folder, const fs::path& victim)> plant;
  std::set<std::string> staying;
  // When set, the record runs as an ordinary user, so plant must also open the folder to everyone.
  bool withoutPrivileges = false;
};

void PrintTo(const Planted& planted, std::ostream* out) {
  *out << planted.name;
}

const std::vector<Planted>& plantings() {
  static const std::vector<Planted> rows = {
      {"SymlinkAtTheOldTemporaryName",
       [](const fs::path& folder, const fs::path& victim) {
         fs::create_symlink(victim, folder / "game.ini.tmp");
       },
       {"game.ini.tmp"}},
      {"HardLinkAtTheOldTemporaryName",
       [](const fs::path& folder, const fs::path& victim) {
         // A hard link is a regular file that shares its data with the victim: removing this name
         // is harmless, but writing through it would change the victim.
         fs::create_hard_link(victim, folder / "game.ini.tmp");
       },
       {}},
      {"FifoAtTheOldTemporaryName",
       [](const fs::path& folder, const fs::path&) {
         // Opening a pipe for writing normally waits for a reader, so a save that opened this name
         // could hang.
         ASSERT_EQ(::mkfifo((folder / "game.ini.tmp").c_str(), 0666), 0);
       },
       {"game.ini.tmp"}},
      {"ReadOnlyOldTemporaryInAWritableFolder",
       [](const fs::path& folder, const fs::path&) {
         writeFile(folder / "game.ini.tmp", "left by a save that was killed");
         // Write permission on the folder, not on the file, decides whether a name can be removed,
         // so this leftover can still go.
         fs::permissions(folder / "game.ini.tmp",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         fs::permissions(folder, fs::perms::all);
       },
       {},
       true},
      {"SymlinkAtTheOldTemporaryNameAsAnOrdinaryUser",
       [](const fs::path& folder, const fs::path& victim) {
         fs::create_symlink(victim, folder / "game.ini.tmp");
         fs::permissions(folder, fs::perms::all);
       },
       {"game.ini.tmp"},
       true},
      {"StaleTemporaryOfAKilledSave",
       [](const fs::path& folder, const fs::path&) {
         // Cut off in the middle of a key, like a save that stopped halfway; none of it may reach
         // game.ini.
         writeFile(folder / kStaleTemporary, "[board_settings]\nR_Arrow=4\nRCr");
       },
       {}},
      {"FifoNamedLikeATemporary",
       [](const fs::path& folder, const fs::path&) {
         ASSERT_EQ(::mkfifo((folder / kStaleTemporary).c_str(), 0666), 0);
       },
       {}},
      {"SymlinkNamedLikeATemporary",
       [](const fs::path& folder, const fs::path& victim) {
         // Removing a symlink removes only the link, so this name goes while the victim stays.
         fs::create_symlink(victim, folder / kStaleTemporary);
       },
       {}},
      {"FolderNamedLikeATemporary",
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder / kStaleTemporary);
       },
       {kStaleTemporary}},
      {"GameIniIsALinkToAFileElsewhere",
       [](const fs::path& folder, const fs::path& victim) {
         // The victim gets real entries because the record reads through the link: R_Arrow=4 has
         // to turn up in the new game.ini.
         writeFile(victim, kStored);
         // create_symlink fails on a name that exists, so the old file has to go first.
         fs::remove(folder / "game.ini");
         fs::create_symlink(victim, folder / "game.ini");
       },
       {}},
  };
  return rows;
}

class PlantedInTheFolder : public RecordsTest, public ::testing::WithParamInterface<Planted> {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "pegleap-elsewhere-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    elsewhere_ = pattern;
    // mkdtemp makes a folder that only its owner can enter. Without this, an ordinary user could
    // not reach the victim, and the unprivileged link case would prove nothing.
    fs::permissions(elsewhere_, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(elsewhere_, ignored);
    RecordsTest::TearDown();
  }
  fs::path elsewhere_;
};

TEST_P(PlantedInTheFolder, ASaveWritesOnlyANewGameIniAndTouchesNothingElse) {
  const Planted& planted = GetParam();
  const fs::path victim = elsewhere_ / "victim";
  writeFile(victim, kVictimText);
  // Set explicitly because the umask may have removed bits when the file was created.
  fs::permissions(victim, static_cast<fs::perms>(kVictimMode));
  writeFile(ini(), kStored);
  planted.plant(dir(), victim);
  // Read after planting, since the row that links game.ini elsewhere rewrites the victim.
  const std::string victimBefore = readFile(victim);

  const fs::path storage = dir();
  EXPECT_TRUE(
      runInChild([&] { return recordAt(storage, "RCrest", 2); }, planted.withoutPrivileges, 5))
      << "the record failed, hung or aborted";

  EXPECT_EQ(readFile(victim), victimBefore) << "a file outside game.ini was written";
  EXPECT_EQ(modeOf(victim), kVictimMode) << "a file outside game.ini changed its mode";
  // Matters most where game.ini was a link: the save must put a regular file in its place and
  // leave the link's target alone.
  EXPECT_TRUE(isRegularFile(ini())) << "game.ini is no longer a file of its own";
  const auto entries = sectionEntries(readFile(ini()), "board_settings");
  EXPECT_EQ(entries.at("RCrest"), std::vector<std::string>{"2"});
  EXPECT_EQ(entries.at("R_Arrow"), std::vector<std::string>{"4"});
  std::set<std::string> expected = planted.staying;
  expected.insert("game.ini");
  // The whole listing is compared, so a temporary file left by this save fails the test too.
  EXPECT_EQ(listDirectory(dir()), expected);
}

INSTANTIATE_TEST_SUITE_P(Records, PlantedInTheFolder, ::testing::ValuesIn(plantings()),
                         [](const auto& info) { return std::string(info.param.name); });

// A save keeps the mode that game.ini had: a player who made it private or read-only meant it.
struct ModeCase {
  mode_t before;  // 0: no game.ini yet
  mode_t after;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << std::oct << "0" << c.before << " -> 0" << c.after;
}

class KeepsTheMode : public RecordsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(KeepsTheMode, OfTheFileItReplaces) {
  if (GetParam().before != 0) {
    writeFile(ini(), kStored);
    // chmod is not subject to the umask, so the file has exactly the mode of the case.
    ASSERT_EQ(::chmod(ini().c_str(), GetParam().before), 0);
  }
  // Succeeds for mode 0444 as well: the read-only file is replaced, and the new one is 0444 again.
  EXPECT_TRUE(record("RCrest", 2));
  EXPECT_EQ(read("RCrest"), 2);
  EXPECT_EQ(modeOf(ini()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Records, KeepsTheMode,
                         ::testing::Values(ModeCase{0, 0644}, ModeCase{0600, 0600},
                                           ModeCase{0444, 0444}, ModeCase{0640, 0640},
                                           ModeCase{0664, 0664}, ModeCase{0644, 0644}));

// A game.ini that cannot be read as a whole text file reads as no result, quickly, and a record
// over it fails and leaves it exactly as it was.
struct Unreadable {
  const char* name;
  // Creates game.ini itself; nothing stands at that path before.
  std::function<void(const fs::path& file)> make;
};

void PrintTo(const Unreadable& file, std::ostream* out) {
  *out << file.name;
}

const std::vector<Unreadable>& unreadableFiles() {
  using namespace std::string_literals;
  static const std::vector<Unreadable> rows = {
      // Reading it fails with EIO at once, as a failing disk's file does.
      {"LinkToProcSelfMem",
       [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
      {"LinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
      {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
  };
  return rows;
}

// What tells the file apart from any version a save would make, without reading all of it.
struct Seen {
  bool exists = false;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;
  timespec modified{};
  // The target of a symlink; empty for other kinds of file and for a missing one.
  std::string link;
  // timespec has no comparison of its own, so its seconds and nanoseconds are compared one by one.
  bool operator==(const Seen& other) const {
    return exists == other.exists && inode == other.inode && size == other.size &&
           mode == other.mode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && link == other.link;
  }
};

Seen look(const fs::path& path) {
  Seen seen;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return seen;
  seen = {true, status.st_ino, status.st_size, status.st_mode, status.st_mtim, ""};
  // read_symlink throws on anything that is not a link, hence the check.
  if (S_ISLNK(status.st_mode)) seen.link = fs::read_symlink(path).string();
  return seen;
}

class UnreadableGameIni : public RecordsTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableGameIni, ReadsAsNoResultAndIsNeverSavedOver) {
  GetParam().make(ini());
  const Seen before = look(ini());
  const fs::path storage = dir();
  EXPECT_TRUE(runInChild(
      [&] {
        // Reading once more after the refused record shows that it did not make the result visible
        // either.
        return readAt(storage, "RCrest") == 10 && readAt(storage, "R_Arrow") == 10 &&
               !recordAt(storage, "RCrest", 2) && readAt(storage, "RCrest") == 10;
      },
      false, 5))
      << "it was read as results, saved over, or the game hung or aborted";
  EXPECT_TRUE(look(ini()) == before) << "game.ini was changed";
  EXPECT_EQ(listDirectory(dir()), std::set<std::string>{"game.ini"});
}

INSTANTIATE_TEST_SUITE_P(Records, UnreadableGameIni, ::testing::ValuesIn(unreadableFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A game.ini whose bytes were read but are no text the game could have written (far too large,
// broken UTF-16, UTF-32) is damage: it reads as no result, and the next record sets it aside
// under a name of its own, unchanged, and starts a new file, so that it never stops a result
// from being kept.
const std::vector<Unreadable>& damagedFiles() {
  using namespace std::string_literals;
  static const std::vector<Unreadable> rows = {
      {"LargerThanAnyGameIni",
       [](const fs::path& file) {
         writeFile(file, kStored + "RCrest=3\n");
         fs::resize_file(file, 100 * 1024 * 1024);  // sparse: made in no time
       }},
      {"JustOverTheLimit",
       [](const fs::path& file) {
         writeFile(file,
                   kStored + "RCrest=3\n" + std::string(IniFileStore::kLargestFile, ';') + "\n");
       }},
      {"Utf16OfOddLength",
       [](const fs::path& file) {
         writeFile(file, utf16(u"[board_settings]\nRCrest=3\n", false) + "x");
       }},
      {"Utf16WithALoneSurrogate",
       [](const fs::path& file) {
         writeFile(file, utf16(u"[board_settings]\nRCrest=3\n; \xD800!\n", true));
       }},
      {"Utf32", [](const fs::path& file) { writeFile(file, "\xFF\xFE\0\0[\0\0\0"s); }},
  };
  return rows;
}

class DamagedGameIni : public RecordsTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(DamagedGameIni, IsSetAsideUnchangedAndANewFileKeepsTheResult) {
  GetParam().make(ini());
  const Seen before = look(ini());
  const fs::path storage = dir();
  EXPECT_TRUE(runInChild(
      [&] {
        if (readAt(storage, "RCrest") != 10) return false;
        IniFileStore store(storage);
        BestResults records(store);
        if (!records.RecordResult("RCrest", 2)) return false;
        const std::optional<std::string> aside = records.takeSetAside();
        // Told once: the next record has nothing to set aside.
        return aside && aside->rfind("game.ini.damaged-", 0) == 0 && !records.takeSetAside() &&
               records.RecordResult("R_Arrow", 5) && !records.takeSetAside() &&
               readAt(storage, "RCrest") == 2 && readAt(storage, "R_Arrow") == 5;
      },
      false, 5))
      << "the damaged file was not set aside, or the new results were not kept";
  const std::set<std::string> names = listDirectory(dir());
  ASSERT_EQ(names.size(), 2u);
  const std::string aside = *std::find_if(
      names.begin(), names.end(), [](const std::string& name) { return name != "game.ini"; });
  EXPECT_TRUE(look(dir() / aside) == before) << aside << " is not the damaged file, unchanged";
  EXPECT_EQ(sectionEntries(readFile(ini()), "board_settings").at("RCrest"),
            std::vector<std::string>{"2"});
}

TEST_F(RecordsTest, ADamagedFileIsNeverSetAsideOverAnotherOne) {
  for (int round = 0; round < 3; ++round) {
    writeFile(ini(), utf16(u"[board_settings]\nRCrest=3\n", false) + "x");
    EXPECT_TRUE(record("RCrest", 2));
  }
  // Three damaged files within a second or so: three names, none replaced.
  EXPECT_EQ(listDirectory(dir()).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedGameIni, ::testing::ValuesIn(damagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pegleap::records_test
