#include "platform/net/enet_play.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/net/enet_host_session.h"
#include "platform/net/enet_join_session.h"
#include "platform/net/message_queue.h"
#include "platform/net/net_wire.h"
#include "platform/net/session_discovery.h"

namespace qv {

namespace {

constexpr Guid ThisComputerProvider{{0x5B, 0x1E, 0x8C, 0x40, 0x21, 0x7A, 0x4D, 0x93, 0x9E, 0x61,
                                     0x0C, 0x3F, 0x52, 0xA4, 0x7D, 0x01}};
constexpr Guid LocalNetworkProvider{{0x5B, 0x1E, 0x8C, 0x40, 0x21, 0x7A, 0x4D, 0x93, 0x9E, 0x61,
                                     0x0C, 0x3F, 0x52, 0xA4, 0x7D, 0x02}};

// How often an open session's connection is serviced, whatever the program is doing.
constexpr auto ServicePeriod = std::chrono::milliseconds(2);

// Every call of the program and the service thread take one lock; callbacks run without it.
class EnetDirectPlay final : public DirectPlay {
 public:
  explicit EnetDirectPlay(const EnetConfig& config)
      : m_config(config), m_service([this] { ServeWhileOpen(); }) {}
  ~EnetDirectPlay() override {
    {
      const std::lock_guard lock(m_mutex);
      m_open.reset();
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
      // The blob carries the provider and the discovery port; InitializeConnection parses the same
      // form back, so the caller can keep it as opaque bytes.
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
      if (m_open && instance == m_open->Session().guidInstance) {
        players = m_open->Players();
      } else {
        const FoundSession* found = Found(instance);
        if (!found) return DPERR_INVALIDPARAMS;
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
    if (m_open) return DPERR_ALREADYINITIALIZED;
    if (flags & DPOPEN_CREATE) return CreateSession(session);
    if (flags & DPOPEN_JOIN) return JoinSession(lock, session);
    return DPERR_INVALIDPARAMS;
  }

  DpResult CreatePlayer(DPID& player, const DpName& name, std::span<const std::uint8_t>,
                        std::uint32_t) override {
    std::unique_lock lock(m_mutex);
    if (!m_open) return DPERR_NOCONNECTION;
    return m_open->CreatePlayer(player, name, [&](const std::function<bool()>& done) {
      WaitFor(lock, done);
    });
  }

  DpResult Send(DPID from, DPID to, std::uint32_t, std::span<const std::uint8_t> data) override {
    std::unique_lock lock(m_mutex);
    // A program sending a long run holds the lock most of the time: the acknowledgements of
    // what it sent are taken here too, or the peer would seem gone.
    if (m_open) ServiceAndTell(lock);
    if (!m_open) return DPERR_NOCONNECTION;
    if (data.empty() || data.size() > MaxPayloadBytes || !m_open->IsLocalPlayer(from))
      return DPERR_INVALIDPARAMS;
    Packet packet{.kind = PacketKind::Data, .from = from, .to = to};
    packet.payload.assign(data.begin(), data.end());
    if (!m_open->Send(packet)) {
      // The game would go on without the peer knowing: the session is over instead.
      m_queue.PushSessionLost();
      return DPERR_CONNECTIONLOST;
    }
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
  const FoundSession* Found(const Guid& instance) const {
    const auto found = std::find_if(m_found.begin(), m_found.end(), [&](const FoundSession& s) {
      return s.session.guidInstance == instance;
    });
    return found == m_found.end() ? nullptr : &*found;
  }

  DpResult CreateSession(const DpSessionDesc& session) {
    m_open = EnetHostSession::Create(session, *m_connection, m_config.peerTimeoutMs, m_queue);
    if (!m_open) return DPERR_GENERIC;
    m_wake.notify_all();
    return DP_OK;
  }

  DpResult JoinSession(std::unique_lock<std::mutex>& lock, const DpSessionDesc& session) {
    const FoundSession* found = Found(session.guidInstance);
    if (!found) return DPERR_NOSESSIONS;
    auto joiner = EnetJoinSession::Connect(*found, m_config.peerTimeoutMs, m_queue);
    if (!joiner) return DPERR_GENERIC;
    const EnetJoinSession& joining = *joiner;
    m_open = std::move(joiner);
    WaitFor(lock, [&] { return joining.Settled(); });
    if (joining.Joined()) return DP_OK;
    m_open.reset();
    return DPERR_NOCONNECTION;
  }

  // Acknowledgements, keep-alives, answers to searches and arriving messages are dealt with
  // here, whatever loop the program runs meanwhile (a modal dialog, the search's pump).
  void ServeWhileOpen() {
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
      if (!m_open) {
        m_wake.wait(lock);
        continue;
      }
      ServiceAndTell(lock);
      m_wake.wait_for(lock, ServicePeriod);
    }
  }

  void ServiceAndTell(std::unique_lock<std::mutex>& lock) {
    const std::size_t waiting = m_queue.Size();
    m_open->Service();
    m_changed.notify_all();
    if (m_queue.Size() > waiting) TellMessageWaiting(lock);
  }

  void TellMessageWaiting(std::unique_lock<std::mutex>& lock) {
    if (!m_config.onMessageWaiting) return;
    lock.unlock();
    m_config.onMessageWaiting();
    lock.lock();
  }

  // Waits while the service thread runs, until done or the connection wait is over.
  void WaitFor(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done) {
    m_wake.notify_all();
    m_changed.wait_for(lock, std::chrono::milliseconds(m_config.connectWaitMs), done);
  }

  const EnetConfig m_config;
  std::mutex m_mutex;
  std::condition_variable m_wake;     // the service thread's
  std::condition_variable m_changed;  // a waiting call's
  bool m_closing = false;
  std::optional<Connection> m_connection;
  std::vector<FoundSession> m_found;
  MessageQueue m_queue;               // before the session, which holds it
  std::unique_ptr<EnetSession> m_open;
  std::thread m_service;  // last: it starts at once
};

class EnetPlatform final : public NetPlatform {
 public:
  explicit EnetPlatform(const EnetConfig& config) : m_config(config) {}

  // ENet keeps its own count of initialisations only on some systems: ours pairs them.
  bool Initialize() override {
    const std::lock_guard lock(theInitializationLock);
    if (theInitializations == 0 && enet_initialize() != 0) return false;
    ++theInitializations;
    return true;
  }

  void Uninitialize() override {
    const std::lock_guard lock(theInitializationLock);
    if (theInitializations == 0) return;
    if (--theInitializations == 0) enet_deinitialize();
  }

  std::unique_ptr<DirectPlay> CreateInstance() override {
    {
      const std::lock_guard lock(theInitializationLock);
      if (theInitializations == 0) return nullptr;
    }
    return std::make_unique<EnetDirectPlay>(m_config);
  }

 private:
  // Tests may run a second machine on a thread of its own: the count is checked and changed
  // under one lock, so two first initialisations cannot both start ENet.
  static inline std::mutex theInitializationLock;
  static inline int theInitializations = 0;
  EnetConfig m_config;
};

}  // namespace

std::unique_ptr<NetPlatform> MakeEnetPlatform(const EnetConfig& config) {
  return std::make_unique<EnetPlatform>(config);
}

}  // namespace qv
