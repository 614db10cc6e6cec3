// The process's MIDI services: the installed soundfont, played into the shared sound output.
#pragma once

#include "platform/midi/midi_services.h"

namespace qv {

MidiServices& SystemMidi();

}  // namespace qv
