// The sound switch lives in settings.ini, never in game.ini, and is remembered across starts.
#include "screens/sound_setting.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "game_fixture.hpp"

namespace pegleap {
namespace {

// Plays nothing and keeps only the last mute value it was handed, which should be the opposite of
// the setting's on().
struct MuteWatcher : Sound {
  void play(SoundId) override {}
  void loop(SoundId) override {}
  void stop(SoundId) override {}
  void setMuted(bool value) override { muted = value; }
  bool muted = false;
};

TEST(SoundSetting, IsOnByDefaultAndAFlipIsKeptInItsOwnFile) {
  TemporaryDirectory storage;
  IniFileStore store(storage.path());
  MuteWatcher sound;
  {
    SoundSetting setting(store, sound);
    setting.load();
    EXPECT_TRUE(setting.on());
    EXPECT_FALSE(sound.muted);
    // Loading the default must not write the file; only a flip may bring it into being.
    EXPECT_FALSE(std::filesystem::exists(storage.path() / SoundSetting::kFile));
    setting.toggle();
    EXPECT_TRUE(sound.muted);
  }
  EXPECT_TRUE(std::filesystem::exists(storage.path() / SoundSetting::kFile));
  EXPECT_FALSE(std::filesystem::exists(storage.path() / "game.ini"));
  // A new watcher starts unmuted, so it ends up muted only if the stored value is read back and
  // passed on.
  MuteWatcher later;
  SoundSetting again(store, later);
  again.load();
  EXPECT_FALSE(again.on());
  EXPECT_TRUE(later.muted) << "the next start forgot the switch";
  again.toggle();
  // The file last said off, so on here shows that flipping back was stored too.
  SoundSetting third(store, later);
  third.load();
  EXPECT_TRUE(third.on());
  EXPECT_FALSE(later.muted);
}

TEST_F(GameFixture, TheMainMenusSoundButtonFlipsTheSwitchSilently) {
  Point at;
  for (const auto& overlay : runtime().overlays()) {
    if (overlay->kind() == "SoundButton") at = overlay->position();
  }
  // With no such overlay the point keeps its default, and the test stops before pressing there.
  ASSERT_NE(at, Point{});
  // Drops effects recorded earlier, so the emptiness check below covers this press alone.
  facilities().clearEffects();
  runtime().press(at);
  runtime().release(at);
  EXPECT_FALSE(session.game().soundSetting().on());
  EXPECT_TRUE(facilities().effects().empty());
  EXPECT_EQ(runtime().screenName(), kMainMenu);
  std::ifstream file(storage.path() / SoundSetting::kFile);
  std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(text.find("sound"), std::string::npos);
}

}  // namespace
}  // namespace pegleap
