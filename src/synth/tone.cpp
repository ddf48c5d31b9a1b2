// The inner loops of the music: a decaying sine made kLanes frames at a time and mixed in.
#include "synth/tone.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace pegleap::synth::detail {
namespace {

// The smaller of two numbers without a comparison, so a loop over frames has no branch and the
// compiler can run it in vector registers.
float smaller(float a, float b) {
  return 0.5f * (a + b - std::abs(a - b));
}

}  // namespace

MixBlock::MixBlock(long frames, const std::vector<double>& pans)
    : frames_(frames), buses_(pans.size() * frames), left_(frames), right_(frames) {
  assert(frames % kLanes == 0 && "a block holds whole groups of kLanes frames");
  // Equal-power panning keeps a sound equally loud wherever it stands.
  for (double pan : pans) {
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    leftGain_.push_back(static_cast<float>(std::cos(angle)));
    rightGain_.push_back(static_cast<float>(std::sin(angle)));
  }
}

void MixBlock::clear() {
  std::fill(buses_.begin(), buses_.end(), 0.0f);
}

void MixBlock::mixDown() {
  std::fill(left_.begin(), left_.end(), 0.0f);
  std::fill(right_.begin(), right_.end(), 0.0f);
  for (std::size_t b = 0; b < leftGain_.size(); ++b) {
    const float* bus = buses_.data() + b * frames_;
    for (long f = 0; f < frames_; ++f) left_[f] += bus[f] * leftGain_[b];
    for (long f = 0; f < frames_; ++f) right_[f] += bus[f] * rightGain_[b];
  }
}

// The tone is the imaginary part of z q^n, with z = level and q = decay e^(i w): a point that
// turns and shrinks. The loop keeps z at the first frame of each group of kLanes in double
// precision and gets the group's frames as Im(z q^l) from a small table of q^l. Each frame then
// costs two multiplies and two adds, with nothing carried from one frame to the next, so the
// compiler puts the frames side by side in vector registers. Only the one complex step per
// group is carried, and being exact it keeps the pitch and the level true over any span.
void MixBlock::add(const Tone& tone, long from, long to, long at) {
  assert(from % kLanes == 0 && to % kLanes == 0 && tone.attack % kLanes == 0 &&
         tone.release % kLanes == 0 && tone.length % kLanes == 0 && "whole groups of frames");
  assert(from < to && at + (to - from) <= frames_ && "the span fits in the block");
  const double r = tone.decayPerFrame;
  const double w = tone.radiansPerFrame;
  std::array<float, kLanes> powerRe;
  std::array<float, kLanes> powerIm;
  for (long l = 0; l < kLanes; ++l) {
    const double size = std::pow(r, static_cast<double>(l));
    powerRe[l] = static_cast<float>(size * std::cos(w * static_cast<double>(l)));
    powerIm[l] = static_cast<float>(size * std::sin(w * static_cast<double>(l)));
  }
  const double stepSize = std::pow(r, static_cast<double>(kLanes));
  const double stepRe = stepSize * std::cos(w * kLanes);
  const double stepIm = stepSize * std::sin(w * kLanes);
  const double startSize = tone.level * std::pow(r, static_cast<double>(from));
  double zRe = startSize * std::cos(w * static_cast<double>(from));
  double zIm = startSize * std::sin(w * static_cast<double>(from));

  float* bus = buses_.data() + tone.bus * frames_ + at - from;  // indexed by the tone's frame
  const auto riseRate = static_cast<float>(1.0 / static_cast<double>(tone.attack));
  const auto fallRate = static_cast<float>(1.0 / static_cast<double>(tone.release));
  const auto length = static_cast<float>(tone.length);
  std::array<float, kLanes> lane;
  for (long l = 0; l < kLanes; ++l) lane[l] = static_cast<float>(l);

  // Frames [begin, end) of the tone, with the envelope where `shaped`, and 1 elsewhere: most of
  // a struck note lies between its rise and its fall.
  auto render = [&](long begin, long end, bool shaped) {
    for (long group = begin; group < end; group += kLanes) {
      const auto re = static_cast<float>(zRe);
      const auto im = static_cast<float>(zIm);
      float* out = bus + group;
      if (shaped) {
        const auto first = static_cast<float>(group);
        for (long l = 0; l < kLanes; ++l) {
          const float frame = first + lane[l];
          const float x = smaller(smaller(frame * riseRate, (length - frame) * fallRate), 1.0f);
          out[l] += (re * powerIm[l] + im * powerRe[l]) * (x * (2.0f - x));
        }
      } else {
        std::array<float, kLanes> value;
        for (long l = 0; l < kLanes; ++l) value[l] = re * powerIm[l] + im * powerRe[l];
        for (long l = 0; l < kLanes; ++l) out[l] += value[l];
      }
      const double nextRe = zRe * stepRe - zIm * stepIm;
      zIm = zRe * stepIm + zIm * stepRe;
      zRe = nextRe;
    }
  };
  const long riseEnd = std::clamp(tone.attack, from, to);
  const long fallBegin = std::clamp(tone.length - tone.release, riseEnd, to);
  render(from, riseEnd, true);
  render(riseEnd, fallBegin, false);
  render(fallBegin, to, true);
}

}  // namespace pegleap::synth::detail
