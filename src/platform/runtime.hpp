// The scene runtime: named screens, their objects, event delivery, frame-counted timers.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/banner_state.hpp"
#include "platform/facilities.hpp"
#include "platform/geometry.hpp"
#include "platform/paused_work.hpp"
#include "platform/picture.hpp"
#include "platform/sprite.hpp"

namespace pegleap {

inline constexpr int kFrameRate = 60;

using ObjectId = std::uint64_t;

class Runtime;

// An object of the live screen. Each kind is a subclass that overrides the handlers it answers;
// the others do nothing.
class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual std::string_view kind() const = 0;

  // Runs right after the object has been placed on the screen.
  virtual void onCreate() {}
  virtual void onPress() {}
  virtual void onRelease() {}
  virtual void onTimer() {}
  virtual void onBackKey() {}
  // Adds what the object shows to the picture of the screen: by default, its frame of its image.
  virtual void paint(Picture& picture) const;

  ObjectId id() const { return id_; }
  Point position() const { return position_; }
  void setPosition(Point position);
  Sprite sprite() const { return sprite_; }
  int frame() const { return frame_; }
  void setFrame(int frame);
  bool live() const { return live_; }

  // A one-shot timer that runs out in the n-th frame after the current one; setting it again
  // while it runs starts it afresh.
  void setTimer(int frames);
  bool timerRunning() const { return timerDeadline_.has_value(); }

  // Whether the hit box, centred on the position, holds the point.
  bool covers(Point point) const;

 protected:
  explicit Object(Sprite sprite) : sprite_(sprite) {}
  Runtime& runtime() const { return *runtime_; }

 private:
  friend class Runtime;
  Runtime* runtime_ = nullptr;
  ObjectId id_ = 0;
  Point position_;
  Sprite sprite_;
  int frame_ = 0;
  bool live_ = true;
  std::optional<long> timerDeadline_;
};

// What the player asks of a screen besides pointer presses and the back key: the keyboard's
// shortcuts and its cursor. Only overlays (below) answer them.
enum class Command {
  Undo,
  Redo,
  Hint,
  CursorLeft,
  CursorRight,
  CursorUp,
  CursorDown,
  ShowMe,
  DailyPuzzle,  // the main menu's shortcuts to its two small buttons
  MyRecord,
};

// Input that a frontend gathered since the last frame. A move of a pointer that is held down
// reaches no handler of the screen's objects: only overlays see it, to draw a dragged peg.
struct PointerEvent {
  enum class Type { Press, Release, Move } type;
  Point point;
};

// An object of the screen that the game's rules never see: the additions beyond the rules (undo
// and redo, hints, counters, the on-screen back button, animations, the keyboard's cursor) are
// overlays, so that they cannot change what the rules count or find. The runtime keeps them apart
// from the screen's objects: they are not counted by liveCount, not visited by forEachLive, not
// found by liveAt and not listed by objects(), so a board's result stays the number of its live
// pegs whatever the screen shows besides. They are drawn over the objects, get a press or a
// release after the objects under the pointer, and are discarded with the screen.
class Overlay : public Object {
 public:
  // Every pointer event, moves included, after its delivery, wherever it lands.
  virtual void onPointer(const PointerEvent&) {}
  virtual void onCommand(Command) {}
  // Runs once in every frame, after the timers.
  virtual void onFrame() {}
  // Whether the overlay's look changes from frame to frame now (an animation): frames then keep
  // running and the picture is drawn anew in each.
  virtual bool animating() const { return false; }
  // Whether frames must run although nothing may change in the picture (an open question looked
  // at in each frame); the picture is drawn again only when the overlay marks it changed.
  virtual bool needsFrames() const { return animating(); }
  // Where a press by keyboard lands, when the overlay shows a cursor.
  virtual std::optional<Point> cursor() const { return std::nullopt; }
  // What the store holds may have changed from outside this screen (another window or tab kept
  // a result, a save failed after all): what shows a stored best reads it again.
  virtual void onStoreChanged() {}
  // While true, every press, release and back key goes to this overlay alone, wherever it
  // lands: a line being shown on the board is stopped by a tap, and the board under the tap
  // must not take it for a move.
  virtual bool capturesInput() const { return false; }

 protected:
  explicit Overlay(Sprite sprite) : Object(sprite) {}
};

// Answers dialogs the moment they open, for frontends that know the answer already (tests and
// tools); the others leave the dialog open and answer it when the player has.
class DialogServer {
 public:
  virtual ~DialogServer() = default;
  // The index of the chosen button.
  virtual int answer(const DialogPicture& dialog) = 0;
};

