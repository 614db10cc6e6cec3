/*
 * Decides whether a command is available from a snapshot of the game. FactsOf copies the
 * controller's state into GameFacts, DocumentCommandState looks the command up in a table of rules
 * and then among the window sizes, and the rules read nothing but the facts handed to them.
 */
#include "shell/core/command_rules.h"

#include "board/game/game_board.h"
#include "res/ui/commands.h"
#include "shell/core/window_sizes.h"

namespace qv {

// The mover's type is read only for Red or Green, because the side indexes m_nPlayerType; with
// another side the type is 0.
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
  // A human mover has passed already, so this line lets a network game load on the peer's turn and
  // refuses outside a network game.
  return facts.networkGame && facts.moverType != ComputerPlayer;
}

bool SaveEnabled(const GameFacts& facts) {
  // gameStarted is asked as well because gameOver can be true before a game has begun, as in the
  // defaults of GameFacts.
  return !facts.networkGame && facts.gameStarted &&
         (facts.moverType == HumanPlayer || facts.gameOver);
}

bool HintEnabled(const GameFacts& facts) {
  return !facts.networkGame && !facts.gameOver && !facts.hintShowing &&
         facts.moverType == HumanPlayer && !facts.sessionWaiting;
}

namespace {

struct EnableRule {
  int id;
  bool (*enabled)(const GameFacts&);
};

constexpr EnableRule EnableRules[] = {
    {ID_FILE_NEW, NewGameEnabled},
    {ID_FILE_OPEN, LoadEnabled},
    {ID_FILE_SAVE, SaveEnabled},
    {ID_FILE_SAVE_AS, SaveEnabled},
    {ID_GO_TO_START, [](const GameFacts& facts) { return facts.canTakeBack; }},
    {ID_TAKE_BACK, [](const GameFacts& facts) { return facts.canTakeBack; }},
    {ID_REPLAY, [](const GameFacts& facts) { return facts.canReplay; }},
    {ID_GO_TO_END, [](const GameFacts& facts) { return facts.canReplay; }},
    {ID_MOVE_NOW, [](const GameFacts& facts) { return facts.thinking; }},
    {ID_HINT, HintEnabled},
    {ID_NEW_NETWORK_GAME, [](const GameFacts& facts) { return facts.networkGame; }},
};

struct WindowSizeCommand {
  int id;
  ScreenSizeMode mode;
};

constexpr WindowSizeCommand WindowSizeCommands[] = {
    {ID_SCREEN_LARGE, LargeScreen},
    {ID_SCREEN_MEDIUM, MediumScreen},
    {ID_SCREEN_SMALL, SmallScreen},
};

}  // namespace

std::optional<int> WindowSizeOfCommand(int id) {
  for (const WindowSizeCommand& command : WindowSizeCommands)
    if (command.id == id) return command.mode;
  return std::nullopt;
}

std::optional<CommandState> DocumentCommandState(int id, const GameFacts& facts, int screenWidth,
                                                 int screenSizeMode) {
  for (const EnableRule& rule : EnableRules)
    if (rule.id == id) return CommandState{.enabled = rule.enabled(facts)};
  // A size the screen cannot hold is disabled, yet it can still carry the check mark. With
  // MediumScreen current, the medium command is Checked and the other two are Unchecked.
  if (const auto mode = WindowSizeOfCommand(id)) {
    return CommandState{
        .enabled = ScreenHoldsMode(*mode, screenWidth),
        .check = *mode == screenSizeMode ? CommandState::Checked : CommandState::Unchecked};
  }
  return std::nullopt;
}

}  // namespace qv
