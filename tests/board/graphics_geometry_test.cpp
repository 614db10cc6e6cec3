/*
 * Checks CBoardGeometry and its scale table against worked numbers: square sizes, the mapping
 * between cells and pixels, and the indices found in the drawn board. The mapping tests need no
 * texture, while the drawing tests mostly go through Geometry(), which loads a synthetic bitmap,
 * then sets the flip and the scale. The bitmap bytes are built once and shared between tests.
 * Drawing is compared by palette index, so expected pixels depend on where the texture's table
 * holds the grid colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/graphics/bitmap_errors.h"
#include "board/graphics/board_geometry.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

// The texture's colours: the grid's two, at indices a table lookup has to find, and two wood
// tones filling the left and right halves, so a stretch can be seen.
constexpr std::uint8_t Light = 200;
constexpr std::uint8_t Dark = 0;
constexpr std::uint8_t WoodLeft = 100;
constexpr std::uint8_t WoodRight = 101;

// Index 0 is not assigned here and keeps the colour DistinctColors gives it. GridLightColor goes
// to index 200, which ties the Light checks to the bitmap's own table.
ColorTable TextureColors() {
  ColorTable colors = test::DistinctColors();
  colors[Light] = GridLightColor;
  colors[WoodLeft] = Rgb{150, 100, 50};
  colors[WoodRight] = Rgb{160, 110, 60};
  return colors;
}

// The lambda runs on the first call and later calls return the same vector. Its pixel callback
// ignores y, so row order in the bitmap cannot affect the expected pixels.
const std::vector<std::uint8_t>& TextureBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    test::DibLayout layout;
    // 1221 is 11 x 111, the board size at scale 0; smaller boards have to shrink the texture.
    layout.width = 1221;
    layout.height = 1221;
    layout.colors = TextureColors();
    layout.pixel = [](int x, int) { return x < 610 ? WoodLeft : WoodRight; };
    return test::MakeDib(layout);
  }();
  return bytes;
}

// The bytes are loaded before SetScale because a scale set without a texture draws the grid on
// black.
CBoardGeometry Geometry(int scale, bool flipped = false) {
  CBoardGeometry geometry;
  geometry.LoadBoardBitmap(TextureBytes());
  geometry.SetFlipped(flipped);
  geometry.SetScale(scale);
  return geometry;
}

int CountIndex(const CDibImage& image, Rect box, std::uint8_t index) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) count += image.Pixel(x, y) == index;
  return count;
}

// The smallest rectangle holding the pixels of that index within box.
Rect InkBounds(const CDibImage& image, Rect box, std::uint8_t index) {
  // Starts inside out, so the first match replaces the four edges with that pixel's own. With no
  // match the result stays inverted, with left = box.right and right = box.left.
  Rect ink{box.right, box.bottom, box.left, box.top};
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (image.Pixel(x, y) == index)
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
               std::max(ink.bottom, y + 1)};
  return ink;
}

// ---- The scale table ----

TEST(BoardScales, EveryEntryFollowsItsSquareSize) {
  // The next test names fifteen scales whose flag is 1, so a flag set on another scale would raise
  // this sum to 16.
  int selectable = 0;
  for (int k = 0; k < BoardScaleCount; ++k) {
    const BoardScale& scale = BoardScales[std::size_t(k)];
    const int s = 111 - k;
    EXPECT_EQ(scale.squareSize, s);
    EXPECT_EQ(scale.boardWidth, 11 * s);
    EXPECT_EQ(scale.boardHeight, 11 * s);
    EXPECT_EQ(scale.fitWidth, 11 * s);
    EXPECT_EQ(scale.fitHeight, 11 * s);
    selectable += scale.selectable;
  }
  EXPECT_EQ(selectable, 15);
}

TEST(BoardScales, TheFifteenInUseAndTheirDiscs) {
  struct Entry {
    int k, square, board, disc;
  };
  const std::vector<Entry> inUse = {
      {0, 111, 1221, 0}, {6, 105, 1155, 1},  {12, 99, 1089, 2},  {18, 93, 1023, 3},
      {24, 87, 957, 4},  {30, 81, 891, 5},   {36, 75, 825, 6},   {42, 69, 759, 7},
      {48, 63, 693, 8},  {54, 57, 627, 9},   {60, 51, 561, 10},  {66, 45, 495, 11},
      {72, 39, 429, 12}, {78, 33, 363, 13},  {82, 29, 319, 14},
  };
  for (const Entry& e : inUse) {
    const BoardScale& scale = BoardScales[std::size_t(e.k)];
    EXPECT_EQ(scale.selectable, 1) << e.k;
    EXPECT_EQ(scale.squareSize, e.square) << e.k;
    EXPECT_EQ(scale.boardWidth, e.board) << e.k;
    EXPECT_EQ(scale.discIndex, e.disc) << e.k;
  }
  EXPECT_EQ(BoardScales[5].selectable, 0);
  EXPECT_EQ(BoardScales[81].selectable, 0);
  // Scale 81 lies between 78 with disc 13 and 82 with disc 14, and takes the disc of the larger
  // board.
  EXPECT_EQ(BoardScales[81].discIndex, 13);
}

TEST(BoardScales, LabelFontIsASeventhByAThirdOfASquare) {
  // Both divisions truncate: 111 / 7 = 15.86 gives 15, and 29 / 3 = 9.67 gives 9.
  EXPECT_EQ(LabelFontSize(111), (FontSize{15, 37}));
  EXPECT_EQ(LabelFontSize(29), (FontSize{4, 9}));
}

// ---- Mapping ----

struct MappingCase {
  int k;
  bool flipped;
  int column, row;
  int x, y;  // board coordinates of the piece cell's top-left corner
};

// Unflipped, x = s (column + 1) and y = s / 2 + s row, with s / 2 truncated. At scale 82, s = 29,
// so column 3, row 4 starts at (116, 14 + 116 = 130). Flipping uses column 8 - 3 = 5 and row 9 - 4
// = 5 instead, which gives (174, 159).
TEST(BoardMapping, CellEdgesAtSeveralScalesBothWays) {
  const std::vector<MappingCase> cases = {
      {0, false, 0, 0, 111, 55},   {0, false, 8, 9, 999, 1054}, {0, true, 0, 0, 999, 1054},
      {0, true, 8, 9, 111, 55},    {82, false, 3, 4, 116, 130}, {82, true, 3, 4, 174, 159},
      {30, false, 5, 7, 486, 607}, {30, true, 5, 7, 324, 202},
  };
  CBoardGeometry geometry;
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.k << (c.flipped ? " flipped" : ""));
    geometry.SetFlipped(c.flipped);
    geometry.SetScale(c.k);
    geometry.SetOrigin(7, -20);
    EXPECT_EQ(geometry.ColumnToX(c.column, BoardCoordinates), c.x);
    EXPECT_EQ(geometry.RowToY(c.row, BoardCoordinates), c.y);
    EXPECT_EQ(geometry.ColumnToX(c.column, ViewCoordinates), c.x + 7);
    EXPECT_EQ(geometry.RowToY(c.row, ViewCoordinates), c.y - 20);
  }
}

TEST(BoardMapping, EveryPixelOfACellMapsBackToIt) {
  CBoardGeometry geometry;
  // Scale 41 has s = 70, the one even size here, where s / 2 is exact. It is not selectable, yet
  // SetScale must accept it.
  for (int k : {0, 6, 41, 82}) {
    geometry.SetScale(k);
    const int s = geometry.SquareSize();
    for (bool flipped : {false, true}) {
      geometry.SetFlipped(flipped);
      for (auto [ox, oy] : {std::pair{0, 0}, std::pair{13, -45}}) {
        geometry.SetOrigin(ox, oy);
        for (CoordinateMode mode : {ViewCoordinates, BoardCoordinates}) {
          SCOPED_TRACE(testing::Message() << "scale " << k << " flipped " << flipped << " origin "
                                          << ox << "," << oy << " mode " << int(mode));
          for (int c = 0; c < 9; ++c) {
            const int x = geometry.ColumnToX(c, mode);
            EXPECT_EQ(geometry.XToColumn(x, mode), c);
            EXPECT_EQ(geometry.XToColumn(x + s - 1, mode), c);
          }
          for (int r = 0; r < 10; ++r) {
            const int y = geometry.RowToY(r, mode);
            EXPECT_EQ(geometry.YToRow(y, mode), r);
            EXPECT_EQ(geometry.YToRow(y + s - 1, mode), r);
          }
        }
      }
    }
  }
}

TEST(BoardMapping, MarginsBelongToTheEdgeColumnsAndRows) {
  CBoardGeometry geometry;
  geometry.SetScale(30);
  const int s = geometry.SquareSize();
  const int ox = 100, oy = 50;
  geometry.SetOrigin(ox, oy);
  // The row probes reuse this struct, so x then holds a y coordinate and the column fields hold
  // rows. Results are not clamped to the board: a caller must check the range before using one as
  // an index.
  struct Probe {
    int x;
    int column, flippedColumn;
  };
  // Truncating division puts the left margin in column 0 as far as x - s > -s.
  const std::vector<Probe> columns = {
      {ox + 1, 0, 8},       {ox + 2 * s - 1, 0, 8}, {ox, -1, 9},
      {ox - s + 1, -1, 9},  {ox + 10 * s, 9, -1},   {ox + 11 * s - 1, 9, -1},
  };
  // Here s = 81. The first probe lies 80 pixels above row 0, and -80 / 81 truncates to 0. One
  // pixel further up, -81 / 81 gives -1, which flips to 9 + 1 = 10.
  const std::vector<Probe> rows = {
      {oy + s / 2 - s + 1, 0, 9}, {oy + s / 2 + s - 1, 0, 9}, {oy + s / 2 - s, -1, 10},
  };
  for (bool flipped : {false, true}) {
    geometry.SetFlipped(flipped);
    for (const Probe& p : columns)
      EXPECT_EQ(geometry.XToColumn(p.x, ViewCoordinates), flipped ? p.flippedColumn : p.column)
          << p.x << (flipped ? " flipped" : "");
    for (const Probe& p : rows)
      EXPECT_EQ(geometry.YToRow(p.x, ViewCoordinates), flipped ? p.flippedColumn : p.column)
          << p.x << (flipped ? " flipped" : "");
  }
}

TEST(BoardMapping, OtherModesGiveZero) {
  CBoardGeometry geometry;
  geometry.SetScale(0);
  geometry.SetOrigin(40, 40);
  // The arguments below have nonzero answers in the two real modes, such as board x = 555 for
  // column 4, so a zero comes from the mode.
  const CoordinateMode other = CoordinateMode(2);
  EXPECT_EQ(geometry.ColumnToX(4, other), 0);
  EXPECT_EQ(geometry.RowToY(4, other), 0);
  EXPECT_EQ(geometry.XToColumn(500, other), 0);
  EXPECT_EQ(geometry.YToRow(500, other), 0);
}

// ---- The drawn board ----

TEST(BoardDrawing, BoardIsTheStretchedTextureInItsOwnColours) {
  const CBoardGeometry geometry = Geometry(82);
  const CDibSurface& board = geometry.Board();
  EXPECT_EQ(board.Width(), 319);
  EXPECT_EQ(board.Height(), 319);
  EXPECT_EQ(board.Colors(), TextureColors());
  EXPECT_EQ(board.Pixel(10, 10), WoodLeft);
  EXPECT_EQ(board.Pixel(310, 10), WoodRight);
}

// At s = 29: gx = 43, row lines at y = 29 (r + 1), the frame 5 pixels outside the grid.
TEST(BoardDrawing, LinesHaveALightCopyRightAndUp) {
  const CBoardGeometry geometry = Geometry(82);
  const CDibSurface& b = geometry.Board();
  // Column lines stand at x = 43 + 29 c, so column 1 is at 72 and column 8 at 275. River bank 4 is
  // centred on y = 145 and covers 144 to 146, which leaves one row of its light copy showing at
  // 143.
  struct Pixel {
    const char* what;
    int x, y;
    std::uint8_t index;
  };
  // The falling diagonal starts at (130, 29), so 13 steps reach (143, 42). The rising one starts
  // at (130, 87) and passes through (143, 74) and (144, 73). A copy moved one right and one up
  // would fall on the line itself, hence two up.
  const std::vector<Pixel> pixels = {
      {"row line 0", 54, 29, Dark},
      {"its light copy", 54, 28, Light},
      {"wood above it", 54, 27, WoodLeft},
      {"wood below it", 54, 30, WoodLeft},
      {"river bank 4, light top", 100, 143, Light},
      {"river bank 4, 3 pixels dark", 100, 144, Dark},
      {"", 100, 145, Dark},
      {"", 100, 146, Dark},
      {"below river bank 4", 100, 147, WoodLeft},
      {"river bank 5, light top", 100, 172, Light},
      {"river bank 5, dark", 100, 175, Dark},
      {"no column line across the river", 72, 160, WoodLeft},
      {"but the edge lines", 43, 160, Dark},
      {"", 275, 160, Dark},
      {"column line 1, light copy", 73, 40, Light},
      {"frame top", 60, 24, Dark},
      {"frame left", 38, 200, Dark},
      {"green palace falling diagonal", 143, 42, Dark},
      {"its light copy", 144, 41, Light},
      {"green palace rising diagonal", 143, 74, Dark},
      {"its light copy, two up", 144, 72, Light},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(b.Pixel(p.x, p.y), p.index) << p.what << " at " << p.x << "," << p.y;
}

TEST(BoardDrawing, PointMarksStopShortOfTheirEnds) {
  // The cannon point at column 1, row 2: centre (72, 86), arms from b = 3 to a = 9 pixels out;
  // the light mark is shifted one right, the dark one one down.
  const CBoardGeometry geometry = Geometry(82);
  // The light arm runs at y = 86 - 3 = 83 from x = 73 - 3 = 70 towards 73 - 9 = 64, so 65 is its
  // last pixel. The dark arm runs at y = 84 from 69 towards 63 and ends at 64.
  const CDibSurface& b = geometry.Board();
  EXPECT_EQ(b.Pixel(65, 83), Light);
  EXPECT_EQ(b.Pixel(64, 83), WoodLeft) << "a line leaves out its last pixel";
  EXPECT_EQ(b.Pixel(64, 84), Dark);
  EXPECT_EQ(b.Pixel(63, 84), WoodLeft);
  // Column 0, row 3 has its right brackets only: centre (43, 115).
  EXPECT_EQ(b.Pixel(49, 119), Dark);
  // A left bracket would put its dark arm on y = 113 from x = 40 to 35, covering this pixel. The
  // frame, at x = 38, just misses it.
  EXPECT_EQ(b.Pixel(37, 113), WoodLeft);
}

TEST(BoardDrawing, LabelsSitInTheLeftAndTopMarginsOrRightAndBottom) {
  // These boxes lie outside the frame, so dark pixels found in them belong to labels.
  const Rect left{0, 14, 29, 305}, right{290, 14, 319, 305};
  const Rect top{29, 0, 290, 14}, bottom{29, 305, 290, 319};
  const CBoardGeometry plain = Geometry(82);
  EXPECT_GT(CountIndex(plain.Board(), left, Dark), 0);
  EXPECT_GT(CountIndex(plain.Board(), top, Dark), 0);
  EXPECT_EQ(CountIndex(plain.Board(), right, Dark), 0);
  EXPECT_EQ(CountIndex(plain.Board(), bottom, Dark), 0);
  // Row 0's 'A' is centred in its box (0, 14)-(29, 43), the dark copy a pixel right and down.
  const Rect a = InkBounds(plain.Board(), {0, 14, 29, 43}, Dark);
  EXPECT_NEAR((a.left + a.right) / 2.0, 14.5 + 1, 1.5);
  EXPECT_NEAR((a.top + a.bottom) / 2.0, 28.5 + 1, 2.5);

  const CBoardGeometry flipped = Geometry(82, true);
  EXPECT_EQ(CountIndex(flipped.Board(), left, Dark), 0);
  EXPECT_EQ(CountIndex(flipped.Board(), top, Dark), 0);
  EXPECT_GT(CountIndex(flipped.Board(), right, Dark), 0);
  EXPECT_GT(CountIndex(flipped.Board(), bottom, Dark), 0);
  // The top-right label of the flipped board is 'J', where the unflipped board's top-left is 'A'.
  const Rect plainA{12, 24, 17, 34}, flippedJ{302, 24, 307, 34};
  // Both boxes hold a 4 x 9 label cell plus one pixel for the dark copy's shift. The cell starts
  // at x = (29 - 4) / 2 = 12 and y = 14 + (29 - 9) / 2 = 24; the right margin adds 290 to x.
  EXPECT_NE(CountIndex(plain.Board(), plainA, Dark), CountIndex(flipped.Board(), flippedJ, Dark));
}

TEST(BoardDrawing, EveryScaleShowsASingleGrid) {
  CBoardGeometry geometry = Geometry(0);
  // The pixels are copied because the next SetScale redraws the board they come from.
  const std::vector<std::uint8_t> first(geometry.Board().Bits().begin(),
                                        geometry.Board().Bits().end());
  geometry.SetScale(6);
  const CBoardGeometry fresh = Geometry(6);
  EXPECT_TRUE(std::ranges::equal(geometry.Board().Bits(), fresh.Board().Bits()))
      << "a scale left from scale 0 is stretched from the texture without its grid";
  geometry.SetScale(0);
  EXPECT_TRUE(std::ranges::equal(geometry.Board().Bits(), first));
  geometry.SetScale(0);
  EXPECT_TRUE(std::ranges::equal(geometry.Board().Bits(), first));
}

TEST(BoardDrawing, SetFlippedRedrawsOnlyOnAChange) {
  CBoardGeometry geometry = Geometry(48);
  const std::vector<std::uint8_t> plain(geometry.Board().Bits().begin(),
                                        geometry.Board().Bits().end());
  EXPECT_FALSE(geometry.SetFlipped(false));
  EXPECT_TRUE(std::ranges::equal(geometry.Board().Bits(), plain));
  EXPECT_TRUE(geometry.SetFlipped(true));
  EXPECT_TRUE(geometry.Flipped());
  EXPECT_FALSE(std::ranges::equal(geometry.Board().Bits(), plain));
  // The temporary geometry lives until the end of the full expression, so its bits stay valid
  // during the comparison.
  EXPECT_TRUE(std::ranges::equal(geometry.Board().Bits(), Geometry(48, true).Board().Bits()));
  EXPECT_TRUE(geometry.SetFlipped(false));
  EXPECT_TRUE(std::ranges::equal(geometry.Board().Bits(), plain));
}

TEST(BoardDrawing, BlitBoardCopiesTheWholeBoardOrABlock) {
  CBoardGeometry geometry;
  geometry.LoadBoardBitmap(TextureBytes());
  CDibSurface view;
  view.SetSize(400, 350);
  view.FillIndex(77);
  EXPECT_FALSE(geometry.BlitBoard(view, 0, 0, 0, 0, -1, -1)) << "nothing before a scale is set";

  geometry.SetScale(82);
  geometry.SetOrigin(40, 15);
  // After the target come the source corner, the block size and the destination corner. Size 0 x 0
  // takes the whole board, and destination (-1, -1) means the origin, so board pixel (0, 0) lands
  // on (40, 15).
  EXPECT_TRUE(geometry.BlitBoard(view, 0, 0, 0, 0, -1, -1));
  const CDibSurface& board = geometry.Board();
  EXPECT_EQ(view.Pixel(39, 100), 77);
  EXPECT_EQ(view.Pixel(40 + 54, 15 + 29), board.Pixel(54, 29));
  EXPECT_EQ(view.Pixel(40 + 318, 15 + 318), board.Pixel(318, 318));
  EXPECT_EQ(view.Pixel(40 + 319, 100), 77);

  view.FillIndex(77);
  // An explicit destination ignores the origin. The block is 2 pixels wide and 3 high, so x = 2 is
  // the first column left at 77.
  EXPECT_TRUE(geometry.BlitBoard(view, 54, 28, 2, 3, 0, 0));
  EXPECT_EQ(view.Pixel(0, 0), Light);
  EXPECT_EQ(view.Pixel(0, 1), Dark);
  EXPECT_EQ(view.Pixel(2, 0), 77);
}

TEST(BoardDrawing, WithoutATextureTheGridIsDrawnOnBlack) {
  CBoardGeometry geometry;
  geometry.SetScale(82);
  EXPECT_EQ(geometry.Board().Width(), 319);
  EXPECT_EQ(geometry.Board().Pixel(10, 10), 0);
}

TEST(BoardDrawing, RefusesBadInput) {
  CBoardGeometry geometry;
  std::vector<std::uint8_t> bytes = TextureBytes();
  // 5000 bytes cannot hold the 1221 x 1221 pixels the layout declares, so loading must throw.
  bytes.resize(5000);
  EXPECT_THROW(geometry.LoadBoardBitmap(bytes), BitmapResourceError);
  EXPECT_THROW(geometry.SetScale(-1), std::out_of_range);
  EXPECT_THROW(geometry.SetScale(BoardScaleCount), std::out_of_range);
}

}  // namespace
}  // namespace qv
