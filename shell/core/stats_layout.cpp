/*
 * Stacks the panel's parts from the top down, each placed from the bottom of the one above, with
 * the two cells side by side at the end.
 */
#include "shell/core/stats_layout.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int SeparatorHeight = 5;
constexpr int SeparatorOverhang = 2;

PanelRect Separator(int width, int y) {
  return {-SeparatorOverhang, y, width + 2 * SeparatorOverhang, SeparatorHeight};
}

}  // namespace

StatsLayout LayOutStatsPanel(int width, int height) {
  const int w = width, h = height;
  const int t = h / 8;
  StatsLayout layout;
  layout.title = {0, 0, w, t + 1};
  layout.upperSeparator = Separator(w, t + 1);
  const int listTop = t + 1 + SeparatorHeight;
  layout.moveList = {0, listTop, w, std::max((h - w / 2) - listTop, 0)};
  const int listHeight = layout.moveList.height;
  layout.lowerSeparator = Separator(w, listTop + listHeight);
  const int belowList = listTop + listHeight + SeparatorHeight;
  const int s = std::min(w - w / 2, h - belowList);
  // Unless the list was clamped to 0, the difference is -5 and halves to -2, so the cells start
  // one row above belowList. At 200 by 600, belowList is 505, cellTop 504 and cellHeight 96, which
  // ends exactly at 600.
  const int cellTop = ((h - w / 2) - belowList) / 2 + 1 + belowList;
  const int cellHeight = std::max(s + 1, 0);
  layout.sideCell = {0, cellTop, w / 2, cellHeight};
  layout.playerCell = {w / 2, cellTop, w / 2, cellHeight};
  return layout;
}

}  // namespace qv
