// The received messages waiting for the program, oldest first. Data from the peers is bounded
// in count and bytes, so a peer that floods is noticed instead of filling memory; the bounds
// hold two of the longest chat runs the game sends (one message a character) and more, so an
// honest peer is never refused. System messages are few (one per player and one loss) and
// always find room.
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
  static constexpr std::size_t MaxDataMessages = 2 * 65536 + 4096;
  static constexpr std::size_t MaxDataBytes = 8 * 1024 * 1024;

  // False, with nothing queued, when the data allowance is used up.
  bool PushData(DPID from, DPID to, std::span<const std::uint8_t> bytes);
  // A system message: the type, then the player concerned unless it is 0.
  void PushSystem(std::uint32_t type, DPID player);
  // The session loss is told once.
  void PushSessionLost();

  // Forgets the data from the player; and its creation notice too, when that is still queued
  // (true then: the program never heard of the player).
  bool DiscardPlayer(DPID player);
  // Forgets all data, keeping the system messages.
  void DiscardData();

  bool Empty() const { return m_messages.empty(); }
  std::size_t Size() const { return m_messages.size(); }
  const QueuedMessage& Front() const { return m_messages.front(); }
  void Pop();

 private:
  struct Entry : QueuedMessage {
    bool system = false;
    std::uint32_t type = 0;  // a system message's, and the player it concerns
    DPID player = 0;
  };
  template <typename Predicate>
  void Discard(Predicate discarded);

  std::deque<Entry> m_messages;
  std::size_t m_dataMessages = 0;
  std::size_t m_dataBytes = 0;
  bool m_lostTold = false;
};

}  // namespace qv
