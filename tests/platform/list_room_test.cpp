#include <gtest/gtest.h>

#include <vector>

#include "platform/wx/list_room.h"

namespace qv {
namespace {

TEST(ListRoom, ATemplateListShowsTheWholeLinesOfItsHeight) {
  EXPECT_EQ(ListRowsIn(57), 7);
  EXPECT_EQ(ListRowsIn(68), 8);
  EXPECT_EQ(ListRowsIn(7), 0);
}

// A list in a group box, a label and a slider under it in the box, a button beside the list's
// top and a box under the group.
TEST(ListRoom, WhatStandsBelowAGrownListMovesDownAndWhatHoldsItGrows) {
  std::vector<ControlRect> controls = {
      {10, 10, 200, 170},  // group box around the list
      {20, 30, 180, 90},   // the list
      {20, 130, 40, 14},   // label below it
      {15, 150, 190, 25},  // slider below it
      {230, 10, 80, 24},   // button beside the list
      {10, 190, 200, 90},  // group box below
  };
  GrowKeepingPlaces(controls, 1, 24);
  const std::vector<ControlRect> expected = {
      {10, 10, 200, 194}, {20, 30, 180, 114}, {20, 154, 40, 14},
      {15, 174, 190, 25}, {230, 10, 80, 24},  {10, 214, 200, 90},
  };
  EXPECT_EQ(controls, expected);
}

}  // namespace
}  // namespace qv
