#include "board/game/board_graphics.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/graphics/bitmap_errors.h"
#include "board/game/game_globals.h"
#include "board/graphics/raster.h"
#include "board/graphics/rgb_conversion.h"
#include "engine/engine.h"
#include "tests/board/board_artwork_fixture.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

using test::BoardLayout;
using test::DiscValue;
using test::GlyphValue;
using test::LayoutFor;
using test::TileValue;

class RecordingWindow final : public BoardWindow {
 public:
  void ShowArea(const Rect& area) override { areas.push_back(area); }
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  Point PointerPosition() const override { return {}; }
  void WarpPointer(Point) override {}
  void PressAt(Point) override {}
  std::vector<Rect> areas;
};

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

DisplayBoard EmptyBoard() {
  DisplayBoard board;
  board.fill(Empty);
  return board;
}

DisplayBoard StartBoard() {
  GamePosition pos{};
  EngineResetBoard(&pos);
  DisplayBoard board;
  EngineGetBoard(&pos, board.data());
  return board;
}

class BoardGraphics : public ::testing::Test {
 protected:
  BoardGraphics() {
    graphics.SetWindow(&window);
    graphics.LoadArtwork(art.View(), SymbolPieces);
    theDragSprite = CPieceSprite{};
  }

  // Every pixel of a square's cell as the board bitmap has it.
  ::testing::AssertionResult CellShowsTheBoard(const CDibImage& image, const BoardLayout& at,
                                               int square) {
    const CBoardGeometry& geometry = graphics.Geometry();
    for (int y = 0; y < at.s; ++y) {
      for (int x = 0; x < at.s; ++x) {
        const int vx = at.CellLeft(square) + x, vy = at.CellTop(square) + y;
        const int board = geometry.Board().Pixel(vx - geometry.OriginX(), vy - geometry.OriginY());
        if (image.Pixel(vx, vy) != board)
          return ::testing::AssertionFailure() << "square " << square << " differs at " << x
                                               << "," << y;
      }
    }
    return ::testing::AssertionSuccess();
  }

  const test::ArtworkBytes art = test::MakeFixtureArtwork();
  RecordingWindow window;
  CBoardGraphics graphics;
};

TEST(BoardScaleChoice, TheLargestBoardSmallerThanTheClientAreaInBothDirections) {
  struct Case {
    int width, height, squareSize;
  };
  const Case cases[] = {
      {1222, 1222, 111}, {4000, 3000, 111},
      {1221, 1300, 105},  // a client area exactly as wide as the board does not fit it
      {1300, 1221, 105}, {1024, 768, 69}, {800, 600, 51},
      {640, 480, 39},    {500, 100000, 45},  // the narrower dimension alone decides
      {364, 364, 33},    {363, 363, 29},     {320, 320, 29},
      {319, 319, 29},  // too small for any board: the smallest, cut off
      {0, 0, 29},        {-5, 600, 29},
  };
  for (const Case& c : cases) {
    const int k = ChooseBoardScale(c.width, c.height);
    EXPECT_TRUE(BoardScales[k].selectable) << c.width << " x " << c.height;
    EXPECT_EQ(BoardScales[k].squareSize, c.squareSize) << c.width << " x " << c.height;
  }
}

TEST_F(BoardGraphics, NothingIsDrawnOrMappedBeforeTheFirstResize) {
  EXPECT_FALSE(graphics.IsSized());
  EXPECT_EQ(graphics.ScaleIndex(), -1);
  EXPECT_EQ(graphics.SquareSize(), 0);
  graphics.Paint(StartBoard(), true);
  graphics.ComposeBoard(StartBoard());
  graphics.LoadDragSprite(MakePiece(Red, Horse));
  graphics.DrawSpriteFrame(40, 50);
  const std::uint8_t squares[] = {40, 41};
  graphics.ShowLegalTargets(squares);
  EXPECT_TRUE(window.areas.empty());
  EXPECT_EQ(graphics.Screen().Width(), 1);
  EXPECT_EQ(theDragSprite.m_nX, 40) << "the sprite still moves";
  // A first size of nothing is no size at all.
  EXPECT_FALSE(graphics.Resize(0, 0));
  EXPECT_FALSE(graphics.IsSized());
}

