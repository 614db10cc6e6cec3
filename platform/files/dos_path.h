// The program names its files as it always has, "..\Sounds\stone.wav" or "E:\data\x.WAV";
// this is the one place where such a name becomes a path of this system: backslashes become
// slashes, a drive letter becomes that drive's root, and a relative name stays relative to the
// working directory (nothing ever changes it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// None when the name's drive does not exist.
std::optional<std::string> ToNativePath(std::string_view dosPath);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether name matches pattern with '*' (any run of characters) and '?' (any one character),
// letters compared without regard to case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace qv
