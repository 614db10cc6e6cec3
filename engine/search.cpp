#include "engine/search.h"

#include <algorithm>
#include <atomic>

#include "engine/book.h"
#include "engine/host.h"
#include "engine/move_order.h"
#include "engine/movegen.h"
#include "engine/search_threads.h"
#include "engine/tables.h"

namespace qv {

namespace {

int theStopRequest = StopNone;
std::atomic<int> theAbortFlag = 0;  // read by the helper threads
int theThinkingFlag = 0;
int theDepthLimit = LevelDepthLimit[LevelCount - 1];

std::int16_t Abort(SearchState* state, bool interrupted) {
  if (interrupted) state->interrupted = 1;
  theAbortFlag = 1;
  return AbortScore;
}

bool StopsNow(SearchState* state, bool pump) {
  if (ElapsedMs(state->startTick) > state->timeLimitMs) {
    Abort(state, false);
    return true;
  }
  if ((pump && PumpMessages()) || theStopRequest != StopNone) {
    Abort(state, true);
    return true;
  }
  return false;
}

// The clock, the message queue and the stop request are looked at only every 2000 nodes of
// an iteration deeper than 2, and only by the interface thread: a helper then shows its node
// count and watches for the stop. Returns true when the search is to stop.
bool CheckpointStops(SearchState* state, int depth, std::int16_t* value) {
  if (state->publishedNodes == nullptr && state->nodeCount % 10000 == 0) BlinkThinkingStatus();
  if (state->iterationDepth <= 2 || state->nodeCount % 2000 != 0) return false;
  if (state->publishedNodes != nullptr) {
    state->publishedNodes->store(state->nodeCount, std::memory_order_relaxed);
    if (!theAbortFlag) return false;
  } else if (!StopsNow(state, depth > 0)) {
    return false;
  }
  *value = AbortScore;
  return true;
}

void StoreBest(SearchState* state, Move move) {
  PvStore(state, move, state->ply);
  if (state->ply == 0) state->rootLineLength = std::uint16_t(PvCopyRoot(state, state->rootLine));
}

std::int16_t GeneralCaptured(SearchState* state, Move move) {
  PvClear(state, state->ply + 1);
  StoreBest(state, move);
  return std::int16_t(MateScore - state->ply);
}

// Lists of a line lie back to back on the move stack: a ply's list starts where its parent's
// ends. A list is opened empty, so that a move tried before the list is made has room below.
void OpenList(SearchState* state) {
  const int ply = state->ply;
  state->listStart[ply] =
      ply == 0 ? 0 : std::uint16_t(state->listStart[ply - 1] + state->listCount[ply - 1]);
  state->listCount[ply] = 0;
}

// The root's list is sorted as the generator gives it: its order decides between root moves
// of equal value. Lists below the root are left for the search's own order.
Move* FillList(SearchState* state, bool capturesOnly) {
  const int ply = state->ply;
  Move* list = state->moveStack + state->listStart[ply];
  const auto generate = ply == 0 ? GenerateMoves : ListMoves;
  state->listCount[ply] = std::uint16_t(generate(state, state->sideToMove, capturesOnly, list));
  return list;
}

// Splitting a node whose moves are searched this shallow costs more than it gains.
constexpr int SplitDepth = 4;

// A split node below the root tries its moves in the search's order, so that its first one is
// most likely its best.
void SortForSplit(const SearchState* state, Move* list, int count) {
  ScoredMove scored[MaxMoves];
  ScoreMoves(state, list, count, BestMoveOf(state->key), scored);
  for (int i = 0; i < count; ++i) list[i] = NextMove(scored, i, count);
}

}  // namespace

// A book reply that is not legal here (a corrupt book) is searched instead.
int ChooseMove(GamePosition* pos, int level, bool bookAllowed, MoveResult* result) {
  if (bookAllowed && theBook && pos->plyCount < BookPlyLimit &&
      BookLookup(theBook, level, pos->plyCount, pos->moves, result) &&
      IsLegalMove(pos, result->move))
    return 1;
  return Think(PrepareSearch(pos), level, result);
}

int Think(SearchState* state, int level, MoveResult* result) {
  const SearchBoardHold hold(state);
  theStopRequest = StopNone;
  theAbortFlag = 0;
  state->startTick = TickCount();
  state->nodeCount = 0;
  level = std::int16_t(level);
  if (level < 0 || level >= LevelCount) level = 0;
  SetDepthLimit(LevelDepthLimit[level]);
  state->interrupted = 0;
  state->timeLimitMs = std::uint32_t(LevelTimeSeconds[level]) * 1000;
  // A search that stores no root move must not answer with an earlier search's line.
  state->rootLineLength = 0;
  ClearMoveOrder();
  PrepareSearchThreads(state);
  theThinkingFlag = 1;

  result->score = 0;
  for (state->iterationDepth = 2; state->iterationDepth <= theDepthLimit; ++state->iterationDepth) {
    const int depth = state->iterationDepth;
    const std::int16_t value = depth > 2 && SearchThreadCount() > 0
                                   ? SplitSearch(state, depth)
                                   : AlphaBeta(state, -MateScore, MateScore, depth);
    result->score = value;
    if (value > DecidedScore || value < -DecidedScore) break;
  }
  state->nodeCount += SearchThreadNodes();

  result->pvLength = state->rootLineLength;
  for (int i = 0; i < state->rootLineLength; ++i) result->pv[i] = Move132To90(state->rootLine[i]);
  result->move = state->rootLineLength > 0 ? result->pv[0] : EndOfLine;
  result->nodeCount = state->nodeCount;
  result->elapsedMs = ElapsedMs(state->startTick);
  result->interrupted = state->interrupted;
  theThinkingFlag = 0;
  return 1;
}

std::int16_t AlphaBeta(SearchState* state, int alpha, int beta, int depth) {
  if (depth > 0) PrefetchBestMove(state->key);
  std::int16_t stopped;
  if (CheckpointStops(state, depth, &stopped)) return stopped;

  const int ply = state->ply;
  if (ply >= MaxPly - 1) {
    PvClear(state, ply);
    return Evaluate(state);
  }
  const Side us = state->sideToMove;
  const bool inCheck = IsInCheck(state, us);
  if (depth == 0 && !inCheck) return Quiesce(state, alpha, beta);
  if (ply > 0 && SearchRepetition(state)) {
    PvClear(state, ply);
    // The move that led here may have left its own general en prise: that refutes it
    // before any repetition can make it look like a draw.
    if (IsInCheck(state, OtherSide[us])) return std::int16_t(MateScore - ply);
    return inCheck ? MateScore : 0;
  }
  state->nodeCount++;

  const int childDepth = inCheck ? depth : depth - 1;
  int best = alpha;
  Move bestMove = 0;
  // Searches one move; true when the node is done: a cutoff or a stop.
  const auto search = [&](Move move) {
    SearchMakeMove(state, move);
    const int value = -AlphaBeta(state, -beta, -best, childDepth);
    if (theAbortFlag) return true;
    SearchUnmakeMove(state, move);
    if (value > best) {
      best = value;
      bestMove = move;
      StoreBest(state, move);
    }
    if (best < beta) return false;
    NoteRefutation(state, move, depth);
    return true;
  };

  // The move found best here before often refutes the node alone, before any list is made.
  const std::uint64_t key = state->key;
  OpenList(state);
  const Move hashMove = ply > 0 ? BestMoveOf(key) : 0;
  const bool hashMoveTried = hashMove != 0 && IsListedMove(state, us, hashMove);
  if (hashMoveTried && GeneralPieces[state->board[MoveTo(hashMove)]])
    return GeneralCaptured(state, hashMove);
  if (!hashMoveTried || !search(hashMove)) {
    Move* list = FillList(state, false);
    const int count = state->listCount[ply];
    if (count == 0) {
      PvClear(state, ply);
      return std::int16_t(ply - MateScore);
    }
    ScoredMove scored[MaxMoves];
    if (ply > 0) ScoreMoves(state, list, count, hashMove, scored);
    for (int i = 0; i < count; ++i) {
      const Move move = ply == 0 ? list[i] : NextMove(scored, i, count);
      if (hashMoveTried && move == hashMove) continue;
      if (GeneralPieces[state->board[MoveTo(move)]]) return GeneralCaptured(state, move);
      if (search(move)) break;
    }
  }
  if (theAbortFlag) return AbortScore;
  if (bestMove != 0) StoreBestMove(key, bestMove, depth);
  return std::int16_t(best);
}

// A node of the first line has the full window, as the root has, so its moves can be shared
// out the same way: the first one searched first (itself split while it is deep enough), the
// others on the helpers. Returns the node's value and leaves its line in its row, as AlphaBeta.
std::int16_t SplitSearch(SearchState* state, int depth) {
  const int ply = state->ply;
  state->nodeCount++;
  OpenList(state);
  Move* list = FillList(state, false);
  const int count = state->listCount[ply];
  if (count == 0) {
    PvClear(state, ply);
    return std::int16_t(ply - MateScore);
  }
  // With the full window no move can cut the node off before a general's capture is reached.
  for (int i = 0; i < count; ++i)
    if (GeneralPieces[state->board[MoveTo(list[i])]]) return GeneralCaptured(state, list[i]);
  if (ply > 0) SortForSplit(state, list, count);

  const int childDepth = IsInCheck(state, state->sideToMove) ? depth : depth - 1;
  SplitChoice first{-1, 0, {}};
  if (childDepth >= SplitDepth && ply + 1 < MaxPly - 1) {
    SearchMakeMove(state, list[0]);
    if (!SearchRepetition(state)) {
      first.value = std::int16_t(-SplitSearch(state, childDepth));
      if (theAbortFlag) return AbortScore;
      first.index = 0;
      std::copy(state->pvTable[ply + 1] + ply + 1, state->pvTable[ply + 1] + MaxPly, first.line);
    }
    SearchUnmakeMove(state, list[0]);
  }
  SplitChoice choice;
  SplitMoves(state, list, count, childDepth, first.index == 0 ? &first : nullptr, &choice);
  if (choice.index >= 0) {
    std::copy_n(choice.line, MaxPly - 1 - ply, state->pvTable[ply + 1] + ply + 1);
    StoreBest(state, list[choice.index]);
  }
  if (theAbortFlag) return AbortScore;
  if (choice.index >= 0) StoreBestMove(state->key, list[choice.index], depth);
  return choice.value;
}

std::int16_t SearchSplitMove(SearchState* state, Move move, int alpha, int childDepth) {
  SearchMakeMove(state, move);
  const std::int16_t value = std::int16_t(-AlphaBeta(state, -MateScore, -alpha, childDepth));
  if (theAbortFlag) return AbortScore;
  SearchUnmakeMove(state, move);
  return value;
}

bool InterfaceStops(SearchState* state) { return StopsNow(state, true); }
bool SearchAborted() { return theAbortFlag != 0; }

std::int16_t Quiesce(SearchState* state, int alpha, int beta) {
  state->nodeCount++;
  const int ply = state->ply;
  PvClear(state, ply);
  const std::int16_t stand = Evaluate(state);
  if (stand >= beta) return stand;
  if (ply >= MaxPly - 1) return stand;

  OpenList(state);
  Move* list = FillList(state, true);
  const int count = state->listCount[ply];
  if (count == 0) {
    PvClear(state, ply);
    return stand;
  }
  ScoredMove scored[MaxMoves];
  ScoreCaptures(state, list, count, scored);
  if (stand > alpha) alpha = stand;
  for (int i = 0; i < count; ++i) {
    const Move move = NextMove(scored, i, count);
    if (GeneralPieces[state->board[MoveTo(move)]]) return GeneralCaptured(state, move);
    SearchMakeMove(state, move);
    const int value = -Quiesce(state, -beta, -alpha);
    SearchUnmakeMove(state, move);
    if (value > alpha) {
      alpha = value;
      PvStore(state, move, ply);
    }
    if (alpha >= beta) return std::int16_t(alpha);
  }
  return std::int16_t(alpha);
}

int SearchRepetition(const SearchState* state) {
  const int n = state->historyLength;
  if (n < 17) return 0;
  const auto h = [state, n](int k) { return state->history[n - k]; };
  return (h(1) == h(5) && h(2) == h(6)) || (h(1) == h(9) && h(2) == h(10));
}

void PvStore(SearchState* state, Move move, int ply) {
  state->pvTable[ply][ply] = move;
  for (int j = ply + 1; j < MaxPly; ++j) {
    state->pvTable[ply][j] = state->pvTable[ply + 1][j];
    if (state->pvTable[ply][j] == EndOfLine) break;
  }
}

void PvClear(SearchState* state, int ply) { state->pvTable[ply][ply] = EndOfLine; }

Move PvMoveAt(const SearchState* state, int ply) { return state->pvTable[0][ply]; }

int PvCopyRoot(const SearchState* state, Move* out) {
  for (int i = 0; i < MaxPly; ++i) {
    out[i] = state->pvTable[0][i];
    if (out[i] == EndOfLine) return i;
  }
  return MaxPly;
}

int SetStopRequest(int request) { return theStopRequest = request; }
int GetStopRequest() { return theStopRequest; }
void SetThinking(int thinking) { theThinkingFlag = thinking; }
int IsThinking() { return theThinkingFlag; }
void SetDepthLimit(int limit) { theDepthLimit = limit; }

int SearchInit() {
  StartSearchThreads(DefaultSearchThreadCount());
  return 1;
}

int SearchExit() {
  StopSearchThreads();
  return 1;
}

}  // namespace qv
