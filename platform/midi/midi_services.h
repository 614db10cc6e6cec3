// What the MIDI player asks of the system: command strings for its sequencer, and the volume
// of the MIDI output devices as a word with the left channel in the low 16 bits and the right
// in the high 16 bits. Every call answers 0 or a MidiError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class MidiServices {
 public:
  virtual ~MidiServices() = default;
  // answer receives the command's reply (the mode for "status ALIAS mode"), empty when none.
  virtual unsigned SendCommand(std::string_view command, std::string& answer) = 0;
  virtual unsigned OutputDeviceCount() const = 0;
  virtual unsigned SetOutputVolume(unsigned device, std::uint32_t volume) = 0;
  virtual unsigned GetOutputVolume(unsigned device, std::uint32_t& volume) const = 0;
};

}  // namespace qv
