// The search answers every recorded position with the recorded move and score: a faster search
// must search the same tree. The fourth level's rows take long under the sanitizers, so they
// run only on request (--gtest_also_run_disabled_tests).
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "search_fixture.h"
#include "test_positions.h"

namespace qv::test {
namespace {

const std::vector<FixtureRow>& Fixture() {
  static const std::vector<FixtureRow> rows = [] {
    std::ifstream in(QV_SEARCH_FIXTURE);
    return ReadFixture(in);
  }();
  return rows;
}

void ExpectRecordedAnswers(int level) {
  int rows = 0;
  for (const FixtureRow& row : Fixture()) {
    if (row.level != level) continue;
    ++rows;
    const MoveResult result = FullSearch(row.position, level);
    EXPECT_EQ(IccsText(result.move) + " " + std::to_string(result.score),
              row.move + " " + std::to_string(row.score))
        << RowText(row);
  }
  EXPECT_GT(rows, 0);
}

class RecordedLevelTest : public testing::TestWithParam<int> {};

TEST_P(RecordedLevelTest, SameMoveAndScore) { ExpectRecordedAnswers(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Levels, RecordedLevelTest, testing::Values(0, 1, 2));

TEST(SearchFixtureTest, DISABLED_FourthLevelSameMoveAndScore) { ExpectRecordedAnswers(3); }

TEST(SearchFixtureTest, CoversEveryKindOfPosition) {
  std::map<std::string, int> kinds;
  for (const FixtureRow& row : Fixture())
    if (row.level == 0) ++kinds[row.position.kind];
  for (const char* kind : {"opening", "middlegame", "endgame", "check", "repetition", "long-game"})
    EXPECT_GE(kinds[kind], 10) << kind;
}

}  // namespace
}  // namespace qv::test
