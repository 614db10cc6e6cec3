// Tiny standard MIDI files written by the tests, and the sound an output mixes of them.
#pragma once

#include "platform/audio/audio_device.h"

#include <cstdint>
#include <filesystem>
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

// The next frames the output mixes, as interleaved stereo samples.
std::vector<std::int16_t> Pull(ManualAudioOutput& output, double seconds);

}  // namespace qv
