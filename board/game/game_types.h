// The game controller's vocabulary shared with the shell, the dialogs and the network code.
#pragma once

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace qv {

// Who plays a side.
enum PlayerType : int { HumanPlayer = 1, ComputerPlayer = 2, NetworkPlayer = 3 };

// The computer never plays itself: when it would play both sides, Red goes to the human.
constexpr void KeepAHumanPlayer(std::int32_t& red, std::int32_t green) {
  if (red == ComputerPlayer && green == ComputerPlayer) red = HumanPlayer;
}

// The side value before the first game: no side is to move.
constexpr int NoSide = 2;

// A command that must wait until the computer's search has returned.
enum PendingCommand : int {
  NoPendingCommand = 1,
  PendingClose = 2,
  PendingNewGame = 3,
  PendingLoad = 4,
  PendingSave = 5,
  PendingSaveAs = 6,
};

enum PieceSet : int { CharacterPieces = 0, SymbolPieces = 1 };

// The keys of the board's keyboard cursor, by their virtual-key codes.
enum CursorKey : int { KeyReturn = 13, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

// The board's columns and rows, and the kinds of piece of each side.
constexpr int BoardColumns = 9;
constexpr int BoardRows = 10;
constexpr int PieceKindCount = Soldier + 1;

// A piece of either side: a code the board's pictures can draw.
constexpr bool IsPieceCode(int code) { return code >= 0 && code < Empty; }

// What the board shows: a PieceCode per BoardSquare, Empty for none.
using DisplayBoard = std::array<std::int32_t, BoardSquares>;

}  // namespace qv
