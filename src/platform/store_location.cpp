// The XDG rules for the data home, and making the game's folder in it.
#include "platform/store_location.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/ini_store.hpp"

namespace pegleap {

namespace {

bool usable(const char* value) {
  return value != nullptr && value[0] == '/';
}

std::string quoted(const std::filesystem::path& path) {
  std::string text;
  // A path is shown on one line: a control character in it (a newline, say) is shown as '?'.
  for (char c : path.string()) text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return text;
}

// Makes each missing folder of `path`, from the top down, with mode 0700.
bool makeFolders(const std::filesystem::path& path, std::string& problem) {
  std::filesystem::path made;
  for (const auto& part : path) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    problem = "cannot make " + quoted(made) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

StoreLocation storeLocation(const char* xdgDataHome, const char* home) {
  StoreLocation location;
  std::filesystem::path dataHome;
  if (usable(xdgDataHome)) {
    dataHome = xdgDataHome;
  } else if (usable(home)) {
    dataHome = std::filesystem::path(home) / ".local" / "share";
  } else {
    location.problem = "neither XDG_DATA_HOME nor HOME is an absolute path";
    return location;
  }
  location.folder = dataHome / "pegleap";
  location.oldFolder = dataHome / "Pegleap" / "Pegleap";
  return location;
}

std::filesystem::path prepareStoreFolder(const StoreLocation& location, const std::string& fileName,
                                         std::string& problem) {
  problem = location.problem;
  if (location.folder.empty()) return {};
  if (!makeFolders(location.folder, problem)) return {};
  struct stat status {};
  if (::stat(location.folder.c_str(), &status) != 0) {
    problem = quoted(location.folder) + " is a link to nothing";
    return {};
  }
  if (!S_ISDIR(status.st_mode)) {
    problem = quoted(location.folder) + " is not a folder";
    return {};
  }
  IniFileStore(location.folder).carryOver(fileName, location.oldFolder / fileName);
  problem.clear();
  return location.folder;
}

}  // namespace pegleap
