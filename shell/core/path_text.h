// File paths are bytes, while messages and the settings file hold UTF-8 text: a path shown in
// a message is made readable and short enough for any screen, and a path kept in the settings
// is written in a form that brings every byte back.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Longest path a message shows, in characters.
constexpr std::size_t MaxMessagePathCharacters = 100;

bool IsValidUtf8(std::string_view text);

// The path for a message: bytes that are no UTF-8 become U+FFFD, and a long path keeps its
// start and its file name with "..." in place of the middle (a long file name keeps its start
// and end).
std::string PathForMessage(std::string_view path);

// Valid UTF-8 that does not start with the marker "file:" is kept as it is; anything else is
// the marker and the path with '%', control bytes and bytes past ASCII written as %XX.
std::string StoredPathText(std::string_view path);
// The path back from its stored form.
std::string PathFromStoredText(std::string_view text);

}  // namespace qv
