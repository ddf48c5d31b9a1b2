// The INI store on a real file: SimpleIni to parse, a durable atomic save of our own.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/facilities.hpp"
#include "platform/safe_files.hpp"

namespace pegleap {

class IniFileStore : public IniStore {
 public:
  // The largest file that is read. game.ini holds at most 24 short lines, well under a kilobyte;
  // this leaves room for whatever a hand edit adds (a line of a megabyte is read, and parses in
  // about 0.1 s), while a file of many megabytes, which can only be damage, costs a page no
  // parsing and no memory. A larger file reads as unreadable and is never saved over.
  static constexpr std::size_t kLargestFile = std::size_t{2} * 1024 * 1024;
  // How long an update waits for another copy of the game to finish its save: a save takes
  // milliseconds, so a lock held longer is held by something else, and the update fails.
  static constexpr std::chrono::milliseconds kLockWait{200};

  // Files live in this directory. An empty path means there is no storage: reads give their
  // fallback and writes fail, and the game plays on.
  explicit IniFileStore(std::filesystem::path directory);
  ~IniFileStore() override;
  IniFileStore(const IniFileStore&) = delete;
  IniFileStore& operator=(const IniFileStore&) = delete;

  void open(const std::string& fileName, IniAccess access) override;
  long readNumber(const std::string& section, const std::string& key, long fallback) override;
  void writeNumber(const std::string& section, const std::string& key, long value) override;
  bool close() override;

  std::optional<std::string> takeSetAside() override { return std::exchange(setAside_, {}); }

  // Whether the last close that had something to write saved it.
  bool lastSaveSucceeded() const { return lastSaveSucceeded_; }

  // Copies the file `from` into the directory as `fileName` when the directory has no such file
  // yet, with the same safe save: how results kept where an older version of the game kept them
  // come along. Gives whether a copy was made.
  bool carryOver(const std::string& fileName, const std::filesystem::path& from);

 private:
  struct Document;
  // The parsed file of the last read, and which version of which file it was.
  struct Parsed {
    std::filesystem::path path;
    files::Identity identity;
    std::shared_ptr<Document> document;
  };
  void openForReading(const std::string& fileName);
  void openForUpdate(const std::string& fileName);
  // An opened file, parsed into a new document; no document when it cannot be read as INI
  // text, and then `damaged` when its bytes were there to read but are no such text (too
  // large, UTF-16 that is not whole), as against a read that failed.
  struct Loaded {
    std::shared_ptr<Document> document;
    bool damaged = false;
  };
  static Loaded load(const files::OpenedFile& file);
  bool setDamagedFileAside();

  std::filesystem::path directory_;
  std::string fileName_;
  IniAccess access_ = IniAccess::Read;
  std::shared_ptr<Document> document_;
  std::optional<Parsed> parsed_;
  files::FolderLock lock_;
  mode_t mode_ = 0644;     // the mode the saved file gets: the old file's
  bool writable_ = false;  // locked, and the old file was read whole, or there was none
  bool dirty_ = false;
  bool damaged_ = false;  // the file read is damaged: set aside at the save
  std::optional<std::string> setAside_;
  bool lastSaveSucceeded_ = true;
};

}  // namespace pegleap
