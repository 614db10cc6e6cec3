// The network dialogs' decisions as plain rules: the level the Session Lost dialog opens
// with and the colours of a new network game.
#pragma once

namespace qv {

class CGameBoard;

// The radio of the level, counted from 0; a level outside the five is brought into them.
int SessionLostRadio(int level);

// The colour chosen in the New Network Game dialog (0 Red, 1 Green) is this user's; the other
// is the peer's.
void TakeNetGameColour(CGameBoard& game, int selection);

}  // namespace qv
