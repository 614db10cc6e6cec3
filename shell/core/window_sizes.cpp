/*
 * Turns a dragged rectangle into one of the three fixed sizes. DraggedEdge finds which edge or
 * corner moved, SnapMode picks the size for that edge, and SnapRect places it so that the opposite
 * side stays put. The edge given to SnapMode and SnapRect must be the same, since the limits on
 * the bottom in the first match the anchoring in the second.
 */
#include "shell/core/window_sizes.h"

namespace qv {

namespace {

// Thresholds between the sizes.
constexpr int MediumWidth = 720, LargeWidth = 912;
// Each large threshold lies halfway between two sizes: 912 between 800 and 1024, 684 between 600
// and 768.
constexpr int MediumHeight = 540, LargeHeight = 684;

// The snaps that move the top edge keep it at or below screen row 0.
int SnapMovingTop(bool largeEnough, bool mediumEnough, int bottom) {
  // The bottom edge stays fixed, so a size taller than bottom would put the title bar above the
  // screen. A left drag to width 1000 with bottom at 700 therefore gives medium, not large.
  if (largeEnough && bottom >= 768) return LargeScreen;
  if (mediumEnough && bottom >= 600) return MediumScreen;
  return SmallScreen;
}

// One dimension past its threshold is enough to leave the small size, but the bottom still caps
// the result: width 730, height 500 and bottom 650 give medium, while bottom 590 gives small.
int SnapTopCorner(int w, int h, int b) {
  if (w < MediumWidth && h < MediumHeight) return SmallScreen;
  if (b < 600) return SmallScreen;
  if (w < LargeWidth && h < LargeHeight) return MediumScreen;
  if (b >= 768) return LargeScreen;
  return MediumScreen;
}

// No limit on the bottom is needed here, because SnapRect keeps the top edge for these corners and
// the window grows downwards.
int SnapBottomCorner(int w, int h) {
  if (w < MediumWidth && h < MediumHeight) return SmallScreen;
  if (w < LargeWidth && h < LargeHeight) return MediumScreen;
  return LargeScreen;
}

}  // namespace

std::optional<int> ModeOfSize(WindowSize size) {
  // The mode doubles as the index into ScreenSizes, so the table's order must follow the modes.
  // Both dimensions have to match exactly.
  for (int mode = SmallScreen; mode <= LargeScreen; ++mode)
    if (ScreenSizes[mode] == size) return mode;
  return std::nullopt;
}

int SnapMode(SizingEdge edge, const WindowRect& rect) {
  const int w = rect.Width(), h = rect.Height(), b = rect.bottom;
  switch (edge) {
    case SizingEdge::Left:
      // Only the width was dragged, yet the height changes with the mode and SnapRect grows it
      // upwards, hence the bottom is passed too.
      return SnapMovingTop(w >= LargeWidth, w >= MediumWidth, b);
    case SizingEdge::Right:
      return w < MediumWidth ? SmallScreen : w < LargeWidth ? MediumScreen : LargeScreen;
    case SizingEdge::Top:
      return SnapMovingTop(h >= LargeHeight, h >= MediumHeight, b);
    case SizingEdge::TopLeft:
    case SizingEdge::TopRight:
      return SnapTopCorner(w, h, b);
    case SizingEdge::Bottom:
      return h < MediumHeight ? SmallScreen : h < LargeHeight ? MediumScreen : LargeScreen;
    case SizingEdge::BottomLeft:
    case SizingEdge::BottomRight:
      return SnapBottomCorner(w, h);
  }
  return SmallScreen;
}

// Left and Top drags keep the bottom-right corner, Right and Bottom drags the top-left one, and a
// corner drag keeps the corner opposite. For a TopLeft drag with right 1100 and bottom 800, an 800
// by 600 size gets left 300 and top 200.
WindowRect SnapRect(SizingEdge edge, const WindowRect& rect, int mode) {
  const WindowSize size = SizeOfMode(mode);
  WindowRect snapped = rect;
  const bool keepRight = edge == SizingEdge::Left || edge == SizingEdge::Top ||
                         edge == SizingEdge::TopLeft || edge == SizingEdge::BottomLeft;
  const bool keepBottom = edge == SizingEdge::Left || edge == SizingEdge::Top ||
                          edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight;
  if (keepRight)
    snapped.left = rect.right - size.width;
  else
    snapped.right = rect.left + size.width;
  if (keepBottom)
    snapped.top = rect.bottom - size.height;
  else
    snapped.bottom = rect.top + size.height;
  return snapped;
}

std::optional<SizingEdge> DraggedEdge(const WindowRect& before, const WindowRect& after) {
  const bool left = after.left != before.left, right = after.right != before.right;
  const bool top = after.top != before.top, bottom = after.bottom != before.bottom;
  // A drag moves one edge of each pair at most, and at least one edge.
  if ((left && right) || (top && bottom) || !(left || right || top || bottom))
    return std::nullopt;
  if (top) return left ? SizingEdge::TopLeft : right ? SizingEdge::TopRight : SizingEdge::Top;
  if (bottom)
    return left ? SizingEdge::BottomLeft : right ? SizingEdge::BottomRight : SizingEdge::Bottom;
  return left ? SizingEdge::Left : SizingEdge::Right;
}

bool ScreenHoldsMode(int mode, int screenWidth) { return screenWidth >= SizeOfMode(mode).width; }

// These are the full widths, not the halfway thresholds: 1023 gives medium here, while a
// right-edge drag to 1023 snaps to large.
int ModeForWidth(int width) {
  return width >= 1024 ? LargeScreen : width >= 800 ? MediumScreen : SmallScreen;
}

// A screen narrower than 800 gets the small mode even if that does not fit; ScreenHoldsMode is the
// test for fitting.
int LargestModeFor(int screenWidth) { return ModeForWidth(screenWidth); }

}  // namespace qv
