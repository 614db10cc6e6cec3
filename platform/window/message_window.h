// A window that takes messages posted from any thread, as the sound library's end notice
// needs. Posting never waits; a message posted after the window has gone is dropped.
#pragma once

#include <cstdint>
#include <memory>

namespace qv {

// The first message number free for a program's own messages.
constexpr std::uint32_t WM_USER = 0x400;

class MessageWindow {
 public:
  virtual ~MessageWindow() = default;
  // Queues the message for the window's own thread and returns at once; safe on any thread.
  virtual void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// Shared, so a message posted late from another thread never reaches a destroyed window.
using WindowHandle = std::shared_ptr<MessageWindow>;

}  // namespace qv
