/*
 * Gives text only when the state flips: a hidden blink is shown at tick 3500, and an empty text
 * clears it at 4200.
 */
#include "shell/core/thinking_blink.h"

#include "res/ui/strings.h"

namespace qv {

std::optional<std::string_view> ThinkingBlink::Step(std::uint32_t tick) {
  const std::uint32_t t = tick % 2000;
  if (m_bShown) {
    if (t <= 0 || t >= 999) return std::nullopt;
    m_bShown = false;
    return std::string_view();
  }
  if (t <= 1000 || t >= 1999) return std::nullopt;
  m_bShown = true;
  return LoadAppString(IdsThinking);
}

}  // namespace qv
