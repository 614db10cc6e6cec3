// The network dialogs' decisions as plain rules: the level the Session Lost dialog opens
// with, the colours of a new network game, and the line of the game details.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class CGameBoard;

// The radio of the level, counted from 0; a level outside the five is brought into them.
int SessionLostRadio(int level);

// The colour chosen in the New Network Game dialog (0 Red, 1 Green) is this user's; the other
// is the peer's.
void TakeNetGameColour(CGameBoard& game, int selection);

// The host plays Red exactly when the session's first user value, the host's Red player type,
// is a human.
std::string GameDetailsText(std::uint32_t hostRedType);

}  // namespace qv
