// The fewest pegs left on each board, kept in "game.ini" under "board_settings".
#pragma once

#include <optional>
#include <string>

#include "platform/facilities.hpp"

namespace pegleap {

class BestResults {
 public:
  static constexpr const char* kFile = "game.ini";
  static constexpr const char* kSection = "board_settings";
  // What a board without a result reads as; never written.
  static constexpr int kNoResult = 10;

  explicit BestResults(IniStore& store) : store_(store) {}

  // The board's best result, 1 to 9, or 10 when it has none. A stored value outside 1 to 9
  // (damaged by hand, say) counts as no result.
  int ReadBestResult(const std::string& boardKey);

  // Keeps result when it is strictly lower than the stored best (10 when there is none). Gives
  // false when such a result could not be kept (the store could not be read, or the save
  // failed), so that the player can be told; a result that is no better gives true.
  [[nodiscard]] bool RecordResult(const std::string& boardKey, int result);
  // Once, after the record that did it: where a damaged file was set aside for a new one.
  std::optional<std::string> takeSetAside() { return store_.takeSetAside(); }

 private:
  int readStored(const std::string& boardKey);
  IniStore& store_;
};

}  // namespace pegleap
