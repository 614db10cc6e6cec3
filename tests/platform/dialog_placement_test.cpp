#include <gtest/gtest.h>

#include "platform/wx/dialog_placement.h"

namespace qv {
namespace {

// A 1024 by 768 screen whose top 30 pixels hold a panel.
constexpr ScreenRect Screen{0, 30, 1024, 738};

TEST(DialogPlacement, ADialogOpensCentredOverItsOwnerAndOnTheScreen) {
  const struct {
    const char* what;
    ScreenRect owner;
    int width, height;
    ScreenRect placed;
  } cases[] = {
      {"over a small window", {200, 140, 640, 480}, 300, 200, {370, 280, 300, 200}},
      {"owner at the screen's top left", {0, 30, 640, 480}, 300, 200, {170, 170, 300, 200}},
      {"owner past the right edge", {900, 100, 640, 480}, 300, 200, {724, 240, 300, 200}},
      {"owner above the top", {100, -400, 640, 480}, 300, 200, {270, 30, 300, 200}},
      {"owner past the bottom", {100, 700, 640, 480}, 300, 200, {270, 568, 300, 200}},
      {"dialog larger than its owner", {300, 300, 200, 100}, 500, 400, {150, 150, 500, 400}},
      {"dialog larger than the screen", {0, 30, 1024, 738}, 1100, 800, {0, 30, 1100, 800}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CentreOverOwner(c.owner, c.width, c.height, Screen), c.placed) << c.what;
}

TEST(DialogPlacement, AWindowThatFitsOverItsOwnerTakesItsSizeWithinLimits) {
  const struct {
    const char* what;
    ScreenRect owner;
    ScreenRect placed;
  } cases[] = {
      {"owner as large as the least", {200, 140, 600, 400}, {200, 140, 600, 400}},
      {"owner larger", {0, 30, 800, 600}, {0, 30, 800, 600}},
      {"owner narrower and lower", {100, 100, 500, 300}, {50, 50, 600, 400}},
      {"owner larger than the screen", {-50, 0, 1200, 900}, {0, 30, 1024, 738}},
      {"owner past the right edge", {900, 100, 640, 480}, {384, 100, 640, 480}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitOverOwner(c.owner, 600, 400, Screen), c.placed) << c.what;
}

}  // namespace
}  // namespace qv
