// Writes the site's icon as a PNG of a given size, painted by the art code, plain or maskable
// (for launchers that cut it to their own shape): used when the site is built.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/art.hpp"

namespace {

// Writes 8-bit RGBA with no interlacing. Returns false when the file cannot be opened, when libpng
// cannot be set up, or when the closing fails.
bool writePng(const char* path, const pegleap::art::Image& image) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A missing `png` leaves `info` null too, so the short circuit keeps png_jmpbuf from being given
  // a null pointer.
  bool ok = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
  if (ok) {
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // libpng takes a pointer to each row. Rows lie end to end, 4 bytes a pixel: in an image 64
    // wide, row 2 starts at byte 512. The pointers lead into `image`, which must outlive the
    // write.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
      rows[static_cast<std::size_t>(y)] =
          const_cast<png_bytep>(image.rgba.data() + static_cast<std::size_t>(y) *
                                                        static_cast<std::size_t>(image.width) * 4);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // Closing comes first in the expression so that it happens even when `ok` is false; it also
  // flushes buffered bytes, so a full disk may show only here.
  return (std::fclose(file) == 0) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
  if (argc != 3 && !maskable) {
    std::fprintf(stderr, "usage: %s OUTPUT.png SIZE [maskable]\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "%s: the size must be a positive number of pixels\n", argv[0]);
    return 2;
  }
  const pegleap::art::Image icon =
      maskable ? pegleap::art::paintMaskableIcon(size) : pegleap::art::paintIcon(size);
  if (!writePng(argv[1], icon)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
