// Small files read and replaced with no link followed where one could be planted, no wait on a
// FIFO or a lock that someone else holds, and no exception: every failure is a return value.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

namespace pegleap::files {

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void reset();

 private:
  int fd_ = -1;
};

// What tells one version of a file from another without reading it. A save makes a new file (a
// new inode, with new times); an edit in place changes the size or the times.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedSeconds = 0;
  long modifiedNanoseconds = 0;
  long long changedSeconds = 0;
  long changedNanoseconds = 0;

  static Identity of(const struct stat& status);
  bool operator==(const Identity&) const = default;
};

enum class Found { File, Absent, Unusable };

struct OpenedFile {
  Found found = Found::Absent;
  Descriptor fd;          // open for reading when found is File
  struct stat status {};  // of the file, when found is File
  std::string problem;    // why it is unusable, in words
};

// Opens `name` (relative to the folder `folderFd`, or AT_FDCWD) for reading. A link is followed,
// since a player may keep the file elsewhere through one; but only a regular file is taken, and
// the open itself never waits, as it would on a FIFO with no writer.
OpenedFile openForReading(int folderFd, const std::string& name);

// Reads the whole of an opened file; false, with the reason in `problem`, on a read error or when
// the file holds more than `limit` bytes (then no more than `limit` + 1 bytes are read).
bool readAll(int fd, std::size_t limit, std::string& contents, std::string& problem);

// The folder, opened, and whether this process now holds its lock (an exclusive flock). The lock
// is tried for at most `wait`, never longer: it is held by another copy of the game only for the
// moment of a save. On a file system that has no locks at all, `locked` is true: taking turns is
// impossible there, and saving nothing ever would be worse.
struct FolderLock {
  Descriptor folder;
  bool locked = false;
  std::string problem;  // why the folder is not locked, in words
};
FolderLock lockFolder(const std::filesystem::path& folder, std::chrono::milliseconds wait);

// Replaces `name` in the folder `folderFd` by a file holding `data`, of mode `mode`, so that a
// crash at any moment leaves either the old file or the new one, whole. The new file is one that
// this call has just created under a name no one can predict, and it is flushed to disk before it
// is renamed over the old; nothing that stands in the folder already is opened or written.
bool replaceAtomically(int folderFd, const std::string& name, const std::string& data, mode_t mode);

// Renames `from` to `to` in the folder `folderFd`, never over something that stands at `to`:
// false with errno EEXIST then, or another errno for another failure.
bool renameWithoutReplacing(int folderFd, const std::string& from, const std::string& to);

// Removes what saves of `name` that were killed half-way left in the folder: the names of
// replaceAtomically's temporary files, and a regular file of the fixed name that older versions
// of the game used. Names are removed, never opened, so a link there is removed and what it
// leads to is left alone. Only for a caller that holds the folder's lock, when no save can be
// under way.
void removeLeftovers(int folderFd, const std::string& name);

// Whether `entry` is a name that replaceAtomically gives its temporary files for `name`.
bool isTemporaryName(const std::string& entry, const std::string& name);

}  // namespace pegleap::files
