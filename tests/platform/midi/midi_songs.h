// Tiny standard MIDI files written by the tests, and a synthesizer output that renders into
// memory when the test asks.
#pragma once

#include "platform/midi/synth_output.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

namespace qv {

// One piano note held for the given time from the start, at 120 beats a minute.
std::vector<std::uint8_t> OneNoteSong(int note, double seconds);
// The notes struck together and held, on a General MIDI instrument (0 the piano).
std::vector<std::uint8_t> ChordSong(std::span<const int> notes, double seconds, int program = 0);
// A file of the one track given, its events as they stand.
std::vector<std::uint8_t> OneTrackSong(std::span<const std::uint8_t> track);
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The largest magnitude of any sample.
int Peak(std::span<const std::int16_t> samples);

class MemoryOutput final : public SynthOutput {
 public:
  static constexpr int Rate = 44100;

  int SampleRate() const override { return Rate; }
  int AddSource(Source source) override;
  void RemoveSource(int source) override;

  std::size_t SourceCount() const { return sources_.size(); }
  // The next frames of every source, summed, as interleaved stereo samples.
  std::vector<std::int16_t> Pull(double seconds);

 private:
  std::map<int, Source> sources_;
  int nextSource_ = 1;
};

}  // namespace qv
