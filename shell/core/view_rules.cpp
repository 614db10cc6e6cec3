/*
 * Both functions only read the document and return a decision, which the caller carries out.
 */
#include "shell/core/view_rules.h"

#include "shell/core/doc.h"

namespace qv {

ClickGate GateClick(const CQorvathDoc& doc) {
  // Tested before the game-over flag, so a host still waiting for its peer ignores clicks even
  // when m_bGameOver is set.
  if (doc.m_Game.IsNetworkGame() && doc.m_pNetSession && doc.m_pNetSession->IsHost() &&
      doc.PeerReady == 0)
    return ClickGate::Ignore;
  return doc.m_Game.m_bGameOver ? ClickGate::AskForNewGame : ClickGate::PassToGame;
}

TurnCursor CursorForTurn(const CQorvathDoc& doc) {
  const GameFacts facts = doc.Facts();
  if (facts.gameOver) return TurnCursor::Arrow;
  return facts.moverType == ComputerPlayer || facts.moverType == NetworkPlayer
             ? TurnCursor::ArrowWithHourglass
             : TurnCursor::Arrow;
}

}  // namespace qv
