#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "engine/engine.h"

namespace qv {

// No navigation while the computer or a network game is playing; a finished game can always
// be reviewed.
bool CGameBoard::NavigationRefused() const {
  if (!m_bHumanMayAct) return true;
  if (m_bGameOver) return false;
  return IsNetworkGame() || MoverType() == ComputerPlayer;
}

// Against the computer take-back and replay move over a whole pair, so it stays the human's turn.
bool CGameBoard::MovesInPairs() const { return OtherSideType() == ComputerPlayer && !m_bGameOver; }

void CGameBoard::TakeBack() {
  if (NavigationRefused()) return;
  theMoveHistory.StepBack(MovesInPairs() ? 1 : 0);
  ShowNavigatedPosition();
}

void CGameBoard::Replay() {
  if (NavigationRefused()) return;
  theMoveHistory.StepForward(MovesInPairs() ? 1 : 0);
  ShowNavigatedPosition();
}

// Against a computer Red, its first move stays so that the human is to move.
void CGameBoard::GoToFirstMove() {
  if (NavigationRefused()) return;
  theMoveHistory.SetCurrent(m_nPlayerType[Red] == ComputerPlayer && !m_bGameOver ? 1 : 0);
  ShowNavigatedPosition();
}

void CGameBoard::GoToLastMove() {
  if (NavigationRefused()) return;
  theMoveHistory.GoToEnd();
  ShowNavigatedPosition();
}

void CGameBoard::GoToMove(int index) {
  if (index < 0 || index > theMoveHistory.Count()) return;
  if (index == 0) return GoToFirstMove();
  if (index == theMoveHistory.Count()) return GoToLastMove();
  if (NavigationRefused()) return;
  while (index > theMoveHistory.Current()) theMoveHistory.StepForward(0);
  while (index < theMoveHistory.Current()) theMoveHistory.StepBack(0);
  ShowNavigatedPosition();
}

void CGameBoard::ShowNavigatedPosition() {
  EndHold(true);
  theGamePosition = theMoveHistory.RebuildPosition();
  ShowBoardPosition();
  m_nSide = theGamePosition.sideToMove;
  ShowSideToMove();
  m_bHumanMayAct = MoverType() == HumanPlayer || m_bGameOver;
  RedrawBoard();
  m_pSidePanel->SelectMove(theMoveHistory.Current());
}

bool CGameBoard::CanTakeBack() const {
  if (!m_bHumanMayAct || (IsNetworkGame() && !m_bGameOver)) return false;
  // With the side to move following the index's parity this asks for a whole pair against the
  // computer and for one move between humans.
  const int n = OtherSideType() == ComputerPlayer ? m_nSide : (m_nSide == Red ? Green : Red);
  if (!theMoveHistory.CanStepBack(n)) return false;
  return MoverType() == HumanPlayer || m_bGameOver;
}

bool CGameBoard::CanReplay() const {
  if (!m_bHumanMayAct || (IsNetworkGame() && !m_bGameOver)) return false;
  if (!theMoveHistory.CanStepForward()) return false;
  return MoverType() == HumanPlayer || m_bGameOver;
}

}  // namespace qv
