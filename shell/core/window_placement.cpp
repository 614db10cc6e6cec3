/*
 * Keeps the main window's placement in integer settings and makes what it reads usable on the
 * present screen. Reading first rejects, then repairs, while writing stores the values as given.
 * FitRestoredWindow is a separate step that looks at the width alone and may replace the rectangle
 * with one of the fixed sizes.
 */
#include "shell/core/window_placement.h"

#include <algorithm>

#include "platform/config/settings_store.h"
#include "res/ui/strings.h"

namespace qv {

namespace {

constexpr int NoPlacement = -1;
constexpr WindowRect FirstStartRect{0, 0, 1024, 768};

bool OverlapsScreen(const WindowRect& rect, ScreenExtent screen) {
  return rect.right > 0 && rect.bottom > 0 && rect.left < screen.width &&
         rect.top < screen.height;
}

// A window that cannot be seen, or whose title bar cannot be reached, could never be moved
// back by the user: it is moved onto the screen at its size.
WindowRect BringOntoScreen(WindowRect rect, ScreenExtent screen) {
  if (rect.Width() <= 0 || rect.Height() <= 0) rect = FirstStartRect;
  if (OverlapsScreen(rect, screen) && rect.top >= 0) return rect;
  // The inner max keeps the upper bound from falling below 0 when the window is larger than the
  // screen, as clamp requires. On a screen 1280 wide, a window 1024 wide with left at 1500 moves
  // to 256.
  const int left = std::clamp(rect.left, 0, std::max(0, screen.width - rect.Width()));
  const int top = std::clamp(rect.top, 0, std::max(0, screen.height - rect.Height()));
  return {left, top, left + rect.Width(), top + rect.Height()};
}

}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(SettingsStore& profile, ScreenExtent screen) {
  const std::string_view section = LoadAppString(IdsRegWindowSettings);
  const auto read = [&](int nameId, int fallback) {
    return profile.GetInt(section, LoadAppString(nameId), fallback);
  };
  WindowPlacement placement;
  placement.flags = read(IdsRegFlags, 0);
  if (placement.flags == NoPlacement) return std::nullopt;
  placement.showCommand = read(IdsRegShow, ShowNormal);
  if (placement.showCommand == NoPlacement) return std::nullopt;
  if (placement.showCommand == ShowMinimized) placement.showCommand = ShowNormal;
  WindowRect& rect = placement.normal;
  rect.top = read(IdsRegTop, 0);
  rect.left = read(IdsRegLeft, 0);
  rect.bottom = read(IdsRegBottom, 768);
  // This test must come before negative values are raised to 0 below, where -1 would be lost. Top
  // and left have no such test, so -1 is an ordinary coordinate there.
  if (rect.bottom == NoPlacement) return std::nullopt;
  rect.right = read(IdsRegRight, 1024);
  if (rect.right == NoPlacement) return std::nullopt;
  // A stored bottom of -50 with top 0 becomes 0, which leaves no height, so BringOntoScreen falls
  // back to the first start's rectangle.
  rect.bottom = std::max(rect.bottom, 0);
  rect.right = std::max(rect.right, 0);
  rect = BringOntoScreen(rect, screen);
  return placement;
}

void WriteWindowPlacement(SettingsStore& profile, const WindowPlacement& placement) {
  const std::string_view section = LoadAppString(IdsRegWindowSettings);
  const auto write = [&](int nameId, int value) {
    profile.WriteInt(section, LoadAppString(nameId), value);
  };
  write(IdsRegFlags, placement.flags);
  write(IdsRegShow, placement.showCommand);
  write(IdsRegTop, placement.normal.top);
  write(IdsRegLeft, placement.normal.left);
  write(IdsRegBottom, placement.normal.bottom);
  write(IdsRegRight, placement.normal.right);
}

RestoredWindow FitRestoredWindow(const WindowRect& normal, int screenWidth) {
  const int width = normal.Width();
  // A window 1024 wide on a screen 900 wide fails this test and gets the medium size at the
  // origin.
  if (width <= screenWidth) return {normal, ModeForWidth(width), false};
  const int mode = LargestModeFor(screenWidth);
  const WindowSize size = SizeOfMode(mode);
  return {{0, 0, size.width, size.height}, mode, true};
}

}  // namespace qv
