#include "platform/net/host_peer_rules.h"

#include <algorithm>

#include "platform/net/byte_reader.h"

namespace qv {

std::uint32_t PlayerLimitOf(const DpSessionDesc& session) {
  const std::uint32_t asked = session.dwMaxPlayers;
  return asked == 0 || asked > MaxSessionPlayers ? MaxSessionPlayers : asked;
}

DpResult HostPeerRules::CreateLocalPlayer(DPID& player, const DpName& name) {
  if (m_players.Size() >= PlayerLimit()) return DPERR_CANTCREATEPLAYER;
  const PlayerRecord record = AddPlayer(name, ThisMachine);
  player = record.id;
  SendToOthers(ThisMachine, {.kind = PacketKind::PlayerCreated, .players = {record}});
  return DP_OK;
}

bool HostPeerRules::IsLocalPlayer(DPID id) const {
  const Player* player = m_players.Find(id);
  return player && player->owner == ThisMachine;
}

bool HostPeerRules::SendData(const Packet& data) {
  bool sent = true;
  for (const auto& [peer, state] : m_peers)
    if (state.introduced() && Reaches(peer, data.to)) sent = m_send(peer, data) && sent;
  return sent;
}

void HostPeerRules::OnConnect(PeerId peer, Clock::time_point now) {
  m_peers[peer] = {PeerState::Stage::Connected, now};
}

bool HostPeerRules::OnPacket(PeerId peer, const Packet& packet, Clock::time_point now) {
  const auto state = m_peers.find(peer);
  if (state == m_peers.end()) return false;
  if (!state->second.introduced()) {
    if (packet.kind != PacketKind::Hello || !(packet.application == m_session.guidApplication) ||
        !(packet.instance == m_session.guidInstance))
      return false;
    state->second = {PeerState::Stage::Introduced, now};
    return m_send(peer, {.kind = PacketKind::Welcome, .players = m_players.Records()});
  }
  switch (packet.kind) {
    case PacketKind::CreatePlayer:
      return OnCreatePlayerRequest(peer, packet.players.front().name);
    case PacketKind::Data:
      return OnPeerData(peer, packet);
    default:
      return false;
  }
}

void HostPeerRules::Forget(PeerId peer, bool dropped) {
  m_peers.erase(peer);
  for (const DPID id : m_players.RemoveOwnedBy(peer)) {
    const bool unheardOf = dropped && m_queue.DiscardPlayer(id);
    if (!unheardOf) m_queue.PushSystem(DPSYS_DESTROYPLAYERORGROUP, id);
    SendToOthers(ThisMachine, {.kind = PacketKind::PlayerDestroyed, .from = id});
  }
}

std::vector<PeerId> HostPeerRules::StalledPeers(Clock::time_point now) const {
  std::vector<PeerId> stalled;
  for (const auto& [peer, state] : m_peers)
    if (state.stage != PeerState::Stage::Playing && now - state.since > SetUpWait)
      stalled.push_back(peer);
  return stalled;
}

std::vector<PeerId> HostPeerRules::Peers() const {
  std::vector<PeerId> peers;
  for (const auto& [peer, state] : m_peers) peers.push_back(peer);
  return peers;
}

PlayerRecord HostPeerRules::AddPlayer(const DpName& name, PeerId owner) {
  PlayerRecord record{m_nextPlayerId++, name};
  record.name.shortName.resize(std::min(record.name.shortName.size(), MaxNameBytes));
  record.name.longName.resize(std::min(record.name.longName.size(), MaxNameBytes));
  m_players.Add(record, owner);
  return record;
}

bool HostPeerRules::OnCreatePlayerRequest(PeerId peer, const DpName& name) {
  if (m_players.Size() >= PlayerLimit()) return false;
  const PlayerRecord record = AddPlayer(name, peer);
  if (!m_send(peer, {.kind = PacketKind::PlayerCreated, .players = {record}, .yours = true}))
    return false;
  m_peers[peer].stage = PeerState::Stage::Playing;
  SendToOthers(peer, {.kind = PacketKind::PlayerCreated, .players = {record}});
  m_queue.PushSystem(DPSYS_CREATEPLAYERORGROUP, record.id);
  return true;
}

bool HostPeerRules::OnPeerData(PeerId peer, const Packet& packet) {
  const Player* sender = m_players.Find(packet.from);
  if (!sender || sender->owner != peer) return false;
  const Player* receiver = packet.to == DPID_ALLPLAYERS ? nullptr : m_players.Find(packet.to);
  if (packet.to != DPID_ALLPLAYERS && !receiver) return false;
  if (!receiver || receiver->owner == ThisMachine) {
    if (!m_queue.PushData(packet.from, packet.to, packet.payload)) return false;
  }
  for (const auto& [other, state] : m_peers)
    if (other != peer && state.introduced() && Reaches(other, packet.to)) m_send(other, packet);
  return true;
}

bool HostPeerRules::Reaches(PeerId peer, DPID to) const {
  if (to == DPID_ALLPLAYERS) return true;
  const Player* player = m_players.Find(to);
  return player && player->owner == peer;
}

void HostPeerRules::SendToOthers(PeerId except, const Packet& packet) {
  for (const auto& [peer, state] : m_peers)
    if (peer != except && state.introduced()) m_send(peer, packet);
}

}  // namespace qv
