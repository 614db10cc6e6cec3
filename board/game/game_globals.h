// The game's single objects, used on the user-interface thread only.
#pragma once

#include "board/game/move_history.h"
#include "board/graphics/piece_sprite.h"
#include "engine/position.h"

namespace qv {

extern GamePosition theGamePosition;
extern CMoveHistory theMoveHistory;
// The turn step is due; the message loop runs it.
extern bool theNextTurnPending;
// Clicks on the board are ignored.
extern bool theInputBlocked;
// A hint is being searched or shown.
extern bool theHintRunning;
// The move the running animation shows.
extern Move theAnimatedMove;
// The held piece while dragging, and the moving piece of every animation.
extern CPieceSprite theDragSprite;
// A piece is held; it came from this column and row.
extern bool theDragging;
extern int theDragOriginFile;
extern int theDragOriginRank;
// The next drag frame marks the held piece's legal destinations first.
extern bool theMarkersPending;

}  // namespace qv
