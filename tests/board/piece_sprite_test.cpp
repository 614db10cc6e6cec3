#include "board/graphics/piece_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/graphics/dib_surface.h"
#include "tests/board/board_artwork_fixture.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

using test::GlyphValue;
using test::MakeGlyphSheet;
using test::MakeImage;
using test::RowOf;

constexpr std::uint8_t Untouched = 0xEE;

CDibSurface Blank(int width, int height, std::uint8_t fill = Untouched) {
  CDibSurface surface;
  surface.SetSize(width, height);
  surface.FillIndex(fill);
  return surface;
}

CPieceSprite SpriteOf(const CDibImage& glyphs, const CDibImage& disc, int side, int kind,
                      int pieceSet, int size) {
  CPieceSprite sprite;
  sprite.m_pGlyphSheet = &glyphs;
  sprite.m_pDisc = &disc;
  sprite.m_nSide = side;
  sprite.m_nKind = kind;
  sprite.m_nPieceSet = pieceSet;
  sprite.m_nSize = size;
  sprite.MoveTo(0, 0);
  sprite.MoveTo(0, 0);
  return sprite;
}

class PieceSprite : public ::testing::Test {
 protected:
  const CDibImage glyphs = MakeGlyphSheet();
};

// At the largest scale nothing is scaled: the disc's own pixels, the glyph's over them, and the
// destination wherever either has index 0.
TEST_F(PieceSprite, DrawsDiscThenGlyphAndShowsTheDestinationThroughIndexZero) {
  const CDibImage disc = MakeImage(111, 111, [](int x, int y) {
    return std::uint8_t(x + y < 10 ? 0 : 5);  // a transparent corner
  });
  CDibSurface dest = Blank(130, 130);
  CPieceSprite sprite = SpriteOf(glyphs, disc, Green, Horse, SymbolPieces, 111);
  sprite.MoveTo(7, 9);
  sprite.Draw(dest);
  EXPECT_EQ(dest.Pixel(7, 9), Untouched) << "disc corner";
  EXPECT_EQ(dest.Pixel(6, 60), Untouched) << "left of the square";
  EXPECT_EQ(dest.Pixel(7 + 20, 9 + 60), 5) << "disc outside the glyph's strokes";
  EXPECT_EQ(dest.Pixel(7 + 55, 9 + 55), GlyphValue(Horse, Green + 2 * SymbolPieces));
  EXPECT_EQ(dest.Pixel(7 + 111, 9 + 55), Untouched) << "right of the square";
}

TEST_F(PieceSprite, SideAndPieceSetChooseTheGlyphRow) {
  const CDibImage disc = MakeImage(45, 45, [](int, int) { return std::uint8_t(5); });
  struct Case {
    int side, pieceSet, row;
  };
  for (const Case c : {Case{Red, CharacterPieces, 0}, Case{Green, CharacterPieces, 1},
                       Case{Red, SymbolPieces, 2}, Case{Green, SymbolPieces, 3}}) {
    for (int kind = General; kind <= Soldier; ++kind) {
      CDibSurface dest = Blank(45, 45);
      SpriteOf(glyphs, disc, c.side, kind, c.pieceSet, 45).Draw(dest);
      EXPECT_EQ(dest.Pixel(22, 22), GlyphValue(kind, c.row))
          << "side " << c.side << " set " << c.pieceSet << " kind " << kind;
    }
  }
}

// The smallest scale has 29-pixel squares and only a 27-pixel disc: the disc is stretched,
// repeating its middle and last columns and its middle and first rows.
TEST_F(PieceSprite, TheSmallestDiscIsStretchedToTheSquare) {
  const CDibImage disc = MakeImage(27, 27, [](int x, int y) {
    return std::uint8_t(y == 0 ? 100 + x : 1 + x);
  });
  const CDibImage noGlyphs = MakeImage(777, 445, [](int, int) { return std::uint8_t(0); });
  CDibSurface dest = Blank(29, 29);
  SpriteOf(noGlyphs, disc, Red, General, CharacterPieces, 29).Draw(dest);
  std::vector<int> columns;
  for (int x = 0; x < 13; ++x) columns.push_back(1 + x);
  columns.push_back(14);
  for (int x = 13; x < 27; ++x) columns.push_back(1 + x);
  columns.push_back(27);
  EXPECT_EQ(RowOf(dest, 28), columns);
  std::vector<int> topColumns;
  for (int v : columns) topColumns.push_back(v + 99);
  EXPECT_EQ(RowOf(dest, 0), topColumns) << "the first source row, repeated at the top";
  EXPECT_EQ(RowOf(dest, 1), topColumns);
  EXPECT_EQ(RowOf(dest, 2), columns);
}

