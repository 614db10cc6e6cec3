#include "platform/net/session_players.h"

#include <algorithm>

namespace qv {

const Player* PlayerTable::Find(DPID id) const {
  const auto found = std::find_if(m_players.begin(), m_players.end(),
                                  [&](const Player& p) { return p.record.id == id; });
  return found == m_players.end() ? nullptr : &*found;
}

bool PlayerTable::RemoveRemote(DPID id) {
  const auto player = std::find_if(m_players.begin(), m_players.end(), [&](const Player& p) {
    return p.record.id == id && p.owner != ThisMachine;
  });
  if (player == m_players.end()) return false;
  m_players.erase(player);
  return true;
}

std::vector<DPID> PlayerTable::RemoveOwnedBy(PeerId owner) {
  std::vector<DPID> removed;
  for (const Player& player : m_players)
    if (player.owner == owner) removed.push_back(player.record.id);
  std::erase_if(m_players, [&](const Player& p) { return p.owner == owner; });
  return removed;
}

std::vector<PlayerRecord> PlayerTable::Records() const {
  std::vector<PlayerRecord> records;
  for (const Player& player : m_players) records.push_back(player.record);
  return records;
}

}  // namespace qv
