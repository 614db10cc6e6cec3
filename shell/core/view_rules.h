// The board view's own decisions: whether a left click reaches the game, and the cursor that
// shows whose turn it is.
#pragma once

namespace qv {

class CQorvathDoc;

enum class ClickGate {
  Ignore,         // a hosted network game whose opponent has not answered yet
  AskForNewGame,  // no game in progress
  PassToGame,
};

ClickGate GateClick(const CQorvathDoc& doc);

enum class TurnCursor { Arrow, ArrowWithHourglass };

// The hourglass arrow while the computer or the peer is to move in a game in progress.
TurnCursor CursorForTurn(const CQorvathDoc& doc);

}  // namespace qv
