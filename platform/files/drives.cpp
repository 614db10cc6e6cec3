#include "platform/files/drives.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qv {

namespace {

constexpr std::string_view OwnMountTable = "/proc/self/mountinfo";

std::string& MountTableFile() {
  static std::string path(OwnMountTable);
  return path;
}

// Mount points carry blanks and other awkward bytes as three octal digits after a backslash.
std::string UnescapeMountPath(std::string_view field) {
  std::string path;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      path += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

bool IsDiscFileSystem(std::string_view type) { return type == "iso9660" || type == "udf"; }

}  // namespace

std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo) {
  std::vector<Drive> drives{{'C', "/", DriveFixed}};
  char next = 'D';
  std::istringstream lines{std::string(mountInfo)};
  for (std::string line; std::getline(lines, line) && next <= 'Z';) {
    // "id parent major:minor root mount-point options [optional...] - type source ..."
    std::istringstream fields(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
    std::size_t separator = 0;
    while (separator < words.size() && words[separator] != "-") ++separator;
    if (words.size() < 5 || separator + 1 >= words.size()) continue;
    if (!IsDiscFileSystem(words[separator + 1])) continue;
    drives.push_back({next++, UnescapeMountPath(words[4]), DriveCdRom});
  }
  return drives;
}

std::vector<Drive> CurrentDrives() {
  std::ifstream file(MountTableFile());
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  return DrivesFromMountInfo(text);
}

void SetMountTableFile(std::string path) {
  MountTableFile() = path.empty() ? std::string(OwnMountTable) : std::move(path);
}

std::optional<Drive> FindDrive(char letter) {
  const char wanted = char(std::toupper(static_cast<unsigned char>(letter)));
  for (Drive& drive : CurrentDrives())
    if (drive.letter == wanted) return std::move(drive);
  return std::nullopt;
}

bool IsDriveReady(int driveNumber) {
  if (driveNumber < 1 || driveNumber > 26) return false;
  const auto drive = FindDrive(char('A' + driveNumber - 1));
  return drive && access(drive->root.c_str(), R_OK | X_OK) == 0;
}

DriveType GetDriveType(std::string_view root) {
  if (root.size() < 2 || root[1] != ':') return DriveNoRootDir;
  const auto drive = FindDrive(root[0]);
  return drive ? drive->type : DriveNoRootDir;
}

}  // namespace qv
