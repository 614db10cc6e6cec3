// Which picture each of the side panel's two cells shows: the general of the side to move and
// who plays it. Until the game names them both show the plain panel tile.
#pragma once

namespace qv {

enum StatsBitmapId : unsigned {
  NoPicture = 0,
  TitleBitmapId = 150,
  GreenGeneralBitmapId = 152,
  ComputerBitmapId = 153,
  HumanBitmapId = 154,
  NetworkBitmapId = 155,
  RedGeneralBitmapId = 156,
  PanelTileBitmapId = 161,
};

class StatsCells {
 public:
  // False when the cell already shows that side: nothing needs drawing.
  bool SetSide(int side);
  // False for 0 (no player yet) and for the type already shown.
  bool SetPlayerType(int playerType);

  int ShownSide() const { return m_nShownSide; }
  int ShownPlayerType() const { return m_nShownPlayerType; }
  // Red's general for side 0, Green's for any other side once one is set.
  StatsBitmapId SideCellBitmap() const;
  // No picture for a type that is no player.
  StatsBitmapId PlayerCellBitmap() const;

 private:
  int m_nShownSide = 2;  // none yet
  bool m_bSideSet = false;
  int m_nShownPlayerType = 0;  // none yet
};

}  // namespace qv
