// Where a stream of player input gets its choices: a seeded generator, or a fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>

namespace pegleap::reliability {

// Each call picks one of n possibilities. The same choices always give the same stream, so a
// failing stream is replayed from its seed or its bytes alone.
class Choices {
 public:
  virtual ~Choices() = default;
  // A number from 0 to n - 1; n is at least 1.
  virtual std::uint32_t below(std::uint32_t n) = 0;
  // Whether the stream should stop: the fuzzer's bytes are used up.
  virtual bool exhausted() const = 0;

  bool chance(std::uint32_t percent) { return below(100) < percent; }
  int between(int low, int high) {
    return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
  }
};

class RandomChoices : public Choices {
 public:
  explicit RandomChoices(std::uint64_t seed) : engine_(seed) {}
  std::uint32_t below(std::uint32_t n) override {
    return static_cast<std::uint32_t>(engine_() % n);
  }
  bool exhausted() const override { return false; }

 private:
  std::mt19937_64 engine_;
};

// Reads one byte per choice (two when there are more than 256 possibilities); once the bytes
// run out every choice is 0 and the stream stops at its next event.
class ByteChoices : public Choices {
 public:
  explicit ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t below(std::uint32_t n) override {
    std::uint32_t value = next();
    if (n > 256) value = value << 8 | next();
    return value % n;
  }
  bool exhausted() const override { return position_ >= bytes_.size(); }

 private:
  std::uint32_t next() { return position_ < bytes_.size() ? bytes_[position_++] : 0; }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace pegleap::reliability
