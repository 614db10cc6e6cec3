// What the sound settings dialog shows of the music list: each row's text, and when the music
// volume can be set.
#pragma once

#include <string>
#include <vector>

namespace qv {

// The list box's rows for the music list: the fixed rows as they stand, a file by the title
// its name carries after "NAME=" (less the extension) or as "Background Music <row>"; a list
// with no file shows "Insert installation CD" where "Random" would stand.
std::vector<std::string> MusicBoxRows(const std::vector<std::string>& musicList);

// The text a file's name shows.
std::string MusicFileTitle(const std::string& path, int row);

// The music volume has a meaning only while a file or Random is chosen from a list that has
// files.
constexpr bool IsMusicVolumeEnabled(int track, int rows) { return track >= 1 && rows >= 3; }

}  // namespace qv
