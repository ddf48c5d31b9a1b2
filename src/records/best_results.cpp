// Each access opens the store, does its one read or write, and closes it again.
#include "records/best_results.hpp"

namespace pegleap {

int BestResults::readStored(const std::string& boardKey) {
  const long stored = store_.readNumber(kSection, boardKey, kNoResult);
  return stored >= 1 && stored < kNoResult ? static_cast<int>(stored) : kNoResult;
}

int BestResults::ReadBestResult(const std::string& boardKey) {
  store_.open(kFile);
  const int best = readStored(boardKey);
  store_.close();
  return best;
}

void BestResults::RecordResult(const std::string& boardKey, int result) {
  store_.open(kFile);
  const int LastResult = readStored(boardKey);
  if (result >= 1 && LastResult > result) store_.writeNumber(kSection, boardKey, result);
  store_.close();
}

}  // namespace pegleap
