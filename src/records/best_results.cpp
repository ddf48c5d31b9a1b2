// Each access opens the store, does its one read or write, and closes it again.
#include "records/best_results.hpp"

namespace pegleap {

int BestResults::readStored(const std::string& boardKey) {
  const long stored = store_.readNumber(kSection, boardKey, kNoResult);
  return stored >= 1 && stored < kNoResult ? static_cast<int>(stored) : kNoResult;
}

int BestResults::ReadBestResult(const std::string& boardKey) {
  store_.open(kFile, IniAccess::Read);
  const int best = readStored(boardKey);
  store_.close();
  return best;
}

bool BestResults::RecordResult(const std::string& boardKey, int result) {
  store_.open(kFile, IniAccess::Update);
  const int LastResult = readStored(boardKey);
  // Another copy of the game may have kept a lower result since this one read; a write that
  // would raise it again is dropped where the store cannot read and write in one turn.
  if (result >= 1 && LastResult > result) store_.writeLowerNumber(kSection, boardKey, result);
  return store_.close();
}

}  // namespace pegleap
