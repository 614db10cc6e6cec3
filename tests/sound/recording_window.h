// A window that keeps what is posted to it, from whichever thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/window/message_window.h"

namespace qv::test {

struct Post {
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const Post&) const = default;
};

class RecordingWindow final : public MessageWindow {
 public:
  // The append happens under the lock and the notify follows it, so a woken waiter finds the post
  // already in the list.
  void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
    std::lock_guard lock(m_Lock);
    m_Posts.push_back({message, wParam, lParam});
    m_Posted.notify_all();
  }

  // Returns a copy, so the caller can compare it while other threads go on posting.
  std::vector<Post> Posts() {
    std::lock_guard lock(m_Lock);
    return m_Posts;
  }

  // Posts are never removed, so one that came before the call makes it return true at once.
  bool WaitForPost(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_Lock);
    return m_Posted.wait_for(lock, timeout, [this] { return !m_Posts.empty(); });
  }

 private:
  std::mutex m_Lock;
  std::condition_variable m_Posted;
  std::vector<Post> m_Posts;
};

}  // namespace qv::test
