#include "shell/core/size_snapper.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr WindowRect Small{0, 0, 640, 480};

// The window at 640x480, as a window-size command leaves it.
class SizeSnapperTest : public ::testing::Test {
 protected:
  SizeSnapperTest() { snapper.Placed(Small, SmallScreen); }

  // Polls as the frame's timer does until a snap comes; none within a few polls is none.
  std::optional<SizeSnapper::Snap> PollUntilSnap(const WindowRect& now) {
    for (int i = 0; i < 2 * SizeSnapper::QuietPolls; ++i)
      if (auto snap = snapper.Poll(now, false)) return snap;
    return std::nullopt;
  }

  SizeSnapper snapper;
};

TEST_F(SizeSnapperTest, SizesTheToolkitPassesThroughWhileMappingAreNoDrag) {
  snapper.Placed({100, 50, 900, 650}, MediumScreen);  // an odd saved size, kept as it is
  for (const WindowRect passing : {WindowRect{100, 50, 104, 76}, WindowRect{0, 0, 256, 98},
                                   WindowRect{0, 0, 1100, 900}})
    EXPECT_EQ(snapper.Resized(passing, false), std::nullopt);
  EXPECT_FALSE(snapper.SnapPending());
  EXPECT_EQ(snapper.Resized({100, 50, 900, 650}, false), MediumScreen) << "the placement came";
  EXPECT_FALSE(snapper.SnapPending());
}

TEST_F(SizeSnapperTest, ADragIsSnappedOnlyOnceTheButtonsAreUp) {
  for (const WindowRect step : {WindowRect{0, 0, 700, 520}, WindowRect{0, 0, 758, 545}})
    EXPECT_EQ(snapper.Resized(step, true), std::nullopt);
  ASSERT_TRUE(snapper.SnapPending());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(snapper.Poll({0, 0, 758, 545}, true)) << "held";
  EXPECT_FALSE(snapper.Poll({0, 0, 758, 545}, false)) << "just let go";
  const auto snap = snapper.Poll({0, 0, 758, 545}, false);
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->rect, (WindowRect{0, 0, 800, 600}));
  EXPECT_EQ(snap->mode, MediumScreen);
  EXPECT_FALSE(snapper.SnapPending());
  EXPECT_EQ(snapper.Resized({0, 0, 800, 600}, false), MediumScreen);
}

// A window manager that draws only an outline delivers the size when the drag is over.
TEST_F(SizeSnapperTest, ASizeDeliveredAfterTheDragIsSnappedFromTheEdgeThatMoved) {
  snapper.Placed({300, 400, 940, 880}, SmallScreen);
  EXPECT_EQ(snapper.Resized({200, 400, 940, 880}, false), std::nullopt);  // the left edge
  const auto snap = PollUntilSnap({200, 400, 940, 880});
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->mode, MediumScreen);
  EXPECT_EQ(snap->rect, (WindowRect{140, 280, 940, 880})) << "the right and bottom edges stay";
}

// The toolkit reports the window moved at its old size before the size a drag of its top-left
// corner gave it, and again at the next step.
TEST_F(SizeSnapperTest, ADragOfTheTopLeftCornerKeepsTheRightAndBottomEdges) {
  snapper.Placed({200, 140, 1224, 908}, LargeScreen);
  snapper.Moved({360, 260, 1384, 1028});
  snapper.Resized({360, 260, 1224, 908}, true);
  snapper.Moved({520, 380, 1384, 1028});
  snapper.Resized({520, 380, 1224, 908}, true);
  const auto snap = PollUntilSnap({520, 380, 1224, 908});
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->mode, SmallScreen);
  EXPECT_EQ(snap->rect, (WindowRect{584, 428, 1224, 908}));
}

// A window moved by its title bar and then sized by its bottom-right corner stays where it
// was moved.
TEST_F(SizeSnapperTest, AMoveAndThenADragKeepsTheEdgesWhereTheMoveLeftThem) {
  for (const WindowRect step : {WindowRect{10, 0, 650, 480}, WindowRect{20, 0, 660, 480}})
    snapper.Moved(step);
  snapper.Resized({20, 0, 800, 560}, true);
  const auto snap = PollUntilSnap({20, 0, 800, 560});
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->rect, (WindowRect{20, 0, 820, 600}));
}

TEST_F(SizeSnapperTest, ADragThatEndsAtOneOfTheSizesTakesItsModeWithoutASnap) {
  EXPECT_EQ(snapper.Resized({0, 0, 800, 600}, true), MediumScreen);
  EXPECT_FALSE(snapper.SnapPending());
  EXPECT_EQ(snapper.Resized({0, 0, 1024, 768}, false), LargeScreen);
}

TEST_F(SizeSnapperTest, AMovedWindowIsDraggedFromWhereItIsNow) {
  snapper.Moved({200, 100, 840, 580});
  snapper.Resized({160, 100, 840, 580}, true);  // its left edge dragged out
  const auto snap = PollUntilSnap({160, 100, 840, 580});
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->rect, (WindowRect{200, 100, 840, 580})) << "the right edge stays";
}

// A window manager that will not give the size asked for is not argued with for ever.
TEST_F(SizeSnapperTest, AWindowManagerThatPutsTheSizeBackIsLeftAlone) {
  const WindowRect refused{0, 0, 758, 545};
  int snaps = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    snapper.Resized(refused, false);
    if (PollUntilSnap(refused)) ++snaps;
  }
  EXPECT_EQ(snaps, SizeSnapper::MaxRefusals);
  EXPECT_FALSE(snapper.SnapPending());
  snapper.Resized({0, 0, 770, 560}, true);  // the user drags again
  EXPECT_TRUE(snapper.SnapPending());
}

}  // namespace
}  // namespace qv
