// The game's fonts are found where the distributions install them, and a file is taken for DejaVu
// Sans only when it is that family in the face asked for.
#include "frontends/sdl/fonts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pegleap::sdl {
namespace {

TEST(FontsTest, FindsBothFacesOfDejaVuSans) {
  const std::optional<FontFiles> files = findFonts();
  ASSERT_TRUE(files.has_value()) << kMissingFontMessage;
  EXPECT_TRUE(holdsDejaVuSans(files->regular, false)) << files->regular;
  EXPECT_TRUE(holdsDejaVuSans(files->bold, true)) << files->bold;
}

TEST(FontsTest, TakesAFileForDejaVuSansOnlyInTheFaceAskedFor) {
  const std::optional<FontFiles> files = findFonts();
  ASSERT_TRUE(files.has_value()) << kMissingFontMessage;
  const std::filesystem::path notAFont =
      std::filesystem::temp_directory_path() / "pegleap-fonts-test-not-a-font.ttf";
  std::ofstream(notAFont) << "DejaVu Sans, or so it says\n";
  struct Case {
    std::string file;
    bool bold;
    bool holds;
  };
  const Case cases[] = {
      {files->regular, false, true},
      {files->bold, true, true},
      {files->regular, true, false},  // the regular face asked for as the bold one
      {files->bold, false, false},
      {notAFont.string(), false, false},
      {"/nonexistent/DejaVuSans.ttf", false, false},
      {std::filesystem::temp_directory_path().string(), false, false},  // a folder
  };
  for (const Case& each : cases) {
    EXPECT_EQ(holdsDejaVuSans(each.file, each.bold), each.holds)
        << each.file << (each.bold ? " as bold" : " as regular");
  }
  std::filesystem::remove(notAFont);
}

}  // namespace
}  // namespace pegleap::sdl
