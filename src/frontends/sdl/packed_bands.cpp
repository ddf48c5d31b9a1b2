// Packing a picture's bands with LZ4, whose unpacking runs at memory speed.
#include "frontends/sdl/packed_bands.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

#if PEGLEAP_HAVE_LZ4
#include <lz4.h>
#endif

namespace pegleap::sdl {

// Splits a picture into horizontal bands that are compressed and restored independently. The
// constructor fixes the layout, and pack and unpack both work out a band's byte count from
// firstRow and endRow, so the two agree on it. A band's size stays 0 until a pack succeeds, which
// unpack and complete read as not packed. Built without LZ4, pack does nothing and unpack gives
// false.
bool PackedBands::available() {
  return PEGLEAP_HAVE_LZ4 != 0;
}

PackedBands::PackedBands(int height, int rowBytes, int bands)
    : height_(height), rowBytes_(rowBytes), bands_(static_cast<std::size_t>(bands)) {}

int PackedBands::firstRow(int band) const {
  // Multiplying before dividing spreads the leftover rows: 10 rows in 4 bands start at 0, 2, 5 and
  // 7. There must be at least one band, or this divides by zero.
  return height_ * band / bands();
}

int PackedBands::endRow(int band) const {
  // The next band's firstRow by the same formula, so bands neither overlap nor leave gaps, and the
  // last ends at height_.
  return height_ * (band + 1) / bands();
}

void PackedBands::pack(int band, const std::uint8_t* rows, int pitch) {
#if PEGLEAP_HAVE_LZ4
  Band& packed = bands_[static_cast<std::size_t>(band)];
  const int count = endRow(band) - firstRow(band);
  const int size = count * rowBytes_;
  // The rows must lie one after the other for one call to pack them.
  std::unique_ptr<std::uint8_t[]> gathered;
  const char* source = reinterpret_cast<const char*>(rows);
  const int bound = LZ4_compressBound(size);
  // LZ4 gives 0 for a size beyond its limit.
  if (bound <= 0) return;
  if (pitch != rowBytes_) {
    gathered.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!gathered) return;
    for (int row = 0; row < count; ++row) {
      std::memcpy(gathered.get() + static_cast<std::ptrdiff_t>(row) * rowBytes_,
                  rows + static_cast<std::ptrdiff_t>(row) * pitch,
                  static_cast<std::size_t>(rowBytes_));
    }
    source = reinterpret_cast<const char*>(gathered.get());
  }
  // Packed into room for the worst case, then shrunk in place to what the band packed into, so
  // that no second copy is ever made.
  Bytes data(static_cast<char*>(std::malloc(static_cast<std::size_t>(bound))));
  if (!data) return;
  const int packedSize = LZ4_compress_default(source, data.get(), size, bound);
  if (packedSize <= 0) return;
  if (auto* shrunk =
          static_cast<char*>(std::realloc(data.get(), static_cast<std::size_t>(packedSize)))) {
    // A successful realloc has already taken over the old block, so it is released, not freed
    // again. Had realloc failed, data would still own the larger block, which serves as well.
    static_cast<void>(data.release());
    data.reset(shrunk);
  }
  packed.data = std::move(data);
  packed.size = packedSize;
#else
  (void)band;
  (void)rows;
  (void)pitch;
#endif
}

bool PackedBands::unpack(int band, std::uint8_t* rows, int pitch) const {
#if PEGLEAP_HAVE_LZ4
  const Band& packed = bands_[static_cast<std::size_t>(band)];
  if (packed.size == 0) return false;
  const int count = endRow(band) - firstRow(band);
  const int size = count * rowBytes_;
  if (pitch == rowBytes_) {
    // LZ4 gives the bytes written, or a negative number on bad data, so only the exact size counts
    // as success.
    return LZ4_decompress_safe(packed.data.get(), reinterpret_cast<char*>(rows), packed.size,
                               size) == size;
  }
  // LZ4 writes the rows without gaps, so with another pitch they are unpacked aside and then
  // copied out one by one.
  std::unique_ptr<std::uint8_t[]> gathered(new (std::nothrow)
                                               std::uint8_t[static_cast<std::size_t>(size)]);
  if (!gathered || LZ4_decompress_safe(packed.data.get(), reinterpret_cast<char*>(gathered.get()),
                                       packed.size, size) != size) {
    return false;
  }
  for (int row = 0; row < count; ++row) {
    std::memcpy(rows + static_cast<std::ptrdiff_t>(row) * pitch,
                gathered.get() + static_cast<std::ptrdiff_t>(row) * rowBytes_,
                static_cast<std::size_t>(rowBytes_));
  }
  return true;
#else
  (void)band;
  (void)rows;
  (void)pitch;
  return false;
#endif
}

bool PackedBands::complete() const {
  for (const Band& band : bands_) {
    if (band.size == 0) return false;
  }
  // With no bands the loop finds nothing missing, yet there is no picture to restore.
  return !bands_.empty();
}

std::size_t PackedBands::bytes() const {
  std::size_t total = 0;
  for (const Band& band : bands_) total += static_cast<std::size_t>(band.size);
  return total;
}

}  // namespace pegleap::sdl
