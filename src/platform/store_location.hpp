// Where the desktop game keeps game.ini: the XDG data folder's "pegleap", made when missing, with
// the results of the folder older versions used carried over.
#pragma once

#include <filesystem>
#include <string>

namespace pegleap {

// The file the game keeps in the folder (the best results' own name for it is the same), which a
// frontend, seeing nothing of the game, needs in order to carry it over.
inline constexpr const char* kStoreFileName = "game.ini";

struct StoreLocation {
  std::filesystem::path folder;     // empty when there is no place for it
  std::filesystem::path oldFolder;  // where SDL_GetPrefPath("Pegleap", "Pegleap") put it
  std::string problem;              // why there is no place, in words
};

// From the values of XDG_DATA_HOME and HOME (null when unset), as the XDG rules say: the data
// home is XDG_DATA_HOME when it is set, not empty and an absolute path, else HOME's
// .local/share; the game's folder in it is "pegleap".
StoreLocation storeLocation(const char* xdgDataHome, const char* home);

// Makes the folder when it is missing (mode 0700, and its missing parents likewise), and carries
// over the old folder's `fileName` when the new folder has none. Gives the folder to keep the
// file in, or an empty path and the reason in `problem` when there is none: a folder that is a
// link to nothing, or not a folder, is never replaced.
std::filesystem::path prepareStoreFolder(const StoreLocation& location, const std::string& fileName,
                                         std::string& problem);

}  // namespace pegleap
