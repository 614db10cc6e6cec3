// The engine's thinking as the game controller calls it, so tests can script the computer.
// The rules (legality, making moves, the game state) are called directly.
#pragma once

#include "engine/position.h"

namespace qv {

class GameEngine {
 public:
  virtual ~GameEngine() = default;
  // Starts the engine and loads the opening book.
  virtual void Start() = 0;
  // Frees the opening book.
  virtual void Shutdown() = 0;
  // The side to move's move from the book (when allowed) or a search; 0 when there is none.
  // At levels above the first the search runs the message pump, so commands run inside.
  virtual int ComputerMove(GamePosition& pos, int level, bool bookAllowed, Move& out) = 0;
  // The engine's StopRequest, as the last search left it.
  virtual int StopRequest() = 0;
  virtual void SetThinking(int thinking) = 0;
};

class RealEngine final : public GameEngine {
 public:
  void Start() override;
  void Shutdown() override;
  int ComputerMove(GamePosition& pos, int level, bool bookAllowed, Move& out) override;
  int StopRequest() override;
  void SetThinking(int thinking) override;
};

}  // namespace qv
