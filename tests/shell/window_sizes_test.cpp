#include "shell/core/window_sizes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct SnapCase {
  SizingEdge edge;
  WindowRect dragged;
  int mode;
};

// The thresholds between the sizes, and the bottom tests of the snaps that move the top edge.
const SnapCase SnapCases[] = {
    {SizingEdge::Right, {0, 0, 719, 480}, SmallScreen},
    {SizingEdge::Right, {0, 0, 720, 480}, MediumScreen},
    {SizingEdge::Right, {0, 0, 911, 480}, MediumScreen},
    {SizingEdge::Right, {0, 0, 912, 480}, LargeScreen},
    {SizingEdge::Bottom, {0, 0, 640, 539}, SmallScreen},
    {SizingEdge::Bottom, {0, 0, 640, 540}, MediumScreen},
    {SizingEdge::Bottom, {0, 0, 640, 683}, MediumScreen},
    {SizingEdge::Bottom, {0, 0, 640, 684}, LargeScreen},
    {SizingEdge::Top, {0, 0, 800, 700}, MediumScreen},     // bottom at 700: 768 would leave
    {SizingEdge::Top, {0, -300, 800, 700}, MediumScreen},  // the screen's top, whatever the height
    {SizingEdge::Top, {0, -10, 800, 599}, SmallScreen},
    {SizingEdge::Top, {0, 0, 800, 768}, LargeScreen},
    {SizingEdge::Left, {100, 0, 1100, 800}, LargeScreen},
    {SizingEdge::Left, {100, 0, 1100, 700}, MediumScreen},
    {SizingEdge::Left, {300, 0, 1019, 800}, SmallScreen},
    {SizingEdge::TopLeft, {0, 0, 719, 539}, SmallScreen},
    {SizingEdge::TopLeft, {0, 0, 1000, 599}, SmallScreen},
    {SizingEdge::TopLeft, {0, 0, 911, 683}, MediumScreen},
    {SizingEdge::TopLeft, {0, 0, 1000, 768}, LargeScreen},
    {SizingEdge::TopRight, {0, 0, 1000, 700}, MediumScreen},
    {SizingEdge::BottomLeft, {0, 0, 719, 539}, SmallScreen},
    {SizingEdge::BottomRight, {0, 0, 719, 600}, MediumScreen},
    {SizingEdge::BottomRight, {0, 0, 911, 700}, LargeScreen},
};

TEST(WindowSizes, DraggedBordersSnapByTheTable) {
  for (const SnapCase& c : SnapCases)
    EXPECT_EQ(SnapMode(c.edge, c.dragged), c.mode)
        << "edge " << int(c.edge) << " rect " << c.dragged.left << "," << c.dragged.top << ","
        << c.dragged.right << "," << c.dragged.bottom;
}

TEST(WindowSizes, SnapKeepsTheEdgesOppositeTheDraggedOnes) {
  const WindowRect dragged{100, 50, 900, 650};
  EXPECT_EQ(SnapRect(SizingEdge::Right, dragged, SmallScreen), (WindowRect{100, 50, 740, 530}));
  EXPECT_EQ(SnapRect(SizingEdge::Bottom, dragged, SmallScreen), (WindowRect{100, 50, 740, 530}));
  EXPECT_EQ(SnapRect(SizingEdge::Top, dragged, SmallScreen), (WindowRect{260, 170, 900, 650}));
  EXPECT_EQ(SnapRect(SizingEdge::Left, dragged, MediumScreen), (WindowRect{100, 50, 900, 650}));
  EXPECT_EQ(SnapRect(SizingEdge::TopRight, dragged, SmallScreen), (WindowRect{100, 170, 740, 650}));
  EXPECT_EQ(SnapRect(SizingEdge::BottomLeft, dragged, SmallScreen),
            (WindowRect{260, 50, 900, 530}));
}

TEST(WindowSizes, TheDraggedEdgeIsTheOneWhoseOppositeStayed) {
  const WindowRect before{100, 100, 740, 580};
  EXPECT_EQ(DraggedEdge(before, {100, 100, 800, 580}), SizingEdge::Right);
  EXPECT_EQ(DraggedEdge(before, {50, 100, 740, 580}), SizingEdge::Left);
  EXPECT_EQ(DraggedEdge(before, {100, 60, 740, 580}), SizingEdge::Top);
  EXPECT_EQ(DraggedEdge(before, {100, 100, 740, 600}), SizingEdge::Bottom);
  EXPECT_EQ(DraggedEdge(before, {50, 60, 740, 580}), SizingEdge::TopLeft);
  EXPECT_EQ(DraggedEdge(before, {100, 60, 800, 580}), SizingEdge::TopRight);
  EXPECT_EQ(DraggedEdge(before, {50, 100, 740, 600}), SizingEdge::BottomLeft);
  EXPECT_EQ(DraggedEdge(before, {100, 100, 800, 600}), SizingEdge::BottomRight);
  EXPECT_EQ(DraggedEdge(before, {200, 200, 840, 680}), std::nullopt);  // moved, not sized
  EXPECT_EQ(DraggedEdge(before, {90, 100, 760, 580}), std::nullopt);   // moved and sized
  EXPECT_EQ(DraggedEdge(before, {100, 90, 740, 600}), std::nullopt);
}

TEST(WindowSizes, WindowSizeCommandsNeedTheScreenWidth) {
  EXPECT_TRUE(ScreenHoldsMode(LargeScreen, 1024));
  EXPECT_FALSE(ScreenHoldsMode(LargeScreen, 800));
  EXPECT_TRUE(ScreenHoldsMode(MediumScreen, 800));
  EXPECT_FALSE(ScreenHoldsMode(SmallScreen, 639));
  EXPECT_EQ(ModeOfSize({800, 600}), MediumScreen);
  EXPECT_EQ(ModeOfSize({800, 601}), std::nullopt);
}

}  // namespace
}  // namespace qv
