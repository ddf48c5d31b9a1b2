// A fresh storage directory per test, and plain file helpers that look at game.ini from outside.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ini_store.hpp"
#include "records/best_results.hpp"

namespace pegleap::records_test {

namespace fs = std::filesystem;

// The entries of one section as key -> every value it has, in file order, read by a deliberately
// simple reader that is independent of the store's parser: [section] lines, key=value lines,
// CR or LF line ends. The tests judge with it what the file really holds.
std::map<std::string, std::vector<std::string>> sectionEntries(const std::string& text,
                                                               const std::string& section);
// The names of the sections, in file order, each as often as it stands.
std::vector<std::string> sectionNames(const std::string& text);

// What tells one version of a file from another: its bytes and its inode, which an atomic save
// (a new file renamed into place) always changes.
struct FileSnapshot {
  std::string contents;
  ino_t inode = 0;
};
std::optional<FileSnapshot> snapshot(const fs::path& path);

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& contents);
// Text as an editor saves it in UTF-16, with its byte-order mark.
std::string utf16(const std::u16string& text, bool bigEndian);
std::set<std::string> listDirectory(const fs::path& directory);

// The 24 board keys, exactly as the catalogue spells them.
std::vector<std::string> allBoardKeys();

// Runs body in a child process that cannot override file permissions (the tests run as root in
// CI, and root reads and writes whatever it likes), and gives whether the child exited 0.
bool runWithoutPrivileges(const std::function<bool()>& body);
// Runs body in a child process, without privileges when asked, and gives whether it returned
// true within `seconds`; a body that hangs is killed then.
bool runInChild(const std::function<bool()>& body, bool withoutPrivileges, int seconds);

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  fs::path ini() const { return dir_ / BestResults::kFile; }
  const fs::path& dir() const { return dir_; }

  // One store and one BestResults per access, as separate runs of the game would have.
  int read(const std::string& key) const { return readAt(dir_, key); }
  bool record(const std::string& key, int result) const { return recordAt(dir_, key, result); }
  static int readAt(const fs::path& storage, const std::string& key);
  // Gives what RecordResult gives: false when a better result could not be kept.
  static bool recordAt(const fs::path& storage, const std::string& key, int result);

 private:
  fs::path dir_;
};

}  // namespace pegleap::records_test
