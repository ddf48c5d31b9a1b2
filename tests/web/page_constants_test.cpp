// The numbers the page's scripts read from the module are the game's own: each enumeration's
// values, once, in JSON that the scripts parse.
#include "frontends/web/page_constants.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pegleap::web {
namespace {

// The number after "name": in the JSON text, searched from `from` on.
int valueOf(const std::string& json, const std::string& name, std::size_t from = 0) {
  const std::size_t at = json.find("\"" + name + "\":", from);
  EXPECT_NE(at, std::string::npos) << name << " in " << json;
  return at == std::string::npos ? -1 : std::stoi(json.substr(at + name.size() + 3));
}

TEST(PageConstants, SayEveryEnumerationTheScriptsUseAsTheGameNumbersIt) {
  const std::string json = pageConstantsJson();
  const std::size_t command = json.find("\"command\"");
  const std::size_t sound = json.find("\"sound\"");
  EXPECT_EQ(valueOf(json, "undo", command), static_cast<int>(Command::Undo));
  EXPECT_EQ(valueOf(json, "hint", command), static_cast<int>(Command::Hint));
  EXPECT_EQ(valueOf(json, "down", command), static_cast<int>(Command::CursorDown));
  EXPECT_EQ(valueOf(json, "showMe", command), static_cast<int>(Command::ShowMe));
  EXPECT_EQ(valueOf(json, "count", sound), kSoundCount);
  EXPECT_EQ(valueOf(json, "mute", sound), static_cast<int>(SoundAction::Mute));
  EXPECT_EQ(valueOf(json, "backdrops"), static_cast<int>(Backdrop::Board37) + 1);
  const std::size_t backdrop = json.find("\"backdrop\"");
  EXPECT_EQ(valueOf(json, "info", backdrop), static_cast<int>(Backdrop::Info));
  EXPECT_EQ(valueOf(json, "selectionPage", backdrop), static_cast<int>(Backdrop::SelectionPage));
  EXPECT_EQ(valueOf(json, "board37", backdrop), static_cast<int>(Backdrop::Board37));
  EXPECT_EQ(valueOf(json, "felt", backdrop), kBackdropCount);
  EXPECT_EQ(valueOf(json, "ended"), kTickEnded);
  // Plain JSON: balanced braces, no trailing comma.
  int depth = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    depth += json[i] == '{' ? 1 : json[i] == '}' ? -1 : 0;
    if (json[i] == ',') {
      EXPECT_NE(json[i + 1], '}') << json;
    }
  }
  EXPECT_EQ(depth, 0) << json;
}

}  // namespace
}  // namespace pegleap::web
