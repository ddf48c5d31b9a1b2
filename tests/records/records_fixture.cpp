// File helpers for the records tests: an independent INI reader, snapshots, a storage folder.
#include "records_fixture.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "catalogue/catalogue.hpp"

namespace pegleap::records_test {

namespace {

// Gives the records tests their view of the disk and their way into the code under test. The text
// readers split the file into trimmed lines and follow the current section, while the snapshot
// pairs the bytes with the inode. The child runner forks, drops root when asked and turns the exit
// code into a bool. The fixture makes a folder per test, and its accessors build a new store for
// each call, so nothing is remembered between them but the file.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::string line;
  for (char c : text) {
    // CR and LF each end a line, so "a=1\r\nb=2" gives "a=1", "" and "b=2". The extra empty line
    // is harmless, as it is neither a header nor an entry.
    if (c == '\n' || c == '\r') {
      result.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) result.push_back(line);
  return result;
}

}  // namespace

std::map<std::string, std::vector<std::string>> sectionEntries(const std::string& text,
                                                               const std::string& section) {
  std::map<std::string, std::vector<std::string>> entries;
  std::string current;
  for (const auto& raw : lines(text)) {
    const std::string line = trim(raw);
    // The size check comes first because blank lines reach this point and front() on an empty
    // string is undefined. Headers are tried before entries, so "[a=b]" names a section.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = trim(line.substr(1, line.size() - 2));
    } else if (const auto equals = line.find('='); equals != std::string::npos) {
      if (current == section)
        entries[trim(line.substr(0, equals))].push_back(trim(line.substr(equals + 1)));
    }
  }
  return entries;
}

std::vector<std::string> sectionNames(const std::string& text) {
  std::vector<std::string> names;
  for (const auto& raw : lines(text)) {
    const std::string line = trim(raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
      names.push_back(trim(line.substr(1, line.size() - 2)));
  }
  return names;
}

std::optional<FileSnapshot> snapshot(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileSnapshot{readFile(path), status.st_ino};
}

// A file that cannot be opened reads as an empty string, so a test that must tell missing from
// empty needs snapshot.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates and rewrites an existing file in place, which keeps its inode, as a plain edit would.
// A failed ASSERT returns from this helper alone, and the calling test runs on.
void writeFile(const fs::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  ASSERT_TRUE(out.good()) << "could not write " << path;
}

std::string utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

std::set<std::string> listDirectory(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

std::vector<std::string> allBoardKeys() {
  std::vector<std::string> keys;
  for (const auto& board : catalogue()) keys.emplace_back(board.key);
  return keys;
}

// The child leaves through _exit, so the fixture's teardown and the rest of the tests do not run a
// second time in it. The parent learns nothing but the exit code: a failed EXPECT inside body goes
// unnoticed unless body also returns false.
bool runInChild(const std::function<bool()>& body, bool withoutPrivileges, int seconds) {
  const pid_t child = ::fork();
  if (child == 0) {
    // A body that hangs is ended by the alarm, and the test fails rather than waits.
    ::alarm(static_cast<unsigned>(seconds));
    if (withoutPrivileges && ::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      // The user id has to go last: once it is no longer root, the process may not change its
      // groups. If any step fails the child exits 3, so body never runs with more rights than the
      // test asked for.
      if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
          ::setresuid(uid, uid, uid) != 0)
        ::_exit(3);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  // A child ended by the alarm was killed by a signal, so WIFEXITED is false and the run counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runWithoutPrivileges(const std::function<bool()>& body) {
  return runInChild(body, true, 60);
}

void RecordsTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "pegleap-records-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern itself, and makes the folder 0700,
  // which is why the mode is widened below.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  // Readable by the unprivileged children of the permission tests.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

void RecordsTest::TearDown() {
  // Tests may have taken away the owner's rights, without which the contents could not be removed.
  // Errors are swallowed so that cleaning up does not throw.
  std::error_code ignored;
  fs::permissions(dir_, fs::perms::owner_all, ignored);
  fs::remove_all(dir_, ignored);
}

int RecordsTest::readAt(const fs::path& storage, const std::string& key) {
  IniFileStore store(storage);
  return BestResults(store).ReadBestResult(key);
}

bool RecordsTest::recordAt(const fs::path& storage, const std::string& key, int result) {
  IniFileStore store(storage);
  return BestResults(store).RecordResult(key, result);
}

}  // namespace pegleap::records_test
