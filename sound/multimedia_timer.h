// The sound library's service timer: a periodic callback with a context, on its own thread.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/thread/periodic_timer.h"

namespace qv {

class CMultimediaTimer {
 public:
  using Callback = std::int32_t (*)(void* context);

  explicit CMultimediaTimer(TimerStarter start = StartPeriodicTimer);
  ~CMultimediaTimer();
  CMultimediaTimer(const CMultimediaTimer&) = delete;
  CMultimediaTimer& operator=(const CMultimediaTimer&) = delete;

  // Calls `callback` with `context` every `periodMs` milliseconds; false when it cannot start.
  bool StartTimer(std::uint32_t periodMs, std::uint32_t resolutionMs, void* context,
                  Callback callback);
  // From the timer's own callback it returns at once; from another thread only once no
  // callback is running or will run.
  void StopTimer();

 private:
  TimerStarter m_Start;
  std::unique_ptr<PeriodicTimer> m_pTimer;
};

}  // namespace qv
