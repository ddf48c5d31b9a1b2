// game.ini in the browser: the stored text is read whole before the game starts (and again when
// another tab saved), reads come from memory, and each access that wrote is saved to IndexedDB
// (storage.js) as one transaction, which the game waits for before it goes on. The transaction
// applies the writes to the record as it stands then, never to what this page read earlier.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/facilities.hpp"
#include "platform/ini_document.hpp"
#include "platform/ini_store.hpp"

namespace pegleap::web {

class WebIniStore : public IniStore {
 public:
  // `startSave` begins the transaction that saves a file (storage.js); it calls back merge()
  // inside the transaction and saveFinished() when it has ended.
  explicit WebIniStore(std::function<void(const std::string& fileName)> startSave)
      : startSave_(std::move(startSave)) {}

  // The largest record read, as on the desktop: a larger one can only be damage, and reads as
  // a record that is not text.
  static constexpr std::size_t kLargestRecord = IniFileStore::kLargestFile;

  // What IndexedDB holds for a file, when the page starts or another tab saved: its text, or
  // that it holds something that is not text, or too much of it (damage: the file then reads as
  // empty, and the next save sets the record aside and starts a new one).
  void loaded(const std::string& fileName, const std::string& text);
  void loadedUnreadable(const std::string& fileName);
  // The browser gives no storage (a private window, storage turned off): nothing can be saved.
  void noStorage() { storage_ = false; }

  void open(const std::string& fileName, IniAccess access) override;
  long readNumber(const std::string& section, const std::string& key, long fallback) override;
  void writeNumber(const std::string& section, const std::string& key, long value) override;
  // Applied inside the save's transaction to the record as it stands then.
  void writeLowerNumber(const std::string& section, const std::string& key, long value) override;
  // False at once when nothing can be saved (no storage), as the desktop's close says so;
  // otherwise true, and the save goes on in its transaction: should that fail, `onSaveFailed`
  // tells the player.
  bool close() override;

  // Whether a save has been started and has not finished yet.
  bool savePending() const { return !saves_.empty(); }
  // Whether a save of another file than `fileName` has been started and has not finished yet.
  bool savePendingBesides(const std::string& fileName) const;
  // The file the save in progress writes.
  const std::string& savingFile() const;
  // Inside the save's transaction, given what the file holds now (nothing when there is no
  // record, `readable` false when the record is not text): the new text, the save's writes
  // applied to it, or nothing when it cannot be made. A record that is damage is set aside by
  // the transaction first, under setAsideName(), and the writes start a new one.
  std::optional<std::string> merge(const std::optional<std::string>& stored, bool readable);
  // The name the last merge wants the damaged record kept under; empty when it wants none.
  const std::string& setAsideName() const { return setAsideName_; }
  // The transaction has ended; on failure the player is told through `onSaveFailed`, and after
  // a save that set a damaged record aside, through `onSetAside`.
  void saveFinished(bool ok);

  std::function<void(const std::string& fileName)> onSaveFailed;
  std::function<void(const std::string& name)> onSetAside;
  // What the store holds may differ from what the game last read: a save ended (and may have
  // met another tab's results), or another tab's results were loaded.
  std::function<void()> onChanged;

 private:
  struct Write {
    std::string section;
    std::string key;
    long value;
    bool onlyIfLower = false;  // dropped when the record holds a count from 1 to value already
  };
  struct Save {
    std::string fileName;
    std::vector<Write> writes;
    std::string before;  // the file's text before the writes, put back if they are not saved
    bool damagedBefore = false;
  };
  struct File {
    IniDocument document;
    bool damaged = false;  // the record is not text the game can read
  };
  void startNextSave();

  std::function<void(const std::string&)> startSave_;
  bool storage_ = true;
  std::map<std::string, File> files_;
  std::string openFile_;
  std::vector<Write> writes_;  // of the access that is open
  std::string before_;         // the open file's text when it was opened
  std::deque<Save> saves_;     // the first one is in progress
  std::string setAsideName_;   // of the merge in progress
};

}  // namespace pegleap::web
