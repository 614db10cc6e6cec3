// A MIDI command string taken apart into what it asks of which device. Only the forms the
// player sends are understood:
//   "open PATH type sequencer alias ALIAS "   (PATH may hold blanks)
//   "play ALIAS", "stop ALIAS", "pause ALIAS", "resume ALIAS", "close ALIAS"
//   "status ALIAS mode"
#pragma once

#include <optional>
#include <string_view>

namespace qv {

enum class MidiVerb { Open, Play, Stop, Pause, Resume, Close, StatusMode };

struct MidiCommand {
  MidiVerb verb;
  std::string_view alias;
  std::string_view path;  // open only
};

// None for any other text.
std::optional<MidiCommand> ParseMidiCommand(std::string_view text);

}  // namespace qv
