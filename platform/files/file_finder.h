// The file search the program's music scan uses: every file of a folder whose name matches a
// wildcard pattern, as "..\Sounds\BGM*.wav" or "E:\data\BGM*.WAV". The folder's names and the
// pattern are matched without regard to case, as on the system the names come from, and the
// matches come in one stable order (by name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The path of each matching file in the program's form: the pattern's folder, spelt as it
// lies on disk, a backslash and the file's name, so that every path listed opens. None when
// the folder does not exist or cannot be read.
std::vector<std::string> FindFiles(std::string_view dosPattern);

}  // namespace qv
