/*
 * Remembers the side and player type last set and turns them into picture ids. The setters report
 * a change, so a caller can redraw only then.
 */
#include "shell/core/stats_cells.h"

#include "board/game/game_types.h"

namespace qv {

bool StatsCells::SetSide(int side) {
  if (side == m_nShownSide) return false;
  m_nShownSide = side;
  m_bSideSet = true;
  return true;
}

bool StatsCells::SetPlayerType(int playerType) {
  // A 0 is ignored rather than stored, so the cell does not return to the plain tile once a type
  // is shown.
  if (playerType == 0 || playerType == m_nShownPlayerType) return false;
  m_nShownPlayerType = playerType;
  return true;
}

StatsBitmapId StatsCells::SideCellBitmap() const {
  if (!m_bSideSet) return PanelTileBitmapId;
  return m_nShownSide == Red ? RedGeneralBitmapId : GreenGeneralBitmapId;
}

StatsBitmapId StatsCells::PlayerCellBitmap() const {
  switch (m_nShownPlayerType) {
    case 0:
      return PanelTileBitmapId;
    case HumanPlayer:
      return HumanBitmapId;
    case ComputerPlayer:
      return ComputerBitmapId;
    case NetworkPlayer:
      return NetworkBitmapId;
    default:
      return NoPicture;
  }
}

}  // namespace qv
