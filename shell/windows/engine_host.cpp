/*
 * Serves the engine's host calls from a steady clock, the toolkit's event pump and the application
 * object.
 */
#include "shell/windows/engine_host.h"

#include <chrono>

#include "platform/wx/main_loop.h"
#include "shell/core/app.h"

namespace qv {

// Wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction still gives short intervals
// correctly.
std::uint32_t ShellEngineHost::TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Without qv:: this would call itself.
bool ShellEngineHost::PumpPendingEvents() { return qv::PumpPendingEvents(); }

void ShellEngineHost::BlinkThinkingStatus() { theApp.BlinkThinkingStatus(); }

}  // namespace qv
