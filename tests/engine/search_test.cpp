#include <gtest/gtest.h>

#include "engine/engine.h"
#include "fake_host.h"
#include "search_threads_guard.h"
#include "test_positions.h"

namespace qv::test {
namespace {

MoveResult Search(GamePosition pos, int level) {
  MoveResult result{};
  ChooseMove(&pos, level, false, &result);
  return result;
}

TEST(SearchTest, LevelOneRunsOneIterationAndCanNeitherBeStoppedNorTimedOut) {
  FakeHost host;
  host.msPerRead = 100000;  // every clock reading is past the time limit
  host.onPump = [] { SetStopRequest(StopMoveNow); return false; };
  const GamePosition pos = StartPosition();
  const MoveResult result = Search(pos, 0);
  EXPECT_EQ(host.pumps, 0);
  EXPECT_EQ(result.interrupted, 0u);
  EXPECT_NE(result.score, AbortScore);
  EXPECT_EQ(theSearchState.iterationDepth, 3) << "only the depth-2 iteration ran";
  GamePosition copy = pos;
  EXPECT_TRUE(IsLegalMove(&copy, result.move));
  EXPECT_FALSE(IsThinking());
}

TEST(SearchTest, FirstNodeBlinksTheStatus) {
  FakeHost host;
  Search(StartPosition(), 0);
  EXPECT_GE(host.blinks, 1);
}

TEST(SearchTest, MoveNowReturnsTheBestMoveSoFar) {
  FakeHost host;
  bool thinkingInsidePump = false;
  host.onPump = [&] {
    thinkingInsidePump = IsThinking();
    SetStopRequest(StopMoveNow);
    return false;
  };
  GamePosition pos = StartPosition();
  const MoveResult result = Search(pos, 4);
  EXPECT_TRUE(thinkingInsidePump);
  EXPECT_EQ(host.pumps, 1);
  EXPECT_EQ(result.score, AbortScore);
  EXPECT_EQ(result.interrupted, 1u);
  EXPECT_EQ(GetStopRequest(), StopMoveNow) << "the request outlives the search";
  EXPECT_GE(result.pvLength, 1);
  EXPECT_EQ(result.move, result.pv[0]);
  EXPECT_TRUE(IsLegalMove(&pos, result.move));
}

// With helper threads the interface thread still pumps its messages, and a stop request or the
// time limit still ends the search with a move of the line found so far.
TEST(SearchTest, HelperThreadsStopWhenTheInterfaceThreadSaysSo) {
  const SearchThreads helpers(2);
  for (const bool byClock : {false, true}) {
    FakeHost host;
    host.msPerRead = byClock ? 40000 : 0;
    host.onPump = [&] {
      if (!byClock) SetStopRequest(StopMoveNow);
      return false;
    };
    GamePosition pos = StartPosition();
    const MoveResult result = Search(pos, 4);
    if (!byClock) {
      EXPECT_GE(host.pumps, 1);
    }
    EXPECT_EQ(result.score, AbortScore) << byClock;
    EXPECT_EQ(result.interrupted, byClock ? 0u : 1u);
    EXPECT_EQ(result.move, result.pv[0]) << byClock;
    EXPECT_TRUE(IsLegalMove(&pos, result.move)) << byClock;
    EXPECT_FALSE(IsThinking());
  }
}

// A legality check reached from the message pump of a running search would rebuild the board
// the search stands on.
TEST(SearchDeathTest, BoardRebuiltUnderARunningSearchIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FakeHost host;
  host.onPump = [] {
    GamePosition other = StartPosition();
    IsLegalMove(&other, IccsMove("h2e2"));
    SetStopRequest(StopMoveNow);
    return false;
  };
  EXPECT_DEBUG_DEATH(Search(StartPosition(), 3), "rebuilt under a search");
}

TEST(SearchTest, StopRequestBeforeTheSearchIsCleared) {
  FakeHost host;
  SetStopRequest(StopForPendingCommand);
  const MoveResult result = Search(StartPosition(), 1);
  EXPECT_EQ(result.interrupted, 0u);
  EXPECT_NE(result.score, AbortScore);
  EXPECT_EQ(GetStopRequest(), StopNone);
}

TEST(SearchTest, TimeLimitStopsWithoutCountingAsInterrupted) {
  FakeHost host;
  host.msPerRead = 40000;  // the second checkpoint is past 60 s
  GamePosition pos = StartPosition();
  const MoveResult result = Search(pos, 4);
  EXPECT_EQ(result.score, AbortScore);
  EXPECT_EQ(result.interrupted, 0u);
  EXPECT_EQ(theSearchState.timeLimitMs, 60000u);
  EXPECT_TRUE(IsLegalMove(&pos, result.move));
}

TEST(SearchTest, QuitSeenByThePumpIsRememberedForTheOuterLoop) {
  FakeHost host;
  host.onPump = [] { return true; };
  const MoveResult result = Search(StartPosition(), 2);
  EXPECT_EQ(result.interrupted, 1u);
  EXPECT_TRUE(TakeQuitRequest());
  EXPECT_FALSE(TakeQuitRequest());
}

TEST(SearchTest, DecidedIterationIsTheLast) {
  FakeHost host;
  // Red mates at once: the depth-2 iteration already sees the general taken.
  GamePosition pos = FromFen("3k5/R8/9/9/9/9/9/9/9/1R2K4 w");
  const MoveResult result = Search(pos, 4);
  EXPECT_EQ(theSearchState.iterationDepth, 2);
  EXPECT_EQ(result.score, MateScore - 2);
  MakeMove(&pos, result.move);
  EXPECT_EQ(EngineGameState(&pos, Green), GameLost);
}

TEST(SearchTest, OutOfRangeLevelIsTheFirst) {
  FakeHost host;
  for (int level : {-1, 5, 65536 + 7}) {  // taken as 16 bits
    Search(StartPosition(), level);
    EXPECT_EQ(theSearchState.iterationDepth, 3) << level;
  }
}

// Red is two chariots down; its chariot on e2 shields the general from the chariot on e7.
// The game's history makes e2f2 a repetition, which must not make the exposing move look
// like a draw.
TEST(SearchTest, RepetitionCannotHideAnExposedGeneral) {
  FakeHost host;
  GamePosition pos = FromFen("r2k4r/9/4r4/9/9/9/9/4R4/9/4K4 w");
  for (int i = 0; i < 16; ++i) pos.moves[i] = MoveOf(i, 89 - i);
  pos.plyCount = 16;
  pos.lastCapturePly = 10;
  pos.moves[12] = IccsMove("e2f2");
  pos.moves[15] = pos.moves[11];
  ASSERT_FALSE(IsLegalMove(&pos, IccsMove("e2f2")));

  const MoveResult result = Search(pos, 0);
  EXPECT_TRUE(IsLegalMove(&pos, result.move)) << IccsText(result.move);
  Move chosen;
  EngineComputerMove(&pos, 0, 0, &chosen);
  EXPECT_TRUE(IsLegalMove(&pos, chosen));
}

TEST(SearchTest, NoMoveAtAllNeverAnswersWithAnEarlierLine) {
  FakeHost host;
  Search(StartPosition(), 0);
  // Red's general stands outside its palace with nowhere to go: no pseudo-legal move.
  const MoveResult result = Search(FromFen("4k4/9/9/9/9/9/9/9/9/K8 w"), 0);
  EXPECT_EQ(result.pvLength, 0);
  EXPECT_EQ(result.move, EndOfLine);
}

TEST(SearchTest, RootLegalityFallsBackToTheFirstLegalMove) {
  FakeHost host;
  // Every pseudo-legal move but one loses the general at once; the search must still
  // hand back a legal move.
  GamePosition pos = FromFen("3k5/9/9/9/9/9/9/9/4r4/3K5 w");
  Move chosen = 0;
  EngineComputerMove(&pos, 0, 0, &chosen);
  EXPECT_TRUE(IsLegalMove(&pos, chosen)) << IccsText(chosen);
}

TEST(SearchTest, DeeperLevelsFindTheWinningCapture) {
  FakeHost host;
  // A free chariot hangs in front of Red's cannon screen.
  GamePosition pos = FromFen("3k5/9/9/9/9/4r4/9/4P4/4C4/4K4 w");
  Move chosen;
  EngineComputerMove(&pos, 2, 0, &chosen);
  EXPECT_EQ(IccsText(chosen), "e1e4");
}

}  // namespace
}  // namespace qv::test
