#include "shell/core/command_rules.h"

#include <gtest/gtest.h>

#include "board/game/game_types.h"
#include "res/ui/commands.h"
#include "shell/core/window_sizes.h"

namespace qv {
namespace {

GameFacts BeforeFirstGame() { return {}; }

GameFacts Playing(int moverType) {
  GameFacts facts;
  facts.moverType = moverType;
  facts.gameOver = false;
  facts.gameStarted = true;
  return facts;
}

bool Enabled(int id, const GameFacts& facts) {
  return DocumentCommandState(id, facts, 1280, 0)->enabled;
}

TEST(CommandRules, BeforeTheFirstGameOnlyNewAndLoadAmongTheGameCommands) {
  const GameFacts facts = BeforeFirstGame();
  EXPECT_TRUE(Enabled(ID_FILE_NEW, facts));
  EXPECT_TRUE(Enabled(ID_FILE_OPEN, facts));
  for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_HINT, ID_MOVE_NOW, ID_TAKE_BACK, ID_REPLAY,
                 ID_GO_TO_START, ID_GO_TO_END})
    EXPECT_FALSE(Enabled(id, facts)) << id;
}

TEST(CommandRules, AHumanTurnAllowsSaveLoadAndHint) {
  const GameFacts facts = Playing(HumanPlayer);
  for (int id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_HINT})
    EXPECT_TRUE(Enabled(id, facts)) << id;
  EXPECT_FALSE(Enabled(ID_MOVE_NOW, facts));
}

TEST(CommandRules, TheComputersTurnRefusesLoadSaveAndHintUntilTheGameIsOver) {
  GameFacts facts = Playing(ComputerPlayer);
  for (int id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_HINT}) EXPECT_FALSE(Enabled(id, facts)) << id;
  facts.thinking = true;
  EXPECT_TRUE(Enabled(ID_MOVE_NOW, facts));
  EXPECT_TRUE(Enabled(ID_FILE_NEW, facts));
  facts = Playing(ComputerPlayer);
  facts.gameOver = true;
  EXPECT_TRUE(Enabled(ID_FILE_OPEN, facts));
  EXPECT_TRUE(Enabled(ID_FILE_SAVE, facts));
  EXPECT_FALSE(Enabled(ID_HINT, facts));
}

// Loading while the computer thinks would replace the game under its search.
TEST(CommandRules, LoadWaitsForTheComputerAlsoInANetworkGame) {
  GameFacts facts = Playing(NetworkPlayer);
  facts.networkGame = true;
  EXPECT_TRUE(Enabled(ID_FILE_OPEN, facts));  // the peer is to move
  EXPECT_FALSE(Enabled(ID_FILE_SAVE, facts));
  EXPECT_FALSE(Enabled(ID_HINT, facts));
  facts.thinking = true;
  EXPECT_FALSE(Enabled(ID_FILE_OPEN, facts));
  facts = Playing(ComputerPlayer);
  facts.networkGame = true;
  EXPECT_FALSE(Enabled(ID_FILE_OPEN, facts));
  facts = Playing(HumanPlayer);
  facts.thinking = true;  // a hint's search
  EXPECT_FALSE(Enabled(ID_FILE_OPEN, facts));
}

TEST(CommandRules, AWaitingSessionDisablesNewLoadAndHint) {
  GameFacts facts = Playing(HumanPlayer);
  facts.sessionWaiting = true;
  for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_HINT}) EXPECT_FALSE(Enabled(id, facts)) << id;
}

TEST(CommandRules, HistoryCommandsFollowTheHistory) {
  GameFacts facts = Playing(HumanPlayer);
  facts.canTakeBack = true;
  EXPECT_TRUE(Enabled(ID_TAKE_BACK, facts));
  EXPECT_TRUE(Enabled(ID_GO_TO_START, facts));
  EXPECT_FALSE(Enabled(ID_REPLAY, facts));
  facts.canReplay = true;
  EXPECT_TRUE(Enabled(ID_GO_TO_END, facts));
}

TEST(CommandRules, WindowSizesNeedTheScreenAndCheckTheMode) {
  const GameFacts facts;
  const auto large = DocumentCommandState(ID_SCREEN_LARGE, facts, 800, MediumScreen);
  EXPECT_FALSE(large->enabled);
  EXPECT_EQ(large->check, CommandState::Unchecked);
  const auto medium = DocumentCommandState(ID_SCREEN_MEDIUM, facts, 800, MediumScreen);
  EXPECT_TRUE(medium->enabled);
  EXPECT_EQ(medium->check, CommandState::Checked);
  EXPECT_TRUE(DocumentCommandState(ID_SCREEN_LARGE, facts, 1024, 0)->enabled);
}

TEST(CommandRules, AlwaysAvailableCommandsHaveNoRule) {
  for (int id : {ID_GAME_SETTINGS, ID_SOUND_SETTINGS, ID_ONLINE_HELP, ID_APP_ABOUT, ID_APP_EXIT,
                 ID_CURSOR_UP, ID_CURSOR_ENTER})
    EXPECT_FALSE(DocumentCommandState(id, Playing(ComputerPlayer), 1280, 0)) << id;
}

}  // namespace
}  // namespace qv
