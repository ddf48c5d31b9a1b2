// The player's record on a screen of its own: each board played, and the totals.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.hpp"

namespace pegleap {

class PlayerRecord;

// The lines the record screen shows, read from the record file when the screen is entered.
std::vector<std::string> recordLines(PlayerRecord& record);

class RecordTable : public Overlay {
 public:
  explicit RecordTable(PlayerRecord& record) : Overlay(Sprite::None), record_(record) {}
  std::string_view kind() const override { return "RecordTable"; }
  void onCreate() override { lines_ = recordLines(record_); }
  void paint(Picture& picture) const override;

 private:
  PlayerRecord& record_;
  std::vector<std::string> lines_;
};

void paintRecordRoom(Picture& picture);

}  // namespace pegleap
