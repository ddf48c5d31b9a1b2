// Playing by keyboard and dragging on the desktop: the keys the router turns into commands and
// presses at the cursor, and the held pointer's moves that only the picture sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/board.hpp"
#include "frontends/sdl/event_router.hpp"
#include "frontends/sdl/input.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

// Both the keycode and the scancode are filled in, the latter looked up from the keycode in the
// current keyboard layout. Fields not set here stay zero.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// The button state travels inside the motion itself, so a test can send a move with the left
// button up even after a press that was never released.
SDL_Event motion(Point p, bool held) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = p.x;
  event.motion.y = p.y;
  event.motion.state = held ? SDL_BUTTON_LMASK : 0;
  return event;
}

TEST(KeyCommands, MapTheShortcutsAndTheArrows) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    bool repeat;
    std::optional<Command> command;
  };
  const Case cases[] = {
      {SDLK_z, KMOD_LCTRL, false, Command::Undo},
      {SDLK_z, KMOD_NONE, false, std::nullopt},
      {SDLK_u, KMOD_NONE, false, Command::Undo},
      {SDLK_y, KMOD_RCTRL, false, Command::Redo},
      {SDLK_r, KMOD_NONE, false, Command::Redo},
      {SDLK_r, KMOD_LCTRL, false, std::nullopt},
      {SDLK_h, KMOD_NONE, false, Command::Hint},
      {SDLK_u, KMOD_NONE, true, std::nullopt},
      {SDLK_LEFT, KMOD_NONE, true, Command::CursorLeft},
      {SDLK_DOWN, KMOD_NONE, false, Command::CursorDown},
      {SDLK_s, KMOD_NONE, false, Command::ShowMe},
      {SDLK_d, KMOD_NONE, false, Command::DailyPuzzle},
      {SDLK_m, KMOD_NONE, false, Command::MyRecord},
      {SDLK_m, KMOD_LCTRL, false, std::nullopt},
      {SDLK_a, KMOD_NONE, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyCommand(keyEvent(SDL_KEYDOWN, c.key, c.mod, c.repeat)), c.command)
        << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
  EXPECT_EQ(keyCommand(keyEvent(SDL_KEYUP, SDLK_u)), std::nullopt);
}

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready());
    screen.canvas().refreshSize();
    game.runtime().switchTo("RCrest");
  }
  void route(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) router.handle(event);
    game.runtime().runFrame();
  }
  Runtime& runtime() { return game.runtime(); }
  Board& board() { return game.session->game().board(); }

  // The output has the canvas's own size, so the letterbox scale is 1 with no bars, and layout
  // points serve unchanged as mouse coordinates.
  Screen screen{kCanvasWidth, kCanvasHeight};
  DrawnGame game;
  // Must stay below screen and game: members are initialised in declaration order, and this
  // initialiser uses both.
  EventRouter router{game.runtime(), screen.canvas().text(), nullptr, screen.canvas().box()};
};

TEST_F(KeyboardPlay, ArrowsMoveTheCursorAndSpacePressesAndReleasesThere) {
  const auto down = [](SDL_Keycode key) { return keyEvent(SDL_KEYDOWN, key); };
  // The cursor shows in the middle, then moves one hole left to (2, 3), a peg of RCrest.
  route({down(SDLK_LEFT), down(SDLK_LEFT)});
  ASSERT_EQ(runtime().cursorPoint(), layout::cellPoint(2, 3));
  route({down(SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_EQ(board().state().hod, 1) << "Space did not select the peg under the cursor";
  EXPECT_EQ(board().state().XX, layout::cellPoint(2, 3).x);
  // Two steps left lead from (2, 3) to (0, 3). Enter there jumps over (1, 3), so the count goes
  // from 9 to 8; undo brings it back to 9 and redo to 8 again.
  route({down(SDLK_LEFT), down(SDLK_LEFT), down(SDLK_RETURN), keyEvent(SDL_KEYUP, SDLK_RETURN)});
  EXPECT_EQ(board().livePegs(), 8) << "Enter at the target did not make the jump";
  route({keyEvent(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL)});
  EXPECT_EQ(board().livePegs(), 9);
  route({keyEvent(SDL_KEYDOWN, SDLK_r)});
  EXPECT_EQ(board().livePegs(), 8);
}

TEST_F(KeyboardPlay, OnlyAHeldPointerDragsAndTheDragNeverReachesTheRules) {
  const Point peg = layout::cellPoint(3, 1);
  const ObjectId id = [&] {
    ObjectId found = 0;
    for (const auto& object : runtime().objects()) {
      if (object->kind() == "checker" && object->position() == peg) found = object->id();
    }
    return found;
  }();
  ASSERT_NE(id, 0u);
  const auto pegsAt = [&](Point point) {
    const Picture picture = runtime().picture();
    return std::count_if(picture.items.begin(), picture.items.end(), [&](const PictureItem& item) {
      const auto* sprite = std::get_if<SpriteItem>(&item);
      return sprite != nullptr && sprite->image == Sprite::Peg && sprite->centre == point;
    });
  };
  route({motion({peg.x + 50, peg.y}, true)});  // no press yet: nothing is dragged
  EXPECT_EQ(pegsAt(peg), 1);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = peg.x;
  press.button.y = peg.y;
  route({press});
  route({motion({peg.x + 30, peg.y + 20}, false)});  // the button is up in this motion
  EXPECT_EQ(pegsAt(peg), 1);
  router.handle(motion({peg.x + 30, peg.y + 20}, true));
  EXPECT_EQ(pegsAt({peg.x + 30, peg.y + 20}), 1);
  EXPECT_EQ(pegsAt(peg), 0);
  for (const auto& object : runtime().objects()) {
    if (object->id() == id) {
      EXPECT_EQ(object->position(), peg) << "the rules saw the drag";
    }
  }
}

}  // namespace
}  // namespace pegleap::sdl
