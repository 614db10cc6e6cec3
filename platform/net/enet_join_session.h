// A session this machine has joined: one ENet peer, the session's host, which tells it the
// players and passes the messages of the others on.
#pragma once

#include <memory>

#include "platform/net/enet_peer.h"
#include "platform/net/enet_session.h"
#include "platform/net/message_queue.h"
#include "platform/net/session_discovery.h"

namespace qv {

class EnetJoinSession final : public EnetSession {
 public:
  // Starts connecting to the found session's host; null when no connection can be started.
  static std::unique_ptr<EnetJoinSession> Connect(const FoundSession& found,
                                                  std::uint32_t peerTimeoutMs,
                                                  MessageQueue& queue);
  ~EnetJoinSession() override;

  // The host has welcomed this machine and is still there.
  bool Joined() const { return m_joinState == JoinState::Joined && m_server; }
  // Joined, or the connection has ended.
  bool Settled() const { return m_joinState == JoinState::Joined || !m_server; }

  const DpSessionDesc& Session() const override { return m_session; }
  std::vector<PlayerRecord> Players() const override { return m_players.Records(); }
  // One player a joining machine, made by the host.
  DpResult CreatePlayer(DPID& player, const DpName& name, const Waiter& waitFor) override;
  bool IsLocalPlayer(DPID id) const override;
  bool Send(const Packet& data) override;
  void Service() override;

 private:
  enum class JoinState { Connecting, Introduced, Joined };

  EnetJoinSession(const DpSessionDesc& session, EnetHostPtr host, ENetPeer* server,
                  MessageQueue& queue);
  void OnEvent(const ENetEvent& event);
  // False when the host broke the rules: the session ends.
  bool OnHostPacket(const Packet& packet);
  // The host is gone, or is dropped for breaking the rules.
  void LoseServer(bool drop);

  const DpSessionDesc m_session;
  EnetHostPtr m_host;
  ENetPeer* m_server;
  MessageQueue& m_queue;
  JoinState m_joinState = JoinState::Connecting;
  bool m_awaitingOwnPlayer = false;
  DPID m_ownId = 0;
  PlayerTable m_players;
};

}  // namespace qv
