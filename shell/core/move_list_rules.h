// When the move list takes a click, and where choosing one of its rows takes the game. A row
// is the position after that many moves; the game moves there only while the human may act,
// and against the computer one move further, so that the human is to move after the jump.
#pragma once

namespace qv {

class CGameBoard;

// The human may act, no network game runs with a game in progress, and a human is to move
// or no game is in progress.
bool MoveListTakesClick(const CGameBoard& game);

struct MoveChoice {
  enum Kind {
    Nothing,           // the list keeps the row it shows
    RestoreSelection,  // the row chosen before the click comes back
    GoToMove,          // the game goes to target
  };
  Kind kind = Nothing;
  int target = 0;
};

MoveChoice ChooseMoveRow(const CGameBoard& game, int row);

}  // namespace qv
