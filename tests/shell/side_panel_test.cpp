// The side panel's logic without a display: its layout, the pictures of its cells, the move
// list's rows, selection and scrolling, the list's picture, and the rules of choosing a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/graphics/raster.h"
#include "shell/core/move_list_model.h"
#include "shell/core/move_list_picture.h"
#include "shell/core/move_list_rules.h"
#include "shell/core/stats_cells.h"
#include "shell/core/stats_layout.h"
#include "tests/board/controller_fixture.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

TEST(StatsLayout, APanelOf200By400) {
  const StatsLayout layout = LayOutStatsPanel(200, 400);
  EXPECT_EQ(layout.title, (PanelRect{0, 0, 200, 51}));
  EXPECT_EQ(layout.upperSeparator, (PanelRect{-2, 51, 204, 5}));
  EXPECT_EQ(layout.moveList, (PanelRect{0, 56, 200, 244}));
  EXPECT_EQ(layout.lowerSeparator, (PanelRect{-2, 300, 204, 5}));
  EXPECT_EQ(layout.sideCell, (PanelRect{0, 304, 100, 96}));
  EXPECT_EQ(layout.playerCell, (PanelRect{100, 304, 100, 96}));
}

// With the list at its requested height the cells start 4 pixels below the list, overlap the
// lower separator by a row and end at the panel's bottom edge, whatever the size.
TEST(StatsLayout, TheCellsEndAtTheBottomEdge) {
  const struct {
    int width, height;
  } sizes[] = {{160, 448}, {200, 543}, {255, 719}, {99, 300}, {201, 401}};
  for (const auto& size : sizes) {
    const StatsLayout layout = LayOutStatsPanel(size.width, size.height);
    const int listBottom = layout.moveList.y + layout.moveList.height;
    EXPECT_EQ(layout.moveList.height, size.height - size.width / 2 - size.height / 8 - 6);
    EXPECT_EQ(layout.sideCell.y, listBottom + 4) << size.width << "x" << size.height;
    EXPECT_EQ(layout.sideCell.y + layout.sideCell.height, size.height);
    EXPECT_EQ(layout.sideCell.height, size.width / 2 - 4);
    EXPECT_EQ(layout.playerCell.x, size.width / 2);
    EXPECT_EQ(layout.lowerSeparator.y + layout.lowerSeparator.height, layout.sideCell.y + 1);
  }
}

// Too short for the list: it gets no height, and neither a list nor a cell a negative one.
TEST(StatsLayout, AShortPanelGivesNoNegativeSizes) {
  const StatsLayout layout = LayOutStatsPanel(200, 80);
  EXPECT_EQ(layout.moveList, (PanelRect{0, 16, 200, 0}));
  EXPECT_EQ(layout.lowerSeparator.y, 16);
  EXPECT_EQ(layout.sideCell.height, 60);  // S = min(100, 80 - 21) = 59
  EXPECT_EQ(LayOutStatsPanel(200, 10).sideCell.height, 0);
  EXPECT_EQ(LayOutStatsPanel(0, 0).title, (PanelRect{0, 0, 0, 1}));
}

TEST(StatsCells, BothShowTheTileUntilTheGameNamesThem) {
  StatsCells cells;
  EXPECT_EQ(cells.SideCellBitmap(), PanelTileBitmapId);
  EXPECT_EQ(cells.PlayerCellBitmap(), PanelTileBitmapId);
  EXPECT_FALSE(cells.SetSide(2));        // already "none"
  EXPECT_FALSE(cells.SetPlayerType(0));  // 0 is ignored
  EXPECT_EQ(cells.SideCellBitmap(), PanelTileBitmapId);
  EXPECT_TRUE(cells.SetSide(Red));
  EXPECT_EQ(cells.SideCellBitmap(), RedGeneralBitmapId);
  EXPECT_FALSE(cells.SetSide(Red));
  EXPECT_TRUE(cells.SetSide(Green));
  EXPECT_EQ(cells.SideCellBitmap(), GreenGeneralBitmapId);
  EXPECT_TRUE(cells.SetSide(7));  // any other side shows Green's general
  EXPECT_EQ(cells.SideCellBitmap(), GreenGeneralBitmapId);
}

TEST(StatsCells, ThePlayerCellShowsWhoPlays) {
  const struct {
    int type;
    StatsBitmapId bitmap;
  } cases[] = {{HumanPlayer, HumanBitmapId},
               {ComputerPlayer, ComputerBitmapId},
               {NetworkPlayer, NetworkBitmapId},
               {9, NoPicture}};
  StatsCells cells;
  for (const auto& c : cases) {
    EXPECT_TRUE(cells.SetPlayerType(c.type));
    EXPECT_EQ(cells.PlayerCellBitmap(), c.bitmap) << c.type;
    EXPECT_FALSE(cells.SetPlayerType(c.type));
    EXPECT_FALSE(cells.SetPlayerType(0));
    EXPECT_EQ(cells.ShownPlayerType(), c.type);
  }
}

std::vector<std::string> RowsOf(const MoveListModel& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.Count(); ++i) rows.push_back(list.Text(i));
  return rows;
}

