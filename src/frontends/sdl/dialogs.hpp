// Modal dialogs: a nested event loop that blocks the handler until the player answers.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "frontends/sdl/canvas.hpp"
#include "frontends/sdl/dialog_drawer.hpp"
#include "platform/facilities.hpp"

namespace pegleap::sdl {

// What a dialog needs from the main loop around it.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // Draws the live screen as it stands, without presenting it.
  virtual void drawScreen() = 0;
  // An event that is none of the dialog's business (the music being ready, say).
  virtual void passOn(const SDL_Event& event) = 0;
};

class SdlDialogs : public Dialogs {
 public:
  SdlDialogs(SDL_Window* window, Canvas& canvas, DialogHost& host)
      : window_(window), canvas_(canvas), host_(host) {}

  void message(const std::string& text) override;
  bool question(const std::string& text) override;

  // The window was closed: an open dialog is dismissed (no on a question), later ones are not
  // shown at all, and the main loop ends the game once the handler is complete.
  void requestClose() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }
  // Grows with every dialog that closes: the screen under it must then be drawn again.
  std::uint64_t closedCount() const { return closedCount_; }

 private:
  // Shows the dialog until a button is chosen; gives that button's index, or `dismissed` when
  // the window is closed or the back key is pressed.
  int run(DialogView view, int dismissed);

  SDL_Window* window_;
  Canvas& canvas_;
  DialogHost& host_;
  bool closeRequested_ = false;
  std::uint64_t closedCount_ = 0;
};

}  // namespace pegleap::sdl
