// The MIDI file check over any bytes: it must answer without reading outside them.
#include <cstdint>

#include "platform/midi/midi_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::IsPlayableMidiFile({data, size});
  return 0;
}
