// The main window's three sizes, the snap of a dragged border to one of them, and the size a
// restored placement takes on the screen it finds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace qv {

// ScreenSizeMode: 0 = 640x480, 1 = 800x600, 2 = 1024x768.
enum ScreenSizeMode : int { SmallScreen = 0, MediumScreen = 1, LargeScreen = 2 };

struct WindowSize {
  int width;
  int height;
  friend bool operator==(WindowSize, WindowSize) = default;
};

constexpr WindowSize ScreenSizes[] = {{640, 480}, {800, 600}, {1024, 768}};

constexpr WindowSize SizeOfMode(int mode) { return ScreenSizes[mode < 0 || mode > 2 ? 0 : mode]; }

// The mode whose size this is exactly, if any.
std::optional<int> ModeOfSize(WindowSize size);

// The distance from one coordinate to another, worked out wide enough for any two that the
// settings can hold and clamped to an int.
constexpr int Span(int from, int to) {
  const std::int64_t span = std::int64_t{to} - from;
  return int(std::clamp<std::int64_t>(span, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

// Left, top, right, bottom in screen pixels; right and bottom exclusive.
struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return Span(left, right); }
  int Height() const { return Span(top, bottom); }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The border or corner being dragged, with the codes of the sizing message.
enum class SizingEdge : int {
  Left = 1,
  Right = 2,
  Top = 3,
  TopLeft = 4,
  TopRight = 5,
  Bottom = 6,
  BottomLeft = 7,
  BottomRight = 8,
};

// The size mode a drag of that edge to rect chooses.
int SnapMode(SizingEdge edge, const WindowRect& rect);

// The dragged rectangle rewritten to the chosen size: the edges opposite the dragged ones stay.
WindowRect SnapRect(SizingEdge edge, const WindowRect& rect, int mode);

// Which edge a resize from before to after dragged, judged by the edges that moved; none when
// no edge moved, or both edges of a pair did, which no drag of a border or corner does. The
// toolkit tells only the new rectangle, so the snap works from this.
std::optional<SizingEdge> DraggedEdge(const WindowRect& before, const WindowRect& after);

// A window-size command is offered when the screen is at least that wide.
bool ScreenHoldsMode(int mode, int screenWidth);

// The mode a restored window of this width has when the screen holds it.
int ModeForWidth(int width);

// The largest mode whose width the screen holds (640x480 on any smaller screen).
int LargestModeFor(int screenWidth);

}  // namespace qv
