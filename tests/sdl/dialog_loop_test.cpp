// The dialogs' own event loop: which input answers what, and closing the window on the way.
#include <gtest/gtest.h>

#include "frontends/sdl/dialogs.hpp"
#include "frontends/sdl/input.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

class FakeHost : public DialogHost {
 public:
  void drawScreen() override { ++draws; }
  void passOn(const SDL_Event&) override { ++passedOn; }
  int draws = 0;
  int passedOn = 0;
};

SDL_Event key(SDL_Scancode code, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event mouse(Uint32 type, Point p) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = p.x;
  event.button.y = p.y;
  return event;
}

SDL_Event touchMouse(Uint32 type, Point p) {
  SDL_Event event = mouse(type, p);
  event.button.which = SDL_TOUCH_MOUSEID;
  return event;
}

SDL_Event finger(Uint32 type, Point p) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.x = (p.x + 0.5f) / kCanvasWidth;
  event.tfinger.y = (p.y + 0.5f) / kCanvasHeight;
  return event;
}

SDL_Event quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

SDL_Event other() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  return event;
}

class DialogLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  void queue(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) SDL_PushEvent(&event);
  }
  Point centreOf(const DialogView& view, int button) {
    const DialogLayout layout = layoutDialog(screen.canvas().text(), view);
    const LogicalRect& r = layout.buttons.at(button);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  Point yes() { return centreOf({kQuestion, {"Yes", "No"}, {}}, 0); }
  Point no() { return centreOf({kQuestion, {"Yes", "No"}, {}}, 1); }

  static constexpr const char* kQuestion = "Do you want to quit?";
  Screen screen{kCanvasWidth, kCanvasHeight};
  FakeHost host;
  SdlDialogs dialogs{nullptr, screen.canvas(), host};
};

struct AnswerCase {
  const char* name;
  std::vector<SDL_Event> (*input)(Point yes, Point no);
  bool answer;
};

class QuestionAnswers : public DialogLoopTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswers, TheInputGivesItsAnswer) {
  for (SDL_Event event : GetParam().input(yes(), no())) SDL_PushEvent(&event);
  EXPECT_EQ(dialogs.question(kQuestion), GetParam().answer);
  EXPECT_FALSE(dialogs.closeRequested());
  EXPECT_GE(host.draws, 1) << "the screen under the dialog was not drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuestionAnswers,
    ::testing::Values(
        AnswerCase{"enter_is_yes",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_RETURN)}; }, true},
        AnswerCase{"keypad_enter_is_yes",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_KP_ENTER)}; }, true},
        AnswerCase{"escape_is_no",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_ESCAPE)}; }, false},
        AnswerCase{"backspace_is_no",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_BACKSPACE)}; }, false},
        AnswerCase{"phone_back_is_no",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_AC_BACK)}; }, false},
        AnswerCase{"click_yes",
                   [](Point y, Point) {
                     return std::vector{mouse(SDL_MOUSEBUTTONDOWN, y), mouse(SDL_MOUSEBUTTONUP, y)};
                   },
                   true},
        AnswerCase{"click_no",
                   [](Point, Point n) {
                     return std::vector{mouse(SDL_MOUSEBUTTONDOWN, n), mouse(SDL_MOUSEBUTTONUP, n)};
                   },
                   false},
        AnswerCase{"touch_yes",
                   [](Point y, Point) {
                     return std::vector{finger(SDL_FINGERDOWN, y), finger(SDL_FINGERUP, y)};
                   },
                   true},
        // The release of the press that opened the dialog chooses nothing; nor does a press on
        // one button released on the other, nor a repeated Enter, nor SDL's mouse copy of a touch.
        AnswerCase{"stray_release_then_no",
                   [](Point y, Point) {
                     return std::vector{mouse(SDL_MOUSEBUTTONUP, y), key(SDL_SCANCODE_ESCAPE)};
                   },
                   false},
        AnswerCase{"press_yes_release_no",
                   [](Point y, Point n) {
                     return std::vector{mouse(SDL_MOUSEBUTTONDOWN, y), mouse(SDL_MOUSEBUTTONUP, n),
                                        key(SDL_SCANCODE_ESCAPE)};
                   },
                   false},
        AnswerCase{"repeated_enter_ignored",
                   [](Point, Point) {
                     return std::vector{key(SDL_SCANCODE_RETURN, true), key(SDL_SCANCODE_ESCAPE)};
                   },
                   false},
        AnswerCase{"touch_mouse_copy_ignored",
                   [](Point y, Point) {
                     return std::vector{touchMouse(SDL_MOUSEBUTTONDOWN, y),
                                        touchMouse(SDL_MOUSEBUTTONUP, y), key(SDL_SCANCODE_ESCAPE)};
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogLoopTest, AMessageIsDismissedByOkEnterOrTheBackKey) {
  const Point ok = centreOf({"Game over", {"OK"}, {}}, 0);
  for (std::vector<SDL_Event> input :
       {std::vector{key(SDL_SCANCODE_RETURN)}, std::vector{key(SDL_SCANCODE_ESCAPE)},
        std::vector{mouse(SDL_MOUSEBUTTONDOWN, ok), mouse(SDL_MOUSEBUTTONUP, ok)}}) {
    for (SDL_Event event : input) SDL_PushEvent(&event);
    dialogs.message("Game over");
    SDL_Event left;
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
        << "the dialog ended before it took its input";
  }
  EXPECT_FALSE(dialogs.closeRequested());
}

TEST_F(DialogLoopTest, ClosingTheWindowAnswersNoAndSkipsLaterDialogs) {
  const std::uint64_t closed = dialogs.closedCount();
  queue({other(), quit()});
  EXPECT_FALSE(dialogs.question(kQuestion));
  EXPECT_TRUE(dialogs.closeRequested());
  EXPECT_EQ(host.passedOn, 1) << "events that are not the dialog's are handed back";
  EXPECT_GT(dialogs.closedCount(), closed) << "the main loop would not redraw the screen";
  // With the window closing, a further dialog of the same handler is not shown at all.
  const int draws = host.draws;
  dialogs.message("Game over");
  EXPECT_FALSE(dialogs.question(kQuestion));
  EXPECT_EQ(host.draws, draws);
}

TEST(BackKey, EachKeyIsABackKeyAndRepeatsAreNot) {
  for (SDL_Scancode code : {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    EXPECT_TRUE(isBackKeyPress(key(code))) << code;
    EXPECT_FALSE(isBackKeyPress(key(code, true))) << code;
  }
  EXPECT_FALSE(isBackKeyPress(key(SDL_SCANCODE_RETURN)));
  EXPECT_FALSE(isBackKeyPress(key(SDL_SCANCODE_A)));
}

}  // namespace
}  // namespace pegleap::sdl
