/*
 * Follows the session of another machine through a single ENet peer, its host. The handshake runs
 * in order: ENet connects, Hello goes out, Welcome brings the players, and only then do other
 * packets count. Service drives all of it, also while CreatePlayer waits for the host's answer, so
 * the waiter must let Service run meanwhile. A null m_server means the connection is over, and a
 * packet that breaks the order or the rules ends it.
 */
#include "platform/net/enet_join_session.h"

namespace qv {

namespace {
// The owner of every player of the session but this machine's own: they all come through it.
constexpr PeerId SessionHost = 1;
}  // namespace

std::unique_ptr<EnetJoinSession> EnetJoinSession::Connect(const FoundSession& found,
                                                          std::uint32_t peerTimeoutMs,
                                                          MessageQueue& queue) {
  // No address and one slot: this end only calls out and takes no connections.
  auto host = MakeEnetHost(nullptr, 1);
  if (!host) return nullptr;
  ENetAddress address{};
  address.host = ENET_HOST_TO_NET_32(found.host.address);
  address.port = found.host.port;
  ENetPeer* server = enet_host_connect(host.get(), &address, 1, 0);
  if (!server) return nullptr;
  SetPeerTimeout(server, peerTimeoutMs);
  return std::unique_ptr<EnetJoinSession>(
      new EnetJoinSession(found.session, std::move(host), server, queue));
}

EnetJoinSession::EnetJoinSession(const DpSessionDesc& session, EnetHostPtr host,
                                 ENetPeer* server, MessageQueue& queue)
    : m_session(session), m_host(std::move(host)), m_server(server), m_queue(queue) {}

EnetJoinSession::~EnetJoinSession() {
  if (m_server) enet_peer_disconnect_now(m_server, 0);
  enet_host_flush(m_host.get());
}

DpResult EnetJoinSession::CreatePlayer(DPID& player, const DpName& name, const Waiter& waitFor) {
  if (!m_server) return DPERR_CONNECTIONLOST;
  if (m_ownId != 0) return DPERR_CANTCREATEPLAYER;
  // Set before sending, because OnHostPacket takes a player marked as ours only while this is
  // true. The id sent is 0, as the host hands out the real one.
  m_awaitingOwnPlayer = true;
  if (!SendPacket(m_server, {.kind = PacketKind::CreatePlayer, .players = {{0, name}}}))
    return DPERR_CONNECTIONLOST;
  enet_host_flush(m_host.get());
  waitFor([&] { return !m_awaitingOwnPlayer || !m_server; });
  // After a wait that ran out, a late answer finds the flag down and ends the session.
  m_awaitingOwnPlayer = false;
  if (m_ownId == 0) return DPERR_CANTCREATEPLAYER;
  player = m_ownId;
  return DP_OK;
}

bool EnetJoinSession::IsLocalPlayer(DPID id) const {
  const Player* player = m_players.Find(id);
  return player && player->owner == ThisMachine && id == m_ownId;
}

bool EnetJoinSession::Send(const Packet& data) {
  if (!m_server || !SendPacket(m_server, data)) return false;
  enet_host_flush(m_host.get());
  return true;
}

void EnetJoinSession::Service() {
  ENetEvent event;
  while (enet_host_service(m_host.get(), &event, 0) > 0) OnEvent(event);
}

void EnetJoinSession::OnEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      if (SendPacket(event.peer, {.kind = PacketKind::Hello,
                                  .application = m_session.guidApplication,
                                  .instance = m_session.guidInstance}))
        m_joinState = JoinState::Introduced;
      break;
    case ENET_EVENT_TYPE_RECEIVE: {
      const auto packet = TakePacket(event);
      if (!packet || !OnHostPacket(*packet)) LoseServer(true);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
      LoseServer(false);
      break;
    default:
      break;
  }
}

bool EnetJoinSession::OnHostPacket(const Packet& packet) {
  if (m_joinState != JoinState::Joined) {
    if (m_joinState != JoinState::Introduced || packet.kind != PacketKind::Welcome) return false;
    // Players already there raise no system message; the program gets them by enumerating.
    for (const PlayerRecord& record : packet.players) m_players.Add(record, SessionHost);
    m_joinState = JoinState::Joined;
    return true;
  }
  switch (packet.kind) {
    case PacketKind::PlayerCreated: {
      const PlayerRecord& record = packet.players.front();
      if (m_players.Find(record.id) || m_players.Size() >= MaxSessionPlayers) return false;
      if (packet.yours) {
        if (!m_awaitingOwnPlayer) return false;
        m_awaitingOwnPlayer = false;
        m_ownId = record.id;
        m_players.Add(record, ThisMachine);
        return true;
      }
      m_players.Add(record, SessionHost);
      m_queue.PushSystem(DPSYS_CREATEPLAYERORGROUP, record.id);
      return true;
    }
    case PacketKind::PlayerDestroyed:
      // An id that is not removed is passed over: no message, and the session goes on.
      if (m_players.RemoveRemote(packet.from))
        m_queue.PushSystem(DPSYS_DESTROYPLAYERORGROUP, packet.from);
      return true;
    case PacketKind::Data: {
      const Player* sender = m_players.Find(packet.from);
      if (!sender || sender->owner == ThisMachine) return false;
      // With own id 5, a message to 0 or 5 is queued; one to 7 is dropped without blame to the
      // host.
      if (packet.to != DPID_ALLPLAYERS && packet.to != m_ownId) return true;
      return m_queue.PushData(packet.from, packet.to, packet.payload);
    }
    default:
      return false;
  }
}

void EnetJoinSession::LoseServer(bool drop) {
  // The first loss clears m_server, so a second call does nothing and the session is reported lost
  // once.
  if (!m_server) return;
  if (drop) {
    enet_peer_disconnect_now(m_server, 0);
    m_queue.DiscardData();  // a host that broke the rules is not played any further
  }
  m_server = nullptr;
  // Before Welcome the loss shows through Settled and Joined instead, and the opening call fails.
  if (m_joinState == JoinState::Joined) m_queue.PushSessionLost();
}

}  // namespace qv
