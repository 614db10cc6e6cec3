// The side panel as the game controller drives it: the images of the side to move and of who
// plays it, and the numbered move list.
#pragma once

#include <string_view>

namespace qv {

class SidePanel {
 public:
  virtual ~SidePanel() = default;
  virtual void SetSideImage(int side) = 0;
  virtual void SetPlayerImage(int playerType) = 0;
  // Adds a move's text as the list's last row; redraw false defers the drawing.
  virtual void AppendMove(std::string_view text, bool redraw) = 0;
  virtual void ResetMoves() = 0;
  virtual void RedrawMoveList() = 0;
  // Marks the row of the move that leads to the shown position (0: none played).
  virtual void SelectMove(int index) = 0;
};

}  // namespace qv
