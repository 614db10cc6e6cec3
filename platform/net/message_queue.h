// The received messages waiting for the program, oldest first. Data from the peers is bounded
// in count and bytes, so a peer that floods is noticed instead of filling memory; system
// messages are few (one per player and one loss) and always find room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/net/direct_play.h"

namespace qv {

struct QueuedMessage {
  DPID from = 0;
  DPID to = 0;
  std::vector<std::uint8_t> bytes;
};

class MessageQueue {
 public:
  static constexpr std::size_t MaxDataMessages = 4096;
  static constexpr std::size_t MaxDataBytes = 2 * 1024 * 1024;

  // False, with nothing queued, when the data allowance is used up.
  bool PushData(DPID from, DPID to, std::span<const std::uint8_t> bytes);
  // A system message: the type, then the player concerned unless it is 0.
  void PushSystem(std::uint32_t type, DPID player);
  // The session loss is told once.
  void PushSessionLost();

  bool Empty() const { return m_messages.empty(); }
  const QueuedMessage& Front() const { return m_messages.front(); }
  void Pop();

 private:
  struct Entry : QueuedMessage {
    bool system = false;
  };
  std::deque<Entry> m_messages;
  std::size_t m_dataMessages = 0;
  std::size_t m_dataBytes = 0;
  bool m_lostTold = false;
};

}  // namespace qv
