// What the move list draws besides its texts: the board's tile behind the rows, scrolled with
// them and wrapping every tile height, and for each move row the places of its number, its
// disc and its move text. The toolkit writes the texts over this picture in the list's font.
#pragma once

#include <string>

#include "board/graphics/dib_image.h"
#include "board/graphics/dib_surface.h"
#include "shell/core/move_list_model.h"

namespace qv {

struct TextSize {
  int width = 0;
  int height = 0;
};

// The text whose extent sets the columns: a move row's number cell.
constexpr const char* MoveNumberCellText = "999: ";

// "%2d:" of the row number.
std::string MoveNumberText(int row);

struct MoveRowLayout {
  int numberX = 0;
  int textX = 0;
  Rect disc;              // the disc's ellipse box; right and bottom lie outside it
  bool blackDisc = false; // odd rows: black with a white outline; even rows: white with black
};

// windowWidth is the list's whole width, scroll bar included; numberCell the extent of
// MoveNumberCellText. The columns start a little left of the middle of a wide list.
MoveRowLayout LayOutMoveRow(int row, int rowTop, int windowWidth, TextSize numberCell);

// The top of a line of text of that height centred in the row.
constexpr int CentredTextTop(int rowTop, int textHeight) {
  return rowTop + (MoveRowHeight - textHeight) / 2;
}

// How far the tile is shifted up for the list's first visible row.
int BackdropOffset(int topIndex, int tileHeight);

// The backdrop over the whole of dest (the list's client area, in the tile's colours), then
// the disc of every move row that shows. A tile without pixels leaves dest as it was.
void DrawMoveListPicture(CDibSurface& dest, const CDibImage& tile, const MoveListModel& model,
                         int windowWidth, TextSize numberCell);

}  // namespace qv
