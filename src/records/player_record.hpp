// The player's own record, per board: games played and finished, the best, and how often one peg
// was reached, with help and without. Kept in a file of its own beside the settings, never in
// game.ini, through the same store, so that it is saved as safely as the results.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/facilities.hpp"

namespace pegleap {

struct BoardRecord {
  int played = 0;        // games in which a jump was made
  int finished = 0;      // games played to their end
  int best = 10;         // the fewest pegs left, 10 for none yet
  int onePeg = 0;        // finished with one peg
  int onePegHelped = 0;  // of those, with a hint or "Show me" on the way
  friend bool operator==(const BoardRecord&, const BoardRecord&) = default;
};

class PlayerRecord {
 public:
  static constexpr const char* kFile = "record.ini";

  explicit PlayerRecord(IniStore& store) : store_(store) {}

  // The board's record; a damaged or absent entry reads as none, a count never below 0.
  BoardRecord read(const std::string& boardKey);
  // The sum over the boards, with the lowest best among them.
  BoardRecord totals(std::span<const std::string_view> boardKeys);

  // A game's first jump. Each gives whether it was kept (a save can fail).
  bool gamePlayed(const std::string& boardKey);
  bool gameFinished(const std::string& boardKey, int pegsLeft, bool helped);

  // Once, after the save that did it: where a damaged record file was set aside.
  std::optional<std::string> takeSetAside();

 private:
  int count(const std::string& boardKey, const char* key);
  void add(const std::string& boardKey, const char* key, int amount);

  IniStore& store_;
  std::optional<std::string> setAside_;
};

}  // namespace pegleap
