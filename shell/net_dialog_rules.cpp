#include "shell/net_dialog_rules.h"

#include <algorithm>

#include "board/game_board.h"
#include "board/game_strings.h"
#include "res/ui/strings.h"

namespace qv {

int SessionLostRadio(int level) { return std::clamp(level, 0, 4); }

void TakeNetGameColour(CGameBoard& game, int selection) {
  game.m_nPlayerType[Red] = selection != 0 ? NetworkPlayer : HumanPlayer;
  game.m_nPlayerType[Green] = game.m_nPlayerType[Red] < NetworkPlayer ? NetworkPlayer : HumanPlayer;
}

std::string GameDetailsText(std::uint32_t hostRedType) {
  std::string text(LoadAppString(IdsRemotePlayerIs));
  text.append(" ").append(LoadAppString(hostRedType == HumanPlayer ? IdsRed : IdsGreen));
  return text;
}

}  // namespace qv
