// The computer's move: iterative-deepening alpha-beta over pseudo-legal moves with a check
// extension, a repetition rule, a captures-only quiescence search and a principal variation
// that orders the next iteration.
#pragma once

#include "engine/search_board.h"

namespace qv {

constexpr int LevelCount = 5;
constexpr int LevelDepthLimit[LevelCount] = {2, 3, 4, 8, 24};
constexpr int LevelTimeSeconds[LevelCount] = {60, 60, 60, 60, 60};

constexpr std::int16_t MateScore = 10000;
constexpr std::int16_t DecidedScore = 9960;
constexpr std::int16_t AbortScore = -20000;
constexpr Move EndOfLine = 0xFFFF;

enum StopRequest : int { StopNone = 0, StopMoveNow = 1, StopForPendingCommand = 2 };

struct MoveResult {
  Move move;  // BoardSquare form
  std::uint32_t elapsedMs;
  std::int16_t score;
  std::uint32_t nodeCount;
  std::uint32_t interrupted;
  std::uint16_t pvLength;
  Move pv[MaxPly];
};

int ChooseMove(GamePosition* pos, int level, bool bookAllowed, MoveResult* result);
int Think(SearchState* state, int level, MoveResult* result);
std::int16_t AlphaBeta(SearchState* state, int alpha, int beta, int depth);
std::int16_t Quiesce(SearchState* state, int alpha, int beta);
std::int16_t SplitSearch(SearchState* state, int depth);
// For the helper threads: one move's value against alpha with beta a mate, the line below it
// left in the next ply's row; and the interface thread's look at its clock and messages while
// they search.
std::int16_t SearchSplitMove(SearchState* state, Move move, int alpha, int childDepth);
bool InterfaceStops(SearchState* state);
bool SearchAborted();
int SearchRepetition(const SearchState* state);

void PvStore(SearchState* state, Move move, int ply);
void PvClear(SearchState* state, int ply);
Move PvMoveAt(const SearchState* state, int ply);
int PvCopyRoot(const SearchState* state, Move* out);

int SetStopRequest(int request);
int GetStopRequest();
void SetThinking(int thinking);
int IsThinking();
void SetDepthLimit(int limit);

// Starts the helper threads of the deeper iterations, as many as the machine has spare cores.
int SearchInit();
int SearchExit();

}  // namespace qv