MoveListModel ListWithMoves(int moves, int clientHeight = 300) {
  MoveListModel list;
  list.SetClientHeight(clientHeight);
  list.Reset("Moves");
  for (int i = 1; i <= moves; ++i) list.AddMove(std::string("m").append(std::to_string(i)));
  return list;
}

TEST(MoveListModel, ResetLeavesTheHeadingSelected) {
  MoveListModel list = ListWithMoves(5);
  list.ScrollTo(3);
  list.Reset("Moves");
  EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"Moves"}));
  EXPECT_EQ(list.Selection(), 0);
  EXPECT_EQ(list.TopIndex(), 0);
}

// Two moves taken back, then a new one: it follows the selected row.
TEST(MoveListModel, AMoveAfterTakeBacksDropsTheRowsAfterTheSelection) {
  MoveListModel list = ListWithMoves(6);
  list.Select(4);
  EXPECT_TRUE(list.AddMove("new"));
  EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"Moves", "m1", "m2", "m3", "m4", "new"}));
  EXPECT_EQ(list.Selection(), 5);
  EXPECT_FALSE(list.AddMove("next"));  // at the end nothing is dropped
  EXPECT_EQ(list.Count(), 7);
}

TEST(MoveListModel, WithoutASelectionAMoveFollowsTheHeading) {
  MoveListModel list = ListWithMoves(3);
  list.Select(17);  // outside the list: none
  EXPECT_EQ(list.Selection(), NoRow);
  EXPECT_TRUE(list.AddMove("first"));
  EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"Moves", "first"}));
  EXPECT_EQ(list.Selection(), 1);
}

TEST(MoveListModel, RemovingTheLastRowDropsItsSelection) {
  MoveListModel list = ListWithMoves(2);
  list.RemoveLastRow();
  EXPECT_EQ(RowsOf(list), (std::vector<std::string>{"Moves", "m1"}));
  EXPECT_EQ(list.Selection(), NoRow);
  list.Select(1);
  list.Select(0);
  list.RemoveLastRow();
  EXPECT_EQ(list.Selection(), 0);
}

// 100 pixels show six whole rows.
TEST(MoveListModel, SelectingScrollsTheRowIntoView) {
  MoveListModel list = ListWithMoves(20, 100);
  EXPECT_EQ(list.FullyVisibleRows(), 6);
  EXPECT_EQ(list.TopIndex(), 15);  // the last row, 20, is the sixth shown
  EXPECT_EQ(list.MaxTopIndex(), 15);
  list.Select(3);
  EXPECT_EQ(list.TopIndex(), 3);
  list.Select(9);
  EXPECT_EQ(list.TopIndex(), 4);
  list.ScrollBy(-10);
  EXPECT_EQ(list.TopIndex(), 0);
  list.ScrollBy(100);
  EXPECT_EQ(list.TopIndex(), 15);
  list.SetClientHeight(400);  // everything fits
  EXPECT_EQ(list.TopIndex(), 0);
}

TEST(MoveListModel, HitTestingFollowsTheScroll) {
  MoveListModel list = ListWithMoves(20, 100);
  list.ScrollTo(7);
  EXPECT_EQ(list.RowAt(0), 7);
  EXPECT_EQ(list.RowAt(14), 7);
  EXPECT_EQ(list.RowAt(15), 8);
  EXPECT_EQ(list.RowAt(99), 13);  // the partly shown row
  EXPECT_EQ(list.RowAt(100), std::nullopt);
  EXPECT_EQ(list.RowAt(-1), std::nullopt);
  EXPECT_EQ(list.RowTop(9), 30);
  MoveListModel shortList = ListWithMoves(2, 100);
  EXPECT_EQ(shortList.RowAt(44), 2);
  EXPECT_EQ(shortList.RowAt(45), std::nullopt);  // below the last row
}

TEST(MoveListPicture, NumbersAndDiscsOfTheRows) {
  EXPECT_EQ(MoveNumberText(7), " 7:");
  EXPECT_EQ(MoveNumberText(12), "12:");
  EXPECT_EQ(MoveNumberText(150), "150:");
  // A 200-pixel list: x0 = 55 - 22 = 33; "999: " 30 x 16.
  const MoveRowLayout seven = LayOutMoveRow(7, 45, 200, {30, 16});
  EXPECT_EQ(seven.numberX, 33);
  EXPECT_EQ(seven.textX, 93);
  EXPECT_EQ(seven.disc.left, 64);
  EXPECT_EQ(seven.disc.top, 47);
  EXPECT_EQ(seven.disc.right, 76);
  EXPECT_EQ(seven.disc.bottom, 59);
  EXPECT_TRUE(seven.blackDisc);
  EXPECT_FALSE(LayOutMoveRow(12, 0, 200, {30, 16}).blackDisc);
  // Narrower than 90 pixels: both divisions truncate toward zero.
  EXPECT_EQ(LayOutMoveRow(1, 0, 43, {10, 10}).numberX, -23 + 9);
  EXPECT_EQ(CentredTextTop(30, 12), 31);
  EXPECT_EQ(CentredTextTop(30, 17), 29);
}

