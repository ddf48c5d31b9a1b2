// The real game on the headless frontend, with its store watched, for long streams of input.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/headless_facilities.hpp"
#include "game.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"

namespace pegleap::reliability {

// The file store, with a count of what the game asked of it, so a check can tell a game that
// recorded twice from one that recorded once.
class WatchedStore : public IniStore {
 public:
  struct Write {
    std::string file;  // the file the access opened
    std::string section;
    std::string key;
    long value = 0;
  };

  explicit WatchedStore(std::filesystem::path directory) : file_(std::move(directory)) {}

  void open(const std::string& fileName, IniAccess access) override;
  long readNumber(const std::string& section, const std::string& key, long fallback) override;
  void writeNumber(const std::string& section, const std::string& key, long value) override;
  bool close() override;

  bool isOpen() const { return open_; }
  long reads() const { return reads_; }
  const std::vector<Write>& writes() const { return writes_; }
  bool lastSaveSucceeded() const { return file_.lastSaveSucceeded(); }

 private:
  IniFileStore file_;
  bool open_ = false;
  std::string fileName_;
  long reads_ = 0;
  std::vector<Write> writes_;
};

// One run of the game after another on the same storage, as a player who quits and comes back.
class GameUnderTest {
 public:
  explicit GameUnderTest(std::filesystem::path storage);
  ~GameUnderTest();
  GameUnderTest(const GameUnderTest&) = delete;
  GameUnderTest& operator=(const GameUnderTest&) = delete;

  // Ends the run in progress, if any, and starts a new one on the main menu.
  void launch();

  Runtime& runtime() { return *runtime_; }
  Game& game() { return *game_; }
  HeadlessFacilities& facilities() { return *facilities_; }
  WatchedStore& store() { return *store_; }
  const std::filesystem::path& storage() const { return storage_; }

  // The screens entered since the last call, in order; restarts count as entries.
  std::vector<std::string> takeEntered();
  long launches() const { return launches_; }

 private:
  void shutDown();

  std::filesystem::path storage_;
  std::unique_ptr<HeadlessFacilities> facilities_;
  std::unique_ptr<WatchedStore> store_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Game> game_;
  std::vector<std::string> entered_;
  long launches_ = 0;
};

}  // namespace pegleap::reliability
