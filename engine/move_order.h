// The order in which the search tries moves below the root: the move found best when the
// position was last searched, captures of the most valuable victim by the least valuable
// attacker, the killer moves of the ply, the captures that may lose the capturer, then the
// quiet moves by their history of cutoffs; the quiescence search takes its captures by victim
// and attacker alone.
// With the full root window every root value is exact whatever this order, so it changes
// only how many nodes a search takes, never its move or score.
#pragma once

#include "engine/search_board.h"

namespace qv {

// The tables live as long as the program; every search starts from cleared ones, so that its
// nodes depend only on its position and the line the last search left. The best moves are
// shared by the threads of a search; the killers and the history are each thread's own.
void ClearMoveOrder();
// Clears the calling thread's killers and history alone.
void ClearRefutations();

// The table is large: its bucket is fetched while the node does its other work.
void PrefetchBestMove(std::uint64_t key);
Move BestMoveOf(std::uint64_t key);
void StoreBestMove(std::uint64_t key, Move move, int depth);
// A quiet move that refuted its node becomes a killer of its ply and gains history.
void NoteRefutation(const SearchState* state, Move move, int depth);

// A move with its ordering score above it, so that one comparison ranks two moves.
using ScoredMove = std::uint64_t;

// Scores a list at a node below the root.
void ScoreMoves(const SearchState* state, const Move* moves, int count, Move bestMove,
                ScoredMove* out);
void ScoreCaptures(const SearchState* state, const Move* moves, int count, ScoredMove* out);

// The index-th move to try, highest score first. Most cutoffs come from the first few moves,
// so those are picked one at a time; the rest of a list that gets that far is sorted at once.
constexpr int PickedOneByOne = 3;
Move NextMove(ScoredMove* moves, int index, int count);

}  // namespace qv
