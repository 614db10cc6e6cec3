/*
 * Passes the controller's engine calls on to the engine's free functions and keeps no state.
 */
#include "board/game/game_engine.h"

#include "engine/engine.h"

namespace qv {

void RealEngine::Start() { EngineInit(); }

void RealEngine::Shutdown() { EngineShutdown(); }

int RealEngine::ComputerMove(GamePosition& pos, int level, bool bookAllowed, Move& out) {
  return EngineComputerMove(&pos, level, bookAllowed, &out);
}

int RealEngine::StopRequest() { return GetStopRequest(); }

// The qualifier selects the free function; without it the method would call itself endlessly.
void RealEngine::SetThinking(int thinking) { qv::SetThinking(thinking); }

}  // namespace qv
