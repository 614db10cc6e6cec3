// The pauses of the move animations and the hint; tests pass time without waiting.
#pragma once

namespace qv {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(int milliseconds) = 0;
};

class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(int milliseconds) override;
};

}  // namespace qv
