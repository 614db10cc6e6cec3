#include "platform/net/enet_play.h"

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/net/byte_reader.h"
#include "platform/net/message_queue.h"
#include "platform/net/net_wire.h"
#include "platform/net/udp_socket.h"

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Guid ThisComputerProvider{{0x5B, 0x1E, 0x8C, 0x40, 0x21, 0x7A, 0x4D, 0x93, 0x9E, 0x61,
                                     0x0C, 0x3F, 0x52, 0xA4, 0x7D, 0x01}};
constexpr Guid LocalNetworkProvider{{0x5B, 0x1E, 0x8C, 0x40, 0x21, 0x7A, 0x4D, 0x93, 0x9E, 0x61,
                                     0x0C, 0x3F, 0x52, 0xA4, 0x7D, 0x02}};

// A few sessions answer a query at most; more would be a flood.
constexpr std::size_t MaxFoundSessions = 64;
// Datagrams looked at per service of the discovery port, so a flood cannot hold the lock.
constexpr int MaxQueriesPerService = 32;
// A peer that has not said which session it means by then after connecting, or has not made
// its player by then after saying so, is dropped: it would hold a slot of the session.
constexpr auto SetUpWait = std::chrono::seconds(3);
// How often an open session's connection is serviced, whatever the program is doing.
constexpr auto ServicePeriod = std::chrono::milliseconds(2);
// A search for sessions asks again this often within its wait: a datagram may be lost.
constexpr auto QueryRepeat = std::chrono::milliseconds(100);
// What ENet may hold for one peer of packets not yet whole or not yet taken.
constexpr std::size_t MaxWaitingData = 256 * 1024;

Guid RandomGuid() {
  std::random_device random;
  Guid guid;
  for (std::uint8_t& byte : guid.bytes) byte = std::uint8_t(random());
  return guid;
}

std::uint32_t RandomNonce() { return std::random_device()(); }

struct HostDeleter {
  void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using HostPtr = std::unique_ptr<ENetHost, HostDeleter>;

// ENet's own limits, set low: one channel and packets no larger than a game message.
HostPtr MakeHost(const ENetAddress* address, std::size_t peers) {
  HostPtr host(enet_host_create(address, peers, 1, 0, 0));
  if (host) {
    host->maximumPacketSize = MaxPacketBytes;
    host->maximumWaitingData = MaxWaitingData;
  }
  return host;
}

bool SendPacket(ENetPeer* peer, const Packet& packet) {
  const std::vector<std::uint8_t> bytes = BuildPacket(packet);
  ENetPacket* out = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!out) return false;
  if (enet_peer_send(peer, 0, out) != 0) {
    enet_packet_destroy(out);
    return false;
  }
  return true;
}

struct FoundSession {
  DpSessionDesc session;
  Endpoint host;
  std::vector<PlayerRecord> players;
};

struct Player {
  PlayerRecord record;
  ENetPeer* owner = nullptr;  // null for a player of this machine
};

struct PeerState {
  enum class Stage { Connected, Introduced, Playing };  // Playing: it has made its player
  Stage stage = Stage::Connected;
  Clock::time_point since;  // of the stage
  bool introduced() const { return stage != Stage::Connected; }
};

void AddFound(std::vector<FoundSession>& found, const SessionReply& reply, std::uint32_t address) {
  if (found.size() >= MaxFoundSessions) return;
  for (const FoundSession& session : found)
    if (session.session.guidInstance == reply.session.guidInstance) return;
  found.push_back({reply.session, {address, reply.sessionPort}, reply.players});
}

