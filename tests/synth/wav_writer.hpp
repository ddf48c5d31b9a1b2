// A tiny WAV writer, so the sounds the tests check can also be listened to and looked at.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "synth/synth.hpp"

namespace pegleap::synth::testing {

namespace wav {
inline void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace wav

// Writes a 16-bit PCM WAV file; returns whether every byte was written.
inline bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
  out.write("RIFF", 4);
  wav::putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  wav::putLittleEndian(out, 16, 4);  // the size of the format chunk
  wav::putLittleEndian(out, 1, 2);   // integer PCM
  wav::putLittleEndian(out, kChannels, 2);
  wav::putLittleEndian(out, kSampleRate, 4);
  wav::putLittleEndian(out, kSampleRate * kChannels * 2, 4);  // bytes a second
  wav::putLittleEndian(out, kChannels * 2, 2);                // bytes a frame
  wav::putLittleEndian(out, 16, 2);                           // bits a sample
  out.write("data", 4);
  wav::putLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : pcm) wav::putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  out.close();
  return static_cast<bool>(out);
}

}  // namespace pegleap::synth::testing
