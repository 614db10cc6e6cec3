#include "shell/command_rules.h"

#include "board/game_board.h"
#include "res/ui/commands.h"
#include "shell/window_sizes.h"

namespace qv {

GameFacts FactsOf(const CGameBoard& game, bool sessionWaiting, bool thinking) {
  const int side = game.m_nSide;
  return {
      .sessionWaiting = sessionWaiting,
      .networkGame = game.IsNetworkGame(),
      .moverType = side == Red || side == Green ? game.m_nPlayerType[side] : 0,
      .gameOver = game.m_bGameOver,
      .gameStarted = game.m_bGameStarted,
      .hintShowing = game.IsHintShowing(),
      .thinking = thinking,
      .canTakeBack = game.CanTakeBack(),
      .canReplay = game.CanReplay(),
  };
}

bool NewGameEnabled(const GameFacts& facts) { return !facts.sessionWaiting; }

bool LoadEnabled(const GameFacts& facts) {
  if (facts.sessionWaiting || facts.thinking) return false;
  if (facts.gameOver || facts.moverType == HumanPlayer) return true;
  return facts.networkGame && facts.moverType != ComputerPlayer;
}

bool SaveEnabled(const GameFacts& facts) {
  return !facts.networkGame && facts.gameStarted &&
         (facts.moverType == HumanPlayer || facts.gameOver);
}

bool HintEnabled(const GameFacts& facts) {
  return !facts.networkGame && !facts.gameOver && !facts.hintShowing &&
         facts.moverType == HumanPlayer && !facts.sessionWaiting;
}

namespace {

CommandState Enabled(bool enabled) { return {.enabled = enabled}; }

CommandState WindowSizeState(int mode, int screenWidth, int screenSizeMode) {
  return {.enabled = ScreenHoldsMode(mode, screenWidth),
          .check = mode == screenSizeMode ? CommandState::Checked : CommandState::Unchecked};
}

}  // namespace

std::optional<CommandState> DocumentCommandState(int id, const GameFacts& facts, int screenWidth,
                                                 int screenSizeMode) {
  switch (id) {
    case ID_FILE_NEW:
      return Enabled(NewGameEnabled(facts));
    case ID_FILE_OPEN:
      return Enabled(LoadEnabled(facts));
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
      return Enabled(SaveEnabled(facts));
    case ID_GO_TO_START:
    case ID_TAKE_BACK:
      return Enabled(facts.canTakeBack);
    case ID_REPLAY:
    case ID_GO_TO_END:
      return Enabled(facts.canReplay);
    case ID_MOVE_NOW:
      return Enabled(facts.thinking);
    case ID_HINT:
      return Enabled(HintEnabled(facts));
    case ID_NEW_NETWORK_GAME:
      return Enabled(facts.networkGame);
    case ID_SCREEN_LARGE:
      return WindowSizeState(2, screenWidth, screenSizeMode);
    case ID_SCREEN_MEDIUM:
      return WindowSizeState(1, screenWidth, screenSizeMode);
    case ID_SCREEN_SMALL:
      return WindowSizeState(0, screenWidth, screenSizeMode);
    default:
      return std::nullopt;
  }
}

}  // namespace qv
