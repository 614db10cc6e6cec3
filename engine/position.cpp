#include "engine/position.h"

#include <algorithm>

#include "engine/movegen.h"
#include "engine/tables.h"

namespace qv {

namespace {

constexpr std::uint16_t InitialBoard[BoardSquares] = {
    11, 10, 9,  8,  7,  8,  9,  10, 11,
    14, 14, 14, 14, 14, 14, 14, 14, 14,
    14, 12, 14, 14, 14, 14, 14, 12, 14,
    13, 14, 13, 14, 13, 14, 13, 14, 13,
    14, 14, 14, 14, 14, 14, 14, 14, 14,
    14, 14, 14, 14, 14, 14, 14, 14, 14,
    6,  14, 6,  14, 6,  14, 6,  14, 6,
    14, 5,  14, 14, 14, 14, 14, 5,  14,
    14, 14, 14, 14, 14, 14, 14, 14, 14,
    4,  3,  2,  1,  0,  1,  2,  3,  4};

bool IsSquare(int s) { return s >= 0 && s < BoardSquares; }

}  // namespace

void ResetPosition(GamePosition* pos) {
  std::copy(std::begin(InitialBoard), std::end(InitialBoard), pos->board);
  pos->sideToMove = Red;
  pos->plyCount = 0;
  pos->lastCapturePly = 0;
}

// Trusts the caller for legality, but never writes outside the record.
void MakeMove(GamePosition* pos, Move move) {
  const int from = MoveFrom(move), to = MoveTo(move);
  if (!IsSquare(from) || !IsSquare(to) || pos->plyCount < 0 || pos->plyCount >= MaxGameMoves)
    return;
  if (pos->board[to] != Empty) pos->lastCapturePly = pos->plyCount;
  pos->moves[pos->plyCount] = move;
  pos->captured[pos->plyCount] = std::uint8_t(pos->board[to]);
  pos->plyCount++;
  pos->board[to] = pos->board[from];
  pos->board[from] = Empty;
  pos->sideToMove = pos->sideToMove == Red ? Green : Red;
}

int IsLegalMove(GamePosition* pos, Move move) {
  SearchState* state = PrepareSearch(pos);
  Move list[MaxMoves];
  const int count = GenerateGameMoves(state, pos->sideToMove, list);
  if (std::find(list, list + count, move) == list + count) return 0;
  const Side mover = pos->sideToMove;
  const Move mailboxMove = Move90To132(move);
  SearchMakeMove(state, mailboxMove);
  const int legal = !IsInCheck(state, mover);
  SearchUnmakeMove(state, mailboxMove);
  return legal;
}

int HasNoLegalMove(GamePosition* pos, Side side) {
  Move list[MaxMoves];
  const int count = GenerateGameMoves(PrepareSearch(pos), side, list);
  for (int i = 0; i < count; ++i)
    if (IsLegalMove(pos, list[i])) return 0;
  return 1;
}

int IsDrawnGame(const GamePosition* pos) {
  const int plies = pos->plyCount;
  if (plies >= DrawPlyLimit) return 1;
  if (plies - pos->lastCapturePly > 100) return 1;
  if (plies <= 12) return 0;
  const auto back = [pos, plies](int k) { return pos->moves[plies - k]; };
  const auto repeats = [&back](int period) {
    for (int k = 1; k <= 6; ++k)
      if (back(k) != back(k + period)) return false;
    return true;
  };
  return repeats(4) || (plies >= 14 && repeats(8));
}

bool IsValidPosition(const GamePosition& pos) {
  if (!IsWellFormedPosition(pos)) return false;
  int generals[2] = {0, 0};
  for (std::uint16_t code : pos.board)
    if (GeneralPieces[code]) ++generals[PieceSide[code]];
  return generals[Red] == 1 && generals[Green] == 1;
}

bool IsWellFormedPosition(const GamePosition& pos) {
  if (std::any_of(std::begin(pos.board), std::end(pos.board),
                  [](std::uint16_t code) { return code > Empty; }))
    return false;
  if (pos.sideToMove > Green) return false;
  if (pos.plyCount < 0 || pos.plyCount > MaxGameMoves) return false;
  if (pos.lastCapturePly < 0 || pos.lastCapturePly > pos.plyCount) return false;
  for (int i = 0; i < pos.plyCount; ++i)
    if (!IsSquare(MoveFrom(pos.moves[i])) || !IsSquare(MoveTo(pos.moves[i])) ||
        pos.captured[i] > Empty)
      return false;
  return true;
}

}  // namespace qv
