#include "board/graphics/piece_sprite.h"

#include <cstdlib>

namespace qv {

void CPieceSprite::DrawAt(CDibImage& dest, int x, int y) const {
  if (!m_pDisc || !m_pGlyphSheet || m_nSize <= 0) return;
  const int n = m_nSize;
  const Rect square{x, y, x + n, y + n};
  dest.TransparentCopy(*m_pDisc, {0, 0, n, n}, square, 0, 0, 0);
  const int left = GlyphCellSize * m_nKind;
  const int top = GlyphCellSize * (m_nSide + 2 * m_nPieceSet);
  dest.TransparentCopy(*m_pGlyphSheet, {left, top, left + GlyphCellSize, top + GlyphCellSize},
                       square, 0, 0, 0);
}

void CPieceSprite::RestoreBackground(CDibImage& screen, const CDibImage& background) const {
  const int n = m_nSize;
  const int dx = m_nPrevX - m_nX, dy = m_nPrevY - m_nY;
  const auto restore = [&](int left, int top, int width, int height) {
    screen.Blit(background, left, top, width, height, left, top);
  };
  restore(dx < 0 ? m_nPrevX : m_nX + n, m_nPrevY, std::abs(dx), n);
  restore(m_nPrevX, dy < 0 ? m_nPrevY : m_nY + n, n, std::abs(dy));
}

}  // namespace qv