TEST_F(BoardGraphics, AResizeMakesTheBuffersChoosesTheScaleAndCentresTheBoard) {
  ASSERT_TRUE(graphics.Resize(800, 600));
  EXPECT_EQ(graphics.ScaleIndex(), ChooseBoardScale(800, 600));
  EXPECT_EQ(graphics.SquareSize(), 51);
  EXPECT_EQ(graphics.Screen().Width(), 800);
  EXPECT_EQ(graphics.BackBuffer().Height(), 600);
  EXPECT_EQ(graphics.Geometry().OriginX(), (800 - 561) / 2);
  EXPECT_EQ(graphics.Geometry().OriginY(), (600 - 561) / 2);
  EXPECT_EQ(graphics.Sprite(MakePiece(Green, Cannon)).m_nSize, 51);
  EXPECT_EQ(graphics.Sprite(MakePiece(Green, Cannon)).m_pDisc->Width(), 51);
  EXPECT_TRUE(window.areas.empty()) << "the resize itself draws nothing";
  EXPECT_FALSE(graphics.Resize(800, 600)) << "the same size again changes nothing";
  // The back buffer is tiled all over; the board is laid on it only when composed.
  EXPECT_EQ(graphics.BackBuffer().Pixel(0, 0), TileValue);
  EXPECT_EQ(graphics.BackBuffer().Pixel(400, 300), TileValue);
}

// Truncating divisions toward zero put the origin of a board larger than the client area at
// negative coordinates; it is cut off at the top and left.
TEST_F(BoardGraphics, ABoardLargerThanTheClientAreaIsCutOff) {
  graphics.Resize(200, 150);
  EXPECT_EQ(graphics.SquareSize(), 29);
  EXPECT_EQ(graphics.Geometry().OriginX(), -59);
  EXPECT_EQ(graphics.Geometry().OriginY(), -84);
  EXPECT_EQ(graphics.ColumnToX(0), -59 + 29);
  graphics.Paint(StartBoard(), true);
  ASSERT_EQ(window.areas.size(), 1u);
  EXPECT_TRUE(SameRect(window.areas[0], {0, 0, 200, 150}));
}

TEST_F(BoardGraphics, AnEmptyClientAreaKeepsTheBuffersAndPaintsNothing) {
  graphics.Resize(640, 480);
  ASSERT_TRUE(graphics.Resize(0, 480));
  EXPECT_EQ(graphics.SquareSize(), 29);
  EXPECT_EQ(graphics.Screen().Width(), 640);
  graphics.Paint(StartBoard(), true);
  EXPECT_TRUE(window.areas.empty());
}

// Each piece stands in its cell, unflipped and flipped, at a scale with its own disc size, the
// largest, and the smallest, whose disc is stretched: its glyph in the middle, its disc around
// it, the board at the disc's transparent corner and on every empty square, the tile around the
// board.
TEST_F(BoardGraphics, ComposesEachPieceInItsCellWithTheScalesDiscAndItsGlyph) {
  struct Client {
    int width, height, discIndex;
  };
  DisplayBoard shown = EmptyBoard();
  const int squares[] = {0, 8, 81, 89, 40, 22};
  const PieceCode pieces[] = {MakePiece(Green, Chariot), MakePiece(Green, Horse),
                              MakePiece(Red, Chariot),   MakePiece(Red, General),
                              MakePiece(Red, Soldier),   MakePiece(Green, Cannon)};
  for (int i = 0; i < 6; ++i) shown[std::size_t(squares[i])] = pieces[i];
  for (const Client client : {Client{1300, 1250, 0}, Client{800, 600, 10}, Client{330, 700, 14}}) {
    for (const bool flipped : {false, true}) {
      CBoardGraphics g;
      g.LoadArtwork(art.View(), CharacterPieces);
      g.SetFlipped(flipped);
      g.Resize(client.width, client.height);
      g.ComposeBoard(shown);
      const BoardLayout at = LayoutFor(client.width, client.height, flipped);
      ASSERT_EQ(g.SquareSize(), at.s);
      const CDibImage& image = g.BackBuffer();
      const std::string where = std::to_string(client.width) + (flipped ? " flipped" : "");
      for (int i = 0; i < 6; ++i) {
        const int left = at.CellLeft(squares[i]), top = at.CellTop(squares[i]);
        const int kind = pieces[i] % 7, side = pieces[i] / 7;
        EXPECT_EQ(image.Pixel(left + at.s / 2, top + at.s / 2), GlyphValue(kind, side)) << where;
        EXPECT_EQ(image.Pixel(left + at.s / 2, top + at.s - 2), DiscValue(client.discIndex))
            << where << " square " << squares[i];
        EXPECT_EQ(image.Pixel(left + at.s - 1, top + at.s - 1), DiscValue(client.discIndex));
        const CBoardGeometry& geometry = g.Geometry();
        EXPECT_EQ(image.Pixel(left, top),
                  geometry.Board().Pixel(left - geometry.OriginX(), top - geometry.OriginY()))
            << where << ": the board through the disc's corner";
      }
      if (at.originX > 0) {
        EXPECT_EQ(image.Pixel(at.originX - 1, 0), TileValue) << where;
      }
    }
  }
}

