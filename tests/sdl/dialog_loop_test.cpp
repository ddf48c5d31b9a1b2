// Which input answers a dialog, on the desktop: keys, clicks, touches, and closing the window.
#include <gtest/gtest.h>

#include "frontends/sdl/dialog_drawer.hpp"
#include "frontends/sdl/event_router.hpp"
#include "frontends/sdl/input.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

// Builds a key press as SDL reports it. The repeat flag marks the further presses SDL sends while
// a key is held down, which must not count as new ones.
SDL_Event key(SDL_Scancode code, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// The button member serves both SDL_MOUSEBUTTONDOWN and SDL_MOUSEBUTTONUP, so one builder covers
// both halves of a click.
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
  // SDL can send a mouse event as a copy of a touch and marks it with this id. Without the mark
  // the event would look like a real click.
  event.button.which = SDL_TOUCH_MOUSEID;
  return event;
}

SDL_Event finger(Uint32 type, Point p) {
  SDL_Event event{};
  event.type = type;
  // SDL gives touch positions as fractions of the window, which here has the canvas size. The
  // added half aims at the middle of the pixel: x 100 becomes 100.5 / kCanvasWidth, which scales
  // back to 100.5 and so still falls in pixel 100 after rounding errors.
  event.tfinger.x = (p.x + 0.5f) / kCanvasWidth;
  event.tfinger.y = (p.y + 0.5f) / kCanvasHeight;
  return event;
}

SDL_Event ofType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

constexpr const char* kQuestion = "Do you want to quit?";
constexpr Point kAsker{100, 100};

// A screen with one object that asks when pressed and, on the answer, gives a message too when
// told to: the answers it got are what the test reads.
class Asker : public Object {
 public:
  // Keeps a reference to the caller's vector, which must outlive the object, but copies the flag,
  // so a later change reaches only an Asker created afterwards.
  explicit Asker(std::vector<std::string>& answers, bool thenMessage)
      : Object(Sprite::Hole), answers_(answers), thenMessage_(thenMessage) {}
  std::string_view kind() const override { return "Asker"; }
  void onPress() override {
    runtime().ask(kQuestion, [this](bool yes) {
      answers_.push_back(yes ? "yes" : "no");
      // Opens a second dialog from inside the first one's answer, so the router has to cope with a
      // dialog that follows at once. Both handlers capture this and need the object alive until
      // they run.
      if (thenMessage_) runtime().message("Game over", [this] { answers_.push_back("ok"); });
    });
  }

 private:
  std::vector<std::string>& answers_;
  bool thenMessage_;
};

class DialogInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready());
    screen.canvas().refreshSize();
    // The lambda runs each time the screen is built, and thenMessage is read at that moment.
    runtime.addScreen("Asking", [this] { runtime.create<Asker>(kAsker, answers, thenMessage); });
    runtime.switchTo("Asking");
  }
  void ask() {
    runtime.press(kAsker);
    // Checked here because centreOf reads the dialog out of the picture and needs one to be open.
    ASSERT_TRUE(runtime.dialogOpen());
  }
  void route(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) router.handle(event);
  }
  Point centreOf(int button) {
    // Lays the dialog out from the current picture with the canvas's own text, so clicks follow
    // the buttons if fonts or wording change. Button 0 is yes and 1 is no; at() throws for an
    // index that does not exist.
    const DialogLayout layout = layoutDialog(screen.canvas().text(), *runtime.picture().dialog);
    return layout.buttons.at(button).centre();
  }

  Screen screen{kCanvasWidth, kCanvasHeight};
  HeadlessFacilities facilities;
  IniFileStore store{""};
  Runtime runtime{Facilities{facilities, facilities, store}};
  // Members are built in the order they are declared: the runtime needs the facilities and the
  // store, and the router needs the runtime and the screen, so this order must be kept.
  EventRouter router{runtime, screen.canvas().text(), nullptr, screen.canvas().box()};
  std::vector<std::string> answers;
  bool thenMessage = false;
};

struct AnswerCase {
  // A plain function pointer, so the lambdas in the table cannot capture. They receive the button
  // centres at run time, because those are known only once the dialog has been laid out.
  const char* name;
  std::vector<SDL_Event> (*input)(Point yes, Point no);
  const char* answer;
};

