// Pixel layer speed: the texture stretch, the two transparent copies of a piece, and a whole
// board drawn (stretch, grid, labels and marks) at a large, a middle and the smallest scale.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/graphics/board_geometry.h"
#include "tests/board/graphics_test_dib.h"

namespace qv {
namespace {

std::uint8_t Grain(int x, int y) { return std::uint8_t(1 + (x * 7 + y * 13) % 200); }

const std::vector<std::uint8_t>& TextureBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    test::DibLayout layout;
    layout.width = 1221;
    layout.height = 1221;
    layout.colors = test::DistinctColors();
    layout.pixel = Grain;
    return test::MakeDib(layout);
  }();
  return bytes;
}

void BM_StretchTexture(benchmark::State& state) {
  const int k = int(state.range(0));
  const int board = BoardScales[std::size_t(k)].boardWidth;
  CDibImage texture;
  texture.CreateFromPackedDib(TextureBytes());
  CDibSurface dest;
  dest.SetSize(board, board);
  for (auto _ : state) {
    dest.StretchCopy(texture, {0, 0, 1221, 1221}, {0, 0, board, board});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * board * board);
}
BENCHMARK(BM_StretchTexture)->Arg(6)->Arg(42)->Arg(82);

// A piece as the sprites draw it: the disc unscaled, then the 111-pixel glyph cell scaled to s.
void BM_DrawPiece(benchmark::State& state) {
  const int s = int(state.range(0));
  const CDibImage disc =
      test::MakeImage(s, s, [](int x, int y) { return (x + y) % 5 ? Grain(x, y) : 0; });
  const CDibImage glyphs =
      test::MakeImage(777, 445, [](int x, int y) { return (x ^ y) & 8 ? 0 : Grain(x, y); });
  CDibSurface view;
  view.SetSize(800, 600);
  for (auto _ : state) {
    const Rect cell{300, 200, 300 + s, 200 + s};
    view.TransparentCopy(disc, {0, 0, s, s}, cell, 0, 0, 0);
    view.TransparentCopy(glyphs, {333, 111, 444, 222}, cell, 0, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawPiece)->Arg(111)->Arg(57)->Arg(29);

void BM_DrawBoard(benchmark::State& state) {
  CBoardGeometry geometry;
  geometry.LoadBoardBitmap(TextureBytes());
  for (auto _ : state) {
    geometry.SetScale(int(state.range(0)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBoard)->Arg(0)->Arg(42)->Arg(82)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
