#include "board/game/move_history.h"
#include "board/game/move_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/board/controller_fixture.h"

namespace qv::test {
namespace {

// The word recorded in slot i by HistoryOf: a different move of board squares in every slot.
Move Word(int i) { return MoveOf(i % BoardSquares, (i / BoardSquares + 1) % BoardSquares); }

// A history whose slots 0..count-1 hold Word(i), with the index at current.
CMoveHistory HistoryOf(int current, int count) {
  CMoveHistory history;
  for (int i = 0; i < count; ++i) history.AddMove(Word(i));
  history.SetCurrent(current);
  return history;
}

TEST(MoveHistory, AddMoveCutsOffTheMovesAfterTheIndex) {
  CMoveHistory history = HistoryOf(3, 8);
  history.AddMove(Move(999));
  EXPECT_EQ(history.Current(), 4);
  EXPECT_EQ(history.Count(), 4);
  EXPECT_EQ(history.MoveAt(3), 999);
  for (int i = 4; i < 8; ++i) EXPECT_EQ(history.MoveAt(i), Word(i)) << "slot " << i;
}

struct StepCase {
  int current, count, mode;
  bool back;
  int expected;
};

TEST(MoveHistory, StepsMoveOneOrAWholePairOrNothing) {
  const StepCase cases[] = {
      {1, 8, 1, true, 1}, {0, 8, 0, true, 0}, {2, 8, 1, true, 0}, {5, 8, 0, true, 4},
      {7, 8, 1, false, 7}, {6, 8, 1, false, 8}, {8, 8, 0, false, 8}, {3, 8, 0, false, 4},
      {3, 8, 5, false, 5},  // any mode but 0 moves a pair forward
  };
  for (const StepCase& c : cases) {
    CMoveHistory history = HistoryOf(c.current, c.count);
    c.back ? history.StepBack(c.mode) : history.StepForward(c.mode);
    EXPECT_EQ(history.Current(), c.expected)
        << (c.back ? "back" : "forward") << " mode " << c.mode << " from " << c.current;
    EXPECT_EQ(history.Count(), c.count);
  }
}

TEST(MoveHistory, CanStepTestsCountTheMovesAroundTheIndex) {
  EXPECT_FALSE(HistoryOf(1, 4).CanStepBack(1));
  EXPECT_TRUE(HistoryOf(2, 4).CanStepBack(1));
  EXPECT_FALSE(HistoryOf(0, 4).CanStepBack(0));
  EXPECT_TRUE(HistoryOf(1, 4).CanStepBack(0));
  EXPECT_TRUE(HistoryOf(3, 4).CanStepForward());
  EXPECT_FALSE(HistoryOf(4, 4).CanStepForward());
}

TEST(MoveHistory, SetCurrentStaysWithinTheRecord) {
  EXPECT_EQ(HistoryOf(1, 0).Current(), 0);
  CMoveHistory history = HistoryOf(0, 3);
  history.SetCurrent(7);
  EXPECT_EQ(history.Current(), 3);
  history.SetCurrent(-2);
  EXPECT_EQ(history.Current(), 0);
}

TEST(MoveHistory, AFullRecordIgnoresFurtherMoves) {
  CMoveHistory history = HistoryOf(CMoveHistory::MaxMoves, CMoveHistory::MaxMoves);
  history.AddMove(Move(7));
  EXPECT_EQ(history.Count(), CMoveHistory::MaxMoves);
  EXPECT_EQ(history.Current(), CMoveHistory::MaxMoves);
  EXPECT_EQ(history.MoveAt(CMoveHistory::MaxMoves - 1), Word(CMoveHistory::MaxMoves - 1));
}

TEST(MoveHistory, RebuildAtIndexZeroIsTheStartPosition) {
  CMoveHistory history;
  for (Move move : OpeningMoves) history.AddMove(move);
  history.SetCurrent(0);
  GamePosition start{};
  ResetPosition(&start);
  const GamePosition& rebuilt = history.RebuildPosition();
  EXPECT_TRUE(SameBoard(rebuilt, start));
  EXPECT_EQ(rebuilt.sideToMove, Red);
  EXPECT_EQ(rebuilt.plyCount, 0);
}

TEST(MoveHistory, RebuildPlaysTheMovesBeforeTheIndex) {
  CMoveHistory history;
  for (Move move : OpeningMoves) history.AddMove(move);
  history.SetCurrent(5);
  const GamePosition& rebuilt = history.RebuildPosition();
  EXPECT_TRUE(SameBoard(rebuilt, PositionAfter(5)));
  EXPECT_EQ(rebuilt.sideToMove, Green);
  EXPECT_EQ(rebuilt.moves[4], OpeningMoves[4]);
}

// Chariots shuttling along the back rows make an arbitrarily long legal record.
TEST(MoveHistory, RebuildReplaysNoMoreThanThePositionRecords) {
  constexpr Move Shuttle[] = {MoveOf(81, 72), MoveOf(0, 9), MoveOf(72, 81), MoveOf(9, 0)};
  CMoveHistory history;
  for (int i = 0; i < CMoveHistory::MaxMoves; ++i) history.AddMove(Shuttle[i % 4]);
  const GamePosition& rebuilt = history.RebuildPosition();
  EXPECT_EQ(rebuilt.plyCount, MaxGameMoves);
  EXPECT_TRUE(IsValidPosition(rebuilt));
}

void ExpectWord(const CMoveHistory::Image& image, std::size_t at, std::uint16_t word) {
  EXPECT_EQ(image[at], word & 0xFF) << "byte " << at;
  EXPECT_EQ(image[at + 1], word >> 8) << "byte " << at + 1;
}

// Three moves played, one taken back and the position rebuilt, as navigation leaves it.
TEST(MoveHistory, ImageIsLaidOutFieldByFieldLittleEndian) {
  CMoveHistory history;
  for (int i = 0; i < 3; ++i) history.AddMove(OpeningMoves[i]);
  history.StepBack(0);
  history.RebuildPosition();
  const CMoveHistory::Image image = history.WriteImage();
  ASSERT_EQ(image.size(), 3736u);
  const std::vector<std::uint8_t> head(image.begin(), image.begin() + 18);
  const std::vector<std::uint8_t> golden = {
      0x2C, 0x38, 0x48, 0x00,  // marker
      0x02, 0x00, 0x00, 0x00,  // index
      0x03, 0x00, 0x00, 0x00,  // count
      0x40, 0x2E,              // 64 -> 46
      0x13, 0x25,              // 19 -> 37
      0x46, 0x43,              // 70 -> 67
  };
  EXPECT_EQ(head, golden);
  for (std::size_t at = 18; at < 2012; ++at) ASSERT_EQ(image[at], 0) << "unused slot byte " << at;
  constexpr std::size_t Position = 2012;
  ExpectWord(image, Position, 11);                 // Green chariot on square 0
  ExpectWord(image, Position + 2 * 46, 5);         // the Red cannon moved there
  ExpectWord(image, Position + 2 * 64, Empty);
  ExpectWord(image, Position + 180, Red);          // side to move
  ExpectWord(image, Position + 182, 2);            // ply count
  ExpectWord(image, Position + 184, 0);            // last capture
  ExpectWord(image, Position + 186, OpeningMoves[0]);
  ExpectWord(image, Position + 188, OpeningMoves[1]);
  EXPECT_EQ(image[Position + 1210], Empty);        // nothing taken by the first move
  EXPECT_EQ(image[3734], 0);
  EXPECT_EQ(image[3735], 0);
}

TEST(MoveHistory, NeverRebuiltHistoryCarriesAZeroPosition) {
  const CMoveHistory::Image image = HistoryOf(2, 2).WriteImage();
  for (std::size_t at = 2012; at < image.size(); ++at) ASSERT_EQ(image[at], 0) << "byte " << at;
}

TEST(MoveHistory, ClearedHistoryStillCarriesItsOldMoves) {
  CMoveHistory history = HistoryOf(40, 40);
  history.Clear();
  const CMoveHistory::Image image = history.WriteImage();
  for (std::size_t at = 4; at < 12; ++at) EXPECT_EQ(image[at], 0) << "byte " << at;
  for (int i = 0; i < 40; ++i) ExpectWord(image, 12 + 2 * std::size_t(i), Word(i));
}

TEST(MoveHistory, ReadImageTakesIndexCountAndMoves) {
  CMoveHistory::Image image = HistoryOf(3, 5).WriteImage();
  image[0] = 0xFF;  // readers skip the marker
  CMoveHistory read;
  ASSERT_TRUE(read.ReadImage(image));
  EXPECT_EQ(read.Current(), 3);
  EXPECT_EQ(read.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(read.MoveAt(i), Word(i));
  EXPECT_EQ(read.WriteImage(), HistoryOf(3, 5).WriteImage());
}

// The replay position travels with the moves: an image read and written again is the same.
TEST(MoveHistory, ReadImageTakesTheReplayPosition) {
  CMoveHistory history;
  for (int i = 0; i < 3; ++i) history.AddMove(OpeningMoves[i]);
  history.StepBack(0);
  history.RebuildPosition();
  history.GoToEnd();
  const CMoveHistory::Image image = history.WriteImage();
  CMoveHistory read;
  ASSERT_TRUE(read.ReadImage(image));
  EXPECT_EQ(read.WriteImage(), image);
}

void PutI32(CMoveHistory::Image& image, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) image[at + std::size_t(i)] = std::uint8_t(std::uint32_t(value) >> (8 * i));
}

TEST(MoveHistory, ReadImageRefusesABrokenRecordAndKeepsItsOwn) {
  struct Corruption {
    const char* what;
    std::int32_t current, count;
    Move firstMove;
  };
  const Corruption cases[] = {
      {"count above the room", 0, 1001, MoveOf(64, 46)},
      {"negative count", 0, -1, MoveOf(64, 46)},
      {"index beyond count", 4, 3, MoveOf(64, 46)},
      {"negative index", -1, 3, MoveOf(64, 46)},
      {"square off the board", 0, 3, MoveOf(90, 46)},
  };
  for (const Corruption& c : cases) {
    CMoveHistory::Image image = HistoryOf(0, 3).WriteImage();
    PutI32(image, 4, c.current);
    PutI32(image, 8, c.count);
    image[12] = std::uint8_t(c.firstMove);
    image[13] = std::uint8_t(c.firstMove >> 8);
    CMoveHistory kept = HistoryOf(1, 2);
    EXPECT_FALSE(kept.ReadImage(image)) << c.what;
    EXPECT_EQ(kept.Current(), 1) << c.what;
    EXPECT_EQ(kept.Count(), 2) << c.what;
  }
  CMoveHistory::Image image = HistoryOf(1, 2).WriteImage();
  CMoveHistory kept;
  EXPECT_FALSE(kept.ReadImage(std::span(image).first(CMoveHistory::ImageSize - 1)));
  constexpr std::size_t ReplayPosition = 2012;
  image[ReplayPosition + 2 * 40] = 15;  // no piece code
  EXPECT_FALSE(kept.ReadImage(image));
  image[ReplayPosition + 2 * 40] = 0;
  image[ReplayPosition + 182] = 1;  // a ply whose move is square 0 to 0 is in range
  image[ReplayPosition + 184] = 2;  // the last capture after the plies is not
  EXPECT_FALSE(kept.ReadImage(image));
  EXPECT_EQ(kept.Count(), 0);
}

TEST(MoveText, NamesRowLetterAndColumnNumberOfBothSquares) {
  EXPECT_EQ(MoveText(MoveOf(64, 46)), "H2-F2");
  EXPECT_EQ(MoveText(MoveOf(70, 67)), "H8-H5");
  EXPECT_EQ(MoveText(MoveOf(0, 89)), "A1-J9");
}

}  // namespace
}  // namespace qv::test
