// The game's clock: frames at a fixed rate while the game wants them, whatever the input does.
#pragma once

#include <cmath>

namespace pegleap {

// Every frontend asks this clock how many frames are due, so that the rate and the catch-up
// rule are the same everywhere. Input never moves it: a frontend hands input to the runtime the
// moment it arrives and draws its picture at once, and the frames go on at their own pace.
class FrameClock {
 public:
  // After a stall longer than this (a hidden tab, a slow phone, a dialog that took long) the
  // game goes on where it was instead of racing through the frames it missed.
  static constexpr long kMostFramesAtOnce = 4;

  explicit FrameClock(int framesPerSecond) : periodMs_(1000.0 / framesPerSecond) {}

  double periodMs() const { return periodMs_; }
  bool running() const { return running_; }

  // The frames due at `nowMs`, counted as run. A stopped clock starts here, and its first frame
  // is due one period later. Each frame may run from half a period before its time, so that an
  // animation frame of the browser a little early or late still runs one.
  long take(double nowMs) {
    if (!running_) {
      running_ = true;
      startMs_ = nowMs;
      run_ = 0;
      return 0;
    }
    long due = std::lround((nowMs - startMs_) / periodMs_) - run_;
    if (due <= 0) return 0;
    if (due > kMostFramesAtOnce) {
      // One frame now, and the count goes on from here.
      startMs_ = nowMs - periodMs_;
      run_ = 0;
      due = 1;
    }
    run_ += due;
    return due;
  }

  // How long from `nowMs` until the next frame is due; 0 when one is due already.
  double msUntilNext(double nowMs) const {
    if (!running_) return periodMs_;
    const double next = startMs_ + (static_cast<double>(run_) + 0.5) * periodMs_;
    return next > nowMs ? next - nowMs : 0;
  }

  // The game wants no frames (nothing runs, or a dialog waits): the next take() starts afresh.
  void stop() { running_ = false; }

 private:
  double periodMs_;
  bool running_ = false;
  double startMs_ = 0;
  long run_ = 0;
};

}  // namespace pegleap
