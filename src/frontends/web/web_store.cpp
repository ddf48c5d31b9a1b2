// The in-memory copy of each file, and the saves that keep IndexedDB in step with it.
#include "frontends/web/web_store.hpp"

#include <cassert>

#include "platform/ini_text.hpp"

namespace pegleap::web {

void WebIniStore::loaded(const std::string& fileName, const std::string& text) {
  if (text.size() > kLargestRecord) {
    loadedUnreadable(fileName);
    return;
  }
  File& file = files_[fileName];
  // The same reading as the desktop's: UTF-16 converted, text that cannot be read never saved over.
  const std::optional<std::string> utf8 = iniText(text);
  file.writable = utf8 && file.document.load(*utf8);
  if (!utf8) file.document.load("");
}

void WebIniStore::loadedUnreadable(const std::string& fileName) {
  File& file = files_[fileName];
  file.document.load("");
  file.writable = false;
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

bool WebIniStore::close() {
  assert(!openFile_.empty() && "the store is opened before it is closed");
  bool kept = true;
  if (!writes_.empty()) {
    if (!storage_ || !files_[openFile_].writable) {
      // Never write over what could not be read; the game reads the file as it is, as the
      // desktop's next open would.
      files_[openFile_].document.load(before_);
      kept = false;
    } else {
      saves_.push_back({openFile_, std::move(writes_), std::move(before_)});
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

const std::string& WebIniStore::savingFile() const {
  assert(!saves_.empty() && "a save is in progress");
  return saves_.front().fileName;
}

std::optional<std::string> WebIniStore::merge(const std::optional<std::string>& stored,
                                              bool readable) {
  if (saves_.empty() || !readable || (stored && stored->size() > kLargestRecord)) {
    return std::nullopt;
  }
  // What another tab saved since this one read stays: the writes go onto the text as it is now.
  IniDocument now;
  const std::optional<std::string> text = iniText(stored.value_or(""));
  if (!text || !now.load(*text)) return std::nullopt;
  for (const Write& write : saves_.front().writes) {
    now.writeNumber(write.section, write.key, write.value);
  }
  std::optional<std::string> saved = now.text();
  if (saved) files_[saves_.front().fileName].document = std::move(now);
  return saved;
}

void WebIniStore::saveFinished(bool ok) {
  if (saves_.empty()) return;
  Save done = std::move(saves_.front());
  saves_.pop_front();
  if (!ok) {
    files_[done.fileName].document.load(done.before);
    if (onSaveFailed) onSaveFailed();
  }
  startNextSave();
}

}  // namespace pegleap::web
