// Waits for what another thread does: true once the condition holds, false when the deadline
// passes first, so that a test that waits in vain fails instead of hanging.
#pragma once

#include <chrono>
#include <thread>

namespace qv::test {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace qv::test
