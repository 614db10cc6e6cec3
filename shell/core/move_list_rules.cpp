/*
 * Both functions only read the game; ChooseMoveRow returns the target and leaves the jump to its
 * caller.
 */
#include "shell/core/move_list_rules.h"

#include <algorithm>

#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "board/game/move_history.h"

namespace qv {

namespace {

bool HumanToMove(const CGameBoard& game) {
  // The range is tested first because the side then serves as an index.
  return game.m_nSide >= Red && game.m_nSide <= NoSide &&
         game.m_nPlayerType[game.m_nSide] == HumanPlayer;
}

}  // namespace

bool MoveListTakesClick(const CGameBoard& game) {
  if (!game.m_bHumanMayAct) return false;
  if (game.IsNetworkGame() && !game.m_bGameOver) return false;
  return HumanToMove(game) || game.m_bGameOver;
}

MoveChoice ChooseMoveRow(const CGameBoard& game, int row) {
  const bool inProgress = !game.m_bGameOver;
  if (!game.m_bHumanMayAct) return {};
  if (game.IsNetworkGame() && inProgress) return {};
  if (inProgress && !HumanToMove(game)) return {MoveChoice::RestoreSelection};
  // The row's parity picks the player to move there. If that is the computer, row 4 of ten moves
  // leads to 5, while row 10 stays at 10.
  if (inProgress && game.m_nPlayerType[row & 1] == ComputerPlayer)
    return {MoveChoice::GoToMove, std::min(row + 1, theMoveHistory.Count())};
  return {MoveChoice::GoToMove, row};
}

}  // namespace qv
