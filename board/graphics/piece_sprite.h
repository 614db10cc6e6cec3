// A piece drawn at a position of a surface: a blank disc with the glyph of its kind and side on
// top. It remembers where it stood before its last move, so that a moving piece can be drawn
// on the screen by writing only its square and the strips it uncovered.
#pragma once

#include <cstdint>

#include "board/graphics/dib_image.h"

namespace qv {

// The glyph sheet's cells: column = piece kind, row = side + 2 x piece set.
constexpr int GlyphCellSize = 111;

class CPieceSprite {
 public:
  virtual ~CPieceSprite() = default;

  void MoveTo(std::int32_t x, std::int32_t y) {
    m_nPrevX = m_nX;
    m_nPrevY = m_nY;
    m_nX = x;
    m_nY = y;
  }

  // Disc, then glyph, m_nSize pixels square at (m_nX, m_nY) of dest; index 0 of either leaves
  // dest showing through. The disc is stretched when it is smaller than the size (the 27-pixel
  // disc of the smallest scale), the glyph cell always. Nothing is drawn before the sprite has
  // its bitmaps and a size.
  void Draw(CDibImage& dest) const { DrawAt(dest, m_nX, m_nY); }
  void DrawAt(CDibImage& dest, int x, int y) const;

  // Copies from background to screen the parts of the previous square that the current one
  // does not cover: a vertical strip as wide as the move across and a horizontal one as high as
  // the move up or down, each a square long, both at the previous square's edge.
  void RestoreBackground(CDibImage& screen, const CDibImage& background) const;

  // Not owned: the game controller keeps the bitmaps for as long as its sprites live.
  const CDibImage* m_pGlyphSheet = nullptr;
  const CDibImage* m_pDisc = nullptr;
  std::int32_t m_nSide = -1;
  std::int32_t m_nPieceSet = -1;
  std::int32_t m_nKind = -1;
  std::int32_t m_nSize = -1;
  std::int32_t m_nX = -1;
  std::int32_t m_nY = -1;
  std::int32_t m_nPrevX = -1;
  std::int32_t m_nPrevY = -1;
};

}  // namespace qv
