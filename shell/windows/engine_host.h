// The engine's host in the program: the millisecond tick, the pump that runs waiting events
// while the computer thinks, and the "Thinking" blink.
#pragma once

#include "engine/host.h"

namespace qv {

class ShellEngineHost final : public EngineHost {
 public:
  std::uint32_t TickCount() override;
  bool PumpPendingEvents() override;
  void BlinkThinkingStatus() override;
};

}  // namespace qv