class QuestionAnswers : public DialogInputTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswers, TheInputGivesItsAnswer) {
  ask();
  route(GetParam().input(centreOf(0), centreOf(1)));
  EXPECT_FALSE(runtime.dialogOpen());
  EXPECT_EQ(answers, std::vector<std::string>{GetParam().answer});
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuestionAnswers,
    ::testing::Values(
        AnswerCase{"enter_is_yes",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_RETURN)}; }, "yes"},
        AnswerCase{"keypad_enter_is_yes",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_KP_ENTER)}; }, "yes"},
        AnswerCase{"escape_is_no",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_ESCAPE)}; }, "no"},
        AnswerCase{"backspace_is_no",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_BACKSPACE)}; }, "no"},
        AnswerCase{"phone_back_is_no",
                   [](Point, Point) { return std::vector{key(SDL_SCANCODE_AC_BACK)}; }, "no"},
        AnswerCase{"click_yes",
                   [](Point y, Point) {
                     return std::vector{mouse(SDL_MOUSEBUTTONDOWN, y), mouse(SDL_MOUSEBUTTONUP, y)};
                   },
                   "yes"},
        AnswerCase{"click_no",
                   [](Point, Point n) {
                     return std::vector{mouse(SDL_MOUSEBUTTONDOWN, n), mouse(SDL_MOUSEBUTTONUP, n)};
                   },
                   "no"},
        AnswerCase{"touch_yes",
                   [](Point y, Point) {
                     return std::vector{finger(SDL_FINGERDOWN, y), finger(SDL_FINGERUP, y)};
                   },
                   "yes"},
        // The release of the press that opened the dialog chooses nothing; nor does a press on
        // one button released on the other, nor a repeated Enter, nor SDL's mouse copy of a touch.
        AnswerCase{"stray_release_then_no",
                   [](Point y, Point) {
                     // The Escape at the end closes a dialog that the ignored event left open. Had
                     // the release over yes counted, the recorded answer would be "yes" instead of
                     // "no".
                     return std::vector{mouse(SDL_MOUSEBUTTONUP, y), key(SDL_SCANCODE_ESCAPE)};
                   },
                   "no"},
        AnswerCase{"press_yes_release_no",
                   [](Point y, Point n) {
                     return std::vector{mouse(SDL_MOUSEBUTTONDOWN, y), mouse(SDL_MOUSEBUTTONUP, n),
                                        key(SDL_SCANCODE_ESCAPE)};
                   },
                   "no"},
        AnswerCase{"repeated_enter_ignored",
                   [](Point, Point) {
                     // The first event is marked as a repeat, as when Enter is still held down
                     // from before the dialog opened.
                     return std::vector{key(SDL_SCANCODE_RETURN, true), key(SDL_SCANCODE_ESCAPE)};
                   },
                   "no"},
        AnswerCase{"touch_mouse_copy_ignored",
                   [](Point y, Point) {
                     return std::vector{touchMouse(SDL_MOUSEBUTTONDOWN, y),
                                        touchMouse(SDL_MOUSEBUTTONUP, y), key(SDL_SCANCODE_ESCAPE)};
                   },
                   "no"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogInputTest, AHeldButtonIsInThePictureUntilThePointerLeavesIt) {
  ask();
  const Point yes = centreOf(0);
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, yes));
  EXPECT_EQ(runtime.picture().dialog->held, 0);
  // The point lies off the button that was pressed, so this release ends the hold without
  // choosing, and the dialog stays open.
  router.handle(mouse(SDL_MOUSEBUTTONUP, {5, 5}));
  EXPECT_EQ(runtime.picture().dialog->held, std::nullopt);
  EXPECT_TRUE(runtime.dialogOpen());
}

TEST_F(DialogInputTest, ClosingTheWindowAnswersNoAndDismissesTheDialogsThatFollow) {
  thenMessage = true;
  // The Asker built in SetUp copied the flag while it was false; restarting builds a new one that
  // sees true.
  runtime.restart();
  ask();
  EXPECT_EQ(router.handle(ofType(SDL_USEREVENT)), EventRouter::Outcome::NotMine)
      << "events that are not the dialog's are handed back";
  // Closing answers no, whose handler opens the message, and that is dismissed as well. The
  // answers "no" then "ok" show that both handlers ran before the call returned.
  EXPECT_EQ(router.handle(ofType(SDL_QUIT)), EventRouter::Outcome::Quit);
  EXPECT_FALSE(runtime.dialogOpen());
  EXPECT_EQ(answers, (std::vector<std::string>{"no", "ok"}))
      << "the handler did not run to its end";
}

TEST_F(DialogInputTest, WithoutADialogAPressReachesTheGameAtOnceAndRunsNoFrame) {
  const long frame = runtime.frameNumber();
  route({mouse(SDL_MOUSEBUTTONDOWN, kAsker)});
  EXPECT_TRUE(runtime.dialogOpen()) << "the press waited for a frame";
  EXPECT_EQ(runtime.frameNumber(), frame) << "the press ran a frame of its own";
  route({key(SDL_SCANCODE_ESCAPE)});
  EXPECT_EQ(answers, std::vector<std::string>{"no"});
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
