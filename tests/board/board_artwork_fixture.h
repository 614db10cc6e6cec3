// Small made-up artwork for the board's drawing tests, whose every pixel tells where it came
// from (the texture, the tile, which disc, which glyph cell), and the board's layout worked out
// independently of the drawing code.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/game/board_graphics.h"
#include "board/graphics/dib_image.h"

namespace qv::test {

constexpr std::uint8_t TextureValue = 60;
constexpr std::uint8_t TileValue = 7;
constexpr std::uint8_t DiscValue(int discIndex) { return std::uint8_t(100 + discIndex); }
constexpr int DiscSize(int discIndex) { return discIndex == DiscCount - 1 ? 27 : 111 - 6 * discIndex; }
// A glyph fills the middle third of its cell; the rest of the cell is transparent.
constexpr int GlyphInkBegin = 37;
constexpr int GlyphInkEnd = 74;
constexpr std::uint8_t GlyphValue(int kind, int row) { return std::uint8_t(10 + kind + 7 * row); }

CDibImage MakeGlyphSheet();

// Where a square's cell stands in the view, worked out from the board's layout: the board
// centred in the client area, eleven squares a side, column 0's cell one square in from the
// left edge and row 0's half a square down from the top; turned round when flipped.
struct BoardLayout {
  int s, originX, originY;
  bool flipped;
  int CellLeft(int square) const {
    const int c = square % 9;
    return originX + s * (flipped ? 9 - c : c + 1);
  }
  int CellTop(int square) const {
    const int r = square / 9;
    return originY + s * (flipped ? 9 - r : r) + s / 2;
  }
};

inline BoardLayout LayoutFor(int width, int height, bool flipped) {
  const int s = BoardScales[ChooseBoardScale(width, height)].squareSize;
  return {s, (width - 11 * s) / 2, (height - 11 * s) / 2, flipped};
}

struct ArtworkBytes {
  std::vector<std::uint8_t> texture, glyphs, tile;
  std::array<std::vector<std::uint8_t>, DiscCount> discs;
  BoardArtwork View() const;
};

// The texture is a small plain square, stretched to every board; each disc has a transparent
// corner at its top-left.
ArtworkBytes MakeFixtureArtwork();

}  // namespace qv::test
