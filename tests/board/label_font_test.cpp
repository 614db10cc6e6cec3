// The board's labels in the real typeface: anti-aliased into the colour table, centred in their
// boxes at the label font's sizes, and in the pixel font when the typeface cannot be had.
#include "board/graphics/label_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/graphics/bitmap_font.h"
#include "tests/board/graphics_test_dib.h"

namespace qv::test {
namespace {

constexpr std::uint8_t Wood = 200;
constexpr std::uint8_t Ink = 0;

// A grey ramp, index i = grey i, filled with the wood's index.
CDibImage Board(int width, int height) {
  DibLayout layout;
  layout.width = width;
  layout.height = height;
  for (int i = 0; i < 256; ++i)
    layout.colors[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
  layout.pixel = [](int, int) { return Wood; };
  CDibImage image;
  image.CreateFromPackedDib(MakeDib(layout));
  return image;
}

struct InkSeen {
  Rect bounds{1 << 20, 1 << 20, -1, -1};
  std::set<int> shades;
};

InkSeen InkOf(const CDibImage& image) {
  InkSeen ink;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Pixel(x, y) == Wood) continue;
      ink.shades.insert(image.Pixel(x, y));
      ink.bounds = {std::min(ink.bounds.left, x), std::min(ink.bounds.top, y),
                    std::max(ink.bounds.right, x + 1), std::max(ink.bounds.bottom, y + 1)};
    }
  return ink;
}

TEST(LabelFont, TheTypefaceIsInstalled) { EXPECT_TRUE(CLabelFont().IsOpen()); }

// Square sizes 111 (the largest) and 29 (the smallest), each character in a square box.
TEST(LabelFont, CharactersAreSmoothAndCentredAtEverySize) {
  const CLabelFont font;
  ASSERT_TRUE(font.IsOpen());
  for (const int s : {111, 64, 29}) {
    for (const char c : {'A', 'J', 'W', '1', '9'}) {
      SCOPED_TRACE(::testing::Message() << "s " << s << " '" << c << "'");
      CDibImage board = Board(s, s);
      const FontSize size{s / 7, s / 3};
      font.DrawCentered(board, {0, 0, s, s}, c, size, Ink);
      const InkSeen ink = InkOf(board);
      ASSERT_LT(ink.bounds.left, ink.bounds.right);
      EXPECT_GT(ink.shades.size(), 2u) << "edges blended between the ink and the wood";
      EXPECT_LT(*ink.shades.begin(), Wood / 3) << "the strokes' middles in the ink";
      // Centred by the character's advance, as a window system centres text: a letter whose
      // strokes sit off its advance (J) stands a little aside.
      EXPECT_NEAR((ink.bounds.left + ink.bounds.right) / 2.0, s / 2.0, size.width / 4.0 + 1);
      EXPECT_NEAR((ink.bounds.top + ink.bounds.bottom) / 2.0, s / 2.0, size.height / 5.0 + 1);
      EXPECT_GE(ink.bounds.bottom - ink.bounds.top, size.height / 2);
      EXPECT_LE(ink.bounds.bottom - ink.bounds.top, size.height);
      EXPECT_LE(ink.bounds.right - ink.bounds.left, 2 * size.width + 2);
    }
  }
}

TEST(LabelFont, ACharacterPastTheImagesEdgeIsCut) {
  const CLabelFont font;
  CDibImage board = Board(10, 10);
  font.DrawCentered(board, {-8, -8, 8, 8}, 'W', {15, 37}, Ink);
  font.DrawCentered(board, {5, 5, 40, 40}, 'W', {15, 37}, Ink);
  EXPECT_FALSE(InkOf(board).shades.empty());
}

TEST(LabelFont, WithoutTheTypefaceThePixelFontDrawsTheLabels) {
  const CLabelFont missing("/nonexistent/typeface.ttf");
  EXPECT_FALSE(missing.IsOpen());
  CDibImage drawn = Board(40, 40), expected = Board(40, 40);
  missing.DrawCentered(drawn, {0, 0, 40, 40}, 'A', {6, 14}, Ink);
  DrawTextCentered(expected, {0, 0, 40, 40}, "A", {6, 14}, Ink);
  EXPECT_TRUE(std::ranges::equal(drawn.Bits(), expected.Bits()));
}

}  // namespace
}  // namespace qv::test
