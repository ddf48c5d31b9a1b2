// The INI store on a real file: IniDocument to parse, a durable atomic save of our own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/facilities.hpp"
#include "platform/ini_document.hpp"

namespace pegleap {

class IniFileStore : public IniStore {
 public:
  // Files live in this directory. An empty path means there is no storage: reads give their
  // fallback and writes are dropped, and the game plays on.
  explicit IniFileStore(std::filesystem::path directory);
  ~IniFileStore() override;
  IniFileStore(const IniFileStore&) = delete;
  IniFileStore& operator=(const IniFileStore&) = delete;

  void open(const std::string& fileName) override;
  long readNumber(const std::string& section, const std::string& key, long fallback) override;
  void writeNumber(const std::string& section, const std::string& key, long value) override;
  void close() override;

  // Whether the last close that had something to write saved it.
  bool lastSaveSucceeded() const { return lastSaveSucceeded_; }

 private:
  void unlock();

  std::filesystem::path directory_;
  std::filesystem::path path_;
  std::unique_ptr<IniDocument> document_;
  bool writable_ = false;  // the old file was read whole, or there was none
  bool dirty_ = false;
  bool lastSaveSucceeded_ = true;
  int lockFd_ = -1;  // the storage directory, locked while an access is open
};

}  // namespace pegleap
