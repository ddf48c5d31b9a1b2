// pegleap-scenario [--storage DIR] FILE: plays a scenario and prints its transcript.
//
// Every bad input (a file that is no script, a malformed line, a storage folder that is not one)
// ends the run with status 2 and one short line on standard error, and no input takes more
// memory than the longest script the runner reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "scenario.hpp"

namespace {

using pegleap::scenario::printable;

int usage() {
  std::cerr << "usage: pegleap-scenario [--storage DIR] FILE   (FILE - reads standard input)\n";
  return 2;
}

int refuse(const std::string& reason) {
  std::cout.flush();
  // A line's reason is cut already; this bounds a file name or a system's message too.
  std::cerr << "pegleap-scenario: " << printable(reason, 300) << '\n';
  return 2;
}

// Reads the script in chunks, up to the longest the runner takes; the reason when it cannot.
std::optional<std::string> readScript(const std::string& file, std::string& script) {
  int fd = 0;
  if (file != "-") {
    do {
      fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return "cannot read " + file + ": " + std::strerror(errno);
  }
  std::optional<std::string> problem;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    problem = "cannot read " + file + ": it is a folder";
  }
  char buffer[64 * 1024];
  while (!problem) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = "cannot read " + file + ": " + std::strerror(errno);
    } else if (n == 0) {
      break;
    } else if (script.size() + static_cast<std::size_t>(n) > pegleap::scenario::kLongestScript) {
      problem = file + " is longer than " + std::to_string(pegleap::scenario::kLongestScript) +
                " bytes, more than any scenario";
    } else {
      script.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (fd != 0) ::close(fd);
  return problem;
}

// The folder given with --storage must be one: game.ini would otherwise be nowhere.
std::optional<std::string> checkStorage(const std::filesystem::path& storage) {
  struct stat status {};
  if (storage.empty()) return std::string("--storage names no folder");
  if (::stat(storage.c_str(), &status) != 0) {
    return "--storage " + storage.string() + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(status.st_mode)) return "--storage " + storage.string() + ": not a folder";
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> storage;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--storage" && i + 1 < argc) {
      storage = argv[++i];
    } else if (file.empty() && (argument == "-" || argument.rfind("-", 0) != 0)) {
      file = argument;
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();
  if (storage) {
    if (auto problem = checkStorage(*storage)) return refuse(*problem);
  }

  std::string script;
  if (auto problem = readScript(file, script)) return refuse(*problem);

  int status = 0;
  bool temporary = false;
  try {
    // The whole script is read first, so that a malformed line is reported before anything
    // runs; the commands are then read again one at a time as they run, so that a long script
    // never stands in memory twice.
    pegleap::scenario::forEachCommand(script, [](pegleap::scenario::Command&&) {});
    if (!storage) {
      std::error_code error;
      const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
      if (error) return refuse("no folder for game.ini (use --storage DIR): " + error.message());
      std::string pattern = (folder / "pegleap-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        return refuse("cannot make a storage folder in " + folder.string() + ": " +
                      std::strerror(errno));
      }
      storage = pattern;
      temporary = true;
    }
    pegleap::scenario::Session session(*storage, std::cout);
    pegleap::scenario::forEachCommand(
        script, [&](pegleap::scenario::Command&& command) { session.execute(command); });
  } catch (const pegleap::scenario::ScenarioError& error) {
    status = refuse(error.what());
  } catch (const std::exception& error) {
    status = refuse(error.what());
  }
  std::cout.flush();
  if (temporary) {
    std::error_code ignored;
    std::filesystem::remove_all(*storage, ignored);
  }
  return status;
}
