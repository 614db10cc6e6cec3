#include "board/game/board_graphics.h"

#include <algorithm>

#include "board/game/game_globals.h"
#include "board/graphics/raster.h"
#include "res/resources.h"

namespace qv {

namespace {

constexpr int BoardTileSize = 100;

// Each marker is a white disc with a black outline, 10 pixels across, one pixel right of and
// below the cell's centre.
constexpr int MarkerSize = 10;
constexpr int MarkerOffset = 4;
constexpr Rgb MarkerFill{255, 255, 255};
constexpr Rgb MarkerOutline{0, 0, 0};

NoWindow theNoWindow;

bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Rect Union(const Rect& a, const Rect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

int ChooseBoardScale(int clientWidth, int clientHeight) {
  for (int k = 0; k < BoardScaleCount; ++k) {
    const BoardScale& scale = BoardScales[k];
    if (scale.selectable && clientWidth > scale.fitWidth && clientHeight > scale.fitHeight)
      return k;
  }
  return SmallestScale;
}

BoardArtwork BuiltInArtwork() {
  BoardArtwork artwork{FindBitmap(BoardTextureName), FindBitmap(GlyphSheetId),
                       FindBitmap(BoardTileId), {}};
  for (int i = 0; i < DiscCount; ++i) artwork.discs[i] = FindBitmap(DiscIds[i]);
  return artwork;
}

CBoardGraphics::CBoardGraphics() : m_pWindow(&theNoWindow) {}

void CBoardGraphics::SetWindow(BoardWindow* window) {
  m_pWindow = window ? window : &theNoWindow;
}

void CBoardGraphics::LoadGraphics(int pieceSet) { LoadArtwork(BuiltInArtwork(), pieceSet); }

// The sprites get their size and disc with the first resize.
void CBoardGraphics::LoadArtwork(const BoardArtwork& artwork, int pieceSet) {
  m_BackgroundTile.LoadDib(BoardTileId, artwork.tile);
  m_GlyphSheet.LoadDib(GlyphSheetId, artwork.glyphs);
  for (int i = 0; i < DiscCount; ++i) m_Discs[i].LoadDib(DiscIds[i], artwork.discs[i]);
  for (CDibSurface* surface : {&m_Scratch, &m_BackBuffer, &m_Screen})
    surface->CopyColorTable(m_GlyphSheet);
  m_Geometry.LoadBoardBitmap(artwork.texture);
  for (int side : {Red, Green}) {
    for (int kind = 0; kind < PieceKindCount; ++kind) {
      CPieceSprite& sprite = m_Sprites[std::size_t(side * PieceKindCount + kind)];
      sprite.m_nSide = side;
      sprite.m_nKind = kind;
      sprite.m_nPieceSet = pieceSet;
      sprite.m_pGlyphSheet = &m_GlyphSheet;
      sprite.m_pDisc = &m_Discs[0];
    }
  }
}

bool CBoardGraphics::Resize(int width, int height) {
  if (width == m_nClientWidth && height == m_nClientHeight) return false;
  m_nClientWidth = width;
  m_nClientHeight = height;
  CreateBuffers();
  const int k = ChooseBoardScale(width, height);
  const BoardScale& scale = BoardScales[k];
  if (k != m_nScaleIndex) {
    m_nScaleIndex = k;
    m_Geometry.SetScale(k);
    for (CPieceSprite& sprite : m_Sprites) {
      sprite.m_nSize = scale.squareSize;
      sprite.m_pDisc = &m_Discs[scale.discIndex];
    }
  }
  m_Geometry.SetOrigin((width - scale.boardWidth) / 2, (height - scale.boardHeight) / 2);
  return true;
}

// An empty client area keeps the buffers it had. A window wider or higher than any bitmap may
// be is drawn in its top-left part only.
void CBoardGraphics::CreateBuffers() {
  if (m_nClientWidth <= 0 || m_nClientHeight <= 0) return;
  const int width = std::min(m_nClientWidth, MaxDibDimension);
  const int height = std::min(m_nClientHeight, MaxDibDimension);
  m_Scratch.SetSize(ScratchSize, ScratchSize);
  m_BackBuffer.SetSize(width, height);
  for (int x = 0; x < width; x += BoardTileSize)
    for (int y = 0; y < height; y += BoardTileSize)
      m_BackBuffer.Blit(m_BackgroundTile, 0, 0, BoardTileSize, BoardTileSize, x, y);
  m_Screen.SetSize(width, height);
}

int CBoardGraphics::SquareSize() const {
  return IsSized() ? BoardScales[m_nScaleIndex].squareSize : 0;
}

// Sprites loaded into theDragSprite keep the set they had.
void CBoardGraphics::SetPieceSet(int pieceSet) {
  for (CPieceSprite& sprite : m_Sprites) sprite.m_nPieceSet = pieceSet;
}

void CBoardGraphics::Paint(const DisplayBoard& shown, bool full) {
  if (!IsSized()) return;
  if (full) ComposeBoard(shown);
  if (m_Screen.Blit(m_BackBuffer, 0, 0, m_nClientWidth, m_nClientHeight, 0, 0))
    Show({0, 0, m_nClientWidth, m_nClientHeight});
}

// The tile background around the board stays as the resize laid it.
void CBoardGraphics::ComposeBoard(const DisplayBoard& shown) {
  if (!IsSized()) return;
  m_Geometry.BlitBoard(m_BackBuffer, 0, 0, 0, 0, -1, -1);
  DrawPieces(m_BackBuffer, shown);
}

// Row by row, so each sprite ends at the last square of its code.
void CBoardGraphics::DrawPieces(CDibImage& surface, const DisplayBoard& shown) {
  for (int square = 0; square < BoardSquares; ++square) {
    const int code = shown[std::size_t(square)];
    if (!IsPieceCode(code)) continue;
    CPieceSprite& sprite = m_Sprites[std::size_t(code)];
    const int x = ColumnToX(ColumnOf(square)), y = RowToY(RowOf(square));
    sprite.MoveTo(x, y);
    sprite.MoveTo(x, y);
    sprite.Draw(surface);
  }
}

int CBoardGraphics::ColumnToX(int column) const {
  return m_Geometry.ColumnToX(column, ViewCoordinates);
}

int CBoardGraphics::RowToY(int row) const { return m_Geometry.RowToY(row, ViewCoordinates); }

int CBoardGraphics::XToColumn(int x) const { return m_Geometry.XToColumn(x, ViewCoordinates); }

int CBoardGraphics::YToRow(int y) const { return m_Geometry.YToRow(y, ViewCoordinates); }

// A square without a piece gives a sprite that draws nothing.
void CBoardGraphics::LoadDragSprite(PieceCode piece) {
  theDragSprite = IsPieceCode(piece) ? m_Sprites[piece] : CPieceSprite{};
}

// The back buffer holds the view without the moving piece. The square is put together in the
// scratch surface, so the screen never shows it without its piece; only that square and the
// strips it uncovered are written.
void CBoardGraphics::DrawSpriteFrame(int x, int y) {
  theDragSprite.MoveTo(x, y);
  if (!IsSized()) return;
  const int s = SquareSize();
  m_Scratch.Blit(m_BackBuffer, x, y, s, s, 0, 0);
  theDragSprite.DrawAt(m_Scratch, 0, 0);
  m_Screen.Blit(m_Scratch, 0, 0, s, s, x, y);
  theDragSprite.RestoreBackground(m_Screen, m_BackBuffer);
  const Rect previous{theDragSprite.m_nPrevX, theDragSprite.m_nPrevY,
                      theDragSprite.m_nPrevX + s, theDragSprite.m_nPrevY + s};
  Show(Union(previous, {x, y, x + s, y + s}));
}

// The markers stay in the back buffer, so the drag frames keep them, until the next
// recomposition.
void CBoardGraphics::ShowLegalTargets(std::span<const std::uint8_t> squares) {
  if (!IsSized()) return;
  const int half = SquareSize() / 2;
  const std::uint8_t fill = NearestColorIndex(Colors(), MarkerFill);
  const std::uint8_t outline = NearestColorIndex(Colors(), MarkerOutline);
  Rect changed{};
  for (const std::uint8_t square : squares) {
    const int x = ColumnToX(ColumnOf(square)) + half - MarkerOffset;
    const int y = RowToY(RowOf(square)) + half - MarkerOffset;
    const Rect marker{x, y, x + MarkerSize, y + MarkerSize};
    DrawEllipse(m_BackBuffer, marker, outline, fill);
    DrawEllipse(m_Screen, marker, outline, fill);
    changed = Union(changed, marker);
  }
  Show(changed);
}

void CBoardGraphics::Show(const Rect& area) {
  const Rect visible{std::max(area.left, 0), std::max(area.top, 0),
                     std::min(area.right, m_Screen.Width()),
                     std::min(area.bottom, m_Screen.Height())};
  if (!IsEmptyRect(visible)) m_pWindow->ShowArea(visible);
}

}  // namespace qv
