// The simple sound player: one sound at a time, from memory, on the shared output. Each sound
// ends the one before; no sound, or one that cannot play, leaves silence.
#pragma once

#include <cstdint>
#include <span>

#include "platform/audio/wave_format.h"

namespace qv {

constexpr std::uint32_t SND_SYNC = 0x0;
constexpr std::uint32_t SND_ASYNC = 0x1;
// Silence, not a stand-in sound, when the sound cannot play: the only way this player has.
constexpr std::uint32_t SND_NODEFAULT = 0x2;
// The sound is in memory: the only kind this player takes.
constexpr std::uint32_t SND_MEMORY = 0x4;
// With SND_ASYNC: plays until the next sound.
constexpr std::uint32_t SND_LOOP = 0x8;

// Plays the samples in the format: returns at once with SND_ASYNC, else once they have played.
// No samples stop the sound playing and let the device go. False when nothing plays.
bool PlaySound(const WaveFormat& format, std::span<const std::uint8_t> samples, std::uint32_t flags);

}  // namespace qv
