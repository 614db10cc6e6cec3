// The General MIDI soundfont the synthesizer plays with.
#pragma once

#include <filesystem>
#include <optional>

namespace qv {

// Where the system's soundfonts are installed.
inline const std::filesystem::path SystemSoundFontFolder = "/usr/share/sounds/sf2";

// The small General MIDI font when it is in folder, else the system's default General MIDI
// font; none when neither is there.
std::optional<std::filesystem::path> FindSoundFont(const std::filesystem::path& folder);

}  // namespace qv
