// The board's picture as the game controller drives it: the bitmaps, the board scale chosen for
// the client size, the orientation, the composed view and what reaches the screen, the cells'
// positions, the moving piece (theDragSprite) and the legal-destination markers. The board
// graphics (CBoardGraphics) are the picture of the program; tests of the controller's logic put
// a recording stand-in in their place.
#pragma once

#include <cstdint>
#include <span>

#include "board/game/game_types.h"

namespace qv {

class BoardDrawing {
 public:
  virtual ~BoardDrawing() = default;
  // The bitmaps and colour table; the pieces are drawn in the piece set.
  virtual void LoadGraphics(int pieceSet) = 0;
  // A new client size: buffers remade, board scale chosen; false, changing nothing, when the
  // size is the one it already has. Nothing is drawn here.
  virtual bool Resize(int width, int height) = 0;
  // The first resize has chosen a scale: before it nothing is drawn and nothing maps points.
  virtual bool IsSized() const = 0;
  virtual int SquareSize() const = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Turns the board (Green at the bottom when flipped); false when it already stood so.
  virtual bool SetFlipped(bool flipped) = 0;
  virtual void SetPieceSet(int pieceSet) = 0;
  // Shows the composed view; recomposes it from the shown board first when full is set.
  virtual void Paint(const DisplayBoard& shown, bool full) = 0;
  // Composes the view from the shown board without showing it.
  virtual void ComposeBoard(const DisplayBoard& shown) = 0;
  // Left and top of a cell in view coordinates, and the column and row under a point; the
  // column and row are not checked against the board.
  virtual int ColumnToX(int column) const = 0;
  virtual int RowToY(int row) const = 0;
  virtual int XToColumn(int x) const = 0;
  virtual int YToRow(int y) const = 0;
  // Gives theDragSprite the look of the piece's sprite at the current scale.
  virtual void LoadDragSprite(PieceCode piece) = 0;
  // Moves theDragSprite to the new top-left and shows it there without flicker.
  virtual void DrawSpriteFrame(int x, int y) = 0;
  // Marks the squares, in the composed view and on the screen.
  virtual void ShowLegalTargets(std::span<const std::uint8_t> squares) = 0;
};

}  // namespace qv