class Runtime {
 public:
  explicit Runtime(const Facilities& facilities)
      : banner_(facilities.banner, [this] { markChanged(); }),
        facilities_{facilities.sound, banner_, facilities.ini} {}
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Facilities& facilities() { return facilities_; }
  // What the banner says in turn while it shows, since no advertising network is reached.
  void setBannerTips(std::vector<std::string> tips) { banner_.setTips(std::move(tips)); }
  bool bannerShown() const { return banner_.shown(); }
  // The live screen's own line among the banner's tips (a board's record).
  void setBannerNote(std::string note) {
    banner_.setNote(std::move(note));
    markChanged();
  }

  // --- Screens ---------------------------------------------------------------------------------
  // What a screen shows besides its objects: the backdrop and its texts.
  using Scenery = std::function<void(Picture&)>;
  void addScreen(const std::string& name, std::function<void()> setUp, Scenery scenery = {});
  bool hasScreen(const std::string& name) const { return screens_.count(name) != 0; }
  // Runs on entering every screen, before the screen's own set-up.
  void setScreenPreamble(std::function<void()> preamble) { preamble_ = std::move(preamble); }
  const std::string& screenName() const { return screenName_; }

  // Asked for by handlers; they take effect once the delivery in progress is complete. When no
  // delivery is in progress (the game's start, a test tool) they take effect at once.
  void switchTo(const std::string& name);
  void restart();
  void endGame();
  bool ended() const { return ended_; }

  // --- Objects ---------------------------------------------------------------------------------
  template <class T, class... Args>
  T& create(Point position, Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& created = *object;
    place(std::move(object), position);
    created.onCreate();
    return created;
  }

  // A deactivated object stays in memory with its fields, but is not drawn, gets no events, is
  // not counted and is found by no position test.
  void deactivate(Object& object);
  template <class T>
  void deactivateAll() {
    forEachLive<T>([this](T& object) { deactivate(object); });
  }

