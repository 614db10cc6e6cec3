#include "engine/movegen.h"

#include <algorithm>
#include <utility>

#include "engine/search.h"
#include "engine/tables.h"

namespace qv {

thread_local GeneratorContext theGeneratorContext;

namespace {

using PieceGenerator = void (*)();
constexpr PieceGenerator PieceGenerators[14] = {
    GenGeneral, GenAdvisor, GenElephant, GenHorse, GenChariot, GenCannon, GenSoldier,
    GenGeneral, GenAdvisor, GenElephant, GenHorse, GenChariot, GenCannon, GenSoldier};

void Append(int to) {
  GeneratorContext& g = theGeneratorContext;
  if (g.count >= MaxMoves) return;
  *g.out++ = MoveOf(g.square, to);
  g.count++;
}

bool IsTarget(int to) {
  const GeneratorContext& g = theGeneratorContext;
  const PieceCode code = g.board[to];
  return EnemyPieces[g.side][code] || (!g.capturesOnly && code == Empty);
}

void Emit(int to) {
  if (IsTarget(to)) Append(to);
}

// Walks the empty squares of a line, listing them as quiet moves, and returns the first
// square that is not empty.
int SlideQuietly(int step) {
  const GeneratorContext& g = theGeneratorContext;
  int to = g.square + step;
  for (; g.board[to] == Empty; to += step)
    if (!g.capturesOnly) Append(to);
  return to;
}

int SkipEmpty(int square, int step) {
  while (theGeneratorContext.board[square] == Empty) square += step;
  return square;
}

}  // namespace

void GenGeneral() {
  const GeneratorContext& g = theGeneratorContext;
  for (int k = 0; k < 4; ++k) {
    const int step = OrthogonalSteps[k];
    if (PalaceSquares[g.side][g.square + step]) Emit(g.square + step);
    if (!FacingGeneralDirections[g.side][k]) continue;
    const int facing = SkipEmpty(g.square + step, step);
    if (GeneralPieces[g.board[facing]]) Append(facing);
  }
}

void GenAdvisor() {
  const GeneratorContext& g = theGeneratorContext;
  if (g.square != PalaceCentre[g.side]) {
    Emit(PalaceCentre[g.side]);
    return;
  }
  for (int corner : AdvisorCorners[g.side]) Emit(corner);
}

void GenElephant() {
  const GeneratorContext& g = theGeneratorContext;
  for (int step : DiagonalSteps) {
    const int eye = g.square + step;
    if (g.board[eye] == Empty && OwnHalfSquares[g.side][eye]) Emit(eye + step);
  }
}

void GenHorse() {
  const GeneratorContext& g = theGeneratorContext;
  for (int k = 0; k < 4; ++k) {
    const int leg = g.square + OrthogonalSteps[k];
    if (g.board[leg] != Empty) continue;
    Emit(leg + HorseTargetsFirst[k]);
    Emit(leg + HorseTargetsSecond[k]);
  }
}

void GenChariot() {
  const GeneratorContext& g = theGeneratorContext;
  for (int step : OrthogonalSteps) {
    const int stop = SlideQuietly(step);
    if (EnemyPieces[g.side][g.board[stop]]) Append(stop);
  }
}

void GenCannon() {
  const GeneratorContext& g = theGeneratorContext;
  for (int step : OrthogonalSteps) {
    const int screen = SlideQuietly(step);
    if (g.board[screen] == Border) continue;
    const int target = SkipEmpty(screen + step, step);
    if (EnemyPieces[g.side][g.board[target]]) Append(target);
  }
}

void GenSoldier() {
  const GeneratorContext& g = theGeneratorContext;
  Emit(g.square + SoldierForward[g.side]);
  if (OwnHalfSquares[g.side][g.square]) return;
  Emit(g.square + 1);
  Emit(g.square - 1);
}

namespace {

int OrderingScore(const SearchState* state, Move move, int lastTo) {
  const int to = MoveTo(move);
  return AttackerBonus[state->board[MoveFrom(move)]] + VictimValue[state->board[to]] +
         (to == lastTo ? 100 : 0);
}

// Selection sort: equal scores keep the earlier move in front.
void SortByScore(Move* moves, int* scores, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    int best = i;
    for (int j = i + 1; j < count; ++j)
      if (scores[j] > scores[best]) best = j;
    std::swap(moves[i], moves[best]);
    std::swap(scores[i], scores[best]);
  }
}

void StartContext(SearchState* state, Side side, bool capturesOnly, Move* out) {
  GeneratorContext& g = theGeneratorContext;
  g.board = state->board;
  g.side = std::int16_t(side);
  g.out = out;
  g.count = 0;
  g.capturesOnly = capturesOnly;
}

void ExpandPiece(int square) {
  GeneratorContext& g = theGeneratorContext;
  g.square = std::uint16_t(square);
  PieceGenerators[g.board[square]]();
}

}  // namespace

int ListMoves(SearchState* state, Side side, bool capturesOnly, Move* out) {
  StartContext(state, side, capturesOnly, out);
  for (int i = 0; i < state->pieceCount[side]; ++i) ExpandPiece(state->pieceSquares[side][i]);
  return theGeneratorContext.count;
}

bool IsListedMove(SearchState* state, Side side, Move move) {
  if (!OwnPieces[side][state->board[MoveFrom(move)]]) return false;
  Move moves[MaxMoves];
  StartContext(state, side, false, moves);
  ExpandPiece(MoveFrom(move));
  Move* const end = moves + theGeneratorContext.count;
  return std::find(moves, end, move) != end;
}

int GenerateMoves(SearchState* state, Side side, bool capturesOnly, Move* out) {
  StartContext(state, side, capturesOnly, out);
  for (int square = 12; square <= 119; ++square)
    if (OwnPieces[side][state->board[square]]) ExpandPiece(square);

  const int count = theGeneratorContext.count;
  const int lastTo = state->historyLength > 0 ? MoveTo(state->history[state->historyLength - 1]) : 0;
  int scores[MaxMoves];
  for (int i = 0; i < count; ++i) scores[i] = OrderingScore(state, out[i], lastTo);
  if (!capturesOnly) {
    const Move pvMove = PvMoveAt(state, state->ply);
    for (int i = 0; i < count; ++i)
      if (out[i] == pvMove) {
        scores[i] += 200;
        break;
      }
  }
  SortByScore(out, scores, count);
  return count;
}

int GenerateGameMoves(SearchState* state, Side side, Move* out) {
  const int count = GenerateMoves(state, side, false, out);
  for (int i = 0; i < count; ++i) out[i] = Move132To90(out[i]);
  return count;
}

}  // namespace qv
