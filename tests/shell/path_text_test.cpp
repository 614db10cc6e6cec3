// Paths in messages and in the settings: readable and short in the one, every byte kept in
// the other.
#include "shell/core/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/config/config_file.h"
#include "shell/core/recent_files.h"

namespace qv::test {
namespace {

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (std::uint8_t(c) & 0xC0) != 0x80;
  return count;
}

TEST(PathText, Utf8IsCheckedByTheStandardsRules) {
  for (const char* valid : {"", "plain", "\xC3\xA4", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"})
    EXPECT_TRUE(IsValidUtf8(valid)) << valid;
  for (const char* invalid : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                              "a\x80z", "\xE4\xB8"})
    EXPECT_FALSE(IsValidUtf8(invalid)) << invalid;
}

// Seen: a message with a 4096-byte path was wider than any screen, its OK button off it.
TEST(PathText, ALongPathKeepsItsStartAndItsFileName) {
  EXPECT_EQ(PathForMessage("/games/one.vqorvath"), "/games/one.vqorvath");
  std::string longPath;
  while (longPath.size() < 4070) longPath += "/folder";
  longPath += "/game.vqorvath";
  const std::string shown = PathForMessage(longPath);
  EXPECT_LE(CharacterCount(shown), MaxMessagePathCharacters);
  EXPECT_TRUE(shown.starts_with("/folder/folder"));
  EXPECT_TRUE(shown.ends_with(".../game.vqorvath")) << shown;

  const std::string longName = "/games/" + std::string(250, 'n') + ".vqorvath";
  const std::string name = PathForMessage(longName);
  EXPECT_LE(CharacterCount(name), MaxMessagePathCharacters);
  EXPECT_TRUE(name.starts_with("/games/nnn"));
  EXPECT_TRUE(name.ends_with("nnn.vqorvath")) << name;

  // Characters are never cut, and bytes of none become a replacement character.
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "\xE4\xB8\xAD";
  EXPECT_TRUE(IsValidUtf8(PathForMessage("/" + wide)));
  EXPECT_EQ(PathForMessage("/g\xFF.vqorvath"), "/g\xEF\xBF\xBD.vqorvath");
}

TEST(PathText, StoredPathsComeBackByteForByte) {
  for (const char* path : {"/games/one.vqorvath", "/games/\xFF\xFE.vqorvath", "file:one",
                           "/100%.vqorvath", "/a\nb", "/gr\xC3\xBC\xC3\x9F.vqorvath", ""}) {
    const std::string stored = StoredPathText(path);
    EXPECT_TRUE(IsValidUtf8(stored)) << path;
    EXPECT_EQ(PathFromStoredText(stored), path);
  }
  EXPECT_EQ(StoredPathText("/games/one.vqorvath"), "/games/one.vqorvath") << "as before";
  EXPECT_EQ(PathFromStoredText("file:%zz"), "file:%zz") << "not our form";
}

// Seen: paths that are no UTF-8 vanished from the list.
TEST(PathText, RecentFilesOfAnyBytesSurviveTheSettingsFile) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("qv_recent_" + std::to_string(getpid()) + ".conf");
  RecentFileList list;
  list.Add("/games/plain.vqorvath");
  list.Add("/games/\xE9t\xE9.vqorvath");  // Latin-1
  {
    ConfigFile settings(file);
    list.Save(settings);
  }
  ConfigFile settings(file);
  RecentFileList read;
  read.Load(settings);
  EXPECT_EQ(read.Files(), list.Files());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qv::test
