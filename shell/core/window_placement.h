// The main window's placement as the "IDS_REG_WINDOW_SETTINGS" section keeps it: six 32-bit
// values read with the section's rules, and put back on the screen the program finds.
#pragma once

#include <optional>

#include "shell/core/window_sizes.h"

namespace qv {

class SettingsStore;

// Show commands of a placement.
enum ShowCommand : int { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };

struct WindowPlacement {
  int flags = 0;
  int showCommand = ShowNormal;
  WindowRect normal;  // the window's rectangle when it is neither minimised nor maximised
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct ScreenExtent {
  int width;
  int height;
};

// The saved placement, or none when a value says -1 where that means "no placement". A
// negative bottom or right is read as 0; then a rectangle that is empty takes the first start's
// 1024x768, and one that lies wholly off the screen, or whose top is above it, is moved back
// onto it at its size (rather than only having its top or left brought to the screen's edge).
std::optional<WindowPlacement> ReadWindowPlacement(SettingsStore& profile, ScreenExtent screen);

void WriteWindowPlacement(SettingsStore& profile, const WindowPlacement& placement);

// Where a restored window ends up: it keeps its rectangle when the screen is wide enough for
// it, and is put at (0, 0) in the largest size the screen holds when it is not.
struct RestoredWindow {
  WindowRect rect;
  int mode;
  bool resized;
};

RestoredWindow FitRestoredWindow(const WindowRect& normal, int screenWidth);

}  // namespace qv