// The sessions of the application that answer within the wait.
std::vector<FoundSession> FindSessions(const Connection& connection, const Guid& application,
                                       std::uint32_t waitMs) {
  std::vector<FoundSession> found;
  const bool thisComputer = connection.provider == Provider::ThisComputer;
  auto socket = UdpSocket::Bind({thisComputer ? LoopbackAddress : AnyAddress, 0}, !thisComputer);
  if (!socket) return found;
  const std::uint32_t nonce = RandomNonce();
  const auto query = BuildQuery({nonce, application});
  const std::vector<std::uint32_t> targets =
      thisComputer ? std::vector<std::uint32_t>{LoopbackAddress} : LocalBroadcastAddresses();

  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  auto nextQuery = Clock::now();
  std::vector<std::uint8_t> buffer(2048);
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (now >= nextQuery) {
      for (std::uint32_t target : targets) socket->SendTo(query, {target, connection.discoveryPort});
      nextQuery = now + QueryRepeat;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::min(deadline, nextQuery) - now);
    if (!socket->WaitReadable(int(left.count()) + 1)) continue;
    Endpoint sender;
    while (const auto datagram = socket->ReceiveFrom(buffer, sender)) {
      if (thisComputer && sender.address != LoopbackAddress) continue;
      const auto reply = ParseReply(*datagram);
      if (reply && reply->nonce == nonce && reply->session.guidApplication == application)
        AddFound(found, *reply, sender.address);
    }
  }
  return found;
}

enum class Role { None, Host, Joiner };

// Every call of the program and the service thread take one lock; callbacks run without it.
class EnetDirectPlay final : public DirectPlay {
 public:
  explicit EnetDirectPlay(const EnetConfig& config)
      : m_config(config), m_service([this] { ServeWhileOpen(); }) {}
  ~EnetDirectPlay() override {
    {
      const std::lock_guard lock(m_mutex);
      Leave();
      m_closing = true;
    }
    m_wake.notify_all();
    m_service.join();
  }

  DpResult EnumConnections(const ConnectionCallback& callback, std::uint32_t) override {
    const struct {
      Guid guid;
      Provider provider;
      const char* name;
    } providers[] = {{ThisComputerProvider, Provider::ThisComputer, ThisComputerProviderName},
                     {LocalNetworkProvider, Provider::LocalNetwork, LocalNetworkProviderName}};
    for (const auto& entry : providers) {
      const auto blob = BuildConnection({entry.provider, m_config.discoveryPort});
      if (!callback(entry.guid, blob, DpName{entry.name, entry.name})) break;
    }
    return DP_OK;
  }

  DpResult InitializeConnection(std::span<const std::uint8_t> blob, std::uint32_t) override {
    const std::lock_guard lock(m_mutex);
    if (m_connection) return DPERR_ALREADYINITIALIZED;
    m_connection = ParseConnection(blob);
    return m_connection ? DP_OK : DPERR_INVALIDPARAMS;
  }

  DpResult GetCaps(DpCaps& caps, std::uint32_t) override {
    caps.dwMaxBufferSize = MaxPayloadBytes;
    caps.dwMaxPlayers = MaxSessionPlayers;
    caps.dwTimeout = m_config.enumWaitMs;
    return DP_OK;
  }

  DpResult EnumSessions(const DpSessionDesc& filter, std::uint32_t timeoutMs,
                        const SessionCallback& callback, std::uint32_t) override {
    std::unique_lock lock(m_mutex);
    if (!m_connection) return DPERR_UNINITIALIZED;
    const Connection connection = *m_connection;
    m_found.clear();
    lock.unlock();  // the session, if any, is serviced meanwhile
    const auto found = FindSessions(connection, filter.guidApplication,
                                    timeoutMs ? timeoutMs : m_config.enumWaitMs);
    lock.lock();
    m_found = found;
    lock.unlock();
    for (const FoundSession& session : found)
      if (!callback(&session.session)) return DP_OK;
    callback(nullptr);
    return DP_OK;
  }

