// Where the side panel's parts go for its client size: the title, the two separators, the move
// list and the two picture cells, in whole pixels. Every division truncates toward zero.
#pragma once

namespace qv {

struct PanelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PanelRect&, const PanelRect&) = default;
};

struct StatsLayout {
  PanelRect title;
  PanelRect upperSeparator;
  PanelRect moveList;
  PanelRect lowerSeparator;
  PanelRect sideCell;    // the general of the side to move
  PanelRect playerCell;  // who plays that side
};

// The separators are 5 pixels high and reach 2 pixels past each side, so only their top and
// bottom edges show. The cells follow the list's bottom, and on a panel too short for them a
// list or cell gets no height rather than a negative one.
StatsLayout LayOutStatsPanel(int width, int height);

}  // namespace qv
