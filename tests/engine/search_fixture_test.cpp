// The search answers every recorded position with the recorded move and score: a faster search
// must search the same tree, and the helper threads must not change its answers. The fourth
// level's rows take long under the sanitizers, so they run only on request
// (--gtest_also_run_disabled_tests), in slices that can be run one at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "search_fixture.h"
#include "search_threads_guard.h"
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

constexpr int FourthLevelSlices = 8;

void ExpectRecordedAnswers(int level, int threads, int slice = 0, int slices = 1) {
  const SearchThreads helpers(threads);
  int rows = 0;
  for (const FixtureRow& row : Fixture()) {
    if (row.level != level || rows++ % slices != slice) continue;
    const MoveResult result = FullSearch(row.position, level);
    EXPECT_EQ(IccsText(result.move) + " " + std::to_string(result.score),
              row.move + " " + std::to_string(row.score))
        << RowText(row);
  }
  EXPECT_GT(rows, 0);
}

// The level and the number of helper threads.
class RecordedLevelTest : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(RecordedLevelTest, SameMoveAndScore) {
  ExpectRecordedAnswers(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordedLevelTest,
                         testing::Combine(testing::Values(0, 1, 2),
                                          testing::Values(0, 1, MaxSearchThreads)));

class FourthLevelTest : public testing::TestWithParam<int> {};

TEST_P(FourthLevelTest, DISABLED_SameMoveAndScore) {
  ExpectRecordedAnswers(3, DefaultSearchThreadCount(), GetParam(), FourthLevelSlices);
}

INSTANTIATE_TEST_SUITE_P(Slices, FourthLevelTest, testing::Range(0, FourthLevelSlices));

TEST(SearchFixtureTest, CoversEveryKindOfPosition) {
  std::map<std::string, int> kinds;
  for (const FixtureRow& row : Fixture())
    if (row.level == 0) ++kinds[row.position.kind];
  for (const char* kind : {"opening", "middlegame", "endgame", "check", "repetition", "long-game"})
    EXPECT_GE(kinds[kind], 10) << kind;
}

}  // namespace
}  // namespace qv::test
