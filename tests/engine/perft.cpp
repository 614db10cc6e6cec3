#include "perft.h"

#include "engine/movegen.h"

namespace qv::test {

std::uint64_t Perft(SearchState* state, int depth) {
  if (depth == 0) return 1;
  Move moves[MaxMoves];
  const Side mover = state->sideToMove;
  const int count = ListMoves(state, mover, false, moves);
  std::uint64_t nodes = 0;
  for (int i = 0; i < count; ++i) {
    SearchMakeMove(state, moves[i]);
    if (!IsInCheck(state, mover)) nodes += Perft(state, depth - 1);
    SearchUnmakeMove(state, moves[i]);
  }
  return nodes;
}

std::uint64_t Perft(const GamePosition& pos, int depth) {
  return Perft(PrepareSearch(&pos), depth);
}

}  // namespace qv::test