TEST_F(BoardGraphics, EmptySquaresShowTheBoardAndPaintCopiesTheComposedView) {
  graphics.Resize(640, 480);
  const BoardLayout at = LayoutFor(640, 480, false);
  graphics.Paint(StartBoard(), true);
  for (int square : {28, 30, 40, 46}) EXPECT_TRUE(CellShowsTheBoard(graphics.Screen(), at, square));
  EXPECT_FALSE(CellShowsTheBoard(graphics.Screen(), at, 0));
  EXPECT_TRUE(std::equal(graphics.Screen().Bits().begin(), graphics.Screen().Bits().end(),
                         graphics.BackBuffer().Bits().begin()));
  ASSERT_EQ(window.areas.size(), 1u);
  EXPECT_TRUE(SameRect(window.areas[0], {0, 0, 640, 480}));
  // Without a recomposition the back buffer reaches the screen as it is.
  graphics.ComposeBoard(EmptyBoard());
  EXPECT_FALSE(CellShowsTheBoard(graphics.Screen(), at, 0)) << "composing shows nothing";
  graphics.Paint(StartBoard(), false);
  EXPECT_TRUE(CellShowsTheBoard(graphics.Screen(), at, 0));
}

TEST_F(BoardGraphics, ChangingThePieceSetRedrawsEveryPieceButNotTheLoadedDragSprite) {
  graphics.Resize(640, 480);
  graphics.LoadDragSprite(MakePiece(Red, Horse));
  graphics.SetPieceSet(CharacterPieces);
  EXPECT_EQ(theDragSprite.m_nPieceSet, SymbolPieces);
  DisplayBoard shown = EmptyBoard();
  shown[50] = MakePiece(Red, Horse);
  graphics.Paint(shown, true);
  const BoardLayout at = LayoutFor(640, 480, false);
  EXPECT_EQ(graphics.Screen().Pixel(at.CellLeft(50) + at.s / 2, at.CellTop(50) + at.s / 2),
            GlyphValue(Horse, Red + 2 * CharacterPieces));
}

// A frame puts the piece at its new place over the composed view and gives the old place back
// to the view; the rest of the screen stays as it was, and the window is shown the squares'
// bounding box.
TEST_F(BoardGraphics, ASpriteFrameMovesThePieceOverTheComposedView) {
  graphics.Resize(640, 480);
  DisplayBoard shown = StartBoard();
  shown[64] = Empty;  // the piece that moves
  graphics.Paint(shown, true);
  graphics.LoadDragSprite(MakePiece(Red, Cannon));
  const int s = graphics.SquareSize();
  graphics.DrawSpriteFrame(100, 200);
  window.areas.clear();
  graphics.DrawSpriteFrame(110, 190);

  CDibSurface expected;
  expected.SetSize(640, 480);
  expected.Blit(graphics.BackBuffer(), 0, 0, 640, 480, 0, 0);
  theDragSprite.DrawAt(expected, 110, 190);
  EXPECT_TRUE(std::equal(expected.Bits().begin(), expected.Bits().end(),
                         graphics.Screen().Bits().begin()));
  ASSERT_EQ(window.areas.size(), 1u);
  EXPECT_TRUE(SameRect(window.areas[0], {100, 190, 110 + s, 200 + s}));
  EXPECT_EQ(theDragSprite.m_nPrevX, 100);
  EXPECT_EQ(theDragSprite.m_nX, 110);
}

TEST_F(BoardGraphics, AFrameAtTheEdgeShowsOnlyTheVisiblePart) {
  graphics.Resize(640, 480);
  graphics.Paint(EmptyBoard(), true);
  graphics.LoadDragSprite(MakePiece(Green, General));
  window.areas.clear();
  const int s = graphics.SquareSize();
  graphics.DrawSpriteFrame(640 - s / 2, -s / 2);
  graphics.DrawSpriteFrame(640 - s / 2, -s / 2);
  ASSERT_EQ(window.areas.size(), 2u);
  EXPECT_TRUE(SameRect(window.areas[1], {640 - s / 2, 0, 640, s - s / 2}));
}

