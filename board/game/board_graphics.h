// The drawing side of the game controller: the board's bitmaps, the back buffer that holds the
// composed view (tile background, board, pieces, markers), the board scale chosen for the
// client size, and the screen picture that the board view shows. Moving pieces are drawn on
// the screen picture square by square; every change is handed to the window to show.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "board/game/board_drawing.h"
#include "board/game/board_window.h"
#include "board/graphics/board_geometry.h"
#include "board/graphics/board_scale.h"
#include "board/graphics/dib_image.h"
#include "board/graphics/dib_surface.h"
#include "board/graphics/piece_sprite.h"

namespace qv {

constexpr int DiscCount = 15;
constexpr std::uint32_t GlyphSheetId = 147;
constexpr std::uint32_t BoardTileId = 157;
constexpr const char* BoardTextureName = "IDB_BOARD";
// The blank discs by disc index, 111 pixels down to 27.
constexpr std::array<std::uint32_t, DiscCount> DiscIds = {130, 131, 144, 133, 134, 135, 136, 137,
                                                          138, 139, 140, 141, 142, 143, 132};

// The room for a square of the largest scale, where a moving piece is put together.
constexpr int ScratchSize = 129;

// The board scale for a client size: the largest of the selectable ones whose board is smaller
// than the client area in both directions, else the smallest.
int ChooseBoardScale(int clientWidth, int clientHeight);

// The bitmaps the board is drawn from, as packed DIBs or .bmp files.
struct BoardArtwork {
  std::span<const std::uint8_t> texture;  // the board at the largest scale, without lines
  std::span<const std::uint8_t> glyphs;   // its colour table is the game's
  std::span<const std::uint8_t> tile;
  std::array<std::span<const std::uint8_t>, DiscCount> discs;  // by disc index
};

// The program's own pictures.
BoardArtwork BuiltInArtwork();

// Shows nothing and lends no pointer, until the board view attaches itself.
class NoWindow final : public BoardWindow {
 public:
  void ShowArea(const Rect&) override {}
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  Point PointerPosition() const override { return {}; }
  void WarpPointer(Point) override {}
  void PressAt(Point) override {}
};

class CBoardGraphics final : public BoardDrawing {
 public:
  CBoardGraphics();
  CBoardGraphics(const CBoardGraphics&) = delete;
  CBoardGraphics& operator=(const CBoardGraphics&) = delete;

  // Null shows nothing.
  void SetWindow(BoardWindow* window);

  // Throws BitmapResourceError when a bitmap is missing or refused.
  void LoadGraphics(int pieceSet) override;
  void LoadArtwork(const BoardArtwork& artwork, int pieceSet);

  bool Resize(int width, int height) override;
  bool IsSized() const override { return m_nScaleIndex >= 0; }
  int SquareSize() const override;
  int ClientWidth() const override { return m_nClientWidth; }
  int ClientHeight() const override { return m_nClientHeight; }
  bool SetFlipped(bool flipped) override { return m_Geometry.SetFlipped(flipped); }
  void SetPieceSet(int pieceSet) override;
  void Paint(const DisplayBoard& shown, bool full) override;
  void ComposeBoard(const DisplayBoard& shown) override;
  int ColumnToX(int column) const override;
  int RowToY(int row) const override;
  int XToColumn(int x) const override;
  int YToRow(int y) const override;
  void LoadDragSprite(PieceCode piece) override;
  void DrawSpriteFrame(int x, int y) override;
  void ShowLegalTargets(std::span<const std::uint8_t> squares) override;

  // Every piece of shown at its cell.
  void DrawPieces(CDibImage& surface, const DisplayBoard& shown);

  // -1 until the first resize.
  int ScaleIndex() const { return m_nScaleIndex; }
  const CBoardGeometry& Geometry() const { return m_Geometry; }
  const CPieceSprite& Sprite(PieceCode piece) const { return m_Sprites[piece]; }
  const CDibImage& BackBuffer() const { return m_BackBuffer; }
  // What the board view shows, at the client size from the first resize on.
  const CDibImage& Screen() const { return m_Screen; }
  // The background of the back buffer and of the move list.
  const CDibImage& BackgroundTile() const { return m_BackgroundTile; }
  // The game's colours, those of the glyph sheet; every surface here uses them.
  const ColorTable& Colors() const { return m_GlyphSheet.Colors(); }

 private:
  void CreateBuffers();
  // Hands the part of area inside the client area to the window.
  void Show(const Rect& area);

  BoardWindow* m_pWindow;
  CBoardGeometry m_Geometry;
  std::array<CPieceSprite, Empty> m_Sprites;  // by PieceCode
  int m_nScaleIndex = -1;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  CDibImage m_GlyphSheet;
  std::array<CDibImage, DiscCount> m_Discs;
  CDibImage m_BackgroundTile;
  CDibSurface m_BackBuffer;
  CDibSurface m_Scratch;
  CDibSurface m_Screen;
};

}  // namespace qv
