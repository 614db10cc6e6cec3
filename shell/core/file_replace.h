// Writing a file without ever losing the one it replaces: the bytes go to a new file beside
// the target, which takes the target's place only once it is whole on the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace qv {

// True when target now holds exactly bytes. On any failure (no room, no permission, a folder
// that does not exist) false, with target as it was and no new file left behind; where the
// file system allows, not even when the process is killed meanwhile, and temporaries that
// killed saves left beside the target are removed. A target that is a symbolic link keeps the
// link: the file it points to is replaced, or made when it does not exist yet; an existing
// file keeps its permissions. Names up to the file system's limit can be saved.
bool ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace qv
