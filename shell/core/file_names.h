// The rules of the game-file prompt: the saved-game extension compared exactly, as the file
// type is matched case-sensitively when a name is proposed and when one is returned, and the
// folder the prompt opens in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The name the dialog proposes: without the extension when it ends with it.
std::string StripExtension(std::string_view name, std::string_view extension);

// The name that comes back: the extension appended unless the name is longer than it and
// ends with it ("game.VQORVATH" gets it once more).
std::string EnsureExtension(std::string_view name, std::string_view extension);

// The folder of the newest of the recent game files whose folder still exists, else home:
// games are kept where the user last kept one, not beside the program.
std::string GameFolder(const std::vector<std::string>& recentFiles, const std::string& home);

}  // namespace qv
