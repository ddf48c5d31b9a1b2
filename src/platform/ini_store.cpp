// The INI store on files: read whole, parsed by IniDocument, saved whole, durably, or not at all.
#include "platform/ini_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

namespace pegleap {

namespace {

enum class ReadOutcome { Read, Absent, Unreadable };

ReadOutcome readWholeFile(const std::filesystem::path& path, std::string& contents) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return ReadOutcome::Absent;
  if (error || !std::filesystem::is_regular_file(status)) return ReadOutcome::Unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadOutcome::Unreadable;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return ReadOutcome::Unreadable;
  return ReadOutcome::Read;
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

// Writes the new contents beside the old file, flushes them to disk and renames them over it,
// then flushes the directory (`dirFd`), so that a crash at any moment leaves either the old file
// or the new one, whole. The temporary file has one fixed name, so a save that was killed
// half-way leaves at most one stray file, which the next save reuses; the caller holds the
// directory's lock, so no other copy of the game writes into that temporary meanwhile.
bool saveAtomically(int dirFd, const std::filesystem::path& path, const std::string& data) {
  if (dirFd < 0) return false;
  const std::string temporary = path.string() + ".tmp";
  bool ok = false;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
  }
  if (ok) ::fsync(dirFd);
  return ok;
}

// The directory, opened and locked: the lock lasts from an access's open to its close, so that
// two copies of the game take turns at the whole read-and-save and neither saves over what the
// other wrote since it read. -1 when the directory cannot be opened (nothing can be saved then).
int lockDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  return fd;
}

}  // namespace

IniFileStore::IniFileStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

IniFileStore::~IniFileStore() {
  unlock();
}

void IniFileStore::unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);  // and with it the lock
  lockFd_ = -1;
}

void IniFileStore::open(const std::string& fileName) {
  document_ = std::make_unique<IniDocument>();
  dirty_ = false;
  writable_ = false;
  if (directory_.empty()) return;
  path_ = directory_ / fileName;
  unlock();
  lockFd_ = lockDirectory(directory_);
  std::string contents;
  switch (readWholeFile(path_, contents)) {
    case ReadOutcome::Absent: writable_ = true; return;
    case ReadOutcome::Unreadable: return;  // never overwrite what we could not read
    case ReadOutcome::Read: break;
  }
  writable_ = document_->load(contents);
}

long IniFileStore::readNumber(const std::string& section, const std::string& key, long fallback) {
  assert(document_ && "the store is opened before it is read");
  return document_->readNumber(section, key, fallback);
}

void IniFileStore::writeNumber(const std::string& section, const std::string& key, long value) {
  assert(document_ && "the store is opened before it is written");
  document_->writeNumber(section, key, value);
  dirty_ = true;
}

void IniFileStore::close() {
  assert(document_ && "the store is opened before it is closed");
  if (dirty_) {
    const std::optional<std::string> data = writable_ ? document_->text() : std::nullopt;
    lastSaveSucceeded_ = data && saveAtomically(lockFd_, path_, *data);
  }
  unlock();
  document_.reset();
  dirty_ = false;
}

}  // namespace pegleap
