#include "engine/search_threads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/host.h"
#include "engine/move_order.h"
#include "engine/search.h"

namespace qv {

namespace {

// The interface thread looks at its clock and messages at least this often, as a lone search
// does every 2000 nodes.
constexpr auto PollInterval = std::chrono::microseconds(200);
constexpr int BlinkNodes = 10000;

enum class SplitMoveState : std::uint8_t { Waiting, Running, Exact, AtMost };

struct SplitMove {
  Move move;
  SplitMoveState state;
  std::int16_t value;  // the exact value, or the alpha it failed low against
  Move line[MaxPly - 1];
};

struct Helper {
  SearchState board;
  std::atomic<std::uint32_t> nodes;
  bool freshSearch;  // its killers and history are still the last search's
  std::thread thread;
};

struct Best {
  int value;
  int index;
};

// Everything below is guarded by the mutex but the helpers' boards while they search.
struct Split {
  std::mutex mutex;
  std::condition_variable work;      // helpers wait here for a move to search
  std::condition_variable finished;  // the interface thread waits here for results
  bool quit;
  bool active;
  int depth, childDepth, count, running;
  int plies;           // from the root to the node
  Move path[MaxPly];   // the moves that lead there
  SplitMove moves[MaxMoves];
};

Split theSplit;
Helper theHelpers[MaxSearchThreads];
int theHelperCount = 0;

// A program that ends without stopping its helpers has them joined before the split they wait
// on is gone.
struct HelperJoiner {
  ~HelperJoiner() { StopSearchThreads(); }
} theHelperJoiner;

// The earliest move of the highest exact value, as the root loop keeps it.
Best BestSoFar() {
  Best best = {-MateScore, -1};
  for (int i = 0; i < theSplit.count; ++i)
    if (theSplit.moves[i].state == SplitMoveState::Exact && theSplit.moves[i].value > best.value)
      best = {theSplit.moves[i].value, i};
  return best;
}

// A move that failed low is out of the race only when its bound is below the best, or equal to
// it with the best held by an earlier move.
bool Rivals(int index, int bound, const Best& best) {
  return bound > best.value || (bound == best.value && best.index > index);
}

// A move before the best's must show whether it ties.
int AlphaFor(int index, const Best& best) {
  return best.index > index ? best.value - 1 : best.value;
}

// The move a helper is to search next and its alpha; -1 when none is to be searched now. The
// first move opens the iteration alone: the others are cheaper against its value.
int NextMove(int* alpha) {
  if (SearchAborted()) return -1;
  const Best best = BestSoFar();
  for (int i = 0; i < theSplit.count; ++i) {
    const SplitMove& split = theSplit.moves[i];
    const bool due = split.state == SplitMoveState::Waiting
                         ? i == 0 || theSplit.moves[0].state != SplitMoveState::Running
                         : split.state == SplitMoveState::AtMost && Rivals(i, split.value, best);
    if (!due) continue;
    *alpha = AlphaFor(i, best);
    return i;
  }
  return -1;
}

void RunHelper(Helper& helper) {
  std::unique_lock lock(theSplit.mutex);
  for (;;) {
    int alpha = 0, index = -1;
    theSplit.work.wait(lock, [&] {
      return theSplit.quit || (theSplit.active && (index = NextMove(&alpha)) >= 0);
    });
    if (theSplit.quit) return;
    if (helper.freshSearch) {
      ClearRefutations();
      helper.freshSearch = false;
    }
    SplitMove& split = theSplit.moves[index];
    split.state = SplitMoveState::Running;
    ++theSplit.running;
    const Move move = split.move;
    const int childDepth = theSplit.childDepth;
    const int plies = theSplit.plies;
    Move path[MaxPly];
    std::copy_n(theSplit.path, plies, path);
    SearchState& board = helper.board;
    board.iterationDepth = std::int16_t(theSplit.depth);
    lock.unlock();

    for (int i = 0; i < plies; ++i) SearchMakeMove(&board, path[i]);
    const int value = SearchSplitMove(&board, move, alpha, childDepth);
    if (!SearchAborted())
      for (int i = plies - 1; i >= 0; --i) SearchUnmakeMove(&board, path[i]);
    helper.nodes.store(board.nodeCount, std::memory_order_relaxed);

    lock.lock();
    --theSplit.running;
    if (SearchAborted()) {
      split.state = SplitMoveState::Waiting;
    } else if (value > alpha) {
      split.state = SplitMoveState::Exact;
      split.value = std::int16_t(value);
      const Move* row = board.pvTable[plies + 1];
      std::copy(row + plies + 1, row + MaxPly, split.line);
    } else {
      split.state = SplitMoveState::AtMost;
      split.value = std::int16_t(alpha);
    }
    theSplit.work.notify_all();
    theSplit.finished.notify_one();
  }
}

// The interface thread's turn between waits: the blink, the clock, the messages, the stop.
void Poll(SearchState* root, std::uint32_t* lastNodes) {
  const std::uint32_t nodes = root->nodeCount + SearchThreadNodes();
  if (nodes / BlinkNodes != *lastNodes / BlinkNodes) BlinkThinkingStatus();
  *lastNodes = nodes;
  InterfaceStops(root);
}

}  // namespace

int DefaultSearchThreadCount() {
  const int cores = int(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, MaxSearchThreads);
}

void StartSearchThreads(int count) {
  StopSearchThreads();
  theHelperCount = std::clamp(count, 0, MaxSearchThreads);
  for (int i = 0; i < theHelperCount; ++i)
    theHelpers[i].thread = std::thread(RunHelper, std::ref(theHelpers[i]));
}

void StopSearchThreads() {
  {
    std::lock_guard lock(theSplit.mutex);
    theSplit.quit = true;
  }
  theSplit.work.notify_all();
  for (int i = 0; i < theHelperCount; ++i) theHelpers[i].thread.join();
  theHelperCount = 0;
  theSplit.quit = false;
}

int SearchThreadCount() { return theHelperCount; }

void PrepareSearchThreads(const SearchState* root) {
  std::lock_guard lock(theSplit.mutex);
  for (int i = 0; i < theHelperCount; ++i) {
    Helper& helper = theHelpers[i];
    helper.board = *root;
    helper.board.nodeCount = 0;
    helper.board.publishedNodes = &helper.nodes;
    helper.nodes.store(0, std::memory_order_relaxed);
    helper.freshSearch = true;
  }
}

std::uint32_t SearchThreadNodes() {
  std::uint32_t nodes = 0;
  for (int i = 0; i < theHelperCount; ++i)
    nodes += theHelpers[i].nodes.load(std::memory_order_relaxed);
  return nodes;
}

void SplitMoves(SearchState* node, const Move* moves, int count, int childDepth,
                const SplitChoice* first, SplitChoice* choice) {
  std::unique_lock lock(theSplit.mutex);
  theSplit.depth = node->iterationDepth;
  theSplit.childDepth = childDepth;
  theSplit.plies = node->ply;
  std::copy_n(node->history + node->historyLength - node->ply, node->ply, theSplit.path);
  theSplit.count = count;
  for (int i = 0; i < count; ++i) theSplit.moves[i] = {moves[i], SplitMoveState::Waiting, 0, {}};
  if (first != nullptr) {
    SplitMove& known = theSplit.moves[0];
    const bool exact = first->value > -MateScore;
    known.state = exact ? SplitMoveState::Exact : SplitMoveState::AtMost;
    known.value = exact ? first->value : -MateScore;
    std::copy_n(first->line, MaxPly - 1, known.line);
  }
  theSplit.active = true;
  theSplit.work.notify_all();

  std::uint32_t lastNodes = node->nodeCount + SearchThreadNodes();
  int alpha;
  while (theSplit.running > 0 || NextMove(&alpha) >= 0) {
    theSplit.finished.wait_for(lock, PollInterval);
    if (SearchAborted()) continue;
    lock.unlock();
    Poll(node, &lastNodes);
    lock.lock();
  }
  theSplit.active = false;

  const Best best = BestSoFar();
  choice->index = best.index;
  choice->value = std::int16_t(best.value);
  if (best.index >= 0) std::copy_n(theSplit.moves[best.index].line, MaxPly - 1, choice->line);
}

}  // namespace qv
