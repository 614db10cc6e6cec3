/*
 * Carries a hosted session over ENet: arriving events go to m_rules, which judges them and sends
 * through the callback it was given, and searches are answered from the same player table. Nothing
 * moves by itself, so Service has to be called again and again. A peer's id is its ENet pointer,
 * and ENet reuses that slot, so the rules must forget a peer whenever its connection ends.
 */
#include "platform/net/enet_host_session.h"

#include <random>

#include "platform/net/byte_reader.h"

namespace qv {

namespace {

Guid RandomGuid() {
  std::random_device random;
  Guid guid;
  for (std::uint8_t& byte : guid.bytes) byte = std::uint8_t(random());
  return guid;
}

}  // namespace

std::unique_ptr<EnetHostSession> EnetHostSession::Create(const DpSessionDesc& offered,
                                                         const Connection& connection,
                                                         std::uint32_t peerTimeoutMs,
                                                         MessageQueue& queue) {
  DpSessionDesc session = offered;
  // Replaces whatever id the caller filled in, because joiners look a session up by its instance.
  session.guidInstance = RandomGuid();
  session.dwCurrentPlayers = 0;
  if (session.sessionName.size() > MaxNameBytes) session.sessionName.resize(MaxNameBytes);
  auto responder = SessionResponder::Bind(connection);
  if (!responder) return nullptr;
  ENetAddress address{};
  address.host = ENET_HOST_TO_NET_32(OfferAddress(connection));
  // Port 0 lets the system pick a free one; searchers learn it from the reply built in Service.
  address.port = 0;
  // A slot for every other player, and room for one still saying who it is.
  auto host = MakeEnetHost(&address, PlayerLimitOf(session));
  if (!host) return nullptr;
  return std::unique_ptr<EnetHostSession>(new EnetHostSession(
      session, std::move(host), std::move(*responder), peerTimeoutMs, queue));
}

EnetHostSession::EnetHostSession(const DpSessionDesc& session, EnetHostPtr host,
                                 SessionResponder responder, std::uint32_t peerTimeoutMs,
                                 MessageQueue& queue)
    : m_host(std::move(host)),
      m_responder(std::move(responder)),
      m_peerTimeoutMs(peerTimeoutMs),
      m_rules(session, queue, [](PeerId peer, const Packet& packet) {
        return SendPacket(EnetPeerOf(peer), packet);
      }) {}

EnetHostSession::~EnetHostSession() {
  for (const PeerId peer : m_rules.Peers()) enet_peer_disconnect_now(EnetPeerOf(peer), 0);
  enet_host_flush(m_host.get());
}

DpResult EnetHostSession::CreatePlayer(DPID& player, const DpName& name, const Waiter&) {
  const DpResult created = m_rules.CreateLocalPlayer(player, name);
  // The waiter goes unused: the player is made on this machine, and the flush sends at once what
  // the rules queued.
  if (created == DP_OK) enet_host_flush(m_host.get());
  return created;
}

bool EnetHostSession::Send(const Packet& data) {
  if (!m_rules.SendData(data)) return false;
  enet_host_flush(m_host.get());
  return true;
}

void EnetHostSession::Service() {
  ENetEvent event;
  while (enet_host_service(m_host.get(), &event, 0) > 0) OnEvent(event);
  for (const PeerId peer : m_rules.StalledPeers(HostPeerRules::Clock::now())) Drop(peer);
  m_responder.AnswerQueries(Session().guidApplication, [&] {
    SessionReply reply{.sessionPort = m_host->address.port, .session = Session(),
                       .players = Players()};
    // Counted now, since the session started out with 0 players.
    reply.session.dwCurrentPlayers = std::uint32_t(m_rules.Players().Size());
    return reply;
  });
}

void EnetHostSession::OnEvent(const ENetEvent& event) {
  const PeerId peer = PeerIdOf(event.peer);
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // ENet puts a slot's timeouts back to its defaults on reset, so they are set at each
      // connection.
      SetPeerTimeout(event.peer, m_peerTimeoutMs);
      m_rules.OnConnect(peer, HostPeerRules::Clock::now());
      break;
    case ENET_EVENT_TYPE_RECEIVE: {
      const auto packet = TakePacket(event);
      if (!packet || !m_rules.OnPacket(peer, *packet, HostPeerRules::Clock::now())) Drop(peer);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
      m_rules.Forget(peer, false);
      break;
    default:
      break;
  }
}

void EnetHostSession::Drop(PeerId peer) {
  // ENet reports no disconnect event after enet_peer_disconnect_now, so the rules are told here.
  m_rules.Forget(peer, true);
  enet_peer_disconnect_now(EnetPeerOf(peer), 0);
}

}  // namespace qv
