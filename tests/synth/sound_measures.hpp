// Measures of interleaved 16-bit stereo sound that the synth tests judge the game's sounds by.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "synth/synth.hpp"

namespace pegleap::synth::testing {

using Pcm = std::vector<std::int16_t>;

inline long frameCount(const Pcm& pcm) {
  return static_cast<long>(pcm.size()) / kChannels;
}

inline double milliseconds(long frames) {
  return 1000.0 * static_cast<double>(frames) / kSampleRate;
}

inline int sampleAt(const Pcm& pcm, long frame, int channel) {
  return pcm[static_cast<std::size_t>(frame) * kChannels + channel];
}

// The sample of a looped sound: frames before 0 or past the end come round from the other side.
inline int loopedSampleAt(const Pcm& pcm, long frame, int channel) {
  const long n = frameCount(pcm);
  return sampleAt(pcm, ((frame % n) + n) % n, channel);
}

inline int peak(const Pcm& pcm) {
  int loudest = 0;
  for (std::int16_t s : pcm) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

// The first frame at which the sound reaches its peak.
inline long peakFrame(const Pcm& pcm) {
  const int loudest = peak(pcm);
  for (long f = 0; f < frameCount(pcm); ++f) {
    for (int c = 0; c < kChannels; ++c) {
      if (std::abs(sampleAt(pcm, f, c)) == loudest) return f;
    }
  }
  return -1;
}

inline double decibelsOfFullScale(double level) {
  return 20.0 * std::log10(level / 32768.0);
}

// Root mean square over frames [from, to) of both channels, taking the sound as a loop, so a
// stretch may run across its end into its start.
inline double rms(const Pcm& pcm, long from, long to) {
  double sum = 0.0;
  for (long f = from; f < to; ++f) {
    for (int c = 0; c < kChannels; ++c) sum += std::pow(loopedSampleAt(pcm, f, c), 2);
  }
  return to > from ? std::sqrt(sum / static_cast<double>((to - from) * kChannels)) : 0.0;
}

inline double rms(const Pcm& pcm) {
  return rms(pcm, 0, frameCount(pcm));
}

inline double mean(const Pcm& pcm, int channel) {
  double sum = 0.0;
  for (long f = 0; f < frameCount(pcm); ++f) sum += sampleAt(pcm, f, channel);
  return sum / static_cast<double>(frameCount(pcm));
}

// The quietest stretch of `window` frames of a looped sound, trying one every `hop` frames
// from the start round to the start again, so the stretches across the seam are among them.
inline double quietestWindowRms(const Pcm& pcm, long window, long hop) {
  double quietest = 1e9;
  for (long from = 0; from < frameCount(pcm); from += hop) {
    quietest = std::min(quietest, rms(pcm, from, from + window));
  }
  return quietest;
}

// The q-quantile (0 to 1) of the values.
inline double quantile(std::vector<double> values, double q) {
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

// How a looped sound goes on from frame `last` to frame `next`, which is where it runs from its
// end into its start when last is the final frame and next is 0.
struct Join {
  double jump;        // the largest step from `last` to `next`, over the channels
  double bend;        // the largest change of slope at the join, over the channels
  double nearbyStep;  // the largest step between neighbours within `span` frames of the join
};

inline Join measureJoin(const Pcm& pcm, long last, long next, long span) {
  // The frames as they would be heard: ..., last - 1, last, next, next + 1, ...
  auto heard = [&](long offset, int c) {
    return static_cast<double>(offset <= 0 ? loopedSampleAt(pcm, last + offset, c)
                                           : loopedSampleAt(pcm, next + offset - 1, c));
  };
  Join join{0, 0, 0};
  for (int c = 0; c < kChannels; ++c) {
    join.jump = std::max(join.jump, std::abs(heard(1, c) - heard(0, c)));
    for (long o : {0L, 1L}) {
      join.bend =
          std::max(join.bend, std::abs(heard(o + 1, c) - 2 * heard(o, c) + heard(o - 1, c)));
    }
    for (long o = -span; o <= span; ++o) {
      if (o != 0)
        join.nearbyStep = std::max(join.nearbyStep, std::abs(heard(o + 1, c) - heard(o, c)));
    }
  }
  return join;
}

// The join of a looped sound's end to its start.
inline Join measureSeam(const Pcm& pcm, long span) {
  return measureJoin(pcm, frameCount(pcm) - 1, 0, span);
}

// How much a sound moves from one frame to the next over its whole length.
struct Motion {
  double typicalStep;  // the 95th percentile of the steps between neighbouring frames
  double typicalBend;  // the 99th percentile of the changes of slope
};

inline Motion measureMotion(const Pcm& pcm) {
  std::vector<double> steps;
  std::vector<double> bends;
  for (int c = 0; c < kChannels; ++c) {
    for (long f = 2; f < frameCount(pcm); ++f) {
      const double a = sampleAt(pcm, f - 2, c);
      const double b = sampleAt(pcm, f - 1, c);
      const double d = sampleAt(pcm, f, c);
      steps.push_back(std::abs(d - b));
      bends.push_back(std::abs(d - 2 * b + a));
    }
  }
  return {quantile(steps, 0.95), quantile(bends, 0.99)};
}

// Both channels mixed to one, as doubles.
inline std::vector<double> mono(const Pcm& pcm) {
  std::vector<double> out(static_cast<std::size_t>(frameCount(pcm)));
  for (long f = 0; f < frameCount(pcm); ++f) {
    out[f] = 0.5 * (sampleAt(pcm, f, 0) + sampleAt(pcm, f, 1));
  }
  return out;
}

// An in-place radix-2 Fourier transform; the size is a power of two.
inline void fourier(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// A power spectrum, built up from stretches of a sound: where its energy lies in frequency.
class Spectrum {
 public:
  // size is the length of the transform, a power of two; a stretch shorter than it is padded
  // with silence, which gives finer steps between the frequencies looked at.
  explicit Spectrum(std::size_t size) : size_(size), power_(size / 2 + 1, 0.0) {}

  double hzPerBin() const { return static_cast<double>(kSampleRate) / static_cast<double>(size_); }

  // Adds the power of frames [from, from + length) of the signal, taken as a loop, under a Hann
  // window when `windowed` (for a stretch cut out of a longer sound) or as it is (for a whole
  // sound that starts and ends at zero).
  void add(const std::vector<double>& x, long from, long length, bool windowed) {
    std::vector<std::complex<double>> a(size_);
    const long n = static_cast<long>(x.size());
    for (long i = 0; i < length && i < static_cast<long>(size_); ++i) {
      const double w = windowed ? 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / length) : 1.0;
      a[i] = x[((from + i) % n + n) % n] * w;
    }
    fourier(a);
    for (std::size_t k = 0; k < power_.size(); ++k) power_[k] += std::norm(a[k]);
  }

  // The share of the energy within [lowHz, highHz).
  double share(double lowHz, double highHz) const {
    double inside = 0.0;
    double total = 0.0;
    for (std::size_t k = 1; k < power_.size(); ++k) {
      const double hz = static_cast<double>(k) * hzPerBin();
      total += power_[k];
      if (hz >= lowHz && hz < highHz) inside += power_[k];
    }
    return total > 0.0 ? inside / total : 0.0;
  }

  // The largest share that any band widthHz wide holds: near 1 for a pure beep.
  double largestBandShare(double widthHz) const {
    double largest = 0.0;
    for (double low = 0.0; low < kSampleRate / 2.0; low += widthHz / 4.0) {
      largest = std::max(largest, share(low, low + widthHz));
    }
    return largest;
  }

  // The strongest power within a quarter tone of the given pitch.
  double nearPitch(double hz) const {
    const double spread = std::pow(2.0, 1.0 / 24.0);
    const auto low = static_cast<std::size_t>(std::floor(hz / spread / hzPerBin()));
    const auto high = static_cast<std::size_t>(std::ceil(hz * spread / hzPerBin()));
    double strongest = 0.0;
    for (std::size_t k = low; k <= high && k < power_.size(); ++k) {
      strongest = std::max(strongest, power_[k]);
    }
    return strongest;
  }

 private:
  std::size_t size_;
  std::vector<double> power_;
};

// The spectrum of a whole short sound in one transform.
inline Spectrum spectrumOfWhole(const Pcm& pcm) {
  std::size_t size = 1;
  while (size < static_cast<std::size_t>(frameCount(pcm))) size <<= 1;
  Spectrum spectrum(size);
  spectrum.add(mono(pcm), 0, frameCount(pcm), false);
  return spectrum;
}

inline double hzOfMidi(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace pegleap::synth::testing
