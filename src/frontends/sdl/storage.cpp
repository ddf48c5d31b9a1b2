// The desktop's storage follows the XDG rules; failing a place for it, the game keeps nothing.
#include "frontends/sdl/storage.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store_location.hpp"

namespace pegleap::sdl {

std::filesystem::path storageDirectory() {
  std::string problem;
  std::filesystem::path folder = prepareStoreFolder(
      storeLocation(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), kStoreFileName, problem);
  if (folder.empty()) {
    std::fprintf(stderr, "pegleap: no place to keep results, they will not be saved (%s)\n",
                 problem.c_str());
  }
  return folder;
}

}  // namespace pegleap::sdl
