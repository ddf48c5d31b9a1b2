// Words that searches on several threads read and write at once.
#pragma once

namespace pegleap::solver {

// A whole word is read or written at once, never torn, without ordering anything around it: what
// a search on another thread wrote shows up soon, if not at once. (std::atomic_ref would say the
// same, but not every standard library the game is built with has it yet.)
template <typename Word>
Word loadShared(const Word& word) {
  return __atomic_load_n(&word, __ATOMIC_RELAXED);
}
template <typename Word>
void storeShared(Word& word, Word value) {
  __atomic_store_n(&word, value, __ATOMIC_RELAXED);
}

}  // namespace pegleap::solver
