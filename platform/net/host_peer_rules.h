// The rules a host holds the machines that join it to, apart from the sockets. A peer first says
// which session it means, then makes its players within the session's limit, and speaks only
// for its own players to a player of the session or to all; one that breaks a rule, floods the
// queue or takes too long to set up is dropped, and nothing it still had queued is played.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/net/message_queue.h"
#include "platform/net/net_wire.h"
#include "platform/net/session_players.h"

namespace qv {

// What the session asks for, within what a host ever holds.
std::uint32_t PlayerLimitOf(const DpSessionDesc& session);

class HostPeerRules {
 public:
  using Clock = std::chrono::steady_clock;
  // Sends a packet to a peer; false when it could not be sent.
  using Sender = std::function<bool(PeerId peer, const Packet& packet)>;

  // A peer that has not said which session it means by then after connecting, or has not made
  // its player by then after saying so, is to be dropped: it would hold a slot of the session.
  static constexpr auto SetUpWait = std::chrono::seconds(3);

  HostPeerRules(const DpSessionDesc& session, MessageQueue& queue, Sender send)
      : m_session(session), m_queue(queue), m_send(std::move(send)) {}

  const DpSessionDesc& Session() const { return m_session; }
  const PlayerTable& Players() const { return m_players; }
  std::uint32_t PlayerLimit() const { return PlayerLimitOf(m_session); }

  DpResult CreateLocalPlayer(DPID& player, const DpName& name);
  bool IsLocalPlayer(DPID id) const;
  // A message of this machine's player to every peer it reaches; false when one was not sent.
  bool SendData(const Packet& data);

  void OnConnect(PeerId peer, Clock::time_point now);
  // False when the peer broke the rules: it is to be dropped.
  bool OnPacket(PeerId peer, const Packet& packet, Clock::time_point now);
  // The peer's players leave the session. What a dropped peer still had queued is not played:
  // its leaving comes next, or nothing when the program never heard of its player.
  void Forget(PeerId peer, bool dropped);
  // The peers that have not made a player within the set-up wait.
  std::vector<PeerId> StalledPeers(Clock::time_point now) const;
  std::vector<PeerId> Peers() const;

 private:
  struct PeerState {
    enum class Stage { Connected, Introduced, Playing };  // Playing: it has made its player
    Stage stage = Stage::Connected;
    Clock::time_point since;  // of the stage
    bool introduced() const { return stage != Stage::Connected; }
  };

  PlayerRecord AddPlayer(const DpName& name, PeerId owner);
  bool OnCreatePlayerRequest(PeerId peer, const DpName& name);
  bool OnPeerData(PeerId peer, const Packet& packet);
  // Whether a message to `to` goes to this peer.
  bool Reaches(PeerId peer, DPID to) const;
  // To every introduced peer but one (ThisMachine: to all).
  void SendToOthers(PeerId except, const Packet& packet);

  const DpSessionDesc m_session;
  MessageQueue& m_queue;
  const Sender m_send;
  std::map<PeerId, PeerState> m_peers;
  PlayerTable m_players;
  DPID m_nextPlayerId = 1;
};

}  // namespace qv
