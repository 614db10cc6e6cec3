// What the new-game dialog opens with and may write, and the about box's version line, without
// a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "board/game/game_types.h"
#include "shell/core/new_game_choices.h"
#include "shell/core/version_info.h"

namespace qv {
namespace {

// Positions in the dialog's player lists, not player types. PlayerTypeOfEntry turns 0 into
// HumanPlayer and 1 into ComputerPlayer.
constexpr int Human = 0, Computer = 1;

TEST(NewGameChoices, StoredValuesInRangeAreShownAsTheyAre) {
  for (int red : {HumanPlayer, ComputerPlayer})
    for (int green : {HumanPlayer, ComputerPlayer})
      for (int level = 0; level < 5; ++level) {
        const NewGameChoices shown = ShownNewGameChoices(red, green, level);
        // An entry is one less than its player type, because the lists start at 0 with the human.
        EXPECT_EQ(shown.redEntry, red - 1);
        EXPECT_EQ(shown.greenEntry, green - 1);  // two computers too: only a change corrects
        EXPECT_EQ(shown.level, level);
      }
}

// A type below the range becomes the human and one above it the computer; levels are held to 0 to
// 4, so -3 gives 0 and 99 gives 4. If that would seat two computers, a side that had to be clamped
// becomes the human. With both sides clamped, as in the last row, Red is the one that gives way.
TEST(NewGameChoices, OutOfRangeValuesAreBroughtIntoTheLists) {
  const struct {
    int red, green, level;
    int redEntry, greenEntry, shownLevel;
  } cases[] = {
      {0, ComputerPlayer, -3, Human, Computer, 0},
      {-7, HumanPlayer, 5, Human, Human, 4},
      {NetworkPlayer, HumanPlayer, 99, Computer, Human, 4},
      // Clamping would have the computer play both sides: the clamped side is the human.
      {NetworkPlayer, ComputerPlayer, 2, Human, Computer, 2},
      {ComputerPlayer, 42, 2, Computer, Human, 2},
      {NetworkPlayer, NetworkPlayer, 1, Human, Computer, 1},
  };
  for (const auto& c : cases) {
    const NewGameChoices shown = ShownNewGameChoices(c.red, c.green, c.level);
    EXPECT_EQ(shown.redEntry, c.redEntry) << c.red << " " << c.green;
    EXPECT_EQ(shown.greenEntry, c.greenEntry) << c.red << " " << c.green;
    EXPECT_EQ(shown.level, c.shownLevel) << c.level;
  }
}

TEST(NewGameChoices, OKWritesOnlyPlayerTypesOfTheLists) {
  EXPECT_EQ(PlayerTypeOfEntry(0), HumanPlayer);
  EXPECT_EQ(PlayerTypeOfEntry(1), ComputerPlayer);
  EXPECT_EQ(PlayerTypeOfEntry(-1), HumanPlayer);  // no entry chosen
  // Past the end of the list the last entry counts, so a network player cannot be written from
  // this dialog.
  EXPECT_EQ(PlayerTypeOfEntry(2), ComputerPlayer);
}

// The list the user has just changed keeps its choice and the other one gives way. The levels are
// judged after that correction: Computer against Computer becomes Computer against Human, which
// still needs a level.
TEST(NewGameChoices, AChangeNeverLeavesTheComputerOnBothSides) {
  const struct {
    int changed, other;
    int otherAfter;
    bool levelsEnabled;
  } cases[] = {
      {Computer, Computer, Human, true},
      {Computer, Human, Human, true},
      {Human, Computer, Computer, true},
      {Human, Human, Human, false},
      {-1, Computer, Computer, true},  // a list without a choice counts as no computer
      {Computer, -1, -1, true},
  };
  for (const auto& c : cases) {
    const PlayerListsAfterChange lists = KeepOneHuman(c.changed, c.other);
    EXPECT_EQ(lists.otherEntry, c.otherAfter) << c.changed << " " << c.other;
    EXPECT_EQ(lists.levelsEnabled, c.levelsEnabled) << c.changed << " " << c.other;
  }
}

TEST(NewGameChoices, TheLevelsCanBeChosenWhileTheComputerPlays) {
  EXPECT_FALSE(LevelsEnabled(Human, Human));
  EXPECT_TRUE(LevelsEnabled(Computer, Human));
  EXPECT_TRUE(LevelsEnabled(Human, Computer));
  EXPECT_TRUE(LevelsEnabled(Computer, Computer));  // shown as stored until a list changes
}

TEST(AboutBox, TheVersionStandsRightAfterTheV) {
  CVersionInfo version;
  // The record is read from the running test binary through /proc, so this needs Linux and a
  // binary that carries version 1.0.0.8.
  ASSERT_TRUE(version.GetFileVersionInfo("/proc/self/exe"));  // this program's own record
  EXPECT_EQ(version.FileVersionText(), "1.0.0.8");
  const std::string line = AboutVersionLine(version.FileVersionText());
  // The text is one string with its rows parted by '\r'; cutting at the first one leaves the
  // version row.
  EXPECT_EQ(line.substr(0, line.find('\r')), "Velmora Qorvath v1.0.0.8");
  EXPECT_NE(line.find("\rA game of xiangqi by Corvane Software Limited"), std::string::npos);
}

TEST(AboutBox, WithoutARecordTheVersionIsNotFound) {
  // The process id keeps test runs at the same time from sharing the file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("qv_no_version_" + std::to_string(getpid()));
  std::ofstream(file) << "no program";
  CVersionInfo version;
  EXPECT_TRUE(version.GetFileVersionInfo("/proc/self/exe"));
  EXPECT_FALSE(version.GetFileVersionInfo(file));  // a fresh read forgets the last one
  // 26 is the length of the expected text, so whatever follows the version is left out of the
  // comparison.
  EXPECT_EQ(AboutVersionLine(version.FileVersionText()).substr(0, 26),
            "Velmora Qorvath vnot found");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qv
