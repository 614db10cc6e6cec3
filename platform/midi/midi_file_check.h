// Whether bytes are laid out as a standard MIDI file the synthesizer can play: a header with a
// metrical time division and every track it announces, each chunk inside the file. The
// events themselves are left to the synthesizer's own reader.
#pragma once

#include <cstdint>
#include <span>

namespace qv {

bool IsPlayableMidiFile(std::span<const std::uint8_t> bytes);

}  // namespace qv
