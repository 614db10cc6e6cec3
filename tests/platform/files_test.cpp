#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/dos_path.h"
#include "platform/files/drives.h"
#include "platform/files/file_finder.h"
#include "platform/runtime/crt_random.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(Wildcards, MatchAsTheProgramsNamesExpect) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"BGM*.wav", "BGM01 NAME=Plum Blossoms.wav", true},
      {"BGM*.wav", "bgm02.WAV", true},
      {"BGM*.WAV", "BGM.wav", true},
      {"BGM*.wav", "BGM01.wav.bak", false},
      {"BGM*.wav", "xBGM01.wav", false},
      {"BGM*.wav", "stone.wav", false},
      {"BGM??.wav", "BGM01.wav", true},
      {"BGM??.wav", "BGM1.wav", false},
      {"*", "", true},
      {"", "a", false},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b", "aab", true},
      {"*a*b", "aba", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(Drives, TheRootIsCAndDiscsFollowInMountOrder) {
  const std::string mountInfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "23 22 0:5 / /proc rw - proc proc rw\n"
      "40 22 11:0 / /media/user/MY\\040DISC ro,relatime shared:9 - iso9660 /dev/sr0 ro\n"
      "41 22 7:0 / /mnt/usb rw - vfat /dev/sdb1 rw\n"
      "42 22 11:1 / /media/dvd ro - udf /dev/sr1 ro\n"
      "garbage line\n";
  const std::vector<Drive> drives = DrivesFromMountInfo(mountInfo);
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].letter, 'C');
  EXPECT_EQ(drives[0].root, "/");
  EXPECT_EQ(drives[0].type, DriveFixed);
  EXPECT_EQ(drives[1].letter, 'D');
  EXPECT_EQ(drives[1].root, "/media/user/MY DISC");
  EXPECT_EQ(drives[1].type, DriveCdRom);
  EXPECT_EQ(drives[2].letter, 'E');
  EXPECT_EQ(drives[2].root, "/media/dvd");
}

// A temporary tree and a mount table whose two discs are folders of it.
class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    base = fs::temp_directory_path() /
           ("qv_files_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "disc1" / "DATA");
    fs::create_directories(base / "disc2");
    std::ofstream(base / "mountinfo")
        << "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        << "40 22 11:0 / " << (base / "disc1").string() << " ro - iso9660 /dev/sr0 ro\n"
        << "41 22 11:1 / " << (base / "disc2").string() << " ro - udf /dev/sr1 ro\n";
    SetMountTableFile((base / "mountinfo").string());
  }
  ~FilesTest() override {
    SetMountTableFile("");
    fs::remove_all(base);
  }
  void Touch(const fs::path& path) { std::ofstream(base / path) << "x"; }

  fs::path base;
};

TEST_F(FilesTest, NamesBecomePathsInOnePlace) {
  EXPECT_EQ(ToNativePath("..\\Sounds\\stone.wav"), "../Sounds/stone.wav");
  EXPECT_EQ(ToNativePath("stone.wav"), "stone.wav");
  EXPECT_EQ(ToNativePath("C:\\tmp\\x"), "/tmp/x");
  EXPECT_EQ(ToNativePath("d:\\DATA\\BGM1.WAV"), (base / "disc1").string() + "/DATA/BGM1.WAV");
  EXPECT_EQ(ToNativePath("E:\\"), (base / "disc2").string() + "/");
  EXPECT_EQ(ToNativePath("F:\\data\\x.wav"), std::nullopt);
}

TEST_F(FilesTest, DriveTypesAndReadinessFollowTheMountTable) {
  EXPECT_TRUE(IsDriveReady(3));
  EXPECT_TRUE(IsDriveReady(4));
  EXPECT_TRUE(IsDriveReady(5));
  EXPECT_FALSE(IsDriveReady(2));
  EXPECT_FALSE(IsDriveReady(6));
  EXPECT_FALSE(IsDriveReady(27));
  EXPECT_EQ(GetDriveType("C:\\"), DriveFixed);
  EXPECT_EQ(GetDriveType("D:\\"), DriveCdRom);
  EXPECT_EQ(GetDriveType("e:\\"), DriveCdRom);
  EXPECT_EQ(GetDriveType("F:\\"), DriveNoRootDir);
  fs::remove_all(base / "disc2");
  EXPECT_FALSE(IsDriveReady(5));
}

TEST_F(FilesTest, TheFinderMatchesFoldersAndNamesWithoutCaseInAStableOrder) {
  for (const char* name : {"BGM10.WAV", "bgm02.wav", "BGM01 NAME=Tea.wav", "Readme.txt"})
    Touch(fs::path("disc1") / "DATA" / name);
  fs::create_directories(base / "disc1" / "DATA" / "BGM03.wav");  // a folder is no match
  const std::string cwd = fs::current_path().string();
  EXPECT_EQ(FindFiles("D:\\data\\BGM*.WAV"),
            (std::vector<std::string>{"D:\\DATA\\BGM01 NAME=Tea.wav", "D:\\DATA\\bgm02.wav",
                                      "D:\\DATA\\BGM10.WAV"}));
  EXPECT_EQ(FindFiles("E:\\data\\BGM*.WAV"), std::vector<std::string>{});
  EXPECT_EQ(FindFiles("F:\\data\\BGM*.WAV"), std::vector<std::string>{});
  const std::string relative =
      fs::relative(base / "disc1" / "DATA", fs::current_path()).string();
  std::string dosRelative = relative;
  for (char& c : dosRelative)
    if (c == '/') c = '\\';
  EXPECT_EQ(FindFiles(dosRelative + "\\*.txt"),
            std::vector<std::string>{dosRelative + "\\Readme.txt"});
  EXPECT_EQ(fs::current_path().string(), cwd);
}

TEST_F(FilesTest, EveryFileTheFinderListsOpensUnderTheNameListed) {
  // The program's folders spelt otherwise on disk: "..\Sounds" as "sounds", a disc's "data"
  // as "DATA".
  fs::create_directories(base / "program" / "bin");
  fs::create_directories(base / "program" / "sounds");
  Touch(fs::path("program") / "sounds" / "BGM01.wav");
  Touch(fs::path("disc1") / "DATA" / "BGM01.WAV");
  const fs::path cwd = fs::current_path();
  fs::current_path(base / "program" / "bin");
  const auto sounds = FindFiles("..\\Sounds\\BGM*.wav");
  const auto disc = FindFiles("D:\\data\\BGM*.WAV");
  fs::current_path(cwd);
  EXPECT_EQ(sounds, std::vector<std::string>{"..\\sounds\\BGM01.wav"});
  EXPECT_EQ(disc, std::vector<std::string>{"D:\\DATA\\BGM01.WAV"});
  fs::current_path(base / "program" / "bin");
  for (const std::string& listed : sounds) EXPECT_TRUE(std::ifstream(*ToNativePath(listed))) << listed;
  fs::current_path(cwd);
  for (const std::string& listed : disc) EXPECT_TRUE(std::ifstream(*ToNativePath(listed))) << listed;
}

TEST(RuntimeRandom, ASeedDrawsTheClassicSequence) {
  CrtSeedRandom(1);
  const std::vector<int> drawn{CrtRandom(), CrtRandom(), CrtRandom(), CrtRandom()};
  EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500}));
  CrtSeedRandom(1);
  EXPECT_EQ(CrtRandom(), 41);
}

}  // namespace
}  // namespace qv
