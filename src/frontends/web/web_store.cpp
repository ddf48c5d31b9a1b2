// The in-memory copy of each file, and the saves that keep IndexedDB in step with it.
#include "frontends/web/web_store.hpp"

#include <algorithm>
#include <cassert>
#include <ctime>

#include "platform/ini_text.hpp"

namespace pegleap::web {

namespace {

// What a damaged record is kept as beside the new one, as on the desktop, to the millisecond:
// the transaction adds it under this name and fails rather than replace another.
std::string setAsideNameFor(const std::string& fileName) {
  timespec now{};
  std::tm utc{};
  char stamp[32] = "unknown-time";
  if (clock_gettime(CLOCK_REALTIME, &now) == 0 && gmtime_r(&now.tv_sec, &utc) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  }
  const long ms = now.tv_nsec / 1000000;
  return fileName + ".damaged-" + stamp + "-" + std::to_string(1000 + ms).substr(1);
}

}  // namespace

void WebIniStore::loaded(const std::string& fileName, const std::string& text) {
  if (text.size() > kLargestRecord) {
    loadedUnreadable(fileName);
    return;
  }
  File& file = files_[fileName];
  // The same reading as the desktop's: UTF-16 converted, text that cannot be read is damage.
  const std::optional<std::string> utf8 = iniText(text);
  file.damaged = !utf8 || !file.document.load(*utf8);
  if (file.damaged) file.document.load("");
  if (onChanged) onChanged();
}

void WebIniStore::loadedUnreadable(const std::string& fileName) {
  File& file = files_[fileName];
  file.document.load("");
  file.damaged = true;
  if (onChanged) onChanged();
}

void WebIniStore::open(const std::string& fileName, IniAccess) {
  openFile_ = fileName;
  writes_.clear();
  // No record: an empty file that may be written.
  before_ = files_[fileName].document.text().value_or("");
}

long WebIniStore::readNumber(const std::string& section, const std::string& key, long fallback) {
  assert(!openFile_.empty() && "the store is opened before it is read");
  return files_[openFile_].document.readNumber(section, key, fallback);
}

void WebIniStore::writeNumber(const std::string& section, const std::string& key, long value) {
  assert(!openFile_.empty() && "the store is opened before it is written");
  files_[openFile_].document.writeNumber(section, key, value);
  writes_.push_back({section, key, value});
}

void WebIniStore::writeLowerNumber(const std::string& section, const std::string& key, long value) {
  writeNumber(section, key, value);
  writes_.back().onlyIfLower = true;
}

bool WebIniStore::close() {
  assert(!openFile_.empty() && "the store is opened before it is closed");
  bool kept = true;
  if (!writes_.empty()) {
    if (!storage_) {
      // The game reads the file as it is, as the desktop's next open would.
      files_[openFile_].document.load(before_);
      kept = false;
    } else {
      saves_.push_back(
          {openFile_, std::move(writes_), std::move(before_), files_[openFile_].damaged});
      if (saves_.size() == 1) startNextSave();
    }
  }
  writes_.clear();
  openFile_.clear();
  return kept;
}

void WebIniStore::startNextSave() {
  if (!saves_.empty() && startSave_) startSave_(saves_.front().fileName);
}

bool WebIniStore::savePendingBesides(const std::string& fileName) const {
  return std::any_of(saves_.begin(), saves_.end(),
                     [&](const Save& save) { return save.fileName != fileName; });
}

const std::string& WebIniStore::savingFile() const {
  assert(!saves_.empty() && "a save is in progress");
  return saves_.front().fileName;
}

std::optional<std::string> WebIniStore::merge(const std::optional<std::string>& stored,
                                              bool readable) {
  setAsideName_.clear();
  if (saves_.empty()) return std::nullopt;
  // What another tab saved since this one read stays: the writes go onto the record as it is
  // now. A record that is damage now is set aside and the writes start a new one.
  IniDocument now;
  const std::optional<std::string> text = readable && (!stored || stored->size() <= kLargestRecord)
                                              ? iniText(stored.value_or(""))
                                              : std::nullopt;
  if (!text || !now.load(*text)) {
    now.load("");
    setAsideName_ = setAsideNameFor(saves_.front().fileName);
  }
  for (const Write& write : saves_.front().writes) {
    if (write.onlyIfLower) {
      // Another tab kept a result as good or better since this page read the store.
      const long standing = now.readNumber(write.section, write.key, 0);
      if (standing >= 1 && standing <= write.value) continue;
    }
    now.writeNumber(write.section, write.key, write.value);
  }
  std::optional<std::string> saved = now.text();
  if (saved) {
    File& file = files_[saves_.front().fileName];
    file.document = std::move(now);
    file.damaged = false;
  } else {
    setAsideName_.clear();
  }
  return saved;
}

void WebIniStore::saveFinished(bool ok) {
  if (saves_.empty()) return;
  Save done = std::move(saves_.front());
  saves_.pop_front();
  const std::string setAside = std::exchange(setAsideName_, {});
  if (!ok) {
    File& file = files_[done.fileName];
    file.document.load(done.before);
    file.damaged = done.damagedBefore;
    if (onSaveFailed) onSaveFailed(done.fileName);
  } else if (!setAside.empty() && onSetAside) {
    onSetAside(setAside);
  }
  if (onChanged) onChanged();
  startNextSave();
}

}  // namespace pegleap::web
