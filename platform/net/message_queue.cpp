#include "platform/net/message_queue.h"

#include <algorithm>

#include "platform/bytes/little_endian.h"

namespace qv {

bool MessageQueue::PushData(DPID from, DPID to, std::span<const std::uint8_t> bytes) {
  if (m_dataMessages >= MaxDataMessages || bytes.size() > MaxDataBytes - m_dataBytes)
    return false;
  Entry entry;
  entry.from = from;
  entry.to = to;
  entry.bytes.assign(bytes.begin(), bytes.end());
  m_messages.push_back(std::move(entry));
  ++m_dataMessages;
  m_dataBytes += bytes.size();
  return true;
}

void MessageQueue::PushSystem(std::uint32_t type, DPID player) {
  Entry entry;
  entry.from = DPID_SYSMSG;
  entry.system = true;
  entry.type = type;
  entry.player = player;
  AppendLe32(type, entry.bytes);
  if (player != 0) AppendLe32(player, entry.bytes);
  m_messages.push_back(std::move(entry));
}

void MessageQueue::PushSessionLost() {
  if (m_lostTold) return;
  m_lostTold = true;
  PushSystem(DPSYS_SESSIONLOST, 0);
}

bool MessageQueue::DiscardPlayer(DPID player) {
  const auto created = [&](const Entry& entry) {
    return entry.system && entry.type == DPSYS_CREATEPLAYERORGROUP && entry.player == player;
  };
  const bool unheardOf = std::any_of(m_messages.begin(), m_messages.end(), created);
  Discard([&](const Entry& entry) { return (!entry.system && entry.from == player) || created(entry); });
  return unheardOf;
}

void MessageQueue::DiscardData() {
  Discard([](const Entry& entry) { return !entry.system; });
}

template <typename Predicate>
void MessageQueue::Discard(Predicate discarded) {
  for (const Entry& entry : m_messages) {
    if (entry.system || !discarded(entry)) continue;
    --m_dataMessages;
    m_dataBytes -= entry.bytes.size();
  }
  std::erase_if(m_messages, discarded);
}

void MessageQueue::Pop() {
  const Entry& front = m_messages.front();
  if (!front.system) {
    --m_dataMessages;
    m_dataBytes -= front.bytes.size();
  }
  m_messages.pop_front();
}

}  // namespace qv
