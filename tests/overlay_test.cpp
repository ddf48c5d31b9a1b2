// Overlays: pressed and drawn like objects, but never counted, found or listed with them, and
// the on-screen back button runs the back key's handlers exactly as the key does.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/headless_facilities.hpp"
#include "game_fixture.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"

namespace pegleap {
namespace {

struct Tile : Object {
  Tile() : Object(Sprite::Hole) {}
  std::string_view kind() const override { return "Tile"; }
  void onPress() override { ++presses; }
  int presses = 0;
};

struct Badge : Overlay {
  Badge() : Overlay(Sprite::Restart) {}
  std::string_view kind() const override { return "Badge"; }
  void onPress() override { order.push_back("badge"); }
  void onPointer(const PointerEvent& event) override { seen.push_back(event.type); }
  void onFrame() override { ++frames; }
  bool animating() const override { return animate; }
  bool needsFrames() const override { return animate || waits; }
  std::vector<std::string> order;
  std::vector<PointerEvent::Type> seen;
  int frames = 0;
  bool animate = false;
  bool waits = false;
};

struct OverlayRuntime : ::testing::Test {
  TemporaryDirectory storage;
  HeadlessFacilities facilities;
  IniFileStore store{storage.path()};
  Runtime runtime{Facilities{facilities, facilities, store}};
  Tile* tile = nullptr;
  Badge* badge = nullptr;
  void SetUp() override {
    runtime.addScreen("S", [this] {
      tile = &runtime.create<Tile>({100, 100});
      badge = &runtime.createOverlay<Badge>({100, 100});
    });
    runtime.switchTo("S");
  }
};

TEST_F(OverlayRuntime, AnOverlayIsNeverCountedFoundOrListed) {
  EXPECT_EQ(runtime.liveCount(), 1);
  EXPECT_EQ(runtime.objects().size(), 1u);
  EXPECT_EQ(runtime.overlays().size(), 1u);
  EXPECT_FALSE(runtime.liveAt<Badge>({100, 100}));
  int visited = 0;
  runtime.forEachLive<Object>([&](Object&) { ++visited; });
  EXPECT_EQ(visited, 1);
  // It is drawn over the objects, and left out of the picture of the screen's rules.
  const Picture all = runtime.picture();
  ASSERT_EQ(all.items.size(), 2u);
  EXPECT_EQ(std::get<SpriteItem>(all.items[1]).image, Sprite::Restart);
  EXPECT_EQ(runtime.picture(false).items.size(), 1u);
}

TEST_F(OverlayRuntime, APressReachesTheObjectsFirstAndEveryPointerEventReachesOverlays) {
  runtime.press({100, 100});
  runtime.release({500, 500});  // over nothing: still seen by the overlay
  runtime.pointerMoved({120, 120});
  EXPECT_EQ(tile->presses, 1);
  EXPECT_EQ(badge->order, std::vector<std::string>{"badge"});
  EXPECT_EQ(badge->seen,
            (std::vector<PointerEvent::Type>{PointerEvent::Type::Press, PointerEvent::Type::Release,
                                             PointerEvent::Type::Move}));
  // A move runs no handler of the screen's objects and no frame.
  EXPECT_EQ(runtime.frameNumber(), 0);
}

TEST_F(OverlayRuntime, AnAnimatingOverlayKeepsFramesRunningAndRedrawsEachOne) {
  EXPECT_FALSE(runtime.wantsFrames());
  badge->animate = true;
  EXPECT_TRUE(runtime.wantsFrames());
  auto version = runtime.pictureVersion();
  runtime.runFrame();
  EXPECT_GT(runtime.pictureVersion(), version);
  EXPECT_EQ(badge->frames, 1);
  // Frames that run for an overlay that only waits leave the picture as it was.
  badge->animate = false;
  badge->waits = true;
  EXPECT_TRUE(runtime.wantsFrames());
  version = runtime.pictureVersion();
  runtime.runFrame();
  EXPECT_EQ(runtime.pictureVersion(), version);
  EXPECT_EQ(badge->frames, 2);
  // Overlays go with their screen.
  runtime.switchTo("S");
  EXPECT_EQ(runtime.overlays().size(), 1u);
  EXPECT_NE(runtime.overlays().front().get(), nullptr);
}

// The back button on each screen that has one: the same way, the same question, no sound.
struct BackCase {
  const char* screen;
  bool answer;           // to the board's question; the other screens ask none
  const char* expected;  // the screen after the press
};

class BackButtonTest : public GameFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackButtonTest, DoesWhatTheBackKeyDoes) {
  const BackCase& c = GetParam();
  for (bool button : {false, true}) {
    open(kMainMenu);
    open(c.screen);
    facilities().clearEffects();
    const bool asks = findBoard(c.screen) != nullptr;
    if (asks) facilities().queueAnswer(c.answer);
    if (button) {
      Point at;
      for (const auto& overlay : runtime().overlays()) {
        if (overlay->kind() == "BackButton") at = overlay->position();
      }
      runtime().press(at);
      runtime().release(at);
    } else {
      runtime().backKey();
    }
    EXPECT_EQ(runtime().screenName(), c.expected) << (button ? "button" : "key");
    EXPECT_EQ(facilities().queuedAnswers(), 0u) << "the board did not ask";
    for (const std::string& effect : facilities().effects()) {
      EXPECT_EQ(effect.rfind("sound ", 0), std::string::npos) << effect;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackButtonTest,
                         ::testing::Values(BackCase{kInfoRoom, true, kMainMenu},
                                           BackCase{kChooseBoard, true, kMainMenu},
                                           BackCase{kChooseBoardNormal, false, kMainMenu},
                                           BackCase{"R_Arrow", false, "R_Arrow"},
                                           BackCase{"R_Arrow", true, kMainMenu}));

}  // namespace
}  // namespace pegleap
