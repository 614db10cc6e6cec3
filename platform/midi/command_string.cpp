#include "platform/midi/command_string.h"

#include <array>
#include <utility>

namespace qv {
namespace {

constexpr std::string_view OpenPrefix = "open ";
constexpr std::string_view OpenSuffix = " type sequencer alias ";

constexpr std::array<std::pair<std::string_view, MidiVerb>, 5> DeviceVerbs = {{
    {"play", MidiVerb::Play},
    {"stop", MidiVerb::Stop},
    {"pause", MidiVerb::Pause},
    {"resume", MidiVerb::Resume},
    {"close", MidiVerb::Close},
}};

bool IsWord(std::string_view text) {
  return !text.empty() && text.find(' ') == std::string_view::npos;
}

// The path runs from the verb to the fixed ending, so blanks inside it are kept; the alias is
// the one word after the ending, followed by the trailing blank the player sends.
std::optional<MidiCommand> ParseOpen(std::string_view text) {
  if (!text.starts_with(OpenPrefix) || !text.ends_with(' ')) return std::nullopt;
  text.remove_prefix(OpenPrefix.size());
  text.remove_suffix(1);
  const std::size_t ending = text.rfind(OpenSuffix);
  if (ending == std::string_view::npos || ending == 0) return std::nullopt;
  const std::string_view alias = text.substr(ending + OpenSuffix.size());
  if (!IsWord(alias)) return std::nullopt;
  return MidiCommand{MidiVerb::Open, alias, text.substr(0, ending)};
}

std::optional<MidiCommand> ParseDeviceCommand(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view verb = text.substr(0, blank);
  std::string_view alias = text.substr(blank + 1);
  if (verb == "status") {
    constexpr std::string_view Mode = " mode";
    if (!alias.ends_with(Mode)) return std::nullopt;
    alias.remove_suffix(Mode.size());
    if (!IsWord(alias)) return std::nullopt;
    return MidiCommand{MidiVerb::StatusMode, alias, {}};
  }
  if (!IsWord(alias)) return std::nullopt;
  for (const auto& [name, kind] : DeviceVerbs) {
    if (verb == name) return MidiCommand{kind, alias, {}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<MidiCommand> ParseMidiCommand(std::string_view text) {
  return text.starts_with(OpenPrefix) ? ParseOpen(text) : ParseDeviceCommand(text);
}

}  // namespace qv
