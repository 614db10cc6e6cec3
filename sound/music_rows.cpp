#include "sound/music_rows.h"

#include <string_view>

#include "res/ui/strings.h"

namespace qv {

namespace {

constexpr std::string_view TitleMark = "NAME=";
constexpr int ExtensionLength = 4;  // ".wav"

std::string BackgroundMusic(int row) {
  std::string format(LoadAppString(IdsBackgroundMusicFormat));
  format.replace(format.find("%d"), 2, std::to_string(row));
  return format;
}

}  // namespace

std::string MusicFileTitle(const std::string& path, int row) {
  const auto mark = path.find(TitleMark);
  if (mark == std::string::npos) return BackgroundMusic(row);
  const auto start = mark + TitleMark.size();
  // A name too short to hold an extension after the mark shows no title rather than the
  // rest of the name.
  const auto count = std::ptrdiff_t(path.size()) - std::ptrdiff_t(start) - ExtensionLength;
  return count > 0 ? path.substr(start, std::size_t(count)) : std::string();
}

std::vector<std::string> MusicBoxRows(const std::vector<std::string>& musicList) {
  const int rows = int(musicList.size());
  std::vector<std::string> shown;
  for (int row = 0; row < rows; ++row) {
    if (rows == 2 && row == 1) {
      shown.emplace_back(LoadAppString(IdsInsertInstallationCd));
      break;
    }
    const bool isFile = row >= 1 && row <= rows - 2;
    shown.push_back(isFile ? MusicFileTitle(musicList[row], row) : musicList[row]);
  }
  return shown;
}

}  // namespace qv
