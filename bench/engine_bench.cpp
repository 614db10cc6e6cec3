// Engine speed: perft from the start position beside Fairy-Stockfish's, and fixed-level
// searches from a few positions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/search.h"
#include "perft.h"
#include "test_positions.h"

namespace qv::test {
namespace {

void BM_PerftStart(benchmark::State& state) {
  const GamePosition pos = StartPosition();
  const int depth = int(state.range(0));
  std::uint64_t nodes = 0;
  for (auto _ : state) nodes += Perft(pos, depth);
  state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftStart)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

// The same count by Fairy-Stockfish (one thread), the yardstick our perft is measured against.
void BM_FairyStockfishPerftStart(benchmark::State& state) {
  const char* const program = "/usr/games/fairy-stockfish";
  if (access(program, X_OK) != 0) {
    state.SkipWithError("fairy-stockfish is not installed");
    return;
  }
  const std::string command = std::string("printf 'setoption name UCI_Variant value xiangqi\\n") +
                              "position startpos\\ngo perft " + std::to_string(state.range(0)) +
                              "\\nquit\\n' | " + program;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    FILE* out = popen(command.c_str(), "r");
    char line[256];
    while (std::fgets(line, sizeof line, out))
      std::sscanf(line, "Nodes searched: %" SCNu64, &nodes);
    pclose(out);
  }
  state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_FairyStockfishPerftStart)
    ->Arg(4)
    ->Arg(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

const char* const SearchPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
    "2bak4/9/3a5/p2Np3p/3n1P3/3pc3P/P4r1c1/B2CC2R1/4A4/3AK1B2 b",
};

// Arguments: position index, level index.
void BM_Search(benchmark::State& state) {
  const GamePosition start = FromFen(SearchPositions[state.range(0)]);
  const int level = int(state.range(1));
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    GamePosition pos = start;
    MoveResult result{};
    ChooseMove(&pos, level, false, &result);
    nodes += result.nodeCount;
  }
  state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
  state.counters["nodes"] = benchmark::Counter(double(nodes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Search)
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::test

BENCHMARK_MAIN();
