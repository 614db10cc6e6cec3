// The human's moves on the board: a piece of the side to move is picked up by a press, follows
// the pointer with its legal destinations marked, and is dropped by the release on another
// square; a release on its own square keeps it held until the next release. The keyboard moves
// the pointer from cell to cell and stands for the clicks.
#include <algorithm>
#include <cstdint>

#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "engine/engine.h"

namespace qv {

namespace {

// The keyboard's pointer stands this far above the centre of its cell.
constexpr int KeyboardPointerRise = 5;

bool OnBoard(int column, int row) {
  return column >= 0 && column < BoardColumns && row >= 0 && row < BoardRows;
}

bool IsPieceOf(int piece, int side) { return IsPieceCode(piece) && piece / PieceKindCount == side; }

// One cell on, leaving one edge for the other.
int Wrapped(int value, int step, int count) { return (value + step + count) % count; }

}  // namespace

bool CGameBoard::MayJudgeHold() const {
  return MoverType() == HumanPlayer && !m_bGameOver && !m_bSearching;
}

void CGameBoard::OnLButtonDown(int x, int y) {
  if (!m_pDrawing->IsSized() || !MayJudgeHold() || theInputBlocked) return;
  if (m_nPickUpColumn >= 0 && m_nPickUpRow >= 0) {
    // Enter picked the piece up and no release came: this press drops it.
    m_nPickUpColumn = m_nPickUpRow = -1;
    OnLButtonUp(x, y);
    return;
  }
  if (theDragging) return;  // held: the release drops it
  const int column = m_pDrawing->XToColumn(x), row = m_pDrawing->YToRow(y);
  if (!OnBoard(column, row)) return;
  const std::size_t square = std::size_t(SquareOf(row, column));
  const int piece = m_nDisplayBoard[square];
  if (!IsPieceOf(piece, m_nSide)) return;

  theDragOriginFile = column;
  theDragOriginRank = row;
  DisplayBoard without = m_nDisplayBoard;
  without[square] = Empty;
  m_pDrawing->ComposeBoard(without);  // the screen still shows the piece on its square
  theDragging = true;
  m_pDrawing->LoadDragSprite(PieceCode(piece));
  theDragSprite.MoveTo(m_pDrawing->ColumnToX(column), m_pDrawing->RowToY(row));
  m_nPickUpColumn = column;
  m_nPickUpRow = row;
  m_pWindow->CaptureMouse();
  theMarkersPending = true;
  OnMouseMove(x, y);  // the first frame takes the piece off its square on the screen
}

// The piece's centre follows the pointer; the whole piece stays inside the client area.
void CGameBoard::OnMouseMove(int x, int y) {
  if (!theDragging) return;
  if (!MayJudgeHold()) return CancelHold();
  const int s = m_pDrawing->SquareSize();
  const int px = std::min(std::max(x - s / 2, 0), m_pDrawing->ClientWidth() - s);
  const int py = std::min(std::max(y - s / 2, 0), m_pDrawing->ClientHeight() - s);
  DrawDragFrame(px, py);
}

void CGameBoard::DrawDragFrame(int x, int y) {
  if (theMarkersPending) {
    theMarkersPending = false;
    ShowLegalTargets();
  }
  m_pDrawing->DrawSpriteFrame(x, y);
}

void CGameBoard::ShowLegalTargets() {
  if (!m_bShowLegalTargets) return;
  std::uint8_t targets[MaxMoves];
  const int from = SquareOf(theDragOriginRank, theDragOriginFile);
  const int count = EngineLegalTargets(&theGamePosition, std::uint8_t(from), targets);
  if (count > 0) m_pDrawing->ShowLegalTargets({targets, std::size_t(count)});
}

void CGameBoard::OnLButtonUp(int x, int y) {
  if (!theDragging) return;
  if (!MayJudgeHold()) return CancelHold();
  const int column = m_pDrawing->XToColumn(x), row = m_pDrawing->YToRow(y);
  // Released where it was picked up: held until the next release. Once held, every release
  // drops, also one that maps to no square at all.
  if (m_nPickUpColumn >= 0 && column == m_nPickUpColumn && row == m_nPickUpRow) {
    m_nPickUpColumn = m_nPickUpRow = -1;
    return;
  }
  DropHeldPiece(column, row);
}

// A legal move is played and hands the turn on; any other drop puts the piece back. Both end
// with the board redrawn and the stone click.
void CGameBoard::DropHeldPiece(int column, int row) {
  m_nPickUpColumn = m_nPickUpRow = -1;
  const int from = SquareOf(theDragOriginRank, theDragOriginFile);
  const Move move = MoveOf(from, SquareOf(row, column));
  const bool legal = OnBoard(column, row) && theMoveHistory.Current() < CMoveHistory::MaxMoves &&
                     EngineIsLegal(&theGamePosition, move);
  if (legal) {
    RecordMove(move);
    ShowBoardPosition();
    if (OtherSideType() == NetworkPlayer && m_pNetSession) m_pNetSession->SendMove(move);
    m_bHumanMayAct = false;
    m_pShell->UpdateCommandStates();
  }
  theDragging = false;
  RedrawBoard();
  m_pWindow->ReleaseMouse();
  m_pShell->PlayStone();
  if (legal) {
    theInputBlocked = true;
    theNextTurnPending = true;
  }
}

bool CGameBoard::EndHold(bool releaseCapture) {
  if (!theDragging) return false;
  theDragging = false;
  m_nPickUpColumn = m_nPickUpRow = -1;
  if (releaseCapture) m_pWindow->ReleaseMouse();
  return true;
}

void CGameBoard::CancelHold() {
  if (EndHold(true)) RedrawBoard();
}

// The capture is gone already.
void CGameBoard::OnCaptureLost() {
  if (EndHold(false)) RedrawBoard();
}

// The cells are the screen's, whatever the orientation: the press and the release turn the
// point into a board square.
void CGameBoard::MoveKeyboardCursor(int key) {
  const int width = m_pDrawing->ClientWidth(), height = m_pDrawing->ClientHeight();
  if (width <= 0 || height <= 0 || !m_pDrawing->IsSized()) return;
  const int s = m_pDrawing->SquareSize();
  const int board = 11 * s;
  const int left = (width - board) / 2 + s;
  const int top = (height - board) / 2 + s / 2 - KeyboardPointerRise;
  const Point pointer = m_pWindow->PointerPosition();
  int column = std::clamp((pointer.x - left) / s, 0, BoardColumns - 1);
  int row = std::clamp((pointer.y - top) / s, 0, BoardRows - 1);
  switch (key) {
    case KeyLeft: column = Wrapped(column, -1, BoardColumns); break;
    case KeyRight: column = Wrapped(column, 1, BoardColumns); break;
    case KeyUp: row = Wrapped(row, -1, BoardRows); break;
    case KeyDown: row = Wrapped(row, 1, BoardRows); break;
    default: break;
  }
  const Point cell{left + s * column + s / 2, top + s * row + s / 2};
  m_pWindow->WarpPointer(cell);
  if (key != KeyReturn)
    OnMouseMove(cell.x, cell.y);
  else if (theDragging)
    OnLButtonUp(cell.x, cell.y);
  else
    m_pWindow->PressAt(cell);
}

void CGameBoard::SetPieceSet(int pieceSet, bool redraw) {
  m_nPieceSet = pieceSet;
  m_pDrawing->SetPieceSet(pieceSet);
  if (redraw) RedrawBoard();
}

void CGameBoard::SetShowLegalTargets(bool show) { m_bShowLegalTargets = show; }

bool CGameBoard::GetShowLegalTargets() const { return m_bShowLegalTargets; }

}  // namespace qv
