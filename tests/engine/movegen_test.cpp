#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/movegen.h"
#include "engine/search.h"
#include "engine/tables.h"
#include "test_positions.h"

namespace qv::test {
namespace {

// Every pseudo-legal move of the side to move from one square, in list order, as ICCS text.
std::vector<std::string> MovesFrom(const char* fen, const char* from, bool capturesOnly = false) {
  GamePosition pos = FromFen(fen);
  SearchState* state = PrepareSearch(&pos);
  Move list[MaxMoves];
  const int count = GenerateMoves(state, pos.sideToMove, capturesOnly, list);
  std::vector<std::string> moves;
  for (int i = 0; i < count; ++i) {
    const std::string text = IccsText(Move132To90(list[i]));
    if (text.compare(0, 2, from) == 0) moves.push_back(text);
  }
  return moves;
}

using Moves = std::vector<std::string>;

struct PieceCase {
  const char* name;
  const char* fen;
  const char* from;
  Moves expected;
  bool capturesOnly = false;
};

class PieceMovesTest : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceMovesTest, ListsExactly) {
  const PieceCase& c = GetParam();
  // The sort reorders equal scores by its swaps; which moves are listed is what counts here.
  Moves listed = MovesFrom(c.fen, c.from, c.capturesOnly), expected = c.expected;
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceMovesTest,
    testing::Values(
        PieceCase{"AdvisorOnCornerGoesToCentre", "3k5/9/9/9/9/9/9/9/9/3AK4 w", "d0", {"d0e1"}},
        PieceCase{"AdvisorOnCentreInTableOrder", "4k4/9/9/9/9/9/9/9/4A4/5K3 w", "e1",
                  {"e1d0", "e1d2", "e1f2"}},
        PieceCase{"ElephantStaysHome", "3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4", {"c4e2", "c4a2"}},
        PieceCase{"ElephantEyeBlocked", "3k5/9/9/9/9/9/9/9/3P5/2B1K4 w", "c0", {"c0a2"}},
        PieceCase{"HorseLegBlocked", "4k4/9/9/9/9/9/9/9/4P4/4NK3 w", "e0", {"e0c1"}},
        PieceCase{"CannonWithoutScreenTakesNothing", "3k5/9/9/9/9/9/9/9/9/C3rK3 w", "a0",
                  {"a0b0", "a0c0", "a0d0", "a0a1", "a0a2", "a0a3", "a0a4", "a0a5", "a0a6", "a0a7",
                   "a0a8", "a0a9"}},
        PieceCase{"CannonJumpsOneScreenOnly", "3k5/9/9/9/9/9/9/9/4K4/C1P1rp3 w", "a0", {"a0e0", "a0a1", "a0a2",
                  "a0a3", "a0a4", "a0a5", "a0a6", "a0a7", "a0a8", "a0a9", "a0b0"}},
        PieceCase{"CannonCaptureOnly", "4k4/9/9/9/9/9/9/9/9/C1Pr1K3 w", "a0", {"a0d0"}, true},
        PieceCase{"SoldierBeforeTheRiver", "5k3/9/9/9/9/9/4P4/9/9/3K5 w", "e3", {"e3e4"}},
        PieceCase{"SoldierAcrossForwardRightLeft", "5k3/9/9/9/4P4/9/9/9/9/3K5 w", "e5",
                  {"e5e6", "e5f5", "e5d5"}},
        PieceCase{"SoldierOnTheLastRow", "P4k3/9/9/9/9/9/9/9/9/3K5 w", "a9", {"a9b9"}},
        PieceCase{"FacingGeneralCaptureEvenInCapturesOnly", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0",
                  {"e0e9"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
  const char* name;
  const char* fen;
  Side side;
  bool inCheck;
};

class InCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(InCheckTest, Reports) {
  GamePosition pos = FromFen(GetParam().fen);
  EXPECT_EQ(IsInCheck(PrepareSearch(&pos), GetParam().side), GetParam().inCheck ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, InCheckTest,
    testing::Values(
        CheckCase{"FacingGeneralsRed", "4k4/9/9/9/9/9/9/9/9/4K4 w", Red, true},
        CheckCase{"FacingGeneralsGreen", "4k4/9/9/9/9/9/9/9/9/4K4 w", Green, true},
        CheckCase{"ScreenedGenerals", "4k4/9/9/9/4p4/9/9/9/9/4K4 w", Red, false},
        CheckCase{"GreenSoldierAbove", "3k5/9/9/9/9/9/9/9/4p4/4K4 w", Red, true},
        CheckCase{"GreenSoldierBeside", "3k5/9/9/9/9/9/9/9/9/3pK4 w", Red, true},
        CheckCase{"GreenSoldierBelowDoesNotCheck", "3k5/9/9/9/9/9/9/9/4K4/4p4 w", Red, false},
        CheckCase{"RedSoldierBelowGreen", "9/4k4/4P4/9/9/9/9/9/9/3K5 w", Green, true},
        CheckCase{"RedSoldierAboveGreenDoesNotCheck", "4P4/4k4/9/9/9/9/9/9/9/3K5 w", Green, false},
        CheckCase{"ChariotOnTheFile", "5k3/9/9/9/9/9/9/9/9/r2K5 w", Red, true},
        CheckCase{"CannonWithScreen", "3k5/9/9/3c5/9/3P5/9/9/9/3K5 w", Red, true},
        CheckCase{"CannonWithTwoScreens", "3k5/3c5/9/3p5/9/3P5/9/9/9/3K5 w", Red, false},
        CheckCase{"HorseAttacks", "5k3/9/9/9/9/9/9/4n4/9/3K5 w", Red, true},
        CheckCase{"HorseLegBlocked", "5k3/9/9/9/9/9/9/4n4/4P4/3K5 w", Red, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The moves of a whole list in order, ICCS text.
std::vector<std::string> OrderedMoves(GamePosition& pos, bool capturesOnly) {
  SearchState* state = PrepareSearch(&pos);
  Move list[MaxMoves];
  const int count = GenerateMoves(state, pos.sideToMove, capturesOnly, list);
  std::vector<std::string> moves;
  for (int i = 0; i < count; ++i) moves.push_back(IccsText(Move132To90(list[i])));
  return moves;
}

TEST(MoveOrderTest, RecaptureOfTheLastMoverRanksFirst) {
  // Red's chariots can take either Green chariot; the one that just arrived on i1 gets +100.
  GamePosition pos = FromFen("r3k4/9/9/9/9/9/9/9/R7r/3K4R w");
  EXPECT_EQ(OrderedMoves(pos, true), (std::vector<std::string>{"a1i1", "a1a9", "i0i1"}));
  pos.plyCount = 1;
  pos.moves[0] = IccsMove("i9i1");
  EXPECT_EQ(OrderedMoves(pos, true), (std::vector<std::string>{"a1i1", "i0i1", "a1a9"}));
}

TEST(MoveOrderTest, SoldierBonusDiffersBetweenTheSides) {
  // The same capture of a chariot by a soldier or by a horse: Red's soldier has the larger
  // attacker bonus (10 against 6), Green's the smaller (0 against 6).
  GamePosition red = FromFen("4k4/9/9/9/4r4/4P4/3N5/9/9/3K5 w");
  EXPECT_EQ(OrderedMoves(red, true).front(), "e4e5");
  GamePosition green = FromFen("4k4/9/9/3n5/4p4/4R4/9/9/9/3K5 b");
  EXPECT_EQ(OrderedMoves(green, true).front(), "d6e4");
}

// A remembered move is tried only when the side could make it here.
TEST(ListedMoveTest, OnlyTheSidesPseudoLegalMoves) {
  GamePosition pos = FromFen("4k4/9/9/9/9/9/9/9/4P4/3CNK3 w");
  SearchState* state = PrepareSearch(&pos);
  Move list[MaxMoves];
  const int count = GenerateMoves(state, Red, false, list);
  for (int i = 0; i < count; ++i) EXPECT_TRUE(IsListedMove(state, Red, list[i]));
  for (const char* move : {"e0d2",    // the horse's leg is blocked
                           "d0e0",    // onto an own piece
                           "e1e3", "e1d1",  // a soldier before the river: one step ahead
                           "a0a1",    // no piece there
                           "e9e8"})   // the other side's general
    EXPECT_FALSE(IsListedMove(state, Red, Move90To132(IccsMove(move)))) << move;
  EXPECT_TRUE(IsListedMove(state, Green, Move90To132(IccsMove("e9e8"))));
}

TEST(MoveOrderTest, PrincipalVariationMoveGetsItsBonusOnce) {
  GamePosition pos = StartPosition();
  const auto plain = OrderedMoves(pos, false);
  theSearchState.pvTable[0][0] = Move90To132(IccsMove("i3i4"));
  const auto ordered = OrderedMoves(pos, false);
  theSearchState.pvTable[0][0] = EndOfLine;
  EXPECT_EQ(ordered.front(), "i3i4");
  EXPECT_NE(plain.front(), "i3i4");
  EXPECT_EQ(ordered.size(), plain.size());
}

TEST(MoveOrderTest, SelectionSortTakesTheFirstBestAndSwaps) {
  GamePosition pos = StartPosition();
  const auto moves = OrderedMoves(pos, false);
  ASSERT_EQ(moves.size(), 44u);
  // The cannons' captures of the horses swap places with a3a4 and c3c4, so those two
  // soldiers' moves come after the other three; then the advisors.
  const std::vector<std::string> front = {"b2b9", "h2h9", "e3e4", "g3g4", "i3i4",
                                          "a3a4", "c3c4", "d0e1", "f0e1"};
  EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + 9), front);
  EXPECT_EQ(moves.back(), "e0e1");
}

// The piece lists name the same squares as the board, in any order.
void ExpectSamePieces(const SearchState& state, const SearchState& recount) {
  for (Side side : {Red, Green}) {
    ASSERT_EQ(state.pieceCount[side], recount.pieceCount[side]);
    std::multiset<int> squares, recounted;
    for (int i = 0; i < state.pieceCount[side]; ++i) {
      squares.insert(state.pieceSquares[side][i]);
      recounted.insert(recount.pieceSquares[side][i]);
      ASSERT_EQ(state.pieceIndex[state.pieceSquares[side][i]], i);
    }
    ASSERT_EQ(squares, recounted);
  }
}

// The search's unsorted lists hold the same moves as the sorted ones, both sides.
void ExpectSameMoves(SearchState* state) {
  for (Side side : {Red, Green})
    for (bool capturesOnly : {false, true}) {
      Move sorted[MaxMoves], listed[MaxMoves];
      const int count = GenerateMoves(state, side, capturesOnly, sorted);
      ASSERT_EQ(ListMoves(state, side, capturesOnly, listed), count);
      std::sort(sorted, sorted + count);
      std::sort(listed, listed + count);
      ASSERT_TRUE(std::equal(sorted, sorted + count, listed));
    }
}

// Make and take back every move of random games: the board must come back exactly, and the
// incrementally kept score, key and piece lists must always equal a full recount.
TEST(MakeUnmakeTest, RestoresEverythingAndKeepsTheScore) {
  std::mt19937 random(12345);
  for (int game = 0; game < 40; ++game) {
    GamePosition pos = StartPosition();
    for (int ply = 0; ply < 120; ++ply) {
      SearchState* state = PrepareSearch(&pos);
      Move list[MaxMoves];
      const int count = GenerateMoves(state, pos.sideToMove, false, list);
      if (count == 0) break;
      const SearchState before = *state;
      for (int i = 0; i < count; ++i) {
        SearchMakeMove(state, list[i]);
        SearchState recount;
        GamePosition after = pos;
        MakeMove(&after, Move132To90(list[i]));
        BuildSearchState(&recount, &after);
        ASSERT_EQ(state->score[0], recount.score[0]);
        ASSERT_EQ(state->score[1], recount.score[1]);
        ASSERT_EQ(std::memcmp(state->board, recount.board, sizeof state->board), 0);
        ASSERT_EQ(state->key, recount.key);
        ExpectSamePieces(*state, recount);
        SearchUnmakeMove(state, list[i]);
      }
      ASSERT_EQ(std::memcmp(state->board, before.board, sizeof state->board), 0);
      ASSERT_EQ(state->score[0], before.score[0]);
      ASSERT_EQ(state->score[1], before.score[1]);
      ASSERT_EQ(state->generalSquare[0], before.generalSquare[0]);
      ASSERT_EQ(state->generalSquare[1], before.generalSquare[1]);
      ASSERT_EQ(state->sideToMove, before.sideToMove);
      ASSERT_EQ(state->ply, before.ply);
      ASSERT_EQ(state->historyLength, before.historyLength);
      ASSERT_EQ(state->key, before.key);
      ASSERT_EQ(
          std::memcmp(state->pieceSquares, before.pieceSquares, sizeof state->pieceSquares), 0);
      ASSERT_EQ(state->pieceCount[0], before.pieceCount[0]);
      ASSERT_EQ(state->pieceCount[1], before.pieceCount[1]);
      ExpectSameMoves(state);

      // Play a random legal move on.
      std::vector<Move> legal;
      for (int i = 0; i < count; ++i)
        if (IsLegalMove(&pos, Move132To90(list[i]))) legal.push_back(Move132To90(list[i]));
      if (legal.empty()) break;
      MakeMove(&pos, legal[random() % legal.size()]);
    }
  }
}

TEST(EvaluateTest, IsTheSideToMovesView) {
  GamePosition pos = StartPosition();
  SearchState* state = PrepareSearch(&pos);
  EXPECT_EQ(Evaluate(state), 0);
  pos = FromFen("3k5/9/9/9/9/9/9/9/9/R3K4 w");
  state = PrepareSearch(&pos);
  const int chariot = 1000 + PieceSquareTable[MakePiece(Red, Chariot)][Sq90To132(SquareOf(9, 0))];
  const int generals = PieceSquareTable[0][Sq90To132(SquareOf(9, 4))] -
                       PieceSquareTable[7][Sq90To132(SquareOf(0, 3))];
  EXPECT_EQ(Evaluate(state), chariot + generals);
  pos.sideToMove = Green;
  EXPECT_EQ(Evaluate(PrepareSearch(&pos)), -(chariot + generals));
}

}  // namespace
}  // namespace qv::test
