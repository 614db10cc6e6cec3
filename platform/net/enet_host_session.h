// A session this machine hosts: an ENet host with a slot for every other player, and the
// session's discovery port answering searches.
#pragma once

#include <memory>

#include "platform/net/enet_peer.h"
#include "platform/net/enet_session.h"
#include "platform/net/host_peer_rules.h"
#include "platform/net/session_discovery.h"

namespace qv {

class EnetHostSession final : public EnetSession {
 public:
  // Null when the session's ports cannot be had.
  static std::unique_ptr<EnetHostSession> Create(const DpSessionDesc& offered,
                                                 const Connection& connection,
                                                 std::uint32_t peerTimeoutMs, MessageQueue& queue);
  ~EnetHostSession() override;

  const DpSessionDesc& Session() const override { return m_rules.Session(); }
  std::vector<PlayerRecord> Players() const override { return m_rules.Players().Records(); }
  DpResult CreatePlayer(DPID& player, const DpName& name, const Waiter& waitFor) override;
  bool IsLocalPlayer(DPID id) const override { return m_rules.IsLocalPlayer(id); }
  bool Send(const Packet& data) override;
  void Service() override;

 private:
  EnetHostSession(const DpSessionDesc& session, EnetHostPtr host, SessionResponder responder,
                  std::uint32_t peerTimeoutMs, MessageQueue& queue);
  void OnEvent(const ENetEvent& event);
  void Drop(PeerId peer);

  EnetHostPtr m_host;
  SessionResponder m_responder;
  const std::uint32_t m_peerTimeoutMs;
  HostPeerRules m_rules;
};

}  // namespace qv
