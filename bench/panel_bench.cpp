// The move list's costs: rebuilding a long game's rows after a load, and composing the
// picture of a full list (the tiled backdrop and the discs) that one repaint converts.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/core/move_list_model.h"
#include "shell/core/move_list_picture.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

void BM_RebuildLongGame(benchmark::State& state) {
  const int moves = int(state.range(0));
  for (auto _ : state) {
    MoveListModel list;
    list.SetClientHeight(480);
    list.Reset("Moves");
    for (int i = 1; i <= moves; ++i) list.AddMove("H2-H5");
    list.Select(moves / 2);
    benchmark::DoNotOptimize(list.TopIndex());
  }
  state.SetItemsProcessed(state.iterations() * moves);
}
BENCHMARK(BM_RebuildLongGame)->Arg(100)->Arg(1000);

void BM_ComposeFullList(benchmark::State& state) {
  const CDibImage tile =
      test::MakeImage(100, 100, [](int x, int y) { return std::uint8_t((x * 7 + y) % 200 + 20); });
  MoveListModel list;
  list.SetClientHeight(480);
  list.Reset("Moves");
  for (int i = 1; i <= 200; ++i) list.AddMove("H2-H5");
  list.ScrollTo(57);
  CDibSurface picture;
  picture.SetSize(256, 480);
  for (auto _ : state) {
    DrawMoveListPicture(picture, tile, list, 256, {30, 16});
    benchmark::DoNotOptimize(picture.Bits().data());
  }
}
BENCHMARK(BM_ComposeFullList);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
