// The format record of PCM sound, as a wave file's "fmt " chunk holds it: 18 bytes,
// little-endian, in the order of the fields below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes/little_endian.h"

namespace qv {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr std::size_t WaveFormatBytes = 18;
// The fields up to the bits per sample: all a PCM record needs.
constexpr std::size_t PcmFormatBytes = 16;

struct WaveFormat {
  std::uint16_t wFormatTag = 0;
  std::uint16_t nChannels = 0;
  std::uint32_t nSamplesPerSec = 0;
  std::uint32_t nAvgBytesPerSec = 0;
  std::uint16_t nBlockAlign = 0;
  // 8-bit samples are unsigned, 16-bit ones signed.
  std::uint16_t wBitsPerSample = 0;
  // Bytes of extra format data after the record; PCM has none to read.
  std::uint16_t cbSize = 0;

  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

constexpr WaveFormat ParseWaveFormat(const std::uint8_t* in) {
  return {ReadLe16(in),      ReadLe16(in + 2),  ReadLe32(in + 4), ReadLe32(in + 8),
          ReadLe16(in + 12), ReadLe16(in + 14), ReadLe16(in + 16)};
}

constexpr void WriteWaveFormat(const WaveFormat& format, std::uint8_t* out) {
  WriteLe16(format.wFormatTag, out);
  WriteLe16(format.nChannels, out + 2);
  WriteLe32(format.nSamplesPerSec, out + 4);
  WriteLe32(format.nAvgBytesPerSec, out + 8);
  WriteLe16(format.nBlockAlign, out + 12);
  WriteLe16(format.wBitsPerSample, out + 14);
  WriteLe16(format.cbSize, out + 16);
}

constexpr WaveFormat MakePcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  const auto blockAlign = std::uint16_t(channels * bits / 8);
  return {WAVE_FORMAT_PCM, channels, rate, rate * blockAlign, blockAlign, bits, 0};
}

}  // namespace qv
