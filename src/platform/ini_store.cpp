// The INI store: files are parsed leniently and saved whole, durably, or not at all.
#include "platform/ini_store.hpp"

#include <fcntl.h>

// Board keys and numbers are plain ASCII, and other text is passed through as the UTF-8 it is
// (ini_text.hpp makes it so): no character conversion is needed.
#define SI_NO_CONVERSION
// The header carries its own implementation; using it here spares the game a shared library
// that would pull in ICU.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <list>
#include <new>
#include <optional>
#include <string_view>

#include "platform/ini_text.hpp"

namespace pegleap {

struct IniFileStore::Document {
  // Case-sensitive, because board keys are spelled exactly ("RCrest" is not "rcrest"), and
  // multi-key so that a key written twice by hand is seen twice, not silently half-read.
  CSimpleIniCaseA ini{false, true, false};
};

namespace {

// Whole numbers only: "7" and " 7 " are 7; "7x", "", "0x7" and anything beyond a long are not.
std::optional<long> parseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r");
  text = text.substr(first, last - first + 1);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

IniFileStore::IniFileStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

IniFileStore::~IniFileStore() = default;

std::shared_ptr<IniFileStore::Document> IniFileStore::load(const files::OpenedFile& file) {
  std::string bytes;
  std::string problem;
  if (!files::readAll(file.fd.get(), kLargestFile, bytes, problem)) return nullptr;
  std::optional<std::string> text = iniText(bytes);
  if (!text) return nullptr;
  // A stray NUL would end the parse early and the save would then drop every entry behind it.
  std::replace(text->begin(), text->end(), '\0', '\n');
  try {
    auto document = std::make_shared<Document>();
    if (document->ini.LoadData(*text) < 0) return nullptr;
    return document;
  } catch (const std::bad_alloc&) {
    return nullptr;  // out of memory reads as a file that could not be read, never saved over
  }
}

void IniFileStore::open(const std::string& fileName, IniAccess access) {
  lock_ = {};
  dirty_ = false;
  writable_ = false;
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
  if (auto document = load(file)) {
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
  if (auto document = load(file)) {
    document_ = std::move(document);
    mode_ = file.status.st_mode & 0777;
    writable_ = lock_.locked;
  }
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
  std::list<CSimpleIniCaseA::Entry> values;
  if (!document_->ini.GetAllValues(section.c_str(), key.c_str(), values)) return fallback;
  // A key that stands twice reads as the lowest of its numbers, since a best result only falls.
  // Numbers above zero win over the rest: the numbers kept here count pegs, so a zero or a
  // negative number beside a real count is damage, and letting it win would hide the real count
  // and let the next write raise it.
  std::optional<long> lowest;
  std::optional<long> lowestAboveZero;
  for (const auto& value : values) {
    const auto number = parseWholeNumber(value.pItem);
    if (!number) continue;
    lowest = std::min(lowest.value_or(*number), *number);
    if (*number > 0) lowestAboveZero = std::min(lowestAboveZero.value_or(*number), *number);
  }
  return lowestAboveZero.value_or(lowest.value_or(fallback));
}

void IniFileStore::writeNumber(const std::string& section, const std::string& key, long value) {
  assert(document_ && "the store is opened before it is written");
  assert(access_ == IniAccess::Update && "only an update writes");
  // A key that stood twice leaves the file as one line: the number written is the one it means.
  document_->ini.Delete(section.c_str(), key.c_str());
  document_->ini.SetValue(section.c_str(), key.c_str(), std::to_string(value).c_str());
  dirty_ = true;
}

bool IniFileStore::close() {
  assert(document_ && "the store is opened before it is closed");
  if (dirty_) {
    lastSaveSucceeded_ = false;
    if (writable_) {
      std::string data;
      try {
        lastSaveSucceeded_ = document_->ini.Save(data) >= 0;
      } catch (const std::bad_alloc&) {
        lastSaveSucceeded_ = false;
      }
      if (lastSaveSucceeded_) {
        files::removeLeftovers(lock_.folder.get(), fileName_);
        lastSaveSucceeded_ = files::replaceAtomically(lock_.folder.get(), fileName_, data, mode_);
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
