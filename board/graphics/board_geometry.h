// The drawn board: the wooden texture at the current scale with the grid, river banks, palaces,
// frame, row and column labels and point marks drawn on it, and the mapping between board
// columns and rows and pixels, in either orientation.
#pragma once

#include <cstdint>
#include <span>

#include "board/graphics/bitmap_font.h"
#include "board/graphics/board_scale.h"
#include "board/graphics/dib_image.h"
#include "board/graphics/dib_surface.h"
#include "board/graphics/label_font.h"

namespace qv {

// View coordinates are client coordinates of the board view; board coordinates have their
// origin at the board bitmap's top-left corner. Any other value makes a mapping return 0.
enum CoordinateMode : int { ViewCoordinates = 0, BoardCoordinates = 1 };

// The grid is drawn in these colours, found in the board's colour table.
constexpr Rgb GridLightColor{222, 198, 156};
constexpr Rgb GridDarkColor{0, 0, 0};

// The row and column labels: a narrow character cell, a seventh of a square wide and a third
// of it high.
constexpr FontSize LabelFontSize(int squareSize) { return {squareSize / 7, squareSize / 3}; }

class CBoardGeometry {
 public:
  // The texture at the largest scale (1221 x 1221, no lines), as a packed DIB or .bmp file.
  // Throws BitmapResourceError when the bytes are refused. A board already drawn is drawn again.
  void LoadBoardBitmap(std::span<const std::uint8_t> texture);

  // Makes k (0 to 82; others throw std::out_of_range) the current scale and draws its board:
  // the unmarked texture stretched to 11 squares a side, then the grid on it.
  void SetScale(int k);

  // Sets the orientation and draws the board again; false, drawing nothing, when the board
  // already had that orientation.
  bool SetFlipped(bool flipped);

  // Where the board bitmap's top-left corner stands in the board view.
  void SetOrigin(int x, int y) {
    m_nOriginX = x;
    m_nOriginY = y;
  }

  // Copies the width x height block at (sx, sy) of the board (the whole board when all four are
  // 0) to (dx, dy) of dest, or to the board origin when dx and dy are both negative. Nothing is
  // copied before the first SetScale.
  bool BlitBoard(CDibImage& dest, int sx, int sy, int width, int height, int dx, int dy) const;

  // Left and top edges of a piece cell, and the column and row under a point. Columns and rows
  // are not checked against the board: callers do.
  int ColumnToX(int column, CoordinateMode mode) const;
  int RowToY(int row, CoordinateMode mode) const;
  int XToColumn(int x, CoordinateMode mode) const;
  int YToRow(int y, CoordinateMode mode) const;

  bool Flipped() const { return m_bFlipped; }
  int ScaleIndex() const { return m_nScaleIndex; }
  int SquareSize() const { return BoardScales[m_nScaleIndex].squareSize; }
  int OriginX() const { return m_nOriginX; }
  int OriginY() const { return m_nOriginY; }
  const CDibSurface& Board() const { return m_Board; }

 private:
  enum class MarkSides { Both, LeftOnly, RightOnly };

  void DrawBoard();
  void DrawGridLines(std::uint8_t light, std::uint8_t dark);
  void DrawLabels(std::uint8_t light, std::uint8_t dark);
  void DrawPointMarks(int dx, int dy, std::uint8_t index);
  void DrawPointMark(int cx, int cy, std::uint8_t index, MarkSides sides);

  bool m_bFlipped = false;  // true: row 9 at the top and column 8 at the left (Green at the bottom)
  int m_nScaleIndex = LargestScale;
  CDibImage m_Texture;      // never drawn on, so every scale stretches an unmarked texture
  CDibSurface m_Board;      // the finished board of the current scale and orientation
  CLabelFont m_LabelFont;
  bool m_bBoardDrawn = false;
  int m_nOriginX = 0;
  int m_nOriginY = 0;
};

}  // namespace qv
