// Reading, locking and replacing small files with system calls only, each error a return value.
#include "platform/safe_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <thread>

namespace pegleap::files {

namespace {

// A temporary file is named after the file it replaces, then this, then 16 hexadecimal digits.
constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomDigits = 16;
// The one fixed temporary name that older versions of the game used.
constexpr const char* kOldTemporarySuffix = ".tmp";
// How often the lock is tried while another process holds it, where no timer can end a wait.
constexpr auto kLockPoll = std::chrono::milliseconds(5);
// A folder holds game.ini and what saves may leave; a folder of many more names is looked
// through this far, and no further, so that no save takes long.
constexpr int kMostEntriesLookedAt = 4096;

std::string reason(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

std::uint64_t unpredictable() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) {
    return value;
  }
  // The kernel's pool is not ready this early only on a machine that has just booted; the name
  // then still differs from every name in the folder, which is what O_EXCL needs.
  static std::uint64_t counter = 0;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  value = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30);
  value ^= static_cast<std::uint64_t>(::getpid()) << 42;
  value += 0x9e3779b97f4a7c15ull * ++counter;
  return value;
}

std::string temporaryName(const std::string& name) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string result = name + kTemporaryMark;
  std::uint64_t bits = unpredictable();
  for (std::size_t i = 0; i < kRandomDigits; ++i) {
    result += kDigits[bits & 0xf];
    bits >>= 4;
  }
  return result;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISSOCK(mode)) return "it is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  return "it is not a regular file";
}

bool writeAll(int fd, const std::string& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

void ignoreSignal(int) {}

// Waits for the lock in the kernel's queue, as a plain flock does, so that of two copies of the
// game saving one after another neither starves the other; a timer interrupts the wait after
// `wait`. It fires again every few milliseconds after that, so that an interruption that came
// just before the wait began cannot leave it waiting for good. Without a timer (none to be had),
// the lock is tried every few milliseconds instead.
bool waitForLock(int fd, std::chrono::milliseconds wait) {
  const int wakeUp = SIGRTMIN + 4;
  static const bool handled = [wakeUp] {
    struct sigaction action {};
    action.sa_handler = ignoreSignal;  // no SA_RESTART: the wait ends with EINTR
    sigemptyset(&action.sa_mask);
    return ::sigaction(wakeUp, &action, nullptr) == 0;
  }();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = wakeUp;
  event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
  timer_t timer{};
  const bool timed = handled && ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
  if (timed) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    when.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    when.it_interval.tv_nsec = 5L * 1000 * 1000;
    ::timer_settime(timer, 0, &when, nullptr);
  }
  bool locked = false;
  for (;;) {
    if (::flock(fd, timed ? LOCK_EX : LOCK_EX | LOCK_NB) == 0) {
      locked = true;
      break;
    }
    if (errno != EINTR && errno != EWOULDBLOCK) break;
    if (std::chrono::steady_clock::now() >= deadline) break;
    if (!timed) std::this_thread::sleep_for(kLockPoll);
  }
  if (timed) ::timer_delete(timer);
  return locked;
}

}  // namespace

void Descriptor::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Identity Identity::of(const struct stat& status) {
  Identity identity;
  identity.device = status.st_dev;
  identity.inode = status.st_ino;
  identity.size = status.st_size;
  identity.modifiedSeconds = status.st_mtim.tv_sec;
  identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
  identity.changedSeconds = status.st_ctim.tv_sec;
  identity.changedNanoseconds = status.st_ctim.tv_nsec;
  return identity;
}

OpenedFile openForReading(int folderFd, const std::string& name) {
  OpenedFile opened;
  // Looked at before it is opened, so that no device is ever opened: opening some does things.
  struct stat before {};
  if (::fstatat(folderFd, name.c_str(), &before, 0) == 0 && !S_ISREG(before.st_mode)) {
    opened.found = Found::Unusable;
    opened.problem = kindOf(before.st_mode);
    return opened;
  }
  int fd = -1;
  do {
    fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    opened.found = errno == ENOENT ? Found::Absent : Found::Unusable;
    opened.problem = reason("cannot open it", errno);
    return opened;
  }
  opened.fd = Descriptor(fd);
  opened.found = Found::Unusable;
  if (::fstat(fd, &opened.status) != 0) {
    opened.problem = reason("cannot look at it", errno);
    return opened;
  }
  if (!S_ISREG(opened.status.st_mode)) {
    opened.problem = kindOf(opened.status.st_mode);
    return opened;
  }
  // A regular file never makes a read wait, but the flag is cleared all the same, so that what
  // reads it later sees an ordinary descriptor.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    opened.problem = reason("cannot set it up for reading", errno);
    return opened;
  }
  opened.found = Found::File;
  return opened;
}

