#include "engine/search_board.h"

#include <algorithm>
#include <cassert>

#include "engine/position_key.h"
#include "engine/tables.h"

namespace qv {

SearchState theSearchState;

namespace {

// The board of the running search, none between searches.
const SearchState* theBoardInSearch = nullptr;

// What a move changes in the key; taking it back changes the same.
std::uint64_t MoveKey(PieceCode mover, PieceCode victim, int from, int to) {
  return PieceKeys[mover][from] ^ PieceKeys[mover][to] ^ PieceKeys[victim][to] ^ GreenToMoveKey;
}

// A taken piece leaves its side's list: the last piece fills its place.
void RemovePiece(SearchState* state, Side side, int square) {
  const int index = state->pieceIndex[square];
  const int last = state->pieceSquares[side][--state->pieceCount[side]];
  state->pieceSquares[side][index] = std::uint8_t(last);
  state->pieceIndex[last] = std::uint8_t(index);
  state->capturedIndex[state->ply] = std::uint8_t(index);
}

// Puts the list back exactly as it was before RemovePiece.
void RestorePiece(SearchState* state, Side side, int square) {
  const int index = state->capturedIndex[state->ply];
  const int moved = state->pieceSquares[side][index];
  state->pieceSquares[side][state->pieceCount[side]] = std::uint8_t(moved);
  state->pieceIndex[moved] = state->pieceCount[side]++;
  state->pieceSquares[side][index] = std::uint8_t(square);
  state->pieceIndex[square] = std::uint8_t(index);
}

void MovePiece(SearchState* state, Side side, int from, int to) {
  const int index = state->pieceIndex[from];
  state->pieceSquares[side][index] = std::uint8_t(to);
  state->pieceIndex[to] = std::uint8_t(index);
}


}  // namespace

SearchBoardHold::SearchBoardHold(const SearchState* board) : previous(theBoardInSearch) {
  theBoardInSearch = board;
}

SearchBoardHold::~SearchBoardHold() { theBoardInSearch = previous; }

SearchState* PrepareSearch(const GamePosition* pos) {
  assert(theBoardInSearch != &theSearchState && "the search board is rebuilt under a search");
  BuildSearchState(&theSearchState, pos);
  return &theSearchState;
}

int BuildSearchState(SearchState* state, const GamePosition* pos) {
  std::fill(std::begin(state->board), std::end(state->board), Border);
  for (int s = 0; s < BoardSquares; ++s) state->board[Sq90To132(s)] = pos->board[s];

  for (int m = 0; m < MailboxSquares; ++m)
    if (GeneralPieces[state->board[m]]) state->generalSquare[PieceSide[state->board[m]]] = m;

  state->sideToMove = pos->sideToMove;
  const int plies = std::clamp<int>(pos->plyCount, 0, MaxGameMoves);
  state->historyLength = std::int16_t(plies);
  for (int i = 0; i < plies; ++i) state->history[i] = Move90To132(pos->moves[i]);

  int score[2] = {0, 0};
  state->pieceCount[Red] = state->pieceCount[Green] = 0;
  for (int m = 0; m < MailboxSquares; ++m) {
    const PieceCode code = state->board[m];
    if (code >= Empty) continue;
    const Side side = PieceSide[code];
    score[side] += PieceValue[code] + PieceSquareTable[code][m];
    state->pieceIndex[m] = state->pieceCount[side];
    state->pieceSquares[side][state->pieceCount[side]++] = std::uint8_t(m);
  }
  state->score[0] = std::int16_t(score[0]);
  state->score[1] = std::int16_t(score[1]);
  state->ply = 0;
  state->key = PositionKey(state);
  return 1;
}

void SearchMakeMove(SearchState* state, Move move) {
  const int from = MoveFrom(move), to = MoveTo(move);
  const PieceCode mover = state->board[from], victim = state->board[to];
  const Side us = state->sideToMove, them = OtherSide[us];

  if (GeneralPieces[mover]) state->generalSquare[us] = std::uint16_t(to);
  state->score[us] += PieceSquareTable[mover][to] - PieceSquareTable[mover][from];
  state->score[them] -= PieceSquareTable[victim][to] + PieceValue[victim];

  state->key ^= MoveKey(mover, victim, from, to);
  if (victim != Empty) RemovePiece(state, them, to);
  MovePiece(state, us, from, to);
  state->capturedStack[state->ply] = victim;
  state->board[to] = mover;
  state->board[from] = Empty;
  state->ply++;
  state->history[state->historyLength++] = move;
  state->sideToMove = std::uint16_t(them);
}

void SearchUnmakeMove(SearchState* state, Move move) {
  const int from = MoveFrom(move), to = MoveTo(move);
  state->historyLength--;
  state->ply--;
  const Side them = state->sideToMove, us = OtherSide[them];
  state->sideToMove = std::uint16_t(us);

  const PieceCode mover = state->board[to], victim = state->capturedStack[state->ply];
  state->board[from] = mover;
  state->board[to] = victim;
  if (GeneralPieces[mover]) state->generalSquare[us] = std::uint16_t(from);
  state->key ^= MoveKey(mover, victim, from, to);
  MovePiece(state, us, to, from);
  if (victim != Empty) RestorePiece(state, them, to);
  state->score[us] -= PieceSquareTable[mover][to] - PieceSquareTable[mover][from];
  state->score[them] += PieceSquareTable[victim][to] + PieceValue[victim];
}

namespace {

int SkipEmpty(const std::uint16_t* board, int square, int step) {
  while (board[square] == Empty) square += step;
  return square;
}

bool AttackedOnLines(const std::uint16_t* board, int general, Side side) {
  const PieceCode chariot = MakePiece(OtherSide[side], Chariot);
  const PieceCode cannon = MakePiece(OtherSide[side], Cannon);
  const PieceCode soldier = MakePiece(OtherSide[side], Soldier);
  for (int k = 0; k < 4; ++k) {
    const int step = OrthogonalSteps[k];
    int near = general + step;
    if (board[near] == Border) continue;
    if (board[near] != Empty) {
      if (board[near] == chariot || (board[near] == soldier && SoldierCheckDirections[side][k]))
        return true;
    } else {
      near = SkipEmpty(board, near, step);
      if (board[near] == Border) continue;
      if (board[near] == chariot) return true;
    }
    // The first piece on the line screens for a cannon beyond it.
    if (board[SkipEmpty(board, near + step, step)] == cannon) return true;
  }
  return false;
}

bool AttackedByHorse(const std::uint16_t* board, int general, Side side) {
  const PieceCode horse = MakePiece(OtherSide[side], Horse);
  for (int k = 0; k < 4; ++k) {
    const int leg = general + CheckDiagonals[k];
    if (board[leg] != Empty) continue;
    if (board[leg + HorseCheckFirst[k]] == horse || board[leg + HorseCheckSecond[k]] == horse)
      return true;
  }
  return false;
}

}  // namespace

int IsInCheck(SearchState* state, Side side) {
  const int general = state->generalSquare[side];
  const int enemyGeneral = state->generalSquare[OtherSide[side]];
  // Seen as a chariot, a facing enemy general is found by the same line scan.
  state->board[enemyGeneral] = MakePiece(OtherSide[side], Chariot);
  const bool onLines = AttackedOnLines(state->board, general, side);
  state->board[enemyGeneral] = MakePiece(OtherSide[side], General);
  return onLines || AttackedByHorse(state->board, general, side);
}

std::uint64_t PositionKey(const SearchState* state) {
  std::uint64_t key = state->sideToMove == Green ? GreenToMoveKey : 0;
  for (int m = 0; m < MailboxSquares; ++m) key ^= PieceKeys[state->board[m]][m];
  return key;
}

std::int16_t Evaluate(const SearchState* state) {
  const Side us = state->sideToMove;
  return std::int16_t(state->score[us] - state->score[OtherSide[us]]);
}

}  // namespace qv
