// A picture kept compressed band by band while it is not on show, to be unpacked into a texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pegleap::sdl {

// A backdrop not on show is only kept so that its screen shows at once; compressed losslessly
// (LZ4) it takes less than half its bytes and unpacks in bands on the painting threads well
// within a millisecond at a phone's size, so the game keeps those it may lead to this way. Each
// band is packed and unpacked by one job, so bands are packed side by side with no lock. A band
// that could not be packed (no memory) leaves the whole picture incomplete: it is then painted
// again instead.
class PackedBands {
 public:
  // Whether the game was built with the compressor: without it, backdrops are kept as textures.
  static bool available();

  // A picture of `height` rows of `rowBytes` bytes, split into `bands` bands.
  PackedBands(int height, int rowBytes, int bands);

  int bands() const { return static_cast<int>(bands_.size()); }
  // The first row of a band and the row after its last.
  int firstRow(int band) const;
  int endRow(int band) const;

  // Packs a band from its rows, `pitch` bytes apart (the first at `rows`). Safe to call for
  // different bands on different threads at once.
  void pack(int band, const std::uint8_t* rows, int pitch);
  // Unpacks a band into its rows, `pitch` bytes apart; false when it was not packed whole.
  bool unpack(int band, std::uint8_t* rows, int pitch) const;

  // Once every band's job has ended: whether all were packed.
  bool complete() const;
  // The bytes the packed bands take.
  std::size_t bytes() const;

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  using Bytes = std::unique_ptr<char, Free>;
  struct Band {
    Bytes data;
    int size = 0;  // 0: not packed
  };
  int height_;
  int rowBytes_;
  std::vector<Band> bands_;
};

}  // namespace pegleap::sdl
