// The drive letters the program's sound scan asks about, as the mounted file systems give
// them: C: is the root file system, and every mounted CD or DVD file system (iso9660, udf)
// takes the next letter from D: on, in mount order. Drives are read afresh from the mount
// table at each call, so a disc inserted since the last look is seen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The drive-type answers, numbered as the program's callers expect them.
enum DriveType : int {
  DriveUnknown = 0,
  DriveNoRootDir = 1,
  DriveRemovable = 2,
  DriveFixed = 3,
  DriveRemote = 4,
  DriveCdRom = 5,
  DriveRamDisk = 6,
};

struct Drive {
  char letter;       // 'C' ... 'Z'
  std::string root;  // where the drive's root lies in the file system
  DriveType type;
};

// The drives that a mount table in the kernel's mountinfo form describes.
std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo);

// The drives of the mount table file (the process's own unless a test named another).
std::vector<Drive> CurrentDrives();
// Tests point the layer at a mount table of their own; an empty path restores the real one.
void SetMountTableFile(std::string path);

// The drive of a letter (either case), none when no drive has it.
std::optional<Drive> FindDrive(char letter);
// Whether drive number 1 (A:) ... 26 (Z:) exists and its root can be read: the test that
// making the drive current would pass, without changing any directory.
bool IsDriveReady(int driveNumber);
// The type of the drive whose root is given as "E:\"; no such drive answers DriveNoRootDir.
DriveType GetDriveType(std::string_view root);

}  // namespace qv
