#include "engine/move_order.h"

#include <algorithm>
#include <array>
#include <atomic>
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

// The threads of a search share the best moves; an entry is one word, so that a thread never
// reads half of another's.
struct SharedEntry {
  std::atomic<std::uint64_t> word;

  BestMoveEntry Load() const {
    const std::uint64_t w = word.load(std::memory_order_relaxed);
    return {std::uint32_t(w), Move(w >> 32), std::uint16_t(w >> 48)};
  }
  void Store(const BestMoveEntry& entry) {
    word.store(entry.check | std::uint64_t(entry.move) << 32 | std::uint64_t(entry.depth) << 48,
               std::memory_order_relaxed);
  }
};

using Bucket = std::array<SharedEntry, 2>;
Bucket theBestMoves[std::size_t(1) << BucketBits];  // 4 MB

// Each thread keeps its own killers and history: they follow the lines it searches.
struct Refutations {
  Move killers[MaxPly][2];
  int history[Empty][MailboxSquares];
};

thread_local Refutations theRefutations;

Bucket& BucketOf(std::uint64_t key) { return theBestMoves[key & BucketMask]; }

// Any victim's value outweighs any difference of attackers.
int MvvLva(PieceCode mover, PieceCode victim) {
  return PieceValue[victim] * 128 - PieceValue[mover];
}

}  // namespace

void ClearMoveOrder() {
  for (Bucket& bucket : theBestMoves)
    for (SharedEntry& entry : bucket) entry.word.store(0, std::memory_order_relaxed);
  ClearRefutations();
}

void ClearRefutations() { std::memset(&theRefutations, 0, sizeof theRefutations); }

void PrefetchBestMove(std::uint64_t key) { __builtin_prefetch(&BucketOf(key)); }

Move BestMoveOf(std::uint64_t key) {
  const std::uint32_t check = std::uint32_t(key >> 32);
  for (const SharedEntry& shared : BucketOf(key))
    if (const BestMoveEntry entry = shared.Load(); entry.check == check) return entry.move;
  return 0;
}

void StoreBestMove(std::uint64_t key, Move move, int depth) {
  Bucket& bucket = BucketOf(key);
  const BestMoveEntry entry = {std::uint32_t(key >> 32), move, std::uint16_t(depth)};
  const BestMoveEntry deepest = bucket[0].Load();
  bucket[deepest.check == entry.check || depth >= deepest.depth ? 0 : 1].Store(entry);
}

void NoteRefutation(const SearchState* state, Move move, int depth) {
  if (state->board[MoveTo(move)] != Empty) return;
  Move* killers = theRefutations.killers[state->ply];
  if (killers[0] != move) killers[1] = std::exchange(killers[0], move);
  int& history = theRefutations.history[state->board[MoveFrom(move)]][MoveTo(move)];
  history += depth * depth;
  if (history < HistoryLimit) return;
  for (auto& row : theRefutations.history)
    for (int& value : row) value /= 2;
}

void ScoreMoves(const SearchState* state, const Move* moves, int count, Move bestMove,
                ScoredMove* out) {
  const Move* killers = theRefutations.killers[state->ply];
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
    else score = theRefutations.history[mover][MoveTo(move)];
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
