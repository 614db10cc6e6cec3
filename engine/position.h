// The game position record that the rest of the program owns, stores and sends, and the rules
// that work on it directly.
#pragma once

#include <cstddef>

#include "engine/types.h"

namespace qv {

// Stored and sent byte for byte (little-endian hosts), so the layout is fixed.
struct GamePosition {
  std::uint16_t board[BoardSquares];    // PieceCode on each BoardSquare
  std::uint16_t sideToMove;
  std::int16_t plyCount;
  std::int16_t lastCapturePly;          // plyCount when the last capture was made
  std::uint16_t moves[MaxGameMoves];    // the move made at each ply
  std::uint8_t captured[MaxGameMoves];  // the code on the to-square before each move
};
static_assert(sizeof(GamePosition) == 1722);
static_assert(offsetof(GamePosition, sideToMove) == 180);
static_assert(offsetof(GamePosition, plyCount) == 182);
static_assert(offsetof(GamePosition, lastCapturePly) == 184);
static_assert(offsetof(GamePosition, moves) == 186);
static_assert(offsetof(GamePosition, captured) == 1210);

// The stored and sent form of a position: the record's fields in order, little-endian.
constexpr std::size_t PositionBytes = 1722;
void WritePositionBytes(const GamePosition& pos, std::uint8_t* out);
GamePosition ReadPositionBytes(const std::uint8_t* in);

// A game is drawn once it reaches this many plies.
constexpr int DrawPlyLimit = 493;

void ResetPosition(GamePosition* pos);
void MakeMove(GamePosition* pos, Move move);
int IsLegalMove(GamePosition* pos, Move move);
int HasNoLegalMove(GamePosition* pos, Side side);
int IsDrawnGame(const GamePosition* pos);

// True when a position from outside (a loaded file, a network peer) satisfies everything the
// engine relies on: codes 0-14, exactly one general a side, side 0 or 1, ply counts within the
// record, and every recorded move and capture made of squares and codes.
bool IsValidPosition(const GamePosition& pos);
// The same without the generals: every field within its range. A record never filled in (all
// zero) is one.
bool IsWellFormedPosition(const GamePosition& pos);

}  // namespace qv
