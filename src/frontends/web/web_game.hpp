// The game as the page runs it: the facilities, the runtime, the frame clock, the input (handed
// over as it comes, or kept while a save is made durable), the store's notices, and the painter.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/web/picture_painter.hpp"
#include "frontends/web/web_banner.hpp"
#include "frontends/web/web_sound.hpp"
#include "frontends/web/web_store.hpp"
#include "platform/announcer.hpp"
#include "platform/frame_clock.hpp"
#include "platform/game_entry.hpp"
#include "platform/input_router.hpp"
#include "platform/runtime.hpp"

namespace pegleap::web {

// What a tick tells the page.
struct TickResult {
  bool wantsTicks = false;  // run the next animation frame too; else sleep until input
  bool ended = false;       // the game has ended: show the page that says so
  bool previewing = false;  // a preview is shown: paint in full once the browser has shown it
  bool waking = false;      // nothing painted: art the picture shows is waking; tick once it is
  bool newScreen = false;   // a picture of another backdrop than the one before was painted
};

class WebGame {
 public:
  explicit WebGame(WebIniStore& store);

  // The canvas's device pixels per logical pixel; the picture is painted afresh.
  void setScale(double scale);

  // The player's input, routed to the open dialog or the screen.
  InputRouter& input() { return input_; }

  // Called on every animation frame: runs the frames that are due at 60 a second, then
  // paints if the picture changed.
  TickResult tick(double nowMs);
  // Another tab kept a result (its records were loaded again), or a save ended: what shows a
  // stored best reads it again.
  void storeChanged() { runtime_.storeChanged(); }
  bool bannerShown() const { return runtime_.bannerShown(); }
  bool dialogOpen() const { return runtime_.dialogOpen(); }
  // The system's "reduce motion", and what the phone lets the player feel.
  void setReducedMotion(bool reduced) {
    runtime_.setReducedMotion(reduced);
    runtime_.markChanged();
  }
  void onFeel(std::function<void(Runtime::Feel)> feel) { runtime_.onFeel = std::move(feel); }
  // What a screen reader should say of what was painted last, once; nothing when no word
  // changed.
  std::optional<std::string> takeAnnouncement() { return std::exchange(announcement_, {}); }

  WebSound& sound() { return sound_; }
  WebIniStore& store() { return store_; }
  PicturePainter& painter() { return painter_; }
  // Paints the picture now, whether or not it changed (for the page's measurements): false
  // while art it shows is waking.
  bool repaint();
  Picture picture() const { return runtime_.picture(); }
  long framesRun() const { return runtime_.frameNumber(); }

 private:
  // While a save is made durable that the screen waits for, nothing new is shown.
  bool holdingForASave() const;
  bool paused() const;
  // A notice of the store's, once no dialog is open.
  void showNotices();

  WebSound sound_;
  WebBanner banner_;
  WebIniStore& store_;
  Runtime runtime_;
  std::unique_ptr<GameInstance> game_;
  PicturePainter painter_;

  InputRouter input_;
  std::optional<std::uint64_t> paintedVersion_;
  std::optional<Backdrop> paintedBackdrop_;
  bool newScreen_ = false;  // since the last tick
  FrameClock clock_{kFrameRate};
  std::deque<std::string> notices_;
  Announcer announcer_;
  std::optional<std::string> announcement_;
};

}  // namespace pegleap::web