  DpResult EnumPlayers(const Guid& instance, const PlayerCallback& callback,
                       std::uint32_t) override {
    std::vector<PlayerRecord> players;  // a callback may call back in
    {
      const std::lock_guard lock(m_mutex);
      if (m_role != Role::None && instance == m_session.guidInstance) {
        players = Records();
      } else {
        const auto found = std::find_if(m_found.begin(), m_found.end(), [&](const FoundSession& s) {
          return s.session.guidInstance == instance;
        });
        if (found == m_found.end()) return DPERR_INVALIDPARAMS;
        players = found->players;
      }
    }
    for (const PlayerRecord& player : players)
      if (!callback(player.id, player.name)) break;
    return DP_OK;
  }

  DpResult Open(const DpSessionDesc& session, std::uint32_t flags) override {
    std::unique_lock lock(m_mutex);
    if (!m_connection) return DPERR_UNINITIALIZED;
    if (m_role != Role::None) return DPERR_ALREADYINITIALIZED;
    if (flags & DPOPEN_CREATE) return CreateSession(session);
    if (flags & DPOPEN_JOIN) return JoinSession(lock, session);
    return DPERR_INVALIDPARAMS;
  }

  DpResult CreatePlayer(DPID& player, const DpName& name, std::span<const std::uint8_t>,
                        std::uint32_t) override {
    std::unique_lock lock(m_mutex);
    if (m_role == Role::Host) return CreateHostPlayer(player, name);
    if (m_role == Role::Joiner) return CreateJoinerPlayer(lock, player, name);
    return DPERR_NOCONNECTION;
  }

  DpResult Send(DPID from, DPID to, std::uint32_t, std::span<const std::uint8_t> data) override {
    std::unique_lock lock(m_mutex);
    // A program sending a long run holds the lock most of the time: the acknowledgements of
    // what it sent are taken here too, or the peer would seem gone.
    if (m_host) ServiceAndTell(lock);
    if (m_role == Role::None) return DPERR_NOCONNECTION;
    if (data.empty() || data.size() > MaxPayloadBytes || !IsLocalPlayer(from))
      return DPERR_INVALIDPARAMS;
    Packet packet{.kind = PacketKind::Data, .from = from, .to = to};
    packet.payload.assign(data.begin(), data.end());
    bool sent = true;
    if (m_role == Role::Joiner) {
      sent = m_server && SendPacket(m_server, packet);
    } else {
      for (const auto& [peer, state] : m_peers)
        if (state.introduced() && Reaches(peer, to)) sent = SendPacket(peer, packet) && sent;
    }
    if (!sent) {
      // The game would go on without the peer knowing: the session is over instead.
      m_queue.PushSessionLost();
      return DPERR_CONNECTIONLOST;
    }
    enet_host_flush(m_host.get());
    return DP_OK;
  }

  DpResult Receive(DPID& from, DPID& to, std::uint32_t, std::uint8_t* buffer,
                   std::uint32_t& size) override {
    std::unique_lock lock(m_mutex);
    if (m_queue.Empty()) return DPERR_NOMESSAGES;
    const QueuedMessage& message = m_queue.Front();
    if (!buffer || size < message.bytes.size()) {
      size = std::uint32_t(message.bytes.size());
      return DPERR_BUFFERTOOSMALL;
    }
    std::copy(message.bytes.begin(), message.bytes.end(), buffer);
    size = std::uint32_t(message.bytes.size());
    from = message.from;
    to = message.to;
    m_queue.Pop();
    if (!m_queue.Empty()) TellMessageWaiting(lock);
    return DP_OK;
  }

 private:
  // --- Answering searches.
  void AnswerQueries() {
    std::uint8_t buffer[256];
    Endpoint sender;
    for (int i = 0; i < MaxQueriesPerService; ++i) {
      const auto datagram = m_discovery.ReceiveFrom(buffer, sender);
      if (!datagram) return;
      const auto query = ParseQuery(*datagram);
      if (!query || !(query->application == m_session.guidApplication)) continue;
      SessionReply reply{.nonce = query->nonce, .sessionPort = m_host->address.port,
                         .session = m_session, .players = Records()};
      reply.session.dwCurrentPlayers = std::uint32_t(m_players.size());
      m_discovery.SendTo(BuildReply(reply), sender);
    }
  }

