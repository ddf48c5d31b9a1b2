// Where the desktop game keeps game.ini: the XDG rules, the folder made when missing, a folder
// that cannot be used refused, and the results of the old folder carried over once.
#include "platform/store_location.hpp"

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

struct Environment {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string folder;  // "" for no place
  std::string oldFolder;
};

void PrintTo(const Environment& environment, std::ostream* out) {
  *out << environment.name;
}

class StoreLocationTest : public ::testing::TestWithParam<Environment> {};

TEST_P(StoreLocationTest, FollowsTheXdgRules) {
  const Environment& e = GetParam();
  // An unset variable is passed as a null pointer and an empty one as "", the same difference
  // getenv makes, so the table can cover both.
  const StoreLocation location = storeLocation(e.xdgDataHome ? e.xdgDataHome->c_str() : nullptr,
                                               e.home ? e.home->c_str() : nullptr);
  EXPECT_EQ(location.folder.string(), e.folder);
  EXPECT_EQ(location.oldFolder.string(), e.oldFolder);
  // A problem must be given exactly when there is no folder: the NeitherSet row needs a text, and
  // the XdgDataHomeSet row must have none.
  EXPECT_EQ(location.problem.empty(), !e.folder.empty()) << location.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoreLocationTest,
    ::testing::Values(
        Environment{"XdgDataHomeSet", "/data", "/home/a", "/data/pegleap", "/data/Pegleap/Pegleap"},
        Environment{"XdgDataHomeUnset", std::nullopt, "/home/a", "/home/a/.local/share/pegleap",
                    "/home/a/.local/share/Pegleap/Pegleap"},
        // An empty value counts as unset, and a relative one is ignored.
        Environment{"XdgDataHomeEmpty", "", "/home/a", "/home/a/.local/share/pegleap",
                    "/home/a/.local/share/Pegleap/Pegleap"},
        Environment{"XdgDataHomeRelative", "data", "/home/a", "/home/a/.local/share/pegleap",
                    "/home/a/.local/share/Pegleap/Pegleap"},
        Environment{"XdgDataHomeDotRelative", "./share", "/home/a", "/home/a/.local/share/pegleap",
                    "/home/a/.local/share/Pegleap/Pegleap"},
        Environment{"XdgDataHomeWithTrailingSlash", "/data/", "/home/a", "/data/pegleap",
                    "/data/Pegleap/Pegleap"},
        Environment{"NeitherSet", std::nullopt, std::nullopt, "", ""},
        Environment{"HomeEmpty", "", "", "", ""},
        Environment{"HomeRelative", std::nullopt, "home/a", "", ""},
        Environment{"OnlyXdgDataHome", "/data", std::nullopt, "/data/pegleap",
                    "/data/Pegleap/Pegleap"}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows links and keeps just the permission bits, set-id and sticky included. A path that cannot
// be looked at gives 0, which fails a comparison with 0700.
mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// What stands at the data home before the game starts, and what the game then finds.
struct Start {
  const char* name;
  // Called with a data home that exists and is empty, so a row can remove it or put a file in its
  // place.
  std::function<void(const fs::path& dataHome)> make;
  bool usable;
  std::string kept;  // what game.ini holds afterwards ("absent" when there is none)
};

void PrintTo(const Start& start, std::ostream* out) {
  *out << start.name;
}

// The old and new files hold different boards, so the contents found afterwards tell which of the
// two was kept.
const std::string kOld = "[board_settings]\nRCrest=2\n";
const std::string kNew = "[board_settings]\nR_Arrow=4\n";

const std::vector<Start>& starts() {
  // Built on the first call, when the kept fields copy kOld and kNew, so both strings must be
  // initialised before then.
  static const std::vector<Start> rows = {
      {"NothingYet", [](const fs::path&) {}, true, "absent"},
      {"DataHomeMissing", [](const fs::path& home) { fs::remove(home); }, true, "absent"},
      {"FolderThere",
       [](const fs::path& home) {
         fs::create_directory(home / "pegleap");
         writeFile(home / "pegleap" / "game.ini", kNew);
       },
       true, kNew},
      {"FolderIsALinkToAFolder",
       [](const fs::path& home) {
         // The test expects the path of the link back, not that of the folder it leads to.
         fs::create_directory(home / "elsewhere");
         fs::create_directory_symlink(home / "elsewhere", home / "pegleap");
       },
       true, "absent"},
      {"OldResultsAreCarriedOver",
       [](const fs::path& home) {
         // The old folder's parent differs from the new folder in its capital letter alone, so
         // these rows need a file system that tells the two apart.
         fs::create_directories(home / "Pegleap" / "Pegleap");
         writeFile(home / "Pegleap" / "Pegleap" / "game.ini", kOld);
       },
       true, kOld},
      {"OldResultsDoNotReplaceNewOnes",
       [](const fs::path& home) {
         fs::create_directories(home / "Pegleap" / "Pegleap");
         writeFile(home / "Pegleap" / "Pegleap" / "game.ini", kOld);
         fs::create_directory(home / "pegleap");
         writeFile(home / "pegleap" / "game.ini", kNew);
       },
       true, kNew},
      {"OldGameIniThatIsAFifoIsLeftAlone",
       [](const fs::path& home) {
         fs::create_directories(home / "Pegleap" / "Pegleap");
         // Opening a FIFO for reading normally blocks until a writer comes, so code that simply
         // opened the old file to copy it would hang here.
         ASSERT_EQ(::mkfifo((home / "Pegleap" / "Pegleap" / "game.ini").c_str(), 0644), 0);
       },
       true, "absent"},
      {"FolderIsALinkToNothing",
       [](const fs::path& home) { fs::create_symlink(home / "nowhere", home / "pegleap"); }, false,
       "absent"},
      {"FolderIsAFile", [](const fs::path& home) { writeFile(home / "pegleap", "not a folder"); },
       false, "absent"},
      {"DataHomeIsAFile",
       [](const fs::path& home) {
         fs::remove(home);
         writeFile(home, "not a folder");
       },
       false, "absent"},
  };
  return rows;
}

class StoreFolderTest : public RecordsTest, public ::testing::WithParamInterface<Start> {};

TEST_P(StoreFolderTest, IsMadeWhenMissingAndRefusedWhenItCannotBeUsed) {
  const fs::path dataHome = dir() / "share";
  fs::create_directory(dataHome);
  GetParam().make(dataHome);
  // Looked up after make and before prepareStoreFolder, which may create both folders.
  // symlink_status does not follow links, so a link counts as being there even when it leads
  // nowhere.
  const bool existed = fs::exists(fs::symlink_status(dataHome / "pegleap"));
  const bool dataHomeExisted = fs::exists(fs::symlink_status(dataHome));
  // With a fixed mask of 022, a folder made with the usual 0777 would come out as 0755 and fail
  // the 0700 checks below; a strict mask inherited from the shell could hide that. The mask
  // belongs to the whole process, so it is put back straight after the call.
  const mode_t oldMask = ::umask(022);
  std::string problem;
  const fs::path folder =
      prepareStoreFolder(storeLocation(dataHome.c_str(), "/nonexistent"), "game.ini", problem);
  ::umask(oldMask);
  if (!GetParam().usable) {
    EXPECT_TRUE(folder.empty());
    EXPECT_FALSE(problem.empty());
    // The problem has to fit on one line.
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    return;
  }
  ASSERT_EQ(folder, dataHome / "pegleap") << problem;
  EXPECT_TRUE(problem.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  // The mode is checked just for a folder the call made. In FolderThere the row made it itself, so
  // its mode says nothing about prepareStoreFolder.
  if (!existed) {
    EXPECT_EQ(modeOf(folder), 0700u);
  }
  if (!dataHomeExisted) {
    EXPECT_EQ(modeOf(dataHome), 0700u) << "a missing parent is made 0700 too";
  }
  const fs::path ini = folder / "game.ini";
  // For OldResultsAreCarriedOver this reads kOld from the new folder; a row that starts without
  // results must not gain an empty game.ini, which would read as "" and not "absent".
  EXPECT_EQ(fs::exists(ini) ? readFile(ini) : "absent", GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Records, StoreFolderTest, ::testing::ValuesIn(starts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pegleap::records_test
