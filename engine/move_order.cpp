#include "engine/move_order.h"

#include <array>
#include <cstring>
#include <utility>

#include "engine/tables.h"

namespace qv {

namespace {

// Two entries a bucket: the one searched deepest, which the iterations near the root keep,
// and the latest.
constexpr int BucketBits = 18;
constexpr std::uint64_t BucketMask = (std::uint64_t(1) << BucketBits) - 1;
constexpr int HistoryLimit = 1 << 20;

constexpr int BestMoveScore = 1 << 30;
constexpr int CaptureScore = 1 << 26;
constexpr int KillerScore = 1 << 25;

struct BestMoveEntry {
  std::uint32_t check;  // the key's upper half
  Move move;
  std::uint16_t depth;
};

struct MoveOrderTables {
  std::array<BestMoveEntry, 2> bestMoves[std::size_t(1) << BucketBits];  // 4 MB
  Move killers[MaxPly][2];
  int history[Empty][MailboxSquares];
};

MoveOrderTables theMoveOrder;

std::array<BestMoveEntry, 2>& BucketOf(std::uint64_t key) {
  return theMoveOrder.bestMoves[key & BucketMask];
}

int MvvLva(PieceCode mover, PieceCode victim) { return PieceValue[victim] * 128 - PieceValue[mover]; }

}  // namespace

void ClearMoveOrder() { std::memset(&theMoveOrder, 0, sizeof theMoveOrder); }

void PrefetchBestMove(std::uint64_t key) { __builtin_prefetch(&BucketOf(key)); }

Move BestMoveOf(std::uint64_t key) {
  const std::uint32_t check = std::uint32_t(key >> 32);
  for (const BestMoveEntry& entry : BucketOf(key))
    if (entry.check == check) return entry.move;
  return 0;
}

void StoreBestMove(std::uint64_t key, Move move, int depth) {
  std::array<BestMoveEntry, 2>& bucket = BucketOf(key);
  const BestMoveEntry entry = {std::uint32_t(key >> 32), move, std::uint16_t(depth)};
  if (bucket[0].check == entry.check || depth >= bucket[0].depth) bucket[0] = entry;
  else bucket[1] = entry;
}

void NoteRefutation(const SearchState* state, Move move, int depth) {
  if (state->board[MoveTo(move)] != Empty) return;
  Move* killers = theMoveOrder.killers[state->ply];
  if (killers[0] != move) killers[1] = std::exchange(killers[0], move);
  int& history = theMoveOrder.history[state->board[MoveFrom(move)]][MoveTo(move)];
  history += depth * depth;
  if (history < HistoryLimit) return;
  for (auto& row : theMoveOrder.history)
    for (int& value : row) value /= 2;
}

void ScoreMoves(const SearchState* state, const Move* moves, int count, Move bestMove, int* scores) {
  const Move* killers = theMoveOrder.killers[state->ply];
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    const PieceCode mover = state->board[MoveFrom(move)], victim = state->board[MoveTo(move)];
    if (move == bestMove) scores[i] = BestMoveScore;
    else if (victim != Empty) scores[i] = CaptureScore + MvvLva(mover, victim);
    else if (move == killers[0]) scores[i] = KillerScore + 1;
    else if (move == killers[1]) scores[i] = KillerScore;
    else scores[i] = theMoveOrder.history[mover][MoveTo(move)];
  }
}

void ScoreCaptures(const SearchState* state, const Move* moves, int count, int* scores) {
  for (int i = 0; i < count; ++i)
    scores[i] = MvvLva(state->board[MoveFrom(moves[i])], state->board[MoveTo(moves[i])]);
}

void PickNext(Move* moves, int* scores, int index, int count) {
  int best = index;
  for (int j = index + 1; j < count; ++j)
    if (scores[j] > scores[best]) best = j;
  std::swap(moves[index], moves[best]);
  std::swap(scores[index], scores[best]);
}

}  // namespace qv
