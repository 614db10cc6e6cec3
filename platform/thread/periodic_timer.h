// A periodic timer on its own thread, in place of the system's multimedia timer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

class PeriodicTimer {
 public:
  struct State;
  explicit PeriodicTimer(std::shared_ptr<State> state);
  // Kills the timer.
  ~PeriodicTimer();
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // No callback runs after it. From the timer's own callback it returns at once; from any
  // other thread it first waits for a callback in progress.
  void Kill();

 private:
  std::shared_ptr<State> m_pState;
};

using TimerTick = std::function<void()>;
using TimerStarter = std::function<std::unique_ptr<PeriodicTimer>(
    std::uint32_t periodMs, std::uint32_t resolutionMs, TimerTick tick)>;

// Calls `tick` every `periodMs` milliseconds on a thread of its own, the first time one period
// from now; null when the thread cannot be started. The resolution is a hint.
std::unique_ptr<PeriodicTimer> StartPeriodicTimer(std::uint32_t periodMs, std::uint32_t resolutionMs,
                                                  TimerTick tick);

}  // namespace qv
