// The order in which the search tries moves below the root: the move found best when the
// position was last searched, captures of the most valuable victim by the least valuable
// attacker, the killer moves of the ply, then the quiet moves by their history of cutoffs.
// With the full root window every root value is exact whatever this order, so it changes
// only how many nodes a search takes, never its move or score.
#pragma once

#include "engine/search_board.h"

namespace qv {

// Fixed tables, cleared when a search starts.
void ClearMoveOrder();

// The table is large: its bucket is fetched while the node does its other work.
void PrefetchBestMove(std::uint64_t key);
Move BestMoveOf(std::uint64_t key);
void StoreBestMove(std::uint64_t key, Move move, int depth);
// A quiet move that refuted its node becomes a killer of its ply and gains history.
void NoteRefutation(const SearchState* state, Move move, int depth);

// Ordering scores of a list at the state's node, higher first.
void ScoreMoves(const SearchState* state, const Move* moves, int count, Move bestMove, int* scores);
void ScoreCaptures(const SearchState* state, const Move* moves, int count, int* scores);

// Brings the highest-scored of moves[index..count) to index: the list is sorted only as far
// as the search goes before a cutoff.
void PickNext(Move* moves, int* scores, int index, int count);

}  // namespace qv
