// The board's picture with the program's artwork at 1024 x 768: composing the start position
// (the board and 32 pieces into the back buffer), a full paint, and one frame of a moving
// piece (its square and two strips), as a drag or a move animation draws it.
#include <benchmark/benchmark.h>

#include "board/game/board_graphics.h"
#include "board/game/game_globals.h"
#include "engine/engine.h"

namespace qv {
namespace {

DisplayBoard StartBoard() {
  GamePosition pos{};
  EngineResetBoard(&pos);
  DisplayBoard board;
  EngineGetBoard(&pos, board.data());
  return board;
}

struct Picture {
  Picture() {
    graphics.LoadGraphics(SymbolPieces);
    graphics.Resize(1024, 768);
  }
  CBoardGraphics graphics;
  const DisplayBoard shown = StartBoard();
};

void BM_ComposeBoard(benchmark::State& state) {
  Picture picture;
  for (auto _ : state) {
    picture.graphics.ComposeBoard(picture.shown);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeBoard);

void BM_FullPaint(benchmark::State& state) {
  Picture picture;
  for (auto _ : state) {
    picture.graphics.Paint(picture.shown, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullPaint);

void BM_SpriteFrame(benchmark::State& state) {
  Picture picture;
  picture.graphics.Paint(picture.shown, true);
  picture.graphics.LoadDragSprite(MakePiece(Red, Horse));
  int step = 0;
  for (auto _ : state) {
    picture.graphics.DrawSpriteFrame(300 + step % 40, 400 - step % 40);
    ++step;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpriteFrame);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