  template <class T, class F>
  void forEachLive(F&& visit) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (!objects_[i]->live_) continue;
      if (auto* object = dynamic_cast<T*>(objects_[i].get())) visit(*object);
    }
  }

  // The position test: whether a live object of kind T covers the point.
  template <class T>
  bool liveAt(Point point) const {
    for (const auto& object : objects_) {
      if (object->live_ && object->covers(point) && dynamic_cast<const T*>(object.get())) {
        return true;
      }
    }
    return false;
  }

  // An overlay: shown and pressed like an object, never counted, found or listed with them.
  template <class T, class... Args>
  T& createOverlay(Point position, Args&&... args) {
    auto overlay = std::make_unique<T>(std::forward<Args>(args)...);
    T& created = *overlay;
    placeOverlay(std::move(overlay), position);
    created.onCreate();
    return created;
  }
  const std::vector<std::unique_ptr<Overlay>>& overlays() const { return overlays_; }
  // Brings a deactivated object back, for undoing what the rules did; it gets events again.
  void reactivate(Object& object);

  int liveCount() const;
  // Every object of the screen, live or not, in creation order.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  // --- Dialogs ---------------------------------------------------------------------------------
  // Modal dialogs, opened by handlers. What the handler does after the answer is `then`; the
  // rest of the delivery, and of the frame, waits for it. While a dialog is open no frame runs,
  // no timer counts and no object gets an event. Opened when nothing is being delivered (a
  // frontend's own notice), a dialog just stops the frames until it is answered.
  void message(const std::string& text, std::function<void()> then = {});
  void ask(const std::string& text, std::function<void(bool yes)> then);
  bool dialogOpen() const { return dialog_.has_value(); }
  // The open dialog's picture, or null: what a frontend lays out to find its buttons.
  const DialogPicture* dialogPicture() const { return dialog_ ? &dialog_->picture : nullptr; }
  // A button is chosen by a press and a release on it.
  void pressDialog(std::optional<int> button);
  void releaseDialog(std::optional<int> button);
  // Button 0 is OK or Yes (what Enter chooses), 1 is No.
  void answerDialog(int button);
  // The back key, or the window closing: OK on a message, no on a question.
  void dismissDialog();
  void setDialogServer(DialogServer* server) { dialogServer_ = server; }

  // --- What the frontend draws and when ---------------------------------------------------------
  // Without overlays it is the screen as its rules leave it: what the scenario runner prints.
  Picture picture(bool withOverlays = true) const;
  // While a picture is being made: whether overlays are in it, so that an object an overlay
  // draws elsewhere for a while (a dragged peg) leaves its own place only then.
  bool paintingOverlays() const { return paintingOverlays_; }
  // Grows whenever the picture changes, so a frontend draws only when this number moves.
  std::uint64_t pictureVersion() const { return drawVersion_; }
  // Whether frames must run now: a timer is running. With no timer and no input waiting a
  // frame changes nothing, and a frontend may sleep until the player acts.
  bool wantsFrames() const;

  // --- Delivery (called by frontends) ----------------------------------------------------------
  void press(Point point);
  void release(Point point);
  // One frame's down state of the back key.
  void backKey();
  // Asked for by a handler: the back key's handlers run once the delivery in progress is
  // complete, as if the key were down, so an on-screen back button does exactly what the key does.
  void pressBackKey() { backAsked_ = true; }
  // A held pointer moved: only overlays see it. No handler runs and no frame is needed.
  void pointerMoved(Point point);
  // A shortcut or a cursor key, for the overlays; outside any frame, like press().
  void command(Command command);
  // The frontend learnt that the store changed under the game: the overlays are told, outside
  // any frame, and the picture is drawn again.
  void storeChanged();
  // Where a press by keyboard lands now, if the screen shows a cursor.
  std::optional<Point> cursorPoint() const;
  // One whole frame: the queued input in order, the back key if it is down, then the timers.
  void runFrame(std::span<const PointerEvent> input = {}, bool backDown = false);
  long frameNumber() const { return frame_; }
  // A frontend that hands the player's input over the moment it arrives, between frames, rather
  // than in the next frame: that input still belongs to the frame that comes next, so a timer it
  // sets counts from there, exactly as if it had waited for that frame. (A test tool's input is
  // of the frame that ran last.)
  void setInputBetweenFrames(bool between) { inputBetweenFrames_ = between; }
  // The frame from which a timer set now counts.
  long timerStart() const { return frame_ + (inputBetweenFrames_ && !insideFrame_ ? 1 : 0); }

  void markChanged() { ++drawVersion_; }

  // --- How the player wants the game presented (the frontend says) ---------------------------
  // The system asks for less motion: what moves is shown where it ends, at once.
  void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  bool reducedMotion() const { return reducedMotion_; }
  // Something the player may feel as well as see (a phone's vibration); no frontend need serve
  // it, and the rules never cause it.
  enum class Feel { Jump, Result };
  std::function<void(Feel)> onFeel;
  void feel(Feel what) const {
    if (onFeel) onFeel(what);
  }

  // Observers for tools: a screen entered (before its set-up), the game ended.
  std::function<void(const std::string&)> onScreenEntered;
  std::function<void()> onGameEnded;

 private:
  struct OpenDialog {
    DialogPicture picture;
    int dismissed = 0;  // the button the back key chooses
    std::function<void(int button)> then;
  };
  void open(OpenDialog dialog);
  void place(std::unique_ptr<Object> object, Point position);
  void placeOverlay(std::unique_ptr<Overlay> overlay, Point position);
  void tellOverlays(const PointerEvent& event);
  // Visits the overlays of the screen as it is now: one that a visit makes (a new screen's) is
  // not visited, and one that a visit discards is not visited after.
  template <class F>
  void forEachPresentOverlay(F&& visit);
  // The frame's work, or one delivery of it: input in order, the back key, the timers. It waits
  // where a handler opened a dialog, and goes on once the dialog is answered.
  PausedWork work(std::vector<PointerEvent> input, bool backDown, bool timers);
  void start(std::vector<PointerEvent> input, bool backDown, bool timers);
  Object* find(ObjectId id) const;
  // Carries out a switch, restart or end asked for during the delivery that just finished.
  void settle();
  void enter(const std::string& name);

  BannerState banner_;
  Facilities facilities_;
  struct Screen {
    std::function<void()> setUp;
    Scenery scenery;
  };
  std::map<std::string, Screen> screens_;
  std::function<void()> preamble_;
  std::string screenName_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<Overlay>> overlays_;
  bool backAsked_ = false;
  bool inputBetweenFrames_ = false;
  bool reducedMotion_ = false;
  bool insideFrame_ = false;
  mutable bool paintingOverlays_ = true;
  ObjectId nextId_ = 1;
  long frame_ = 0;
  std::uint64_t drawVersion_ = 0;
  int delivering_ = 0;
  std::optional<std::string> pendingScreen_;
  bool pendingEnd_ = false;
  bool ended_ = false;
  std::optional<OpenDialog> dialog_;
  PausedWork paused_;
  DialogServer* dialogServer_ = nullptr;
};

}  // namespace pegleap
