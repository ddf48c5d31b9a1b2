// Where the player's input goes, the same in every frontend: to the open dialog, or to the
// screen the moment it arrives; held back, in order, while the frontend asks it to wait.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/runtime.hpp"

namespace pegleap {

class InputRouter {
 public:
  // Which of the dialog's buttons a point is on, as the frontend laid the dialog out.
  using DialogButtonAt = std::function<std::optional<int>(const DialogPicture&, Point)>;

  InputRouter(Runtime& runtime, DialogButtonAt buttonAt);

  // A pointer pressed, released, or moved while held, in logical pixels.
  void press(Point point);
  void release(Point point);
  void move(Point point);
  // The back key (Backspace, Escape, the phone's): OK on a message, no on a question, else the
  // screen's back-key handlers.
  void backKey();
  // Enter answers a dialog (OK, yes); otherwise it and Space press at the keyboard's cursor,
  // and the key's release releases there.
  void enterKey();
  void spaceKey();
  void pressKeyUp();
  // A shortcut or a cursor key, for the screen's additions.
  void command(Command command);
  // The window closes: every dialog is dismissed (no on a question), so that the handlers that
  // opened them run to their end and nothing they would keep is lost.
  void closeWindow();

  // While this says so (a save is being made durable) presses, releases and the back key wait,
  // in the order they came, until deliverWaiting() finds it no longer does.
  void holdWhile(std::function<bool()> holding) { holding_ = std::move(holding); }
  void deliverWaiting();
  bool waiting() const { return !waiting_.empty(); }

 private:
  // A delivery that waited: a press or release, or the back key.
  struct Waiting {
    std::optional<PointerEvent> pointer;
  };
  bool holding() const { return (holding_ && holding_()) || !waiting_.empty(); }
  void toScreen(const PointerEvent& pointer);
  std::optional<int> dialogButtonAt(Point point) const;

  Runtime& runtime_;
  DialogButtonAt buttonAt_;
  std::function<bool()> holding_;
  std::vector<Waiting> waiting_;
  std::optional<Point> keyHeldAt_;  // where Space or Enter pressed, to release it there
};

}  // namespace pegleap
