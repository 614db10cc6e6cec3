#include "engine/move_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>

#include "engine/tables.h"

namespace qv {

namespace {

// Two entries a bucket: the one searched deepest, which the iterations near the root keep,
// and the latest.
constexpr int BucketBits = 18;
constexpr std::uint64_t BucketMask = (std::uint64_t(1) << BucketBits) - 1;
constexpr int HistoryLimit = 1 << 20;

// Captures by a piece worth more than its victim may lose the capturer: unless they take
// back on the square the last move went to, they go after the killers.
constexpr int BestMoveScore = 1 << 30;
constexpr int CaptureScore = 1 << 26;
constexpr int KillerScore = 1 << 25;
constexpr int RiskyCaptureScore = 1 << 24;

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

// Any victim's value outweighs any difference of attackers.
int MvvLva(PieceCode mover, PieceCode victim) {
  return PieceValue[victim] * 128 - PieceValue[mover];
}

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

void ScoreMoves(const SearchState* state, const Move* moves, int count, Move bestMove,
                ScoredMove* out) {
  const Move* killers = theMoveOrder.killers[state->ply];
  const int lastTo = MoveTo(state->history[state->historyLength - 1]);  // below the root
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    const PieceCode mover = state->board[MoveFrom(move)], victim = state->board[MoveTo(move)];
    int score;
    if (move == bestMove) score = BestMoveScore;
    else if (victim != Empty)
      score = (PieceValue[victim] < PieceValue[mover] && MoveTo(move) != lastTo
                   ? RiskyCaptureScore
                   : CaptureScore) +
              MvvLva(mover, victim);
    else if (move == killers[0]) score = KillerScore + 1;
    else if (move == killers[1]) score = KillerScore;
    else score = theMoveOrder.history[mover][MoveTo(move)];
    out[i] = ScoredMove(score) << 16 | move;
  }
}

void ScoreCaptures(const SearchState* state, const Move* moves, int count, ScoredMove* out) {
  for (int i = 0; i < count; ++i) {
    const int score = MvvLva(state->board[MoveFrom(moves[i])], state->board[MoveTo(moves[i])]);
    out[i] = ScoredMove(score) << 16 | moves[i];
  }
}

Move NextMove(ScoredMove* moves, int index, int count) {
  if (index < PickedOneByOne) {
    std::swap(moves[index], *std::max_element(moves + index, moves + count));
  } else if (index == PickedOneByOne) {
    std::sort(moves + index, moves + count, std::greater<>());
  }
  return Move(moves[index]);
}

}  // namespace qv
