// Room for a list's rows: a list of a template is as tall as whole rows of its dialog's font,
// which the toolkit's rows may outgrow; the list then grows and the dialog with it.
#pragma once

#include <span>

namespace qv {

// The rows a list of a template shows: each row is one line of the dialog's font, which is
// 8 dialog units tall.
constexpr int ListRowsIn(int heightInDialogUnits) { return heightInDialogUnits / 8; }

struct ControlRect {
  int x, y, width, height;
  bool operator==(const ControlRect&) const = default;
};

// Makes control grown (an index into controls) extra pixels taller, and keeps every other
// control where it stood relative to it: those below it move down, those around it (a group
// box) grow with it, the rest stay.
void GrowKeepingPlaces(std::span<ControlRect> controls, std::size_t grown, int extra);

}  // namespace qv