  // --- Hosting.
  std::uint32_t PlayerLimit() const {
    const std::uint32_t asked = m_session.dwMaxPlayers;
    return asked == 0 || asked > MaxSessionPlayers ? MaxSessionPlayers : asked;
  }

  DpResult CreateSession(const DpSessionDesc& session) {
    m_session = session;
    m_session.guidInstance = RandomGuid();
    m_session.dwCurrentPlayers = 0;
    if (m_session.sessionName.size() > MaxNameBytes) m_session.sessionName.resize(MaxNameBytes);
    const bool thisComputer = m_connection->provider == Provider::ThisComputer;
    const std::uint32_t bindAddress = thisComputer ? LoopbackAddress : AnyAddress;
    auto discovery = UdpSocket::Bind({bindAddress, m_connection->discoveryPort}, false);
    if (!discovery) return DPERR_GENERIC;
    ENetAddress address{};
    address.host = ENET_HOST_TO_NET_32(bindAddress);
    address.port = 0;
    // A slot for every other player, and room for one still saying who it is.
    m_host = MakeHost(&address, PlayerLimit());
    if (!m_host) return DPERR_GENERIC;
    m_discovery = std::move(*discovery);
    m_role = Role::Host;
    m_wake.notify_all();
    return DP_OK;
  }

  DpResult CreateHostPlayer(DPID& player, const DpName& name) {
    if (m_players.size() >= PlayerLimit()) return DPERR_CANTCREATEPLAYER;
    const PlayerRecord record = AddPlayer(name, nullptr);
    player = record.id;
    for (const auto& [peer, state] : m_peers)
      if (state.introduced()) SendPacket(peer, {.kind = PacketKind::PlayerCreated, .players = {record}});
    enet_host_flush(m_host.get());
    return DP_OK;
  }

  PlayerRecord AddPlayer(const DpName& name, ENetPeer* owner) {
    PlayerRecord record{m_nextPlayerId++, name};
    record.name.shortName.resize(std::min(record.name.shortName.size(), MaxNameBytes));
    record.name.longName.resize(std::min(record.name.longName.size(), MaxNameBytes));
    m_players.push_back({record, owner});
    return record;
  }

  std::vector<PlayerRecord> Records() const {
    std::vector<PlayerRecord> records;
    for (const Player& player : m_players) records.push_back(player.record);
    return records;
  }

  bool IsLocalPlayer(DPID id) const {
    return std::any_of(m_players.begin(), m_players.end(), [&](const Player& p) {
      return p.record.id == id && p.owner == nullptr && (m_role == Role::Host || id == m_ownId);
    });
  }

  const Player* FindPlayer(DPID id) const {
    const auto found = std::find_if(m_players.begin(), m_players.end(),
                                    [&](const Player& p) { return p.record.id == id; });
    return found == m_players.end() ? nullptr : &*found;
  }

  // Whether a message to `to` goes to this peer.
  bool Reaches(ENetPeer* peer, DPID to) const {
    if (to == DPID_ALLPLAYERS) return true;
    const Player* player = FindPlayer(to);
    return player && player->owner == peer;
  }

