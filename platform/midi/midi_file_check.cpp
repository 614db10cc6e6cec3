#include "platform/midi/midi_file_check.h"

#include <algorithm>
#include <string_view>

namespace qv {
namespace {

constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t MinHeaderLength = 6;

std::uint32_t ReadBig(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | bytes[at + i];
  return value;
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), bytes.begin() + at);
}

}  // namespace

bool IsPlayableMidiFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < ChunkHeaderSize + MinHeaderLength || !HasTag(bytes, 0, "MThd")) return false;
  const std::uint32_t headerLength = ReadBig(bytes, 4, 4);
  if (headerLength < MinHeaderLength || headerLength > bytes.size() - ChunkHeaderSize) {
    return false;
  }
  const std::uint32_t format = ReadBig(bytes, 8, 2);
  const std::uint32_t tracks = ReadBig(bytes, 10, 2);
  const std::uint32_t division = ReadBig(bytes, 12, 2);
  // A division with the top bit set counts SMPTE frames, which the synthesizer cannot time.
  if (format > 2 || tracks == 0 || division == 0 || division >= 0x8000) return false;

  std::uint32_t tracksFound = 0;
  std::size_t at = ChunkHeaderSize + headerLength;
  while (tracksFound < tracks) {
    if (bytes.size() - at < ChunkHeaderSize) return false;
    const std::uint32_t length = ReadBig(bytes, at + 4, 4);
    if (length > bytes.size() - at - ChunkHeaderSize) return false;
    if (HasTag(bytes, at, "MTrk")) ++tracksFound;
    at += ChunkHeaderSize + length;
  }
  return true;
}

}  // namespace qv
