// The codes the MIDI command strings and the output volume calls answer with. 0 is success;
// every failure is 256 or more, so it never reads as the player's own "no device" mark, 1.
#pragma once

namespace qv {

enum MidiError : unsigned {
  MidiOk = 0,
  MidiUnrecognizedCommand = 0x101,
  MidiUnknownAlias = 0x102,
  MidiAliasAlreadyOpen = 0x103,
  MidiFileNotFound = 0x104,
  MidiInvalidFile = 0x105,
  MidiNoSynthesizer = 0x106,
  MidiBadDeviceId = 0x107,
  MidiNoSoundOutput = 0x108,
};

}  // namespace qv
