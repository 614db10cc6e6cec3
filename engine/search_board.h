// The engine's own board: a 12 x 11 mailbox with a one-square border, rebuilt from a
// GamePosition by every engine operation, with an incrementally kept score.
#pragma once

#include <atomic>

#include "engine/position.h"

namespace qv {

struct SearchState {
  std::uint16_t board[MailboxSquares];  // PieceCode on each MailboxSquare, 15 on the border
  std::uint16_t sideToMove;
  std::int16_t historyLength;
  std::uint16_t history[MaxGameMoves + MaxPly];  // the game's moves, then the search line
  std::int16_t score[2];                        // per side: piece values plus square bonuses
  std::uint16_t generalSquare[2];
  std::int16_t ply;  // depth of the current node below the root
  std::int16_t iterationDepth;
  std::uint32_t startTick;
  std::uint32_t nodeCount;
  std::uint32_t timeLimitMs;
  std::uint16_t moveStack[MaxPly * MaxMoves];  // the move lists of every ply of the line
  std::uint16_t listStart[MaxPly];
  std::uint16_t listCount[MaxPly];
  std::uint16_t rootLineLength;
  std::uint16_t rootLine[MaxPly];
  std::uint16_t pvTable[MaxPly][MaxPly];
  std::uint32_t interrupted;
  std::uint16_t capturedStack[MaxPly];
  std::uint64_t key;  // PositionKey of the board, kept by make and unmake
  // Where each side's pieces stand, in no particular order, so that the search's generator
  // need not scan the board.
  std::uint8_t pieceCount[2];
  std::uint8_t pieceSquares[2][BoardSquares];
  std::uint8_t pieceIndex[MailboxSquares];  // of the piece on a square, in its side's list
  std::uint8_t capturedIndex[MaxPly];       // pieceIndex of the piece taken at each ply
  // Null on the interface thread's board; on a helper thread's, where it shows its node count.
  std::atomic<std::uint32_t>* publishedNodes;
};

extern SearchState theSearchState;

// Marks the board a search runs on for as long as the search runs.
class SearchBoardHold {
 public:
  explicit SearchBoardHold(const SearchState* board);
  ~SearchBoardHold();
  SearchBoardHold(const SearchBoardHold&) = delete;
  SearchBoardHold& operator=(const SearchBoardHold&) = delete;

 private:
  const SearchState* previous;
};

// Rebuilds theSearchState from the position. Never while a search runs on it: an interface
// operation reached from the search's message pump would pull the board from under the search.
SearchState* PrepareSearch(const GamePosition* pos);
int BuildSearchState(SearchState* state, const GamePosition* pos);
void SearchMakeMove(SearchState* state, Move move);
void SearchUnmakeMove(SearchState* state, Move move);
int IsInCheck(SearchState* state, Side side);
std::int16_t Evaluate(const SearchState* state);
std::uint64_t PositionKey(const SearchState* state);

}  // namespace qv
