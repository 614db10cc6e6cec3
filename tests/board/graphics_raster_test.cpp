#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/graphics/bitmap_font.h"
#include "board/graphics/dib_surface.h"
#include "board/graphics/raster.h"

namespace qv {
namespace {

constexpr std::uint8_t Pen = 1;
constexpr std::uint8_t Brush = 2;

CDibSurface Canvas(int width, int height) {
  CDibSurface surface;
  surface.SetSize(width, height);
  return surface;
}

// The surface as text: '.' for index 0, '#' for the pen, 'o' for the brush.
std::vector<std::string> Picture(const CDibImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
      const int v = image.Pixel(x, y);
      row += v == 0 ? '.' : v == Pen ? '#' : v == Brush ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2, width;
  std::vector<std::string> picture;
};

TEST(RasterLine, PixelsFollowTheEndPointAndPenRules) {
  const std::vector<LineCase> cases = {
      {"horizontal: the last point is not drawn", 1, 1, 5, 1, 1,
       {"........", ".####...", "........", "........", "........"}},
      {"drawn backwards: the first point is drawn", 5, 1, 1, 1, 1,
       {"........", "..####..", "........", "........", "........"}},
      {"vertical", 2, 0, 2, 4, 0,
       {"..#.....", "..#.....", "..#.....", "..#.....", "........"}},
      {"falling diagonal", 1, 0, 5, 4, 1,
       {".#......", "..#.....", "...#....", "....#...", "........"}},
      {"rising diagonal", 1, 4, 5, 0, 1,
       {"........", "....#...", "...#....", "..#.....", ".#......"}},
      {"shallow: nearest pixel, ties away from the start", 0, 0, 4, 1, 1,
       {"##......", "..##....", "........", "........", "........"}},
      {"steep backwards", 3, 4, 2, 0, 1,
       {"........", "..#.....", "..#.....", "...#....", "...#...."}},
      {"zero length draws nothing", 3, 3, 3, 3, 1,
       {"........", "........", "........", "........", "........"}},
      {"clipped at both ends", -10, 2, 20, 2, 1,
       {"........", "........", "########", "........", "........"}},
      {"width 3: round ends include both points", 2, 2, 5, 2, 3,
       {"........", ".######.", ".######.", ".######.", "........"}},
      {"width 3 vertical", 3, 1, 3, 3, 3,
       {"..###...", "..###...", "..###...", "..###...", "..###..."}},
      {"width 2: edge pixels count above and left of the line", 2, 2, 5, 2, 2,
       {"........", "..####..", ".#####..", "........", "........"}},
      {"width 5 point: a disc", 4, 2, 4, 2, 5,
       {"...###..", "..#####.", "..#####.", "..#####.", "...###.."}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDibSurface surface = Canvas(8, 5);
    DrawLine(surface, c.x1, c.y1, c.x2, c.y2, Pen, c.width);
    EXPECT_EQ(Picture(surface), c.picture);
  }
}

TEST(RasterLine, LinesBeyondDeviceSpaceAreNotDrawn) {
  CDibSurface surface = Canvas(8, 5);
  DrawLine(surface, -MaxRasterCoordinate - 1, 2, 4, 2, Pen, 1);
  DrawLine(surface, 0, 2, 4, MaxRasterCoordinate + 1, Pen, 3);
  for (std::uint8_t b : surface.Bits()) EXPECT_EQ(b, 0);
  // Long lines from far outside are clipped, not walked.
  DrawLine(surface, -MaxRasterCoordinate, -MaxRasterCoordinate, MaxRasterCoordinate,
           MaxRasterCoordinate, Pen, 1);
  EXPECT_EQ(Picture(surface)[3], "...#....");
  DrawLine(surface, -MaxRasterCoordinate, 0, MaxRasterCoordinate, 0, Pen, 3);
  EXPECT_EQ(Picture(surface)[1], "########");
}

TEST(RasterEllipse, FillsItsBoxLessTheRightAndBottomEdges) {
  // The legal-destination marker: a 10-pixel circle, outline in the pen, inside in the brush.
  CDibSurface surface = Canvas(12, 12);
  DrawEllipse(surface, {1, 1, 11, 11}, Pen, Brush);
  const std::vector<std::string> expected = {
      "............",
      "....####....",
      "..##oooo##..",
      "..#oooooo#..",
      ".#oooooooo#.",
      ".#oooooooo#.",
      ".#oooooooo#.",
      ".#oooooooo#.",
      "..#oooooo#..",
      "..##oooo##..",
      "....####....",
      "............",
  };
  EXPECT_EQ(Picture(surface), expected);
}

TEST(RasterEllipse, EmptyBoxesDrawNothingAndEdgesClip) {
  CDibSurface surface = Canvas(6, 6);
  DrawEllipse(surface, {2, 2, 2, 5}, Pen, Brush);
  DrawEllipse(surface, {4, 4, 1, 1}, Pen, Brush);
  for (std::uint8_t b : surface.Bits()) EXPECT_EQ(b, 0);
  DrawEllipse(surface, {-3, -3, 3, 3}, Pen, Brush);  // the lower right quarter shows
  EXPECT_EQ(Picture(surface)[0], "oo#...");
  EXPECT_EQ(Picture(surface)[2], "##....");
}

// ---- The label font ----

TEST(BitmapFont, DrawsTheDesignAtItsOwnSizeCentred) {
  CDibSurface surface = Canvas(9, 11);
  DrawTextCentered(surface, {0, 0, 9, 11}, "A", {5, 9}, Pen);
  const std::vector<std::string> expected = {
      ".........", ".........", "...###...", "..#...#..", "..#...#..", "..#####..",
      "..#...#..", "..#...#..", "..#...#..", ".........", ".........",
  };
  EXPECT_EQ(Picture(surface), expected);
}

TEST(BitmapFont, EnlargesByRepeatingAndShrinksByMerging) {
  CDibSurface large = Canvas(10, 18);
  DrawTextCentered(large, {0, 0, 10, 18}, "1", {10, 18}, Pen);
  EXPECT_EQ(Picture(large)[2], "....##....");
  EXPECT_EQ(Picture(large)[4], "..####....");
  EXPECT_EQ(Picture(large)[14], "..######..");
  EXPECT_EQ(Picture(large)[17], "..........");

  // The smallest label cell, 4 x 9: both legs of the A survive.
  CDibSurface small = Canvas(4, 9);
  DrawTextCentered(small, {0, 0, 4, 9}, "A", {4, 9}, Pen);
  const std::vector<std::string> expected = {
      "....", "####", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "....",
  };
  EXPECT_EQ(Picture(small), expected);
}

TEST(BitmapFont, EveryLabelCharacterHasAGlyph) {
  for (char c : std::string("ABCDEFGHIJ123456789")) {
    CDibSurface surface = Canvas(5, 9);
    DrawTextCentered(surface, {0, 0, 5, 9}, {&c, 1}, {5, 9}, Pen);
    int lit = 0;
    for (std::uint8_t b : surface.Bits()) lit += b == Pen;
    EXPECT_GT(lit, 8) << c;
  }
}

TEST(BitmapFont, TextIsNotClippedToItsBoxAndUnknownCharactersAreBlank) {
  CDibSurface surface = Canvas(12, 9);
  DrawTextCentered(surface, {5, 0, 7, 9}, "?I", {5, 9}, Pen);  // 10 wide, centred on x = 6
  const std::vector<std::string> picture = Picture(surface);
  EXPECT_EQ(picture[1], ".......###..");
  EXPECT_EQ(picture[4], "........#...");
}

}  // namespace
}  // namespace qv
