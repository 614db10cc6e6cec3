#include "platform/wx/dialog_placement.h"

#include <algorithm>

namespace qv {

namespace {

// The start of a span of length within [low, low + room), as near to wanted as fits; a span
// too long for the room starts at low.
int KeepWithin(int wanted, int length, int low, int room) {
  return std::max(low, std::min(wanted, low + room - length));
}

}  // namespace

ScreenRect CentreOverOwner(const ScreenRect& owner, int width, int height,
                           const ScreenRect& screen) {
  const int x = owner.x + (owner.width - width) / 2;
  const int y = owner.y + (owner.height - height) / 2;
  return {KeepWithin(x, width, screen.x, screen.width),
          KeepWithin(y, height, screen.y, screen.height), width, height};
}

ScreenRect FitOverOwner(const ScreenRect& owner, int leastWidth, int leastHeight,
                        const ScreenRect& screen) {
  const int width = std::min(std::max(owner.width, leastWidth), screen.width);
  const int height = std::min(std::max(owner.height, leastHeight), screen.height);
  return CentreOverOwner(owner, width, height, screen);
}

}  // namespace qv
