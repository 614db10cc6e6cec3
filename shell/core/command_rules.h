// The enable rules of the commands that are not always available, as functions of the game's
// state, so that every source of a command (menu, accelerator, toolbar, dropped file, the
// running copy's open request) meets the same rule.
#pragma once

#include <optional>

#include "platform/wx/command_dispatcher.h"

namespace qv {

class CGameBoard;

struct GameFacts {
  bool sessionWaiting = false;  // a network session waits for its opponent
  bool networkGame = false;
  int moverType = 0;  // PlayerType of the side to move; 0 before the first game
  bool gameOver = true;
  bool gameStarted = false;
  bool hintShowing = false;
  bool thinking = false;
  bool canTakeBack = false;
  bool canReplay = false;
};

// sessionWaiting comes from the network session, which the game controller does not know.
GameFacts FactsOf(const CGameBoard& game, bool sessionWaiting, bool thinking);

bool NewGameEnabled(const GameFacts& facts);
// Not while the computer is to move or thinks, in a network game too.
bool LoadEnabled(const GameFacts& facts);
bool SaveEnabled(const GameFacts& facts);
bool HintEnabled(const GameFacts& facts);

// The ScreenSizeMode a window-size command chooses; none for any other command.
std::optional<int> WindowSizeOfCommand(int id);

// The document's rule for a command, none for the commands it has no rule for. The window
// sizes also need the screen's width and the frame's ScreenSizeMode.
std::optional<CommandState> DocumentCommandState(int id, const GameFacts& facts, int screenWidth,
                                                 int screenSizeMode);

}  // namespace qv
