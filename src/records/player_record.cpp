// One section per board key in record.ini. Every change is one update of the store, read and
// written within its turn, so that two copies of the game never lose each other's games.
#include "records/player_record.hpp"

#include <algorithm>
#include <climits>

namespace pegleap {
namespace {

constexpr const char* kPlayed = "played";
constexpr const char* kFinished = "finished";
constexpr const char* kBest = "best";
constexpr const char* kOnePeg = "one_peg";
constexpr const char* kOnePegHelped = "one_peg_with_help";
constexpr int kNoBest = 10;

}  // namespace

int PlayerRecord::count(const std::string& boardKey, const char* key) {
  const long stored = store_.readNumber(boardKey, key, 0);
  return static_cast<int>(std::clamp<long>(stored, 0, INT_MAX / 2));
}

void PlayerRecord::add(const std::string& boardKey, const char* key, int amount) {
  store_.writeNumber(boardKey, key, count(boardKey, key) + amount);
}

BoardRecord PlayerRecord::read(const std::string& boardKey) {
  store_.open(kFile, IniAccess::Read);
  BoardRecord record;
  record.played = count(boardKey, kPlayed);
  record.finished = count(boardKey, kFinished);
  const long best = store_.readNumber(boardKey, kBest, kNoBest);
  record.best = best >= 1 && best < kNoBest ? static_cast<int>(best) : kNoBest;
  record.onePeg = count(boardKey, kOnePeg);
  record.onePegHelped = std::min(count(boardKey, kOnePegHelped), record.onePeg);
  store_.close();
  return record;
}

BoardRecord PlayerRecord::totals(std::span<const std::string_view> boardKeys) {
  BoardRecord sum;
  for (const std::string_view key : boardKeys) {
    const BoardRecord board = read(std::string(key));
    sum.played += board.played;
    sum.finished += board.finished;
    sum.best = std::min(sum.best, board.best);
    sum.onePeg += board.onePeg;
    sum.onePegHelped += board.onePegHelped;
  }
  return sum;
}

bool PlayerRecord::gamePlayed(const std::string& boardKey) {
  store_.open(kFile, IniAccess::Update);
  add(boardKey, kPlayed, 1);
  const bool kept = store_.close();
  if (std::optional<std::string> aside = store_.takeSetAside()) setAside_ = std::move(aside);
  return kept;
}

bool PlayerRecord::gameFinished(const std::string& boardKey, int pegsLeft, bool helped) {
  store_.open(kFile, IniAccess::Update);
  add(boardKey, kFinished, 1);
  const long best = store_.readNumber(boardKey, kBest, kNoBest);
  if (pegsLeft >= 1 && pegsLeft < kNoBest && (best < 1 || best > pegsLeft)) {
    store_.writeNumber(boardKey, kBest, pegsLeft);
  }
  if (pegsLeft == 1) {
    add(boardKey, kOnePeg, 1);
    if (helped) add(boardKey, kOnePegHelped, 1);
  }
  const bool kept = store_.close();
  if (std::optional<std::string> aside = store_.takeSetAside()) setAside_ = std::move(aside);
  return kept;
}

std::optional<std::string> PlayerRecord::takeSetAside() {
  std::optional<std::string> aside = std::move(setAside_);
  setAside_.reset();
  return aside;
}

}  // namespace pegleap
