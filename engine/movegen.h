// Pseudo-legal move generation on the search board, ordered for the search.
#pragma once

#include "engine/search_board.h"

namespace qv {

// The context the seven piece generators read and append to, one per searching thread.
struct GeneratorContext {
  std::uint16_t count;
  Move* out;
  const std::uint16_t* board;
  std::uint16_t capturesOnly;
  std::int16_t side;
  std::uint16_t square;
};

extern thread_local GeneratorContext theGeneratorContext;

// Lists at most MaxMoves moves into out (mailbox form), sorted for the search.
int GenerateMoves(SearchState* state, Side side, bool capturesOnly, Move* out);
// Every move of the side, sorted the same way, in BoardSquare form.
int GenerateGameMoves(SearchState* state, Side side, Move* out);
// The same moves as GenerateMoves, unsorted and in no particular order: the search's lists
// below the root.
int ListMoves(SearchState* state, Side side, bool capturesOnly, Move* out);
// True when the move is one of the side's pseudo-legal moves: a remembered move may come
// from another position.
bool IsListedMove(SearchState* state, Side side, Move move);

void GenGeneral();
void GenAdvisor();
void GenElephant();
void GenHorse();
void GenChariot();
void GenCannon();
void GenSoldier();

}  // namespace qv