  void OnHostEvent(const ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        enet_peer_timeout(event.peer, 0, m_config.peerTimeoutMs / 2, m_config.peerTimeoutMs);
        m_peers[event.peer] = {PeerState::Stage::Connected, Clock::now()};
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        const auto packet = ParsePacket({event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        if (!packet || !OnPeerPacket(event.peer, *packet)) DropPeer(event.peer);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        ForgetPeer(event.peer, false);
        break;
      default:
        break;
    }
  }

  // False when the peer broke the rules of the session: it is then dropped.
  bool OnPeerPacket(ENetPeer* peer, const Packet& packet) {
    const auto state = m_peers.find(peer);
    if (state == m_peers.end()) return false;
    if (!state->second.introduced()) {
      if (packet.kind != PacketKind::Hello || !(packet.application == m_session.guidApplication) ||
          !(packet.instance == m_session.guidInstance))
        return false;
      state->second = {PeerState::Stage::Introduced, Clock::now()};
      return SendPacket(peer, {.kind = PacketKind::Welcome, .players = Records()});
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

  bool OnCreatePlayerRequest(ENetPeer* peer, const DpName& name) {
    if (m_players.size() >= PlayerLimit()) return false;
    const PlayerRecord record = AddPlayer(name, peer);
    if (!SendPacket(peer, {.kind = PacketKind::PlayerCreated, .players = {record}, .yours = true}))
      return false;
    m_peers[peer].stage = PeerState::Stage::Playing;
    for (const auto& [other, state] : m_peers)
      if (other != peer && state.introduced())
        SendPacket(other, {.kind = PacketKind::PlayerCreated, .players = {record}});
    m_queue.PushSystem(DPSYS_CREATEPLAYERORGROUP, record.id);
    return true;
  }

  // A peer speaks only for its own players, to a player of the session or to all.
  bool OnPeerData(ENetPeer* peer, const Packet& packet) {
    const Player* sender = FindPlayer(packet.from);
    if (!sender || sender->owner != peer) return false;
    const Player* receiver = packet.to == DPID_ALLPLAYERS ? nullptr : FindPlayer(packet.to);
    if (packet.to != DPID_ALLPLAYERS && !receiver) return false;
    if (!receiver || !receiver->owner) {
      if (!m_queue.PushData(packet.from, packet.to, packet.payload)) return false;
    }
    for (const auto& [other, state] : m_peers)
      if (other != peer && state.introduced() && Reaches(other, packet.to)) SendPacket(other, packet);
    return true;
  }

  // The peer's players leave the session, as they would if it had gone. What a dropped peer
  // still had queued is not played: its leaving comes next, or nothing when the program never
  // heard of its player.
  void ForgetPeer(ENetPeer* peer, bool dropped) {
    m_peers.erase(peer);
    for (auto player = m_players.begin(); player != m_players.end();) {
      if (player->owner != peer) {
        ++player;
        continue;
      }
      const DPID id = player->record.id;
      player = m_players.erase(player);
      const bool unheardOf = dropped && m_queue.DiscardPlayer(id);
      if (!unheardOf) m_queue.PushSystem(DPSYS_DESTROYPLAYERORGROUP, id);
      for (const auto& [other, state] : m_peers)
        if (state.introduced()) SendPacket(other, {.kind = PacketKind::PlayerDestroyed, .from = id});
    }
  }

  void DropPeer(ENetPeer* peer) {
    ForgetPeer(peer, true);
    enet_peer_disconnect_now(peer, 0);
  }

  void DropStalledPeers() {
    std::vector<ENetPeer*> stalled;
    const auto now = Clock::now();
    for (const auto& [peer, state] : m_peers)
      if (state.stage != PeerState::Stage::Playing && now - state.since > SetUpWait)
        stalled.push_back(peer);
    for (ENetPeer* peer : stalled) DropPeer(peer);
  }

  // --- Joining.
  DpResult JoinSession(std::unique_lock<std::mutex>& lock, const DpSessionDesc& session) {
    const auto found = std::find_if(m_found.begin(), m_found.end(), [&](const FoundSession& s) {
      return s.session.guidInstance == session.guidInstance;
    });
    if (found == m_found.end()) return DPERR_NOSESSIONS;
    m_host = MakeHost(nullptr, 1);
    if (!m_host) return DPERR_GENERIC;
    ENetAddress address{};
    address.host = ENET_HOST_TO_NET_32(found->host.address);
    address.port = found->host.port;
    m_server = enet_host_connect(m_host.get(), &address, 1, 0);
    if (!m_server) {
      m_host.reset();
      return DPERR_GENERIC;
    }
    enet_peer_timeout(m_server, 0, m_config.peerTimeoutMs / 2, m_config.peerTimeoutMs);
    m_session = found->session;
    m_role = Role::Joiner;
    m_joinState = JoinState::Connecting;
    WaitFor(lock, [&] { return m_joinState == JoinState::Joined || !m_server; });
    if (m_joinState == JoinState::Joined && m_server) return DP_OK;
    Leave();
    return DPERR_NOCONNECTION;
  }

  DpResult CreateJoinerPlayer(std::unique_lock<std::mutex>& lock, DPID& player,
                              const DpName& name) {
    if (!m_server) return DPERR_CONNECTIONLOST;
    if (m_ownId != 0) return DPERR_CANTCREATEPLAYER;  // one player a joining machine
    m_awaitingOwnPlayer = true;
    if (!SendPacket(m_server, {.kind = PacketKind::CreatePlayer, .players = {{0, name}}}))
      return DPERR_CONNECTIONLOST;
    enet_host_flush(m_host.get());
    WaitFor(lock, [&] { return !m_awaitingOwnPlayer || !m_server; });
    m_awaitingOwnPlayer = false;
    if (m_ownId == 0) return DPERR_CANTCREATEPLAYER;
    player = m_ownId;
    return DP_OK;
  }

  void OnJoinerEvent(const ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (SendPacket(event.peer, {.kind = PacketKind::Hello,
                                    .application = m_session.guidApplication,
                                    .instance = m_session.guidInstance}))
          m_joinState = JoinState::Introduced;
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        const auto packet = ParsePacket({event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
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

  // False when the host broke the rules: the session ends.
  bool OnHostPacket(const Packet& packet) {
    if (m_joinState != JoinState::Joined) {
      if (m_joinState != JoinState::Introduced || packet.kind != PacketKind::Welcome) return false;
      for (const PlayerRecord& record : packet.players) m_players.push_back({record, m_server});
      m_joinState = JoinState::Joined;
      return true;
    }
    switch (packet.kind) {
      case PacketKind::PlayerCreated: {
        const PlayerRecord& record = packet.players.front();
        if (FindPlayer(record.id) || m_players.size() >= MaxSessionPlayers) return false;
        if (packet.yours) {
          if (!m_awaitingOwnPlayer) return false;
          m_awaitingOwnPlayer = false;
          m_ownId = record.id;
          m_players.push_back({record, nullptr});
          return true;
        }
        m_players.push_back({record, m_server});
        m_queue.PushSystem(DPSYS_CREATEPLAYERORGROUP, record.id);
        return true;
      }
      case PacketKind::PlayerDestroyed: {
        const auto player = std::find_if(m_players.begin(), m_players.end(), [&](const Player& p) {
          return p.record.id == packet.from && p.owner;
        });
        if (player == m_players.end()) return true;
        m_players.erase(player);
        m_queue.PushSystem(DPSYS_DESTROYPLAYERORGROUP, packet.from);
        return true;
      }
      case PacketKind::Data: {
        const Player* sender = FindPlayer(packet.from);
        if (!sender || !sender->owner) return false;
        if (packet.to != DPID_ALLPLAYERS && packet.to != m_ownId) return true;
        return m_queue.PushData(packet.from, packet.to, packet.payload);
      }
      default:
        return false;
    }
  }

  // The host is gone, or is dropped for breaking the rules.
  void LoseServer(bool drop) {
    if (!m_server) return;
    if (drop) {
      enet_peer_disconnect_now(m_server, 0);
      m_queue.DiscardData();  // a host that broke the rules is not played any further
    }
    m_server = nullptr;
    if (m_joinState == JoinState::Joined) m_queue.PushSessionLost();
  }

  // --- Servicing.
  // Acknowledgements, keep-alives, answers to searches and arriving messages are dealt with
  // here, whatever loop the program runs meanwhile (a modal dialog, the search's pump).
  void ServeWhileOpen() {
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
      if (!m_host) {
        m_wake.wait(lock);
        continue;
      }
      ServiceAndTell(lock);
      m_wake.wait_for(lock, ServicePeriod);
    }
  }

  void ServiceAndTell(std::unique_lock<std::mutex>& lock) {
    const std::size_t waiting = m_queue.Size();
    Service();
    m_changed.notify_all();
    if (m_queue.Size() > waiting) TellMessageWaiting(lock);
  }

  void Service() {
    ENetEvent event;
    while (m_host && enet_host_service(m_host.get(), &event, 0) > 0) OnEvent(event);
    if (m_role == Role::Host) {
      DropStalledPeers();
      AnswerQueries();
    }
  }

  void TellMessageWaiting(std::unique_lock<std::mutex>& lock) {
    if (!m_config.onMessageWaiting) return;
    lock.unlock();
    m_config.onMessageWaiting();
    lock.lock();
  }

  void OnEvent(const ENetEvent& event) {
    if (m_role == Role::Host)
      OnHostEvent(event);
    else
      OnJoinerEvent(event);
  }

  // Waits while the service thread runs, until done or the connection wait is over.
  template <typename Done>
  void WaitFor(std::unique_lock<std::mutex>& lock, Done done) {
    m_wake.notify_all();
    m_changed.wait_for(lock, std::chrono::milliseconds(m_config.connectWaitMs), done);
  }

  // Leaves the session at once: the peers learn of it from ENet's notice or their timeout.
  void Leave() {
    if (m_host) {
      for (const auto& [peer, state] : m_peers) enet_peer_disconnect_now(peer, 0);
      if (m_server) enet_peer_disconnect_now(m_server, 0);
      enet_host_flush(m_host.get());
    }
    m_peers.clear();
    m_server = nullptr;
    m_host.reset();
    m_players.clear();
    m_role = Role::None;
    m_ownId = 0;
  }

  enum class JoinState { Connecting, Introduced, Joined };

  const EnetConfig m_config;
  std::mutex m_mutex;
  std::condition_variable m_wake;     // the service thread's
  std::condition_variable m_changed;  // a waiting call's
  bool m_closing = false;
  std::optional<Connection> m_connection;
  std::vector<FoundSession> m_found;
  Role m_role = Role::None;
  DpSessionDesc m_session;
  HostPtr m_host;
  UdpSocket m_discovery;
  std::map<ENetPeer*, PeerState> m_peers;  // the host's
  ENetPeer* m_server = nullptr;            // the joiner's
  JoinState m_joinState = JoinState::Connecting;
  bool m_awaitingOwnPlayer = false;
  DPID m_ownId = 0;  // the joiner's one player
  std::vector<Player> m_players;
  DPID m_nextPlayerId = 1;
  MessageQueue m_queue;
  std::thread m_service;  // last: it starts at once
};

class EnetPlatform final : public NetPlatform {
 public:
  explicit EnetPlatform(const EnetConfig& config) : m_config(config) {}

  // ENet keeps its own count of initialisations only on some systems: ours pairs them.
  bool Initialize() override {
    if (theInitializations == 0 && enet_initialize() != 0) return false;
    ++theInitializations;
    return true;
  }

  void Uninitialize() override {
    if (theInitializations == 0) return;
    if (--theInitializations == 0) enet_deinitialize();
  }

  std::unique_ptr<DirectPlay> CreateInstance() override {
    if (theInitializations == 0) return nullptr;
    return std::make_unique<EnetDirectPlay>(m_config);
  }

 private:
  // Tests may run a second machine on a thread of its own.
  static inline std::atomic<int> theInitializations = 0;
  EnetConfig m_config;
};

}  // namespace

std::unique_ptr<NetPlatform> MakeEnetPlatform(const EnetConfig& config) {
  return std::make_unique<EnetPlatform>(config);
}

}  // namespace qv
