/*
 * Checks how 8-bit bitmaps are loaded, copied and resized, against pixel values worked out by
 * hand. Sources mostly hold Numbered values and destinations start at 0xEE, so a result shows both
 * which source pixel arrived where and which pixels were left alone. Rows are compared from the
 * top, although they lie bottom first in memory, and that order decides which row a stretch
 * repeats and where the thinning count starts. A copy with nothing to do returns false, while a
 * refused bitmap or an impossible surface size throws BitmapResourceError.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "board/graphics/bitmap_errors.h"
#include "board/graphics/dib_image.h"
#include "board/graphics/dib_surface.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

using test::ColumnOf;
using test::DibLayout;
using test::MakeDib;
using test::MakeImage;
using test::RowOf;

// Source pixel values 1 + x + 10y, so every pixel names its own column and row.
std::uint8_t Numbered(int x, int y) { return std::uint8_t(1 + x + 10 * y); }

// A blank surface of the given size with pixels `fill`.
CDibSurface Blank(int width, int height, std::uint8_t fill = 0xEE) {
  // 0xEE is 238, well above the Numbered values of the small sources (a 4 x 4 image ends at 34),
  // so an unwritten pixel cannot pass for a copied one.
  CDibSurface surface;
  surface.SetSize(width, height);
  surface.FillIndex(fill);
  return surface;
}

// ---- Loading ----

TEST(DibLoad, ReadsSizeColoursAndBottomUpRows) {
  DibLayout layout;
  layout.width = 5;  // stride 8: padding must be skipped
  layout.height = 3;
  layout.colors = test::DistinctColors();
  layout.pixel = Numbered;
  // The same content is read with and without the leading file header, which must change nothing
  // in the result.
  for (bool fileHeader : {false, true}) {
    layout.fileHeader = fileHeader;
    CDibImage image;
    image.CreateFromPackedDib(MakeDib(layout));
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.Stride(), 8);
    EXPECT_EQ(image.Bits().size(), 24u);
    EXPECT_EQ(image.Colors(), layout.colors);
    EXPECT_EQ(RowOf(image, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RowOf(image, 2), (std::vector<int>{21, 22, 23, 24, 25}));
    EXPECT_EQ(image.Bits()[0], 21) << "the bottom row comes first in memory";
  }
}

TEST(DibLoad, ShortColourTableIsReadWhereItEnds) {
  DibLayout layout;
  layout.width = 2;
  layout.height = 1;
  // Sixteen entries of 4 bytes end at 40 + 64 = 104, where the pixels begin. A reader that assumed
  // 256 entries would look for them 960 bytes too far on; the entries not supplied stay black.
  layout.colorsUsed = 16;
  layout.colors = test::DistinctColors();
  layout.pixel = [](int x, int) { return std::uint8_t(x + 3); };
  CDibImage image;
  image.CreateFromPackedDib(MakeDib(layout));
  EXPECT_EQ(image.Colors()[15], layout.colors[15]);
  EXPECT_EQ(image.Colors()[16], (Rgb{0, 0, 0}));
  EXPECT_EQ(RowOf(image, 0), (std::vector<int>{3, 4}));
}

struct BadDib {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Valid(void (*change)(DibLayout&)) {
  DibLayout layout;
  layout.width = 4;
  layout.height = 2;
  // The change is made before the bytes are built, so MakeDib lays out a bitmap to match it;
  // Patched instead alters one field of finished bytes and leaves the rest in disagreement.
  change(layout);
  return MakeDib(layout);
}

std::vector<std::uint8_t> Patched(std::size_t at, std::uint32_t value) {
  std::vector<std::uint8_t> bytes = Valid([](DibLayout&) {});
  // Writes the value low byte first, as bitmap headers store it. There is no file header here, so
  // offsets count from the info header: 0 is its size, 4 the width, 8 the height and 32 the number
  // of colours used.
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
  return bytes;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t less) {
  // The second argument is how much to remove, not how much to keep: good.size() - 39 leaves 39
  // bytes, one short of the 40-byte header.
  bytes.resize(bytes.size() - less);
  return bytes;
}

TEST(DibLoad, RefusesMalformedBitmaps) {
  const std::vector<std::uint8_t> good = Valid([](DibLayout&) {});
  const std::vector<BadDib> cases = {
      {"empty", {}},
      {"truncated header", Cut(good, good.size() - 39)},
      {"truncated file header", {'B', 'M', 0, 0}},
      {"header size 12", Patched(0, 12)},
      {"header size past the end", Patched(0, 0x7FFFFFFF)},
      {"24 bits", Valid([](DibLayout& s) { s.bitCount = 24; })},
      {"4 bits", Valid([](DibLayout& s) { s.bitCount = 4; })},
      {"run-length compressed", Valid([](DibLayout& s) { s.compression = 1; })},
      {"zero width", Patched(4, 0)},
      {"negative width", Patched(4, 0xFFFFFFFF)},
      {"top-down", Patched(8, std::uint32_t(-2))},
      {"too wide", Patched(4, MaxDibDimension + 1)},
      {"huge height", Patched(8, 0x7FFFFFFF)},
      {"two planes", [] { auto b = Valid([](DibLayout&) {}); b[12] = 2; return b; }()},
      {"257 colours", Patched(32, 257)},
      {"truncated pixels", Cut(good, 1)},
      {"truncated colour table", Cut(good, good.size() - 40 - 100)},
      {"file pixel offset inside the table",
       [] {
         auto b = Valid([](DibLayout& s) { s.fileHeader = true; });
         // Bytes 10 to 13 of the file header hold the pixel offset. The colour table starts at 14
         // + 40 = 54, so 60 points into its second entry.
         b[10] = 60;
         b[11] = b[12] = b[13] = 0;
         return b;
       }()},
      {"file pixel offset past the end",
       [] {
         auto b = Valid([](DibLayout& s) { s.fileHeader = true; });
         // This is the offset's highest byte, which makes it at least 0x7F000000, far beyond the
         // data.
         b[13] = 0x7F;
         return b;
       }()},
  };
  for (const BadDib& bad : cases) {
    SCOPED_TRACE(bad.name);
    // Each case starts from a loaded image, so a refusal that had already changed the size or the
    // pixels would show.
    CDibImage image = MakeImage(3, 2, Numbered);
    EXPECT_THROW(image.CreateFromPackedDib(bad.bytes), BitmapResourceError);
    EXPECT_EQ(image.Width(), 3) << "a refused bitmap leaves the image as it was";
    EXPECT_EQ(RowOf(image, 1), (std::vector<int>{11, 12, 13}));
  }
}

TEST(DibLoad, LoadDibKeepsTheIdItHoldsAndReplacesAnother) {
  DibLayout layout;
  layout.width = 2;
  layout.height = 2;
  layout.pixel = Numbered;
  const std::vector<std::uint8_t> first = MakeDib(layout);
  layout.width = 3;
  const std::vector<std::uint8_t> second = MakeDib(layout);

  CDibImage image;
  image.LoadDib(147, first);
  EXPECT_EQ(image.ResourceId(), 147u);
  // Marks the held pixels: had the next call loaded anything, the 9 would be gone and the width
  // would be 3.
  image.FillIndex(9);
  image.LoadDib(147, second);
  EXPECT_EQ(image.Width(), 2) << "the id already held is not loaded again";
  EXPECT_EQ(image.Pixel(0, 0), 9);

  image.LoadDib(130, second);
  EXPECT_EQ(image.ResourceId(), 130u);
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(RowOf(image, 0), (std::vector<int>{1, 2, 3}));
}

TEST(DibLoad, MissingOrRefusedResourceLeavesTheImageEmpty) {
  CDibImage image = MakeImage(2, 2, Numbered);
  image.LoadDib(130, MakeDib(DibLayout{}));
  // Empty bytes stand for a missing resource. LoadDib differs from CreateFromPackedDib here: on
  // failure it drops the old picture and its id, so the holder never shows one resource under
  // another's number.
  EXPECT_THROW(image.LoadDib(131, {}), BitmapResourceError);
  EXPECT_FALSE(image.HasPixels());
  EXPECT_EQ(image.ResourceId(), 0u);

  // The id is 0 by now, so 130 counts as new and is loaded again rather than skipped as already
  // held.
  image.LoadDib(130, MakeDib(DibLayout{}));
  const std::vector<std::uint8_t> bad = Valid([](DibLayout& s) { s.bitCount = 24; });
  EXPECT_THROW(image.LoadDib(144, bad), BitmapResourceError);
  EXPECT_FALSE(image.HasPixels());
  EXPECT_EQ(image.ResourceId(), 0u);
}

TEST(DibLoad, FreeDibClearsSizesAndPixels) {
  CDibImage image = MakeImage(4, 3, Numbered);
  image.FreeDib();
  EXPECT_FALSE(image.HasPixels());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_TRUE(image.Bits().empty());
  EXPECT_EQ(image.ResourceId(), 0u);

  // A freed image takes part in no copy, either way round.
  CDibSurface surface = Blank(4, 3);
  const CDibImage source = MakeImage(4, 3, Numbered);
  EXPECT_FALSE(image.StretchCopy(source, {0, 0, 4, 3}, {0, 0, 4, 3}));
  EXPECT_FALSE(surface.StretchCopy(image, {0, 0, 4, 3}, {0, 0, 4, 3}));
  EXPECT_FALSE(surface.TransparentCopy(image, {0, 0, 4, 3}, {0, 0, 2, 2}, 0, 0, 0));
  EXPECT_FALSE(surface.Blit(image, 0, 0, 4, 3, 0, 0));
  // Neither call has a result to check: on an image without pixels they must simply return.
  image.FillIndex(3);
  image.SetPixel(0, 0, 3);
  EXPECT_EQ(RowOf(surface, 0), (std::vector<int>{0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(DibLoad, FillIndexFillsTheRowPaddingToo) {
  CDibImage image = MakeImage(5, 2, Numbered);
  image.FillIndex(77);
  // Walks the raw bytes, not the pixels: a row of 5 is padded to 8, so two rows give 16 bytes, 6
  // of them padding.
  for (std::uint8_t b : image.Bits()) EXPECT_EQ(b, 77);
  EXPECT_EQ(image.Bits().size(), 16u);
}

TEST(NearestColor, FindsTheExactEntryOrTheClosest) {
  ColorTable colors{};
  colors[200] = Rgb{222, 198, 156};
  colors[5] = Rgb{220, 200, 150};
  colors[6] = Rgb{220, 200, 150};
  EXPECT_EQ(NearestColorIndex(colors, {222, 198, 156}), 200);
  // The squared distance to entries 5 and 6 is 1 + 0 + 1 = 2, against 1 + 4 + 25 = 30 for entry
  // 200; the lower index wins the tie.
  EXPECT_EQ(NearestColorIndex(colors, {221, 200, 151}), 5) << "first of two equal entries";
  // The entries not set are all black, so black and near-black both settle on the first of them,
  // index 0.
  EXPECT_EQ(NearestColorIndex(colors, {0, 0, 0}), 0);
  EXPECT_EQ(NearestColorIndex(colors, {10, 10, 10}), 0);
}

// ---- The stretch ----

struct StretchCase {
  const char* name;
  int sourceWidth, sourceHeight;
  // Left, top, right, bottom; the right and bottom edges lie outside, so {1, 1, 3, 3} covers 2 x 2
  // pixels.
  Rect from, to;
  int destWidth, destHeight;
  std::vector<std::vector<int>> rows;  // expected destination rows, top first
};

TEST(DibStretch, EachDestinationPixelTakesTheNearestSourcePixelWithinBothSurfaces) {
  // Columns are shared out from the left and rows from the bottom. Three onto four therefore
  // repeats the last column but the top row, and four onto three drops the first column but the
  // bottom row. A destination cut at a surface edge also cuts the source in proportion, whereas a
  // source cut at its own edge still fills the whole destination, as in the last case.
  const std::vector<StretchCase> cases = {
      {"3 columns onto 4", 3, 1, {0, 0, 3, 1}, {0, 0, 4, 1}, 4, 1, {{1, 2, 3, 3}}},
      {"4 columns onto 3", 4, 1, {0, 0, 4, 1}, {0, 0, 3, 1}, 3, 1, {{2, 3, 4}}},
      {"4 columns onto 8", 4, 1, {0, 0, 4, 1}, {0, 0, 8, 1}, 8, 1, {{1, 1, 2, 2, 3, 3, 4, 4}}},
      {"3 rows onto 4", 1, 3, {0, 0, 1, 3}, {0, 0, 1, 4}, 1, 4, {{1}, {1}, {11}, {21}}},
      {"4 rows onto 3", 1, 4, {0, 0, 1, 4}, {0, 0, 1, 3}, 1, 3, {{1}, {11}, {21}}},
      {"2 x 2 onto 3 x 3 within a bigger surface", 2, 2, {0, 0, 2, 2}, {1, 1, 4, 4}, 5, 5,
       {{0xEE, 0xEE, 0xEE, 0xEE, 0xEE},
        {0xEE, 1, 2, 2, 0xEE},
        {0xEE, 1, 2, 2, 0xEE},
        {0xEE, 11, 12, 12, 0xEE},
        {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}}},
      {"unscaled inner block", 4, 3, {1, 1, 3, 3}, {0, 0, 2, 2}, 2, 2, {{12, 13}, {22, 23}}},
      {"destination past the bottom right is trimmed", 4, 4, {0, 0, 4, 4}, {1, 1, 5, 5}, 3, 3,
       {{0xEE, 0xEE, 0xEE}, {0xEE, 1, 2}, {0xEE, 11, 12}}},
      {"destination past the top left is trimmed", 4, 4, {0, 0, 4, 4}, {-1, -1, 3, 3}, 3, 3,
       {{12, 13, 14}, {22, 23, 24}, {32, 33, 34}}},
      {"source past its image is cut, then stretched", 2, 2, {0, 0, 4, 2}, {0, 0, 4, 1}, 4, 1,
       {{1, 1, 2, 2}}},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CDibImage source = MakeImage(c.sourceWidth, c.sourceHeight, Numbered);
    CDibSurface dest = Blank(c.destWidth, c.destHeight);
    ASSERT_TRUE(dest.StretchCopy(source, c.from, c.to));
    for (int y = 0; y < c.destHeight; ++y) EXPECT_EQ(RowOf(dest, y), c.rows[std::size_t(y)]) << y;
  }
}

TEST(DibStretch, A111PixelRowInto27KeepsColumns4To110) {
  // The pixel value is the column itself, so the result lists the source columns that were kept.
  const CDibImage source = MakeImage(111, 1, [](int x, int) { return std::uint8_t(x); });
  CDibSurface dest = Blank(27, 1);
  ASSERT_TRUE(dest.StretchCopy(source, {0, 0, 111, 1}, {0, 0, 27, 1}));
  // 111 / 27 is about 4.11, so the kept columns lie 4 apart except for two steps of 5, from 32 to
  // 37 and from 69 to 74.
  const std::vector<int> kept = {4,  8,  12, 16, 20, 24, 28, 32, 37, 41, 45, 49, 53, 57,
                                 61, 65, 69, 74, 78, 82, 86, 90, 94, 98, 102, 106, 110};
  EXPECT_EQ(RowOf(dest, 0), kept);
}

TEST(DibStretch, TrimmingFollowsTheDestinationPartOutside) {
  // 100 x 100 onto (-10, 0, 90, 100) of a 50-wide surface: source columns 10-63 onto 0-49.
  const CDibImage source = MakeImage(100, 100, [](int x, int) { return std::uint8_t(x); });
  CDibSurface dest = Blank(50, 100);
  ASSERT_TRUE(dest.StretchCopy(source, {0, 0, 100, 100}, {-10, 0, 90, 100}));
  const std::vector<int> row = RowOf(dest, 0);
  // Fifty places receive 54 source columns: 10 are cut at the left, then 36 at the right, which
  // matches 40/100 of the 90 that remain. Shrinking 54 to 50 drops the first column, 10, so 11
  // leads.
  EXPECT_EQ(row.front(), 11) << "the first destination column receives source column 11";
  EXPECT_EQ(row.back(), 63);
  EXPECT_EQ(RowOf(dest, 99), row);
}

TEST(DibStretch, The27PixelDiscStretchesTo29) {
  // The smallest scale draws its 29-pixel cell from the 27-pixel disc: the source rectangle is
  // cut to the disc and stretched, repeating column and row 13 and the last ones.
  const CDibImage disc =
      MakeImage(27, 27, [](int x, int y) { return std::uint8_t(1 + x + 27 * (y % 9)); });
  CDibSurface dest = Blank(29, 29);
  // The disc's values run from 1 to 243, so key 0 matches none of them and the transparent copy
  // writes every pixel.
  ASSERT_TRUE(dest.TransparentCopy(disc, {0, 0, 29, 29}, {0, 0, 29, 29}, 0, 0, 0));
  std::vector<int> columns;
  // Row 0 adds nothing to the value, so taking off 1 leaves the source column.
  for (int x = 0; x < 29; ++x) columns.push_back(dest.Pixel(x, 0) - 1);
  EXPECT_EQ(columns, (std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 13,
                                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 26}));
  std::vector<int> rows;
  // Dividing by 27 removes the column and leaves the source row modulo 9; the full row number
  // would not fit a byte.
  for (int y = 0; y < 29; ++y) rows.push_back((dest.Pixel(0, y) - 1) / 27);
  // The row repeated at the end of the stretch is the top one, since rows are counted from the
  // bottom. The doubled 4 in the middle is row 13, as 13 % 9 = 4.
  EXPECT_EQ(rows, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4,
                                    4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(DibStretch, WideRectanglesStepIn64Bits) {
  // 3000 x 2^20 does not fit 32 bits: two pixels stretched across 3000 must split evenly.
  const CDibImage source = MakeImage(2, 1, Numbered);
  CDibSurface dest = Blank(3000, 1);
  ASSERT_TRUE(dest.StretchCopy(source, {0, 0, 2, 1}, {0, 0, 3000, 1}));
  const std::vector<int> row = RowOf(dest, 0);
  // The switch from the first source pixel to the second falls exactly halfway, at 3000 / 2 =
  // 1500.
  EXPECT_EQ(row[1499], 1);
  EXPECT_EQ(row[1500], 2);
  EXPECT_EQ(row[2999], 2);
}

// The sanitizers catch any overflow in the trimming and the steps.
TEST(DibStretch, ExtremeRectanglesAreClipped) {
  const CDibImage source = MakeImage(4, 4, Numbered);
  CDibSurface dest = Blank(4, 4);
  EXPECT_TRUE(dest.StretchCopy(source, {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                               {INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
  // About half of this destination lies left of and above the surface, so half the source goes
  // with it. Columns 2 and 3 are left to fill four places, and the top row shows source row 2: 23,
  // 23, 24, 24.
  EXPECT_TRUE(dest.StretchCopy(source, {0, 0, 4, 4}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
  EXPECT_EQ(RowOf(dest, 0), (std::vector<int>{23, 23, 24, 24}))
      << "the source trimmed to its lower right";
  // Three of the ten destination columns lie right of the surface. Their share of a source over
  // two billion pixels wide moves its right edge from 4 to far below 0.
  EXPECT_FALSE(dest.TransparentCopy(source, {INT_MIN, 0, 4, INT_MAX}, {-3, -3, 7, 7}, 0, 0, 0))
      << "the trimmed source lies left of its image";
  // Source and destination start equally far outside, so after the cut pixel (0, 0) still lands on
  // (0, 0).
  EXPECT_TRUE(dest.Blit(source, -4, -4, INT_MAX, INT_MAX, -4, -4));
  // INT_MIN + INT_MAX is -1, so even this widest block ends before column 0.
  EXPECT_FALSE(dest.Blit(source, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0));
  EXPECT_FALSE(dest.Blit(source, 0, 0, INT_MAX, INT_MAX, INT_MAX, 0));
}

struct NothingCase {
  const char* name;
  Rect from, to;
};

TEST(DibStretch, RectanglesOutsideCopyNothing) {
  // Both copies must refuse the same rectangles. An edge that only touches the surface or the
  // image counts as outside, and an inverted rectangle is refused, not mirrored, even when the
  // destination needs trimming first.
  const std::vector<NothingCase> cases = {
      {"destination left of the surface", {0, 0, 4, 4}, {-8, 0, -1, 4}},
      {"destination above", {0, 0, 4, 4}, {0, -8, 4, -1}},
      {"destination right", {0, 0, 4, 4}, {5, 0, 9, 4}},
      {"destination below", {0, 0, 4, 4}, {0, 5, 4, 9}},
      {"destination left edge at the width", {0, 0, 4, 4}, {4, 0, 8, 4}},
      {"destination top edge at the height", {0, 0, 4, 4}, {0, 4, 4, 8}},
      {"source left of its image", {-5, 0, -1, 4}, {0, 0, 4, 4}},
      {"source below its image", {0, 5, 4, 9}, {0, 0, 4, 4}},
      {"source right edge at its width", {4, 0, 8, 4}, {0, 0, 4, 4}},
      {"empty destination", {0, 0, 4, 4}, {1, 1, 1, 3}},
      {"inverted destination", {0, 0, 4, 4}, {3, 0, 1, 4}},
      {"inverted source", {0, 4, 4, 0}, {0, 0, 4, 4}},
      {"inverted source trimmed", {3, 0, 1, 4}, {-2, 0, 4, 4}},
  };
  const CDibImage source = MakeImage(4, 4, Numbered);
  for (const NothingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDibSurface dest = Blank(4, 4);
    EXPECT_FALSE(dest.StretchCopy(source, c.from, c.to));
    EXPECT_FALSE(dest.TransparentCopy(source, c.from, c.to, 0, 0, 0));
    for (std::uint8_t b : dest.Bits()) ASSERT_EQ(b, 0xEE);
  }
}

// ---- The transparent copy ----

TEST(DibTransparent, KeyPixelsLeaveTheDestination) {
  // Source: key 0 on the diagonal, numbers elsewhere.
  const CDibImage source =
      MakeImage(3, 3, [](int x, int y) { return x == y ? 0 : Numbered(x, y); });
  CDibSurface unscaled = Blank(3, 3);
  ASSERT_TRUE(unscaled.TransparentCopy(source, {0, 0, 3, 3}, {0, 0, 3, 3}, 0, 0, 0));
  EXPECT_EQ(RowOf(unscaled, 0), (std::vector<int>{0xEE, 2, 3}));
  EXPECT_EQ(RowOf(unscaled, 1), (std::vector<int>{11, 0xEE, 13}));
  EXPECT_EQ(RowOf(unscaled, 2), (std::vector<int>{21, 22, 0xEE}));

  // Scaled: a key pixel's positions are passed but not written.
  CDibSurface scaled = Blank(6, 3);
  ASSERT_TRUE(scaled.TransparentCopy(source, {0, 0, 3, 3}, {0, 0, 6, 3}, 0, 0, 0));
  EXPECT_EQ(RowOf(scaled, 0), (std::vector<int>{0xEE, 0xEE, 2, 2, 3, 3}));
  EXPECT_EQ(RowOf(scaled, 1), (std::vector<int>{11, 11, 0xEE, 0xEE, 13, 13}));

  // Another key index.
  CDibSurface keyed = Blank(3, 3);
  // With 13 as the key, the 0 on the diagonal is an ordinary pixel and is written, while the 13
  // beside it is skipped.
  ASSERT_TRUE(keyed.TransparentCopy(source, {0, 0, 3, 3}, {0, 0, 3, 3}, 13, 0, 0));
  EXPECT_EQ(RowOf(keyed, 1), (std::vector<int>{11, 0, 0xEE}));
}

TEST(DibTransparent, PhaseAndPeriodThinAnUnscaledCopy) {
  // The count starts at phase on the bottom-left pixel and runs through every source pixel,
  // key pixels included, row after row upward; only counts divisible by the period write.
  const CDibImage source =
      MakeImage(3, 2, [](int x, int y) { return x == 1 && y == 1 ? 0 : Numbered(x, y); });
  struct Case {
    int phase, period;
    std::vector<int> top, bottom;
  };
  // A period of 0 turns the thinning off, whatever the phase. In the last case the counts are 1 2
  // 3 below and 4 5 6 above, so only 3 and 6, the right-hand column, are written.
  const std::vector<Case> cases = {
      {0, 0, {1, 2, 3}, {11, 0xEE, 13}},
      {5, 0, {1, 2, 3}, {11, 0xEE, 13}},
      {0, 2, {0xEE, 2, 0xEE}, {11, 0xEE, 13}},  // counts 0 1 2 below, 3 4 5 above
      {1, 2, {1, 0xEE, 3}, {0xEE, 0xEE, 0xEE}},  // the key pixel takes count 2
      {1, 3, {0xEE, 0xEE, 3}, {0xEE, 0xEE, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " period " << c.period);
    CDibSurface dest = Blank(3, 2);
    ASSERT_TRUE(dest.TransparentCopy(source, {0, 0, 3, 2}, {0, 0, 3, 2}, 0, c.phase, c.period));
    EXPECT_EQ(RowOf(dest, 0), c.top);
    EXPECT_EQ(RowOf(dest, 1), c.bottom);
  }
  // A scaled copy ignores them.
  CDibSurface scaled = Blank(6, 2);
  // Phase 1 and period 3 would leave gaps at equal size; here the row arrives whole.
  ASSERT_TRUE(scaled.TransparentCopy(source, {0, 0, 3, 2}, {0, 0, 6, 2}, 0, 1, 3));
  EXPECT_EQ(RowOf(scaled, 0), (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

// ---- Blit ----

TEST(DibBlit, CopiesTheBlockInsideBothImages) {
  const CDibImage source = MakeImage(4, 4, Numbered);
  struct Case {
    const char* name;
    // Source corner, block size, then destination corner.
    int sx, sy, w, h, dx, dy;
    std::vector<std::vector<int>> rows;
  };
  const int E = 0xEE;
  // A cut on either side moves the start on both, so pixels keep their places relative to each
  // other, unlike in a stretch. Starting at source (-1, -2), the first real pixel lands on (1, 2)
  // and the places before it stay untouched.
  const std::vector<Case> cases = {
      {"inside", 1, 1, 2, 2, 0, 1, {{E, E, E}, {12, 13, E}, {22, 23, E}}},
      {"destination left and above", 0, 0, 4, 4, -2, -1, {{13, 14, E}, {23, 24, E}, {33, 34, E}}},
      {"source left and above", -1, -2, 3, 4, 0, 0, {{E, E, E}, {E, E, E}, {E, 1, 2}}},
      {"past the destination", 0, 0, 4, 4, 2, 2, {{E, E, E}, {E, E, E}, {E, E, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDibSurface dest = Blank(3, 3);
    EXPECT_TRUE(dest.Blit(source, c.sx, c.sy, c.w, c.h, c.dx, c.dy));
    for (int y = 0; y < 3; ++y) EXPECT_EQ(RowOf(dest, y), c.rows[std::size_t(y)]) << y;
  }
  CDibSurface dest = Blank(3, 3);
  // A source start at the image's width, a destination start at the surface's width and a block of
  // zero width each leave nothing to copy.
  EXPECT_FALSE(dest.Blit(source, 4, 0, 2, 2, 0, 0));
  EXPECT_FALSE(dest.Blit(source, 0, 0, 2, 2, 3, 0));
  EXPECT_FALSE(dest.Blit(source, 0, 0, 0, 2, 0, 0));
}

TEST(DibBlit, OverlappingMoveWithinOneImage) {
  CDibImage image = MakeImage(1, 4, Numbered);
  // The column holds 1, 11, 21, 31 and moves down one row, so the lower rows must be copied first;
  // going from the top would spread the 1 over the whole column.
  EXPECT_TRUE(image.Blit(image, 0, 0, 1, 3, 0, 1));
  EXPECT_EQ(ColumnOf(image, 0), (std::vector<int>{1, 1, 11, 21}));
  // Moving up needs the opposite order: copied from the bottom, the last 21 would fill every row.
  EXPECT_TRUE(image.Blit(image, 0, 1, 1, 3, 0, 0));
  EXPECT_EQ(ColumnOf(image, 0), (std::vector<int>{1, 11, 21, 21}));
}

// ---- The surface ----

TEST(DibSurface, StartsAsOnePixelAndResizes) {
  CDibSurface surface;
  EXPECT_EQ(surface.Width(), 1);
  EXPECT_EQ(surface.Height(), 1);
  // Rows are padded to a multiple of 4 bytes, even for a single pixel.
  EXPECT_EQ(surface.Stride(), 4);
  EXPECT_EQ(surface.Colors(), ColorTable{});

  EXPECT_TRUE(surface.SetSize(6, 3));
  EXPECT_EQ(surface.Width(), 6);
  EXPECT_EQ(surface.Bits().size(), 24u);
  surface.FillIndex(5);
  EXPECT_TRUE(surface.SetSize(6, 3));
  EXPECT_EQ(surface.Pixel(5, 2), 5) << "the size already held keeps the pixels";
  // A zero or negative size is turned down with false, while one above the limit throws; in both
  // cases the surface keeps its size.
  const std::pair<int, int> refused[] = {{0, 3}, {6, 0}, {-1, 3}, {6, -4}};
  for (auto [w, h] : refused) {
    EXPECT_FALSE(surface.SetSize(w, h));
    EXPECT_EQ(surface.Width(), 6);
    EXPECT_EQ(surface.Pixel(5, 2), 5);
  }
  EXPECT_THROW(surface.SetSize(MaxDibDimension + 1, 1), BitmapResourceError);
  EXPECT_EQ(surface.Width(), 6);
}

TEST(DibSurface, ColourTableSurvivesResizing) {
  const CDibImage sheet = MakeImage(2, 2, Numbered);
  CDibSurface surface;
  // The colours are taken while the surface is still 1 x 1; the new pixel storage made by SetSize
  // must not reset them.
  EXPECT_TRUE(surface.CopyColorTable(sheet));
  EXPECT_TRUE(surface.SetSize(40, 30));
  EXPECT_EQ(surface.Colors(), sheet.Colors());

  CDibImage empty;
  // An image without pixels has no colours to offer, so the copy is refused and the table already
  // held stays.
  EXPECT_FALSE(surface.CopyColorTable(empty));
  EXPECT_EQ(surface.Colors(), sheet.Colors());
}

TEST(DibSurface, AFreedSurfaceCannotBeResized) {
  CDibSurface surface;
  surface.SetSize(8, 8);
  surface.FreeDib();
  // FreeDib is final for a surface: even a valid size throws afterwards, and the colour table can
  // no longer be set.
  EXPECT_THROW(surface.SetSize(4, 4), BitmapResourceError);
  EXPECT_FALSE(surface.HasPixels());
  EXPECT_FALSE(surface.CopyColorTable(MakeImage(1, 1, Numbered)));
}

}  // namespace
}  // namespace qv
