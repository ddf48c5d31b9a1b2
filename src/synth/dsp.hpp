// Small sound-making pieces shared by the effects and the music: noise, oscillators, filters, PCM.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "synth/synth.hpp"

namespace pegleap::synth::detail {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Seconds to frames, rounded to the nearest frame.
constexpr long frames(double seconds) {
  return std::lround(seconds * kSampleRate);
}

// The per-frame factor of an exponential decay that falls to 1/e in the given time.
inline double decayFactor(double seconds) {
  return std::exp(-1.0 / (seconds * kSampleRate));
}

// A xorshift generator. Seeded noise makes every sound come out the same on every run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}

  // Uniform in [-1, 1).
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  std::uint32_t state_;
};

// A sine by the recurrence s[n+1] = 2 cos(w) s[n] - s[n-1]: one multiply and one subtract a
// frame, where a call to std::sin would cost tens of times more over the music's many voices.
// In double precision it holds its amplitude and pitch over any note this game plays.
class SineOscillator {
 public:
  SineOscillator() = default;
  // radiansPerFrame is 2 pi f / rate; phase is the phase of the first value next() returns.
  SineOscillator(double radiansPerFrame, double phase)
      : k_(2.0 * std::cos(radiansPerFrame)),
        current_(std::sin(phase)),
        previous_(std::sin(phase - radiansPerFrame)) {}

  double next() {
    const double out = current_;
    const double following = k_ * current_ - previous_;
    previous_ = current_;
    current_ = following;
    return out;
  }

 private:
  double k_ = 0.0;
  double current_ = 0.0;
  double previous_ = 0.0;
};

// A two-pole filter in the usual direct form; the effects use its band-pass and low-pass shapes
// to colour noise into the contact clicks of wood.
class Biquad {
 public:
  static Biquad bandPass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    return Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * std::cos(w) / a0, (1.0 - alpha) / a0);
  }

  static Biquad lowPass(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return Biquad((1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
  }

  double process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

  double b0_, b1_, b2_, a1_, a2_;
  double z1_ = 0.0;
  double z2_ = 0.0;
};

// Full scale is kept one step short of the 16-bit limits, so a sound at its loudest is never
// mistaken for a clipped one.
// Rounds half away from zero, as std::lround does, without its call into the maths library.
inline std::int16_t toPcm(double x) {
  const double scaled = std::clamp(x, -1.0, 1.0) * 32766.0;
  return static_cast<std::int16_t>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
}

}  // namespace pegleap::synth::detail
