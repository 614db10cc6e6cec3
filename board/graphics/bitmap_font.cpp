#include "board/graphics/bitmap_font.h"

#include <array>

#include "board/graphics/raster.h"

namespace qv {

namespace {

constexpr int GlyphColumns = 5;
constexpr int GlyphRows = 7;
constexpr int CellRows = GlyphRows + 2;  // a blank design row above and below

struct Glyph {
  char character;
  std::array<const char*, GlyphRows> rows;
};

constexpr Glyph Glyphs[] = {
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& glyph : Glyphs)
    if (glyph.character == c) return &glyph;
  return nullptr;
}

// Design cell row `row` (0 to CellRows - 1) and column: set or not.
bool DesignPixel(const Glyph& glyph, int column, int row) {
  return row >= 1 && row <= GlyphRows && glyph.rows[row - 1][column] == '#';
}

// Whether any design pixel under the span [i * design / size, (i + 1) * design / size) is set:
// enlarging repeats design pixels, shrinking merges them, so no stroke is lost.
template <typename Test>
bool AnyUnder(int i, int size, int design, Test test) {
  const int first = i * design / size;
  const int last = ((i + 1) * design + size - 1) / size;  // exclusive
  for (int d = first; d < last; ++d)
    if (test(d)) return true;
  return false;
}

void DrawGlyph(CDibImage& dest, const Glyph& glyph, int left, int top, FontSize size,
               std::uint8_t index) {
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const bool set = AnyUnder(y, size.height, CellRows, [&](int row) {
        return AnyUnder(x, size.width, GlyphColumns,
                        [&](int column) { return DesignPixel(glyph, column, row); });
      });
      if (set) dest.SetPixel(left + x, top + y, index);
    }
  }
}

}  // namespace

void DrawTextCentered(CDibImage& dest, const Rect& box, std::string_view text, FontSize size,
                      std::uint8_t index) {
  if (size.width < 1 || size.height < 1 || size.width > MaxDibDimension ||
      size.height > MaxDibDimension || text.size() > std::size_t(MaxDibDimension))
    return;
  for (int v : {box.left, box.top, box.right, box.bottom})
    if (v < -MaxRasterCoordinate || v > MaxRasterCoordinate) return;
  const int textWidth = int(text.size()) * size.width;
  const int left = box.left + (box.right - box.left - textWidth) / 2;
  const int top = box.top + (box.bottom - box.top - size.height) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const Glyph* glyph = FindGlyph(text[i]))
      DrawGlyph(dest, *glyph, left + int(i) * size.width, top, size, index);
  }
}

}  // namespace qv
