// The players of an open session and the machine each belongs to, as both ends of a session
// keep them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/net/net_wire.h"

namespace qv {

// A machine of the session as its peer layer names it; a player of this machine has none.
using PeerId = std::uintptr_t;
constexpr PeerId ThisMachine = 0;

struct Player {
  PlayerRecord record;
  PeerId owner = ThisMachine;
};

class PlayerTable {
 public:
  const Player* Find(DPID id) const;
  void Add(const PlayerRecord& record, PeerId owner) { m_players.push_back({record, owner}); }
  // False when there is no such player of another machine.
  bool RemoveRemote(DPID id);
  // Removes the machine's players and gives their ids, oldest first.
  std::vector<DPID> RemoveOwnedBy(PeerId owner);
  std::vector<PlayerRecord> Records() const;
  std::size_t Size() const { return m_players.size(); }

 private:
  std::vector<Player> m_players;
};

}  // namespace qv
