// One sine of one note of the music, and the block of the mix that tones are added into.
#pragma once

#include <vector>

namespace pegleap::synth::detail {

// Tones start, rise, fall and last whole numbers of these frames, so the renderer can work on
// that many at once with no ragged ends. 16 frames are 0.36 ms, far below what the ear can place
// in time.
inline constexpr long kLanes = 16;

// A sine that decays exponentially under a rise-hold-fall envelope: level * decay^t * sin(w t)
// times e(x) = x (2 - x), x = min(1, t / attack, (length - t) / release). The envelope starts and
// ends at exactly zero, so the tone never clicks, wherever it is cut.
struct Tone {
  long start;    // its first frame on the loop's circle
  long length;   // frames
  long attack;   // frames of rise
  long release;  // frames of fall, at the end of its length
  double level;
  double decayPerFrame;    // 1 for a held tone
  double radiansPerFrame;  // 2 pi f / rate
  int bus;                 // the place in the stereo field it is heard from (see MixBlock)
};

// A stretch of the stereo mix. Tones are added, in mono, to a few buses, each of which stands at
// its own place between left and right; only the buses are panned into the two channels. With
// dozens of tones sounding at once, panning each of them would cost more than making them.
class MixBlock {
 public:
  // pans[b] is the place of bus b, from -1 (left) to 1 (right).
  MixBlock(long frames, const std::vector<double>& pans);

  long frames() const { return frames_; }
  void clear();

  // Adds frames [from, to) of the tone, counted from its start, to the block from frame `at` on.
  // The tone's start, length, attack and release, and from and to, are multiples of kLanes. Any
  // span can be added on its own: the tone is set up afresh from the span's first frame.
  void add(const Tone& tone, long from, long to, long at);

  // Pans the buses into the two channels; call once all tones are added.
  void mixDown();
  float left(long frame) const { return left_[frame]; }
  float right(long frame) const { return right_[frame]; }

 private:
  long frames_;
  std::vector<float> leftGain_;
  std::vector<float> rightGain_;
  std::vector<float> buses_;  // bus b holds frames [b * frames_, (b + 1) * frames_)
  std::vector<float> left_;
  std::vector<float> right_;
};

}  // namespace pegleap::synth::detail
