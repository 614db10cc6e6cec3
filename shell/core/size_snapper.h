// How the main window keeps to its three sizes on a desktop with a window manager.
//
// The toolkit reports every size the window passes through: sizes of its own while the window
// is being mapped (smaller than the least the frame's size hints let anyone drag, or the least
// itself), the size the program placed the window at, and the sizes the user drags, which the
// window manager delivers while the button is held or only once it is let go. A size asked for
// in the middle of a drag is lost on the window manager, and the toolkit then waits for an
// answer that never comes while the window keeps the dragged size; so a dragged size is snapped
// only once the pointer's buttons have stayed up for a while.
//
// The toolkit reports a move of the window before its new size: a drag of the top or left edge
// first shows the window moved at its old size. So a move at rest is kept beside where the
// window was before it, and the dragged edge is judged from whichever of the two the dragged
// rectangle can come from.
#pragma once

#include <optional>

#include "shell/core/window_sizes.h"

namespace qv {

class SizeSnapper {
 public:
  // Polls with the buttons up that end a drag; and how often a window manager may put the
  // window back at the size it was snapped from before that size is left as it is, so the two
  // never argue.
  static constexpr int QuietPolls = 2;
  static constexpr int MaxRefusals = 2;

  struct Snap {
    WindowRect rect;
    int mode;
  };

  // The program puts the window at rect, as the given mode: when that size comes back it is
  // no drag, and the window has that mode.
  void Placed(const WindowRect& rect, int mode);

  // The window moved without changing its size: a later drag starts from there, unless the
  // move was the first report of that drag.
  void Moved(const WindowRect& now);

  // The toolkit's report of the window's rectangle. Returns the mode the window has when it
  // is at one of the three sizes or back at the placed one; otherwise a snap may now wait.
  std::optional<int> Resized(const WindowRect& now, bool buttonsDown);

  bool SnapPending() const { return m_bPending; }

  // Polled while a snap waits: the rectangle and mode the window is to take once the drag has
  // ended, judged on its rectangle now.
  std::optional<Snap> Poll(const WindowRect& now, bool buttonsDown);

 private:
  void SettleAt(const WindowRect& rect);
  SizingEdge EdgeDraggedTo(const WindowRect& now) const;

  WindowRect m_Settled;     // where the window was before the drag
  WindowRect m_BeforeMove;  // where it was before its last move at rest
  WindowSize m_Placed{0, 0};
  int m_nPlacedMode = SmallScreen;
  bool m_bPending = false;
  int m_nQuietPolls = 0;
  WindowSize m_SnappedFrom{0, 0};
  int m_nRefusals = 0;
};

}  // namespace qv
