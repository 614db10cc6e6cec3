/*
 * Turns dialog values into game values.
 */
#include "shell/core/net_dialog_rules.h"

#include <algorithm>

#include "board/game/game_board.h"

namespace qv {

int SessionLostRadio(int level) { return std::clamp(level, 0, 4); }

void TakeNetGameColour(CGameBoard& game, int selection) {
  game.m_nPlayerType[Red] = selection != 0 ? NetworkPlayer : HumanPlayer;
  // Derived from Red's type just written, so that exactly one side becomes the network player.
  game.m_nPlayerType[Green] = game.m_nPlayerType[Red] < NetworkPlayer ? NetworkPlayer : HumanPlayer;
}

}  // namespace qv
