// Helper threads for the deeper iterations: the moves of a node with the full window (the root,
// and the first line below it) are searched side by side, each against the best value known
// when it starts, while the interface thread keeps its clock, its messages and its blink. A
// move is chosen only once every earlier move is known not to reach its value, so the move and
// value are those of the node's loop on one thread.
#pragma once

#include "engine/search_board.h"

namespace qv {

constexpr int MaxSearchThreads = 8;

// One less than the machine's cores, at most MaxSearchThreads.
int DefaultSearchThreadCount();
// Stops the running helpers and starts count new ones; with none the calling thread searches
// alone.
void StartSearchThreads(int count);
void StopSearchThreads();
int SearchThreadCount();

// A search's helpers start from its root board with cleared killers and history.
void PrepareSearchThreads(const SearchState* root);
// The nodes the helpers have searched since then.
std::uint32_t SearchThreadNodes();

struct SplitChoice {
  int index;  // in the node's list, or -1 when no move is better than being mated
  std::int16_t value;
  Move line[MaxPly - 1];  // the line below the move, from the next ply's row on
};

// Searches the moves of the node the board stands on, each to childDepth, on the helpers; the
// first one's result may be known already. A stopped search leaves the best move found so far.
void SplitMoves(SearchState* node, const Move* moves, int count, int childDepth,
                const SplitChoice* first, SplitChoice* choice);

}  // namespace qv
