// The INI store on files: read whole, parsed by IniDocument, saved whole, durably, or not at all.
#include "platform/ini_store.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>
#include <optional>

#include "platform/ini_document.hpp"
#include "platform/ini_text.hpp"

namespace pegleap {

struct IniFileStore::Document {
  IniDocument ini;
};

IniFileStore::IniFileStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

IniFileStore::~IniFileStore() = default;

IniFileStore::Loaded IniFileStore::load(const files::OpenedFile& file) {
  // Larger than any file the game writes or a hand edit makes: damage, not worth a read.
  if (static_cast<std::uint64_t>(file.status.st_size) > kLargestFile) return {nullptr, true};
  std::string bytes;
  std::string problem;
  if (!files::readAll(file.fd.get(), kLargestFile, bytes, problem)) {
    // A file that grew past the limit while it was read is damage too; a read error is not.
    struct stat now {};
    const bool tooLarge =
        ::fstat(file.fd.get(), &now) == 0 && static_cast<std::uint64_t>(now.st_size) > kLargestFile;
    return {nullptr, tooLarge};
  }
  std::optional<std::string> text = iniText(bytes);
  if (!text) return {nullptr, true};
  try {
    auto document = std::make_shared<Document>();
    if (!document->ini.load(*text)) return {nullptr, true};
    return {std::move(document), false};
  } catch (const std::bad_alloc&) {
    // Out of memory reads as a file that could not be read, never saved over nor set aside.
    return {nullptr, false};
  }
}

void IniFileStore::open(const std::string& fileName, IniAccess access) {
  lock_ = {};
  dirty_ = false;
  writable_ = false;
  damaged_ = false;
  mode_ = 0644;
  fileName_ = fileName;
  access_ = access;
  document_ = std::make_shared<Document>();
  if (directory_.empty()) return;
  if (access == IniAccess::Read) {
    openForReading(fileName);
  } else {
    openForUpdate(fileName);
  }
}

// A read parses the file only when it is not the version parsed last: a selection page reads
// the store once for each of its twelve buttons, and twelve parses of a large file would freeze
// the page.
void IniFileStore::openForReading(const std::string& fileName) {
  const std::filesystem::path path = directory_ / fileName;
  const files::OpenedFile file = files::openForReading(AT_FDCWD, path.string());
  if (file.found != files::Found::File) return;  // absent or unusable: reads give their fallback
  const files::Identity identity = files::Identity::of(file.status);
  if (parsed_ && parsed_->path == path && parsed_->identity == identity) {
    document_ = parsed_->document;
    return;
  }
  parsed_.reset();
  if (auto document = load(file).document) {
    document_ = document;
    parsed_ = Parsed{path, identity, std::move(document)};
  }
}

// An update holds the folder's lock from here to its close, so that two copies of the game take
// turns at the whole read-and-save and neither saves over what the other wrote since it read.
// It reads the file afresh, whatever was parsed before, since what it writes must rest on the
// file as it is now.
void IniFileStore::openForUpdate(const std::string& fileName) {
  lock_ = files::lockFolder(directory_, kLockWait);
  const files::OpenedFile file =
      lock_.folder ? files::openForReading(lock_.folder.get(), fileName)
                   : files::openForReading(AT_FDCWD, (directory_ / fileName).string());
  switch (file.found) {
    case files::Found::Absent: writable_ = lock_.locked; return;
    case files::Found::Unusable: return;  // never overwrite what we could not read
    case files::Found::File: break;
  }
  Loaded loaded = load(file);
  // A damaged file is set aside when something is saved, and a new one started in its place:
  // it must never stop every later result from being kept.
  damaged_ = loaded.damaged;
  if (loaded.document || loaded.damaged) {
    mode_ = file.status.st_mode & 0777;
    writable_ = lock_.locked;
  }
  if (loaded.document) document_ = std::move(loaded.document);
}

// The damaged file's new name, beside it: game.ini.damaged-20270103-074500, with a number after
// it should that name be taken. Nothing that stands there is ever replaced.
bool IniFileStore::setDamagedFileAside() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char stamp[32] = "unknown-time";
  if (gmtime_r(&now, &utc) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const int folder = lock_.folder.get();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    std::string aside = fileName_ + ".damaged-" + stamp;
    if (attempt > 1) aside += "-" + std::to_string(attempt);
    if (files::renameWithoutReplacing(folder, fileName_, aside)) {
      setAside_ = aside;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool IniFileStore::carryOver(const std::string& fileName, const std::filesystem::path& from) {
  if (directory_.empty()) return false;
  const files::FolderLock lock = files::lockFolder(directory_, kLockWait);
  if (!lock.folder || !lock.locked) return false;
  if (files::openForReading(lock.folder.get(), fileName).found != files::Found::Absent) {
    return false;
  }
  const files::OpenedFile old = files::openForReading(AT_FDCWD, from.string());
  if (old.found != files::Found::File) return false;
  std::string bytes;
  std::string problem;
  if (!files::readAll(old.fd.get(), kLargestFile, bytes, problem)) return false;
  files::removeLeftovers(lock.folder.get(), fileName);
  if (!files::replaceAtomically(lock.folder.get(), fileName, bytes, old.status.st_mode & 0777)) {
    return false;
  }
  parsed_.reset();
  return true;
}

long IniFileStore::readNumber(const std::string& section, const std::string& key, long fallback) {
  assert(document_ && "the store is opened before it is read");
  return document_->ini.readNumber(section, key, fallback);
}

void IniFileStore::writeNumber(const std::string& section, const std::string& key, long value) {
  assert(document_ && "the store is opened before it is written");
  assert(access_ == IniAccess::Update && "only an update writes");
  document_->ini.writeNumber(section, key, value);
  dirty_ = true;
}

bool IniFileStore::close() {
  assert(document_ && "the store is opened before it is closed");
  if (dirty_) {
    lastSaveSucceeded_ = false;
    if (writable_) {
      std::optional<std::string> data;
      try {
        data = document_->ini.text();
      } catch (const std::bad_alloc&) {
        data.reset();
      }
      lastSaveSucceeded_ = data.has_value() && (!damaged_ || setDamagedFileAside());
      if (lastSaveSucceeded_) {
        files::removeLeftovers(lock_.folder.get(), fileName_);
        lastSaveSucceeded_ = files::replaceAtomically(lock_.folder.get(), fileName_, *data, mode_);
      }
    }
    // The next read parses the new file; the old parse must not stand in for it.
    if (lastSaveSucceeded_) parsed_.reset();
  }
  const bool kept = !dirty_ || lastSaveSucceeded_;
  lock_ = {};  // closes the folder, and with it the lock
  document_.reset();
  dirty_ = false;
  return kept;
}

}  // namespace pegleap