bool readAll(int fd, std::size_t limit, std::string& contents, std::string& problem) {
  contents.clear();
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_size > 0) {
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
      problem = "it is larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    contents.reserve(static_cast<std::size_t>(status.st_size));
  }
  constexpr std::size_t kChunk = std::size_t{64} * 1024;
  char buffer[kChunk];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = reason("cannot read it", errno);
      return false;
    }
    if (n == 0) return true;
    // A file that grows while it is read (or says it is empty, as files of /proc do) is held to
    // the same limit.
    if (contents.size() + static_cast<std::size_t>(n) > limit) {
      problem = "it is larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    contents.append(buffer, static_cast<std::size_t>(n));
  }
}

FolderLock lockFolder(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  FolderLock lock;
  int fd = -1;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    lock.problem = reason("cannot open the folder", errno);
    return lock;
  }
  lock.folder = Descriptor(fd);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      lock.locked = true;  // no locks on this file system: see the header
      return lock;
    }
    lock.locked = waitForLock(fd, wait);
    if (!lock.locked) lock.problem = "another program holds the folder's lock";
    return lock;
  }
  lock.locked = true;
  return lock;
}

bool replaceAtomically(int folderFd, const std::string& name, const std::string& data,
                       mode_t mode) {
  if (folderFd < 0) return false;
  std::string temporary;
  int fd = -1;
  // O_EXCL fails on any name that stands already, a link or a FIFO included, so the file written
  // is always one that this call created; a clash of random names is merely tried again.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = temporaryName(name);
    fd = ::openat(folderFd, temporary.c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0 && errno != EEXIST && errno != EINTR) return false;
  }
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) == 0;
  if (!ok) {
    ::unlinkat(folderFd, temporary.c_str(), 0);
    return false;
  }
  // The rename is only durable once the folder is flushed too. A file system that cannot flush a
  // folder (some report EINVAL) still holds the new file, which every later read sees; calling
  // that a failed save would tell the player something untrue.
  ::fsync(folderFd);
  return true;
}

bool renameWithoutReplacing(int folderFd, const std::string& from, const std::string& to) {
  if (folderFd < 0) {
    errno = EBADF;
    return false;
  }
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, folderFd, from.c_str(), folderFd, to.c_str(), 1 /* NOREPLACE */) ==
      0) {
    ::fsync(folderFd);
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without that rename: a look first. The caller holds the folder's lock, and
  // only another copy of the game, which takes it too, names files here.
  struct stat status {};
  if (::fstatat(folderFd, to.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  if (::renameat(folderFd, from.c_str(), folderFd, to.c_str()) != 0) return false;
  ::fsync(folderFd);
  return true;
}

bool isTemporaryName(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kTemporaryMark;
  if (entry.size() != prefix.size() + kRandomDigits || entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void removeLeftovers(int folderFd, const std::string& name) {
  if (folderFd < 0) return;
  const std::string oldTemporary = name + kOldTemporarySuffix;
  struct stat status {};
  if (::fstatat(folderFd, oldTemporary.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(status.st_mode)) {
    ::unlinkat(folderFd, oldTemporary.c_str(), 0);
  }
  // The listing gets a descriptor of its own: closedir closes it, and the caller's stays open.
  const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* folder = ::fdopendir(listFd);
  if (folder == nullptr) {
    ::close(listFd);
    return;
  }
  int looked = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (++looked > kMostEntriesLookedAt) break;
    // unlinkat without AT_REMOVEDIR removes no folder, and a link is removed, never followed.
    if (isTemporaryName(entry->d_name, name)) ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(folder);
}

}  // namespace pegleap::files