TEST_F(BoardGraphics, MarkersAreWhiteDiscsRightOfAndBelowTheCellCentres) {
  graphics.Resize(800, 600);
  graphics.Paint(StartBoard(), true);
  window.areas.clear();
  const std::uint8_t squares[] = {46, 37};
  graphics.ShowLegalTargets(squares);
  const BoardLayout at = LayoutFor(800, 600, false);
  const std::uint8_t fill = NearestColorIndex(graphics.Colors(), {255, 255, 255});
  const std::uint8_t outline = NearestColorIndex(graphics.Colors(), {0, 0, 0});
  ASSERT_NE(fill, outline);
  for (const CDibImage* image : {&graphics.BackBuffer(), &graphics.Screen()}) {
    for (int square : squares) {
      const int x = at.CellLeft(square) + at.s / 2 - 4, y = at.CellTop(square) + at.s / 2 - 4;
      EXPECT_EQ(image->Pixel(x + 5, y + 5), fill) << square;
      EXPECT_EQ(image->Pixel(x, y + 5), outline) << square;
      EXPECT_EQ(image->Pixel(x + 9, y + 5), outline) << square;
    }
  }
  ASSERT_EQ(window.areas.size(), 1u);
  const int x46 = at.CellLeft(46) + at.s / 2 - 4, y37 = at.CellTop(37) + at.s / 2 - 4;
  EXPECT_TRUE(SameRect(window.areas[0], {x46, y37, x46 + 10, at.CellTop(46) + at.s / 2 + 6}));
  // The next recomposition wipes them.
  graphics.Paint(StartBoard(), true);
  EXPECT_TRUE(CellShowsTheBoard(graphics.Screen(), at, 37));
}

TEST_F(BoardGraphics, TheDragSpriteCopiesThePiecesSpriteAndAnEmptySquareDrawsNothing) {
  graphics.Resize(800, 600);
  graphics.ComposeBoard(StartBoard());
  graphics.LoadDragSprite(MakePiece(Red, Chariot));
  const CPieceSprite& chariot = graphics.Sprite(MakePiece(Red, Chariot));
  EXPECT_EQ(theDragSprite.m_nKind, Chariot);
  EXPECT_EQ(theDragSprite.m_nSize, 51);
  EXPECT_EQ(theDragSprite.m_pDisc, chariot.m_pDisc);
  // The sprite ends at the last square of its code: the right-hand chariot.
  EXPECT_EQ(theDragSprite.m_nX, graphics.ColumnToX(8));
  graphics.LoadDragSprite(Empty);
  EXPECT_EQ(theDragSprite.m_pDisc, nullptr);
}

TEST(BoardArtwork, BuiltInPicturesLoadAndEachScaleHasItsDisc) {
  CBoardGraphics graphics;
  graphics.LoadGraphics(CharacterPieces);
  EXPECT_EQ(graphics.Colors()[0], (Rgb{0, 0, 0})) << "index 0 is the transparent black";
  EXPECT_EQ(graphics.BackgroundTile().Width(), 100);
  for (int k = 0; k < BoardScaleCount; ++k) {
    if (!BoardScales[k].selectable) continue;
    const int board = BoardScales[k].boardWidth;
    graphics.Resize(board + 1, board + 1);
    ASSERT_EQ(graphics.ScaleIndex(), k);
    const int disc = graphics.Sprite(MakePiece(Red, General)).m_pDisc->Width();
    EXPECT_EQ(disc, k == SmallestScale ? 27 : BoardScales[k].squareSize) << "scale " << k;
  }
}

TEST(BoardArtwork, AMissingBitmapIsReported) {
  test::ArtworkBytes art = test::MakeFixtureArtwork();
  art.discs[3].clear();
  CBoardGraphics graphics;
  EXPECT_THROW(graphics.LoadArtwork(art.View(), SymbolPieces), BitmapResourceError);
}

TEST(RgbConversion, ConvertsThePartInsideTheImageTopRowFirst) {
  const CDibImage image = test::MakeImage(4, 3, [](int x, int y) { return std::uint8_t(1 + x + 4 * y); });
  std::vector<std::uint8_t> rgb;
  const Rect part = ConvertToRgb(image, {2, -5, 10, 2}, rgb);
  EXPECT_TRUE(SameRect(part, {2, 0, 4, 2}));
  std::vector<std::uint8_t> expected;
  for (int index : {3, 4, 7, 8}) {
    const Rgb c = image.Colors()[std::size_t(index)];
    for (std::uint8_t channel : {c.red, c.green, c.blue}) expected.push_back(channel);
  }
  EXPECT_EQ(rgb, expected);
  EXPECT_TRUE(SameRect(ConvertToRgb(image, {4, 0, 9, 9}, rgb), {}));
  EXPECT_TRUE(rgb.empty());
}

}  // namespace
}  // namespace qv
