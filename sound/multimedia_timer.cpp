#include "sound/multimedia_timer.h"

namespace qv {

CMultimediaTimer::CMultimediaTimer(TimerStarter start) : m_Start(std::move(start)) {}

CMultimediaTimer::~CMultimediaTimer() { StopTimer(); }

bool CMultimediaTimer::StartTimer(std::uint32_t periodMs, std::uint32_t resolutionMs, void* context,
                                  Callback callback) {
  StopTimer();
  // The tick holds its own copies: the callback may destroy this object.
  m_pTimer = m_Start(periodMs, resolutionMs, [callback, context] { callback(context); });
  return m_pTimer != nullptr;
}

void CMultimediaTimer::StopTimer() {
  if (!m_pTimer) return;
  m_pTimer->Kill();
  m_pTimer.reset();
}

}  // namespace qv
