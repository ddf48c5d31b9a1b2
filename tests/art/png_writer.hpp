// A minimal PNG writer for looking at the art: RGBA, 8 bits a channel, stored deflate blocks.
#pragma once

#include <string>

#include "art/art.hpp"

namespace pegleap::art {

// Writes `image` to `path`; false when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace pegleap::art
