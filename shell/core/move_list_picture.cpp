/*
 * Composes the list's picture in palette indices. The tile's colour table is taken over first,
 * because black and white are then looked up in it; the tile is repeated over the surface and the
 * discs go on top. Tile and rows both follow the model's top index, so they scroll together.
 */
#include "shell/core/move_list_picture.h"

#include <algorithm>
#include <cstdio>

#include "board/graphics/raster.h"

namespace qv {

namespace {

void DrawBackdrop(CDibSurface& dest, const CDibImage& tile, int offset) {
  const int tileWidth = tile.Width(), tileHeight = tile.Height();
  for (int y = 0; y < dest.Height(); y += tileHeight) {
    for (int x = 0; x < dest.Width(); x += tileWidth) {
      const int w = std::min(tileWidth, dest.Width() - x);
      const int h = std::min(tileHeight, dest.Height() - y);
      // Each cell starts with the tile from offset down and ends with the part above it: a
      // 64-pixel tile at offset 22 gives its rows 22 to 63, then 0 to 21. The offset must be below
      // the tile height.
      const int h1 = std::min(tileHeight - offset, h);
      dest.Blit(tile, 0, offset, w, h1, x, y);
      if (h > h1) dest.Blit(tile, 0, 0, w, h - h1, x, y + h1);
    }
  }
}

}  // namespace

std::string MoveNumberText(int row) {
  char text[16];
  std::snprintf(text, sizeof(text), "%2d:", row);
  return text;
}

MoveRowLayout LayOutMoveRow(int row, int rowTop, int windowWidth, TextSize numberCell) {
  // A 190-pixel window gives 50 - 20 = 30; with a number cell of 30 by 15 the text starts at 90
  // and the disc spans x 61 to 72.
  const int x0 = (windowWidth - 90) / 2 - (windowWidth - 90) / 5;
  const int cx = numberCell.width, cy = numberCell.height;
  MoveRowLayout layout;
  layout.numberX = x0;
  layout.textX = x0 + 2 * cx;
  // The square below the number's cell, one pixel in from every side.
  layout.disc = {x0 + cx + 1, rowTop + 2, x0 + cx + cy - 3, rowTop + cy - 2};
  layout.blackDisc = row % 2 == 1;
  return layout;
}

int BackdropOffset(int topIndex, int tileHeight) {
  return tileHeight > 0 ? topIndex * MoveRowHeight % tileHeight : 0;
}

void DrawMoveListPicture(CDibSurface& dest, const CDibImage& tile, const MoveListModel& model,
                         int windowWidth, TextSize numberCell) {
  if (!tile.HasPixels()) return;
  dest.CopyColorTable(tile);
  DrawBackdrop(dest, tile, BackdropOffset(model.TopIndex(), tile.Height()));
  const std::uint8_t black = NearestColorIndex(dest.Colors(), {0, 0, 0});
  const std::uint8_t white = NearestColorIndex(dest.Colors(), {255, 255, 255});
  // The partly shown row is included: 100 pixels from top row 4 reach row 10.
  const int lastShown =
      std::min(model.Count() - 1, model.TopIndex() + dest.Height() / MoveRowHeight);
  for (int row = std::max(model.TopIndex(), 1); row <= lastShown; ++row) {
    const MoveRowLayout layout = LayOutMoveRow(row, model.RowTop(row), windowWidth, numberCell);
    if (layout.blackDisc)
      DrawEllipse(dest, layout.disc, white, black);
    else
      DrawEllipse(dest, layout.disc, black, white);
  }
}

}  // namespace qv
