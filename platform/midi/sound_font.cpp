#include "platform/midi/sound_font.h"

#include <array>
#include <system_error>

namespace qv {

std::optional<std::filesystem::path> FindSoundFont(const std::filesystem::path& folder) {
  // The small font loads quickly at every open; the default may be a much larger one.
  constexpr std::array<const char*, 2> Names = {"TimGM6mb.sf2", "default-GM.sf2"};
  for (const char* name : Names) {
    std::error_code error;
    const std::filesystem::path font = folder / name;
    if (std::filesystem::is_regular_file(font, error)) return font;
  }
  return std::nullopt;
}

}  // namespace qv
