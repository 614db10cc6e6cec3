#include "board/graphics/board_geometry.h"

#include <array>
#include <stdexcept>

#include "board/graphics/raster.h"

namespace qv {

namespace {

struct GridLine {
  int x1, y1, x2, y2;
  int width;
  bool rising;  // the rising palace diagonals' light copy sits one pixel higher
};

constexpr int GridLineCount = 38;

// Board coordinates for square size s; gx is the x of the column-0 line.
std::array<GridLine, GridLineCount> GridLines(int s) {
  const int gx = 3 * s / 2;
  const int gr = gx + 8 * s;  // x of the column-8 line
  std::array<GridLine, GridLineCount> lines{};
  int n = 0;
  const auto add = [&](int x1, int y1, int x2, int y2, int width = 1, bool rising = false) {
    lines[n++] = GridLine{x1, y1, x2, y2, width, rising};
  };
  for (int r = 0; r < 10; ++r) add(gx, (r + 1) * s, gr, (r + 1) * s, r == 4 || r == 5 ? 3 : 1);
  // Between the river banks only the two edge columns carry a line.
  for (int c = 0; c < 9; ++c) add(gx + c * s, s, gx + c * s, 5 * s);
  for (int c = 0; c < 9; ++c) add(gx + c * s, 6 * s, gx + c * s, 10 * s);
  add(gx, s, gx, 10 * s);
  add(gr, s, gr, 10 * s);
  add(gx - 5, s - 5, gr + 5, s - 5);
  add(gx - 5, 10 * s + 5, gr + 5, 10 * s + 5);
  add(gx - 5, s - 5, gx - 5, 10 * s + 5);
  add(gr + 5, s - 5, gr + 5, 10 * s + 5);
  add(gx + 3 * s, s, gx + 5 * s, 3 * s);
  add(gx + 3 * s, 3 * s, gx + 5 * s, s, 1, true);
  add(gx + 3 * s, 8 * s, gx + 5 * s, 10 * s);
  add(gx + 3 * s, 10 * s, gx + 5 * s, 8 * s, 1, true);
  return lines;
}

// The cannon points (rows 2 and 7, columns 1 and 7) and the soldier points (rows 3 and 6,
// even columns).
bool IsPoint(int column, int row) {
  if (row == 2 || row == 7) return column == 1 || column == 7;
  if (row == 3 || row == 6) return column % 2 == 0;
  return false;
}

}  // namespace

void CBoardGeometry::LoadBoardBitmap(std::span<const std::uint8_t> texture) {
  m_Texture.CreateFromPackedDib(texture);
  if (m_bBoardDrawn) DrawBoard();
}

void CBoardGeometry::SetScale(int k) {
  if (k < 0 || k >= BoardScaleCount) throw std::out_of_range("board scale index");
  m_nScaleIndex = k;
  DrawBoard();
}

bool CBoardGeometry::SetFlipped(bool flipped) {
  if (flipped == m_bFlipped) return false;
  m_bFlipped = flipped;
  if (m_bBoardDrawn) DrawBoard();
  return true;
}

bool CBoardGeometry::BlitBoard(CDibImage& dest, int sx, int sy, int width, int height, int dx,
                               int dy) const {
  if (!m_bBoardDrawn) return false;
  if (sx == 0 && sy == 0 && width == 0 && height == 0) {
    width = m_Board.Width();
    height = m_Board.Height();
  }
  if (dx < 0 && dy < 0) {
    dx = m_nOriginX;
    dy = m_nOriginY;
  }
  return dest.Blit(m_Board, sx, sy, width, height, dx, dy);
}

int CBoardGeometry::ColumnToX(int column, CoordinateMode mode) const {
  const int s = SquareSize();
  const int x = m_bFlipped ? s * (9 - column) : s * (column + 1);
  switch (mode) {
    case ViewCoordinates: return x + m_nOriginX;
    case BoardCoordinates: return x;
  }
  return 0;
}

int CBoardGeometry::RowToY(int row, CoordinateMode mode) const {
  const int s = SquareSize();
  const int y = (m_bFlipped ? s * (9 - row) : s * row) + s / 2;
  switch (mode) {
    case ViewCoordinates: return y + m_nOriginY;
    case BoardCoordinates: return y;
  }
  return 0;
}

// The cell of column 0 begins one square in from the board's edge, so the left margin, as far
// as the truncating division reaches, also belongs to column 0.
int CBoardGeometry::XToColumn(int x, CoordinateMode mode) const {
  switch (mode) {
    case ViewCoordinates: x -= m_nOriginX; break;
    case BoardCoordinates: break;
    default: return 0;
  }
  const int s = SquareSize();
  const int column = (x - s) / s;
  return m_bFlipped ? 8 - column : column;
}

int CBoardGeometry::YToRow(int y, CoordinateMode mode) const {
  switch (mode) {
    case ViewCoordinates: y -= m_nOriginY; break;
    case BoardCoordinates: break;
    default: return 0;
  }
  const int s = SquareSize();
  const int row = (y - s / 2) / s;
  return m_bFlipped ? 9 - row : row;
}

void CBoardGeometry::DrawBoard() {
  const BoardScale& scale = BoardScales[m_nScaleIndex];
  const int texture = BoardScales[LargestScale].boardWidth;
  m_Board.SetSize(scale.boardWidth, scale.boardHeight);
  m_Board.CopyColorTable(m_Texture);
  if (!m_Board.StretchCopy(m_Texture, {0, 0, texture, texture},
                           {0, 0, scale.boardWidth, scale.boardHeight}))
    m_Board.FillIndex(0);  // no texture: the grid on black

  const std::uint8_t light = NearestColorIndex(m_Board.Colors(), GridLightColor);
  const std::uint8_t dark = NearestColorIndex(m_Board.Colors(), GridDarkColor);
  DrawGridLines(light, dark);
  DrawLabels(light, dark);
  DrawPointMarks(1, 0, light);
  DrawPointMarks(0, 1, dark);
  m_bBoardDrawn = true;
}

// Each line has a light copy one pixel right and up (the rising diagonals two up) under it.
void CBoardGeometry::DrawGridLines(std::uint8_t light, std::uint8_t dark) {
  const std::array<GridLine, GridLineCount> lines = GridLines(SquareSize());
  for (const GridLine& l : lines) {
    const int up = l.rising ? 2 : 1;
    DrawLine(m_Board, l.x1 + 1, l.y1 - up, l.x2 + 1, l.y2 - up, light, l.width);
  }
  for (const GridLine& l : lines) DrawLine(m_Board, l.x1, l.y1, l.x2, l.y2, dark, l.width);
}

// Letters A-J always name the rows from Green's back row and digits 1-9 the columns from
// column 0, as move texts do: unflipped in the left and top margins, flipped in the right and
// bottom ones. Each has a light copy with its dark one a pixel right and down.
void CBoardGeometry::DrawLabels(std::uint8_t light, std::uint8_t dark) {
  const int s = SquareSize();
  const FontSize font = LabelFontSize(s);
  const auto draw = [&](char c, Rect box) {
    m_LabelFont.DrawCentered(m_Board, box, c, font, light);
    m_LabelFont.DrawCentered(m_Board, {box.left + 1, box.top + 1, box.right + 1, box.bottom + 1},
                             c, font, dark);
  };
  for (int i = 0; i < 10; ++i) {
    const int top = s * i + s / 2;
    const char c = char(m_bFlipped ? 'J' - i : 'A' + i);
    const int left = m_bFlipped ? 10 * s : 0;
    draw(c, {left, top, left + s, top + s});
  }
  for (int i = 0; i < 9; ++i) {
    const char c = char(m_bFlipped ? '9' - i : '1' + i);
    const int top = m_bFlipped ? 11 * s - s / 2 : 0;
    draw(c, {s * (i + 1), top, s * (i + 2), top + s / 2});
  }
}

// Visited column by column, row by row. The edge columns have their marks on the inner side.
void CBoardGeometry::DrawPointMarks(int dx, int dy, std::uint8_t index) {
  const int s = SquareSize();
  const MarkSides leftEdge = m_bFlipped ? MarkSides::LeftOnly : MarkSides::RightOnly;
  const MarkSides rightEdge = m_bFlipped ? MarkSides::RightOnly : MarkSides::LeftOnly;
  for (int c = 0; c < 9; ++c) {
    const MarkSides sides = c == 0 ? leftEdge : c == 8 ? rightEdge : MarkSides::Both;
    for (int r = 0; r < 10; ++r) {
      if (!IsPoint(c, r)) continue;
      DrawPointMark(ColumnToX(c, BoardCoordinates) + s / 2 + dx,
                    RowToY(r, BoardCoordinates) + s / 2 + dy, index, sides);
    }
  }
}

// Two brackets a side, each an arm along the row and one along the column, b from the centre
// and reaching out to a.
void CBoardGeometry::DrawPointMark(int cx, int cy, std::uint8_t index, MarkSides sides) {
  const int s = SquareSize();
  const int a = s / 3, b = s / 8;
  if (sides != MarkSides::RightOnly) {
    DrawLine(m_Board, cx - b, cy - b, cx - a, cy - b, index, 1);
    DrawLine(m_Board, cx - b, cy + b, cx - a, cy + b, index, 1);
    DrawLine(m_Board, cx - b, cy - b, cx - b, cy - a, index, 1);
    DrawLine(m_Board, cx - b, cy + b, cx - b, cy + a, index, 1);
  }
  if (sides != MarkSides::LeftOnly) {
    DrawLine(m_Board, cx + b, cy + b, cx + a, cy + b, index, 1);
    DrawLine(m_Board, cx + b, cy - b, cx + a, cy - b, index, 1);
    DrawLine(m_Board, cx + b, cy - b, cx + b, cy - a, index, 1);
    DrawLine(m_Board, cx + b, cy + b, cx + b, cy + a, index, 1);
  }
}

}  // namespace qv
