// The two short effects: the wooden pop of a peg in its hole and the soft click of a menu button.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "synth/dsp.hpp"
#include "synth/synth.hpp"

namespace pegleap::synth {
namespace {

using detail::Biquad;
using detail::frames;
using detail::kTwoPi;
using detail::Noise;

// A quarter-sine rise over the first moments: the first frame is zero, so the sound never starts
// with a jump, yet the attack is over before the ear can hear it as a fade.
double onset(double t, double riseSeconds) {
  return t < riseSeconds ? std::sin(std::numbers::pi / 2.0 * t / riseSeconds) : 1.0;
}

// Fades the last part to nothing with a half cosine, so the very last frame is exactly zero and
// cutting the sound off there makes no click.
void taperEnd(std::vector<double>& mono, double seconds) {
  const long count = std::min<long>(frames(seconds), static_cast<long>(mono.size()));
  const long first = static_cast<long>(mono.size()) - count;
  for (long j = 0; j < count; ++j) {
    mono[first + j] *= 0.5 * (1.0 + std::cos(std::numbers::pi * (j + 1) / count));
  }
  if (!mono.empty()) mono.back() = 0.0;
}

// Takes away the sound's mean with a smooth hump that spans the whole sound. A struck, decaying
// sine leans to one side of zero, and played again and again that lean would make the speaker
// cone creep; the hump is below hearing and zero at both ends, so the start and the silent end
// stay as they are.
void removeOffset(std::vector<double>& mono) {
  const auto n = static_cast<double>(mono.size());
  auto hump = [n](std::size_t i) {
    return 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1.0)));
  };
  double sum = 0.0;
  double humpSum = 0.0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    sum += mono[i];
    humpSum += hump(i);
  }
  if (humpSum <= 0.0) return;
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] -= sum / humpSum * hump(i);
}

// Scales the sound to the given peak and puts the same signal on both channels: a tap on the
// board comes from the middle of the phone.
std::vector<std::int16_t> toStereo(const std::vector<double>& mono, double peak) {
  double loudest = 0.0;
  for (double x : mono) loudest = std::max(loudest, std::abs(x));
  const double gain = loudest > 0.0 ? peak / loudest : 0.0;
  std::vector<std::int16_t> out;
  out.reserve(mono.size() * kChannels);
  for (double x : mono) {
    const std::int16_t s = detail::toPcm(x * gain);
    out.push_back(s);
    out.push_back(s);
  }
  return out;
}

}  // namespace

// The pop is the sound of wood on wood: a bright noisy contact click, then the short, low "tok"
// of the board's body, whose pitch drops quickly as a struck piece of wood settles, and a thump
// underneath. Every part dies away within a tenth of a second.
std::vector<std::int16_t> chpok() {
  const long n = frames(0.095);
  std::vector<double> mono(n);
  Noise noise(0x43a9f1u);
  Biquad contact = Biquad::bandPass(3400.0, 1.3);
  // Two resonant modes of the wood, rung by the same burst of noise that makes the click.
  Biquad modeLow = Biquad::bandPass(610.0, 9.0);
  Biquad modeHigh = Biquad::bandPass(1720.0, 14.0);
  double bodyPhase = 0.0;
  double overtonePhase = 0.0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double burst = noise.next() * std::exp(-t / 0.0022);
    const double click = contact.process(burst);
    const double grain = 0.9 * modeLow.process(burst) + 0.6 * modeHigh.process(burst);
    const double bodyHz = 440.0 + 360.0 * std::exp(-t / 0.009);
    bodyPhase += kTwoPi * bodyHz / kSampleRate;
    const double body = std::sin(bodyPhase) * std::exp(-t / 0.019);
    const double overtoneHz = 1180.0 + 520.0 * std::exp(-t / 0.006);
    overtonePhase += kTwoPi * overtoneHz / kSampleRate;
    const double overtone = 0.3 * std::sin(overtonePhase) * std::exp(-t / 0.007);
    const double thump = 0.45 * std::sin(kTwoPi * 150.0 * t) * std::exp(-t / 0.013);
    mono[i] = onset(t, 0.0004) * (0.8 * click + grain + body + overtone + thump);
  }
  taperEnd(mono, 0.03);
  removeOffset(mono);
  return toStereo(mono, 0.56);
}

// The click is a small, rounded "tup": a soft tone whose pitch falls as it fades, with a faint
// tick of noise on top. It rises more slowly and sits well below the pop, so the menus sound
// lighter than the board.
std::vector<std::int16_t> button() {
  const long n = frames(0.045);
  std::vector<double> mono(n);
  Noise noise(0x7b7b21u);
  Biquad tickFilter = Biquad::bandPass(4200.0, 1.0);
  double phase = 0.0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = 620.0 + 280.0 * std::exp(-t / 0.004);
    phase += kTwoPi * hz / kSampleRate;
    const double tone = std::sin(phase) * std::exp(-t / 0.0075);
    const double tick = 0.5 * tickFilter.process(noise.next()) * std::exp(-t / 0.0012);
    mono[i] = onset(t, 0.001) * (tone + tick);
  }
  taperEnd(mono, 0.015);
  removeOffset(mono);
  return toStereo(mono, 0.3);
}

}  // namespace pegleap::synth
