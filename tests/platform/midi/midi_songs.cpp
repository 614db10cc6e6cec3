#include "midi_songs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace qv {
namespace {

constexpr int TicksPerBeat = 96;
constexpr double BeatsPerSecond = 2.0;

void AppendBig(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) out.push_back(value >> shift & 0xFF);
}

void AppendDelta(std::vector<std::uint8_t>& out, std::uint32_t ticks) {
  std::vector<std::uint8_t> groups{static_cast<std::uint8_t>(ticks & 0x7F)};
  for (ticks >>= 7; ticks != 0; ticks >>= 7) groups.push_back(0x80 | (ticks & 0x7F));
  out.insert(out.end(), groups.rbegin(), groups.rend());
}

}  // namespace

std::vector<std::uint8_t> OneNoteSong(int note, double seconds) {
  const int notes[] = {note};
  return ChordSong(notes, seconds);
}

std::vector<std::uint8_t> ChordSong(std::span<const int> notes, double seconds, int program) {
  const auto length = static_cast<std::uint32_t>(seconds * BeatsPerSecond * TicksPerBeat);
  std::vector<std::uint8_t> track = {0x00, 0xC0, std::uint8_t(program)};
  for (const int note : notes) track.insert(track.end(), {0x00, 0x90, std::uint8_t(note), 100});
  std::uint32_t delta = length;
  for (const int note : notes) {
    AppendDelta(track, std::exchange(delta, 0));
    track.insert(track.end(), {0x80, std::uint8_t(note), 0x00});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  return OneTrackSong(track);
}

std::vector<std::uint8_t> OneTrackSong(std::span<const std::uint8_t> track) {
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  AppendBig(file, 6, 4);
  AppendBig(file, 0, 2);  // one track
  AppendBig(file, 1, 2);
  AppendBig(file, TicksPerBeat, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  AppendBig(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

int Peak(std::span<const std::int16_t> samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(int{sample}));
  return peak;
}

std::vector<std::int16_t> Pull(ManualAudioOutput& output, double seconds) {
  return output.Render(static_cast<std::size_t>(seconds * AudioOutput::SampleRate));
}

}  // namespace qv