CDibImage RowNumberedTile() {
  return test::MakeImage(100, 100, [](int, int y) { return std::uint8_t(y + 100); });
}

TEST(MoveListPicture, TheBackdropScrollsWithTheRowsAndWraps) {
  EXPECT_EQ(BackdropOffset(7, 100), 5);
  EXPECT_EQ(BackdropOffset(20, 100), 0);
  EXPECT_EQ(BackdropOffset(3, 0), 0);
  const CDibImage tile = RowNumberedTile();
  MoveListModel list = ListWithMoves(30, 250);
  CDibSurface picture;
  ASSERT_TRUE(picture.SetSize(130, 250));
  for (int top : {0, 7}) {
    list.ScrollTo(top);
    DrawMoveListPicture(picture, tile, list, 130, {30, 16});
    const int offset = BackdropOffset(top, 100);
    for (int y : {0, 94, 95, 99, 100, 199, 249})
      for (int x : {0, 99, 100, 129})
        EXPECT_EQ(picture.Pixel(x, y), 100 + (y + offset) % 100) << top << " " << x << "," << y;
  }
}

TEST(MoveListPicture, OddRowsGetBlackDiscsAndEvenRowsWhiteOnes) {
  const CDibImage tile = RowNumberedTile();
  MoveListModel list = ListWithMoves(3, 60);
  list.ScrollTo(0);
  CDibSurface picture;
  ASSERT_TRUE(picture.SetSize(200, 60));
  DrawMoveListPicture(picture, tile, list, 200, {30, 16});
  const std::uint8_t black = NearestColorIndex(tile.Colors(), {0, 0, 0});
  const std::uint8_t white = NearestColorIndex(tile.Colors(), {255, 255, 255});
  for (int row = 1; row <= 3; ++row) {
    const Rect disc = LayOutMoveRow(row, list.RowTop(row), 200, {30, 16}).disc;
    const int cx = (disc.left + disc.right) / 2, cy = (disc.top + disc.bottom) / 2;
    EXPECT_EQ(picture.Pixel(cx, cy), row % 2 ? black : white) << row;                  // fill
    EXPECT_EQ(picture.Pixel(cx, disc.top), row % 2 ? white : black) << row;            // outline
    EXPECT_EQ(picture.Pixel(disc.left - 1, cy), 100 + cy) << row;                      // outside
  }
  // The heading has no disc.
  const Rect heading = LayOutMoveRow(0, 0, 200, {30, 16}).disc;
  EXPECT_EQ(picture.Pixel((heading.left + heading.right) / 2, 7), 107);
}

class MoveListRulesTest : public test::ControllerTest {};

// Human Red against the computer, six moves played, the human to move.
TEST_F(MoveListRulesTest, ChoosingARowLeavesTheHumanToMove) {
  RecordOpening(6, HumanPlayer, ComputerPlayer);
  ASSERT_TRUE(MoveListTakesClick(*board));
  const struct {
    int row, target;
  } cases[] = {{3, 4}, {2, 2}, {0, 0}, {5, 6}, {6, 6}};
  for (const auto& c : cases) {
    const MoveChoice choice = ChooseMoveRow(*board, c.row);
    EXPECT_EQ(choice.kind, MoveChoice::GoToMove) << c.row;
    EXPECT_EQ(choice.target, c.target) << c.row;
  }
}

TEST_F(MoveListRulesTest, NoClickWhileTheComputerIsToMove) {
  RecordOpening(5, HumanPlayer, ComputerPlayer);  // Green, the computer, to move
  EXPECT_FALSE(MoveListTakesClick(*board));
  board->m_bHumanMayAct = true;  // a stale permission still finds the computer to move
  EXPECT_FALSE(MoveListTakesClick(*board));
  EXPECT_EQ(ChooseMoveRow(*board, 2).kind, MoveChoice::RestoreSelection);
  board->m_bHumanMayAct = false;
  EXPECT_EQ(ChooseMoveRow(*board, 2).kind, MoveChoice::Nothing);
}

TEST_F(MoveListRulesTest, ANetworkGameOnlyAfterItEnded) {
  RecordOpening(4, HumanPlayer, NetworkPlayer);
  ASSERT_TRUE(board->m_bHumanMayAct);
  EXPECT_FALSE(MoveListTakesClick(*board));
  EXPECT_EQ(ChooseMoveRow(*board, 1).kind, MoveChoice::Nothing);
  board->m_bGameOver = true;
  EXPECT_TRUE(MoveListTakesClick(*board));
  const MoveChoice choice = ChooseMoveRow(*board, 1);
  EXPECT_EQ(choice.kind, MoveChoice::GoToMove);
  EXPECT_EQ(choice.target, 1);  // a finished game goes exactly to the row
}

// Between humans every row is its own position.
TEST_F(MoveListRulesTest, BetweenHumansTheRowIsTheTarget) {
  RecordOpening(4, HumanPlayer, HumanPlayer);
  for (int row = 0; row <= 4; ++row) EXPECT_EQ(ChooseMoveRow(*board, row).target, row);
}

}  // namespace
}  // namespace qv
