// The board view's window as the game controller drives it. The board keeps the view's
// picture itself, as an 8-bit surface of the client size (CGameBoard::GetScreen); the window
// turns it into colours on the screen and lends the board its pointer.
//
// The board view implements this and attaches it with CGameBoard::SetWindow; it hands its
// events on as CGameBoard::OnSize, OnLButtonDown (after its click gate), OnMouseMove,
// OnLButtonUp and OnCaptureLost, and paints by converting the exposed part of GetScreen
// (ConvertToRgb) without erasing first.
#pragma once

#include "board/graphics/dib_image.h"

namespace qv {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
};

class BoardWindow {
 public:
  virtual ~BoardWindow() = default;
  // The area (client coordinates, inside the picture) of the screen picture changed: show it
  // before returning. A move animation draws its frames while the thread sleeps between them,
  // so nothing else would bring them on the screen.
  virtual void ShowArea(const Rect& area) = 0;
  // While a piece is held the button release must come to the board wherever it happens. A
  // capture that the window loses all the same is reported with CGameBoard::OnCaptureLost.
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // The mouse pointer in client coordinates, and putting it somewhere else: the arrow keys move
  // it from cell to cell.
  virtual Point PointerPosition() const = 0;
  virtual void WarpPointer(Point to) = 0;
  // The view's own left-button press at a client point: its click gate, then
  // CGameBoard::OnLButtonDown. Enter stands for a click this way.
  virtual void PressAt(Point at) = 0;
};

}  // namespace qv
