// The small rules of the application object: the blink's windows, the prompt's extension
// rules and folder, the recent-file list, the command line and the profile paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/config/memory_settings.h"
#include "shell/core/app_profile.h"
#include "shell/core/file_names.h"
#include "shell/core/recent_files.h"
#include "shell/core/thinking_blink.h"

namespace qv {
namespace {

// Checks rules that need no window: the tests pass times, names and paths in as plain values and
// compare what comes back. The settings tests write through one object and read the store beneath
// it, so the exact section and key names are fixed too. Only the test of the prompt's folder
// touches the disk, where it makes and removes a directory of its own.
TEST(ThinkingBlink, ShowsInTheSecondSecondAndClearsInTheFirst) {
  ThinkingBlink blink;
  EXPECT_EQ(blink.Step(500), std::nullopt);  // hidden, first second: nothing to do
  EXPECT_EQ(blink.Step(1500), "Thinking");
  EXPECT_EQ(blink.Step(1700), std::nullopt);  // already shown
  // An empty string is a text to write, which clears the line; nullopt means leave the line alone.
  // 2300 is 300 ms into the second two-second round.
  EXPECT_EQ(blink.Step(2300), "");
  EXPECT_EQ(blink.Step(3001), "Thinking");
}

TEST(ThinkingBlink, NeverWritesOnTheWindowBounds) {
  // Modulo 2000 these are 0, 999, 1000, 1999, 0, 999 and 1000: both edges of each one-second
  // window.
  for (std::uint32_t t : {0u, 999u, 1000u, 1999u, 2000u, 4999u, 5000u}) {
    // Step changes the state, so each time gets fresh objects, one hidden and one shown.
    ThinkingBlink hidden;
    EXPECT_EQ(hidden.Step(t), std::nullopt) << t;
    ThinkingBlink shown;
    ASSERT_EQ(shown.Step(1500), "Thinking");
    EXPECT_EQ(shown.Step(t), std::nullopt) << t;
    EXPECT_TRUE(shown.Shown());
  }
}

TEST(GameFileNames, TheExtensionIsComparedExactly) {
  constexpr std::string_view ext = ".vqorvath";
  EXPECT_EQ(StripExtension("Untitled.vqorvath", ext), "Untitled");
  EXPECT_EQ(StripExtension("game.VQORVATH", ext), "game.VQORVATH");
  EXPECT_EQ(EnsureExtension("game", ext), "game.vqorvath");
  EXPECT_EQ(EnsureExtension("game.vqorvath", ext), "game.vqorvath");
  // Another case is not the extension, so the name keeps it and gains the real one.
  EXPECT_EQ(EnsureExtension("game.VQORVATH", ext), "game.VQORVATH.vqorvath");
  EXPECT_EQ(EnsureExtension(".vqorvath", ext), ".vqorvath.vqorvath");  // not longer than it
  EXPECT_EQ(EnsureExtension("", ext), ".vqorvath");
}

TEST(GameFileNames, ThePromptOpensWhereTheLastGameWasKept) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                     ("qv_games_" + std::to_string(getpid()));
  // Must exist before the cases run, since a missing folder is passed over.
  std::filesystem::create_directories(kept);
  const std::string home = "/home/someone";
  const struct {
    const char* what;
    std::vector<std::string> recent;
    std::string folder;
  } cases[] = {
      {"no game yet", {}, home},
      {"the newest game's folder", {(kept / "a.vqorvath").string(), "/tmp/b.vqorvath"},
       kept.string()},
      {"a folder since removed is passed over",
       {(kept / "gone" / "a.vqorvath").string(), (kept / "b.vqorvath").string()}, kept.string()},
      {"a bare name has no folder", {"a.vqorvath"}, home},
  };
  // EXPECT does not leave the test, so a failing row still lets the folder be removed below.
  for (const auto& c : cases) EXPECT_EQ(GameFolder(c.recent, home), c.folder) << c.what;
  std::filesystem::remove_all(kept);
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostFour) {
  RecentFileList list;
  // After four paths the list is d, c, b, a; the second /b moves to the front, giving b, d, c, a;
  // /e then pushes out /a.
  for (const char* path : {"/a", "/b", "/c", "/d", "/b", "/e"}) list.Add(path);
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"/e", "/b", "/d", "/c"}));
}

TEST(RecentFiles, KeptInTheProfileAndReadBack) {
  MemorySettings profile;
  RecentFileList list;
  list.Add("/games/one.vqorvath");
  list.Add("/games/two.vqorvath");
  list.Save(profile);
  EXPECT_EQ(profile.GetString("Recent File List", "File1", ""), "/games/two.vqorvath");
  EXPECT_EQ(profile.GetString("Recent File List", "File2", ""), "/games/one.vqorvath");
  // The default "x" would come back if the key were missing, so "" shows that Save writes unused
  // slots as empty.
  EXPECT_EQ(profile.GetString("Recent File List", "File3", "x"), "");
  RecentFileList read;
  read.Load(profile);
  EXPECT_EQ(read.Files(), list.Files());
}

TEST(AppProfile, SectionsLieBelowTheProfileName) {
  MemorySettings store;
  AppProfile profile(store);
  profile.WriteInt("Settings", "Level", 3);
  EXPECT_EQ(store.GetInt("Velmora1/Qorvath/Settings", "Level", 0), 3);
  // The switch lasts until UseProgramProfile, so writes in between land beside the program's own
  // section, not in it.
  profile.UseFamilyProfile();
  // The space at the end belongs to the section name; the read below must have it too.
  profile.WriteInt("Sound Settings ", "Effect", 1);
  EXPECT_EQ(store.GetInt("Velmora1/Sound Settings ", "Effect", 0), 1);
  profile.UseProgramProfile();
  EXPECT_EQ(profile.GetInt("Settings", "Level", 0), 3);
}

TEST(AppProfile, TheFamilysViewSwitchesForEachCallAndBack) {
  MemorySettings store;
  AppProfile profile(store);
  // Works on the same profile object, and stays alive during the direct write below to show that
  // it holds no switch between calls.
  FamilyProfileView family(profile);
  family.WriteInt("Sound Settings ", "BGMTrack", 2);
  EXPECT_EQ(store.GetInt("Velmora1/Sound Settings ", "BGMTrack", 0), 2);
  EXPECT_EQ(family.GetInt("Sound Settings ", "BGMTrack", 0), 2);
  profile.WriteInt("Settings", "Level", 3);  // the program's profile is in place again
  EXPECT_EQ(store.GetInt("Velmora1/Qorvath/Settings", "Level", 0), 3);
}

}  // namespace
}  // namespace qv