// Cut at one edge the copy stays pixel for pixel.
TEST_F(PieceSprite, APiecePartlyOutsideItsSurfaceIsClipped) {
  const CDibImage disc = MakeImage(33, 33, [](int x, int y) { return std::uint8_t(1 + x + y); });
  const CDibImage noGlyphs = MakeImage(777, 445, [](int, int) { return std::uint8_t(0); });
  CPieceSprite sprite = SpriteOf(noGlyphs, disc, Red, General, CharacterPieces, 33);
  CDibSurface dest = Blank(40, 40);
  sprite.MoveTo(-5, -7);
  sprite.Draw(dest);
  EXPECT_EQ(dest.Pixel(0, 0), 1 + 5 + 7);
  EXPECT_EQ(dest.Pixel(27, 25), 1 + 32 + 32);
  EXPECT_EQ(dest.Pixel(28, 25), Untouched);
  sprite.MoveTo(15, 18);
  sprite.Draw(dest);
  EXPECT_EQ(dest.Pixel(39, 39), 1 + 24 + 21);
  EXPECT_EQ(dest.Pixel(15, 18), 1);
}

TEST_F(PieceSprite, NothingIsDrawnBeforeTheFirstResizeGivesASize) {
  const CDibImage disc = MakeImage(27, 27, [](int, int) { return std::uint8_t(5); });
  CPieceSprite sprite = SpriteOf(glyphs, disc, Red, General, CharacterPieces, -1);
  CDibSurface dest = Blank(40, 40);
  sprite.Draw(dest);
  EXPECT_EQ(dest.Pixel(0, 0), Untouched);
  EXPECT_EQ(CDibSurface().Width(), 1);
  CPieceSprite empty;
  empty.Draw(dest);  // no bitmaps at all
  EXPECT_EQ(dest.Pixel(0, 0), Untouched);
}

// The strips restore every pixel of the previous square that the current one leaves uncovered,
// write nothing inside the current square and nothing outside the two squares' bounding box.
TEST_F(PieceSprite, RestoringTheBackgroundUncoversExactlyTheOldSquare) {
  constexpr int n = 10;
  const CDibImage background = MakeImage(60, 60, [](int x, int y) {
    return std::uint8_t(1 + (x + 3 * y) % 200);
  });
  struct Case {
    int dx, dy;  // from the previous top-left (25, 25) to the current one
  };
  const Case cases[] = {{0, 0},  {3, 0},   {-3, 0}, {0, 4},   {0, -4},  {3, -2},
                        {-6, 7}, {-20, 5}, {12, 0}, {0, -11}, {15, 15}, {-25, -25}};
  for (const Case c : cases) {
    CPieceSprite sprite;
    sprite.m_nSize = n;
    sprite.MoveTo(25, 25);
    sprite.MoveTo(25 + c.dx, 25 + c.dy);
    CDibSurface screen = Blank(60, 60);
    sprite.RestoreBackground(screen, background);
    const auto inSquare = [&](int x, int y, int left, int top) {
      return x >= left && x < left + n && y >= top && y < top + n;
    };
    int written = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const bool inPrevious = inSquare(x, y, 25, 25);
        const bool inCurrent = inSquare(x, y, 25 + c.dx, 25 + c.dy);
        const bool wasWritten = screen.Pixel(x, y) != Untouched;
        written += wasWritten;
        if (inPrevious && !inCurrent) {
          ASSERT_EQ(screen.Pixel(x, y), background.Pixel(x, y))
              << "move " << c.dx << "," << c.dy << " at " << x << "," << y;
        }
        if (inCurrent) {
          ASSERT_FALSE(wasWritten) << "move " << c.dx << "," << c.dy;
        }
        if (wasWritten) {
          ASSERT_EQ(screen.Pixel(x, y), background.Pixel(x, y));
        }
        const bool inBox = x >= std::min(25, 25 + c.dx) && x < std::max(25, 25 + c.dx) + n &&
                           y >= std::min(25, 25 + c.dy) && y < std::max(25, 25 + c.dy) + n;
        if (!inBox) {
          ASSERT_FALSE(wasWritten) << "move " << c.dx << "," << c.dy;
        }
      }
    }
    if (c.dx == 0 && c.dy == 0) {
      EXPECT_EQ(written, 0);
    }
    if (c.dx == 3 && c.dy == 0) {
      EXPECT_EQ(written, 3 * n);
    }
  }
}

}  // namespace
}  // namespace qv
