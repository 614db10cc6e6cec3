#include "platform/wx/list_room.h"

namespace qv {

void GrowKeepingPlaces(std::span<ControlRect> controls, std::size_t grown, int extra) {
  const ControlRect old = controls[grown];
  const int oldBottom = old.y + old.height;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    ControlRect& control = controls[i];
    const bool below = control.y >= oldBottom;
    const bool around = control.y <= old.y && control.y + control.height >= oldBottom;
    if (i == grown || (around && !below))
      control.height += extra;
    else if (below)
      control.y += extra;
  }
}

}  // namespace qv
