#include "platform/thread/periodic_timer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace qv {

struct PeriodicTimer::State {
  std::mutex lock;
  std::condition_variable wake;
  bool killed = false;
  std::thread thread;
};

namespace {

// The thread keeps the state alive, so a timer destroyed from its own callback does not pull
// it away from under the running thread.
void RunTimer(std::shared_ptr<PeriodicTimer::State> state, std::chrono::milliseconds period,
              TimerTick tick) {
  auto due = std::chrono::steady_clock::now() + period;
  std::unique_lock lock(state->lock);
  for (;;) {
    if (state->wake.wait_until(lock, due, [&] { return state->killed; })) return;
    lock.unlock();
    tick();
    lock.lock();
    due += period;
    // A late callback does not bring a burst of catching up.
    const auto now = std::chrono::steady_clock::now();
    if (due < now) due = now;
  }
}

}  // namespace

PeriodicTimer::PeriodicTimer(std::shared_ptr<State> state) : m_pState(std::move(state)) {}

PeriodicTimer::~PeriodicTimer() { Kill(); }

void PeriodicTimer::Kill() {
  std::thread thread;
  {
    std::lock_guard lock(m_pState->lock);
    m_pState->killed = true;
    thread = std::move(m_pState->thread);
  }
  m_pState->wake.notify_all();
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();
  else
    thread.join();
}

std::unique_ptr<PeriodicTimer> StartPeriodicTimer(std::uint32_t periodMs, std::uint32_t,
                                                  TimerTick tick) {
  auto state = std::make_shared<PeriodicTimer::State>();
  try {
    // Under the lock, so the thread cannot finish before it is stored.
    std::lock_guard lock(state->lock);
    state->thread =
        std::thread(RunTimer, state, std::chrono::milliseconds(periodMs), std::move(tick));
  } catch (const std::system_error&) {
    return nullptr;
  }
  return std::make_unique<PeriodicTimer>(std::move(state));
}

}  // namespace qv
