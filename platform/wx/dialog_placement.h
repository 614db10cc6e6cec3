// Where a dialog opens: centred over the window that owns it, moved only as far as it takes to
// keep it on the screen.
#pragma once

namespace qv {

struct ScreenRect {
  int x, y, width, height;
  bool operator==(const ScreenRect&) const = default;
};

// The place of a window of width by height centred over owner within screen (the screen's
// work area). A window larger than the screen keeps its top-left corner on it.
ScreenRect CentreOverOwner(const ScreenRect& owner, int width, int height,
                           const ScreenRect& screen);

// The place of a window that takes its owner's size, but no less than least and no more than
// the screen, centred over owner within screen.
ScreenRect FitOverOwner(const ScreenRect& owner, int leastWidth, int leastHeight,
                        const ScreenRect& screen);

}  // namespace qv
