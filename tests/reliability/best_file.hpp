// Reading game.ini strictly, as the game must leave it: one section, board keys, 1 to 9.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pegleap::reliability {

struct BestFile {
  bool present = false;
  std::map<std::string, long> values;  // board key -> best result
  std::string problem;                 // empty when the file is as the game writes it
};

// Every line blank, the header [board_settings], or `KEY = N` with KEY a board key written once
// and N a whole number from 1 to 9.
BestFile readBestFile(const std::filesystem::path& file);

// Writes a file in that form, for a test to start from.
void writeBestFile(const std::filesystem::path& file, const std::map<std::string, long>& values);

}  // namespace pegleap::reliability
