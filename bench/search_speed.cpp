// search_speed <fixture> <slice> <slices>: searches every slices-th middlegame position of the
// search fixture, from the slice-th on, at the fourth level under the real clock, and the start
// position at the fifth; one line a search: "kind index ms nodes depth stopped". The depth is the
// deepest iteration that ran to its end.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "search_fixture.h"
#include "test_positions.h"

namespace qv::test {
namespace {

void Report(const char* kind, int index, GamePosition pos, int level) {
  theSearchState.pvTable[0][0] = EndOfLine;
  MoveResult result{};
  ChooseMove(&pos, level, false, &result);
  const bool stopped = result.score == AbortScore;
  const int depth = theSearchState.iterationDepth - (stopped ? 1 : 0);
  std::cout << kind << " " << index << " " << result.elapsedMs << " " << result.nodeCount << " "
            << std::min(depth, LevelDepthLimit[level]) << " " << stopped << std::endl;
}

int Run(const char* fixtureName, int slice, int slices) {
  std::ifstream in(fixtureName);
  std::vector<FixturePosition> middlegames;
  for (const FixtureRow& row : ReadFixture(in))
    if (row.level == 0 && row.position.kind == "middlegame") middlegames.push_back(row.position);
  // Every fourth one: thirty-odd positions from as many games.
  for (std::size_t i = slice * 4; i < middlegames.size(); i += slices * 4)
    Report("level3", int(i), GameOf(middlegames[i]), 3);
  if (slice == 0) Report("level4-start", 0, StartPosition(), 4);
  return 0;
}

}  // namespace
}  // namespace qv::test

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: search_speed <fixture> <slice> <slices>\n";
    return 2;
  }
  qv::SearchInit();  // the helper threads, where the engine has them
  return qv::test::Run(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
}
