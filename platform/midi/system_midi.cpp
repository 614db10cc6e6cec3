#include "platform/midi/system_midi.h"

#include "platform/midi/midi_system.h"
#include "platform/midi/sound_font.h"

namespace qv {

MidiServices& SystemMidi() {
  static MidiSystem midi(FindSoundFont(SystemSoundFontFolder), &SharedAudioOutput);
  return midi;
}

}  // namespace qv
