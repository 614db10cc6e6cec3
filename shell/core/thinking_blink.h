// The "Thinking" blink of the status line during a search: shown in the second second of each
// two-second cycle of the tick count, cleared in the first.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

class ThinkingBlink {
 public:
  // The text the status pane takes at this tick, or none outside the windows in which the
  // blink changes (0 < t < 999 while shown, 1000 < t < 1999 while hidden, t = tick mod 2000).
  std::optional<std::string_view> Step(std::uint32_t tick);
  bool Shown() const { return m_bShown; }

 private:
  bool m_bShown = false;
};

}  // namespace qv
