/*
 * Defines the state shared by board input, painting and turn handling, with no piece held and
 * nothing pending at first.
 */
#include "board/game/game_globals.h"

namespace qv {

GamePosition theGamePosition{};
CMoveHistory theMoveHistory;
bool theNextTurnPending = false;
bool theInputBlocked = false;
bool theHintRunning = false;
Move theAnimatedMove = 0;
CPieceSprite theDragSprite;
bool theDragging = false;
int theDragOriginFile = 0;
int theDragOriginRank = 0;
bool theMarkersPending = false;

}  // namespace qv
