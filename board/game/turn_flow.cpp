#include <string>

#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "board/game/move_text.h"
#include "engine/engine.h"
#include "res/ui/game_strings.h"

namespace qv {

// A held piece does not survive a new or loaded game.
void CGameBoard::ResetGame() {
  EndHold(true);
  m_pShell->ClearPeerReady();
  m_nSide = Green;  // so that the first turn step gives Red the move
  EngineResetBoard(&theGamePosition);
  ShowBoardPosition();
  m_bGameOver = false;
  m_pSidePanel->ResetMoves();
  UpdateOrientation();
  m_bFullRedraw = true;
  m_pShell->SetModified(false);
  theMoveHistory.Clear();
  Paint();
  m_bGameStarted = true;
  theInputBlocked = true;
}

void CGameBoard::NewGame() {
  ResetGame();
  theNextTurnPending = true;
}

void CGameBoard::EndGame() {
  CancelHold();
  m_bGameStarted = false;
  m_bGameOver = true;
  m_pShell->FocusMainWindow();
}

void CGameBoard::OnIdleTurn() {
  if (!theNextTurnPending) return;
  theNextTurnPending = false;
  NextTurn();
}

void CGameBoard::NextTurn() {
  if (m_bGameOver) return;
  UpdateOrientation();
  theInputBlocked = false;
  m_nSide = m_nSide == Red ? Green : Red;
  const int result = EngineGameState(&theGamePosition, m_nSide);
  // The panel shows the side to move also when it has lost or drawn, as it does for the same
  // game loaded or reviewed; else it would show the winner as though it were to move.
  ShowSideToMove();
  if (result != GameGoesOn) {
    ShowGameOver(result);
    m_bHumanMayAct = true;  // the finished game can be reviewed
    return;
  }
  m_pShell->UpdateCommandStates();
  theGamePosition.sideToMove = std::uint16_t(m_nSide);
  switch (MoverType()) {
    case HumanPlayer:
      m_bHumanMayAct = true;
      break;
    case ComputerPlayer:
      m_bHumanMayAct = false;
      PlayComputerMove();
      break;
    case NetworkPlayer:
      m_bHumanMayAct = false;  // the peer's move message plays on
      break;
    default:
      break;
  }
}

// The winner is the side not to move; a draw keeps the blank before its empty third part.
void CGameBoard::ShowGameOver(int result) {
  m_bGameOver = true;
  const std::string_view outcome = LoadGameString(result == GameLost ? IdsWinnerIs : IdsDraw);
  const std::string_view winner =
      result == GameLost ? LoadGameString(m_nSide == Green ? IdsRed : IdsGreen) : "";
  std::string text(LoadGameString(IdsGameOver));
  text.append(".  ").append(outcome).append(" ").append(winner);
  m_pShell->ShowMessage(text, LoadGameString(IdsAppTitle));
}

void CGameBoard::ShowSideToMove() {
  m_pSidePanel->SetSideImage(m_nSide);
  m_pSidePanel->SetPlayerImage(MoverType());
}

void CGameBoard::PlayComputerMove() {
  Move move = 0;
  const bool found = ChooseComputerMove(theGamePosition, m_nLevel, move);
  if (HasPendingCommand()) {
    RunPendingCommand();  // this object may be gone now
    return;
  }
  if (!found) return;
  RecordMove(move);
  PrepareAnimation(move);
  AnimateMove();
}

void CGameBoard::AnimateMove() {
  m_bAnimating = true;
  m_nAnimationStep = 0;
  DrawAnimationFrames(m_nAnimationSteps + 1);
  EndAnimation();
}

void CGameBoard::DrawAnimationFrame() {
  if (!m_bAnimating) return;
  const int from = MoveFrom(theAnimatedMove), to = MoveTo(theAnimatedMove);
  const int fromX = m_pDrawing->ColumnToX(ColumnOf(from));
  const int fromY = m_pDrawing->RowToY(RowOf(from));
  int x = fromX, y = fromY;
  if (m_nAnimationSteps != 0) {
    x += m_nAnimationStep * (m_pDrawing->ColumnToX(ColumnOf(to)) - fromX) / m_nAnimationSteps;
    y += m_nAnimationStep * (m_pDrawing->RowToY(RowOf(to)) - fromY) / m_nAnimationSteps;
  }
  m_pDrawing->DrawSpriteFrame(x, y);
  ++m_nAnimationStep;
}

void CGameBoard::EndAnimation() {
  m_bAnimating = false;
  m_bFullRedraw = true;
  ShowBoardPosition();
  m_pShell->PlayStone();
  Paint();
  theInputBlocked = true;
  theNextTurnPending = true;
}

// Acts only where a computer's search was given up for a command that was then cancelled.
void CGameBoard::ResumeInterruptedSearch() {
  if (m_pEngine->StopRequest() == StopForPendingCommand && !m_bGameOver &&
      MoverType() == ComputerPlayer)
    PlayComputerMove();
}

void CGameBoard::ShowHint() {
  if (IsNetworkGame() || m_bGameOver || theHintRunning || MoverType() != HumanPlayer) return;
  theHintRunning = true;
  m_pShell->UpdateCommandStates();
  GamePosition copy = theGamePosition;
  Move move = 0;
  const bool found = ChooseComputerMove(copy, 0, move);
  if (HasPendingCommand()) {
    theHintRunning = false;
    RunPendingCommand();
    return;
  }
  if (!found) {
    theHintRunning = false;
    return;
  }
  m_pEngine->SetThinking(0);
  PrepareAnimation(move);
  m_bAnimating = true;
  m_nAnimationStep = 0;
  DrawAnimationFrames(m_nAnimationSteps);  // one short of the target
  m_pSleeper->Sleep(HintHoldMs);
  m_bAnimating = false;
  ShowBoardPosition();
  RedrawBoard();
  m_pShell->PlayStone();
  theHintRunning = false;
}

bool CGameBoard::ChooseComputerMove(GamePosition& pos, int level, Move& move) {
  m_bSearching = true;
  const int found = m_pEngine->ComputerMove(pos, level, true, move);
  m_bSearching = false;
  return found && EngineIsLegal(&pos, move);
}

bool CGameBoard::HasPendingCommand() const {
  return m_nPendingCommand >= PendingClose && m_nPendingCommand <= PendingSaveAs;
}

void CGameBoard::RunPendingCommand() {
  const auto command = PendingCommand(m_nPendingCommand);
  m_nPendingCommand = NoPendingCommand;
  m_pShell->RunPendingCommand(command);
}

void CGameBoard::RecordMove(Move move) {
  EngineMakeMove(&theGamePosition, move);
  m_pSidePanel->AppendMove(MoveText(move), true);
  m_pShell->SetModified(true);
  theMoveHistory.AddMove(move);
}

// The moving piece leaves its square in the composed view, which then shows the board
// behind the animation. The animation takes theDragSprite from a held piece, which goes back.
void CGameBoard::PrepareAnimation(Move move) {
  EndHold(true);
  const int from = MoveFrom(move);
  m_pDrawing->LoadDragSprite(PieceCode(m_nDisplayBoard[std::size_t(from)]));
  theDragSprite.MoveTo(m_pDrawing->ColumnToX(ColumnOf(from)), m_pDrawing->RowToY(RowOf(from)));
  theAnimatedMove = move;
  m_nDisplayBoard[std::size_t(from)] = Empty;
  m_pDrawing->ComposeBoard(m_nDisplayBoard);
}

void CGameBoard::DrawAnimationFrames(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    m_pSleeper->Sleep(AnimationFrameMs);
    DrawAnimationFrame();
  }
}

}  // namespace qv
