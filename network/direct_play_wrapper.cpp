#include "network/direct_play_wrapper.h"

#include <new>

namespace qv {

void ConnectionEntry::SetData(std::span<const std::uint8_t> bytes) {
  data.assign(bytes.begin(), bytes.end());
}

bool SessionEntry::CopyFrom(const DpSessionDesc* source) {
  if (!source) return false;
  try {
    static_cast<DpSessionDesc&>(*this) = *source;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void PlayerEntry::Clear() { name = {}; }

void PlayerEntry::CopyNames(const DpName* source) {
  Clear();
  if (source) name = *source;
}

CDirectPlayWrapper::CDirectPlayWrapper(NetPlatform& platform) : m_platform(platform) {}

// Releasing the object ends the local player and the session; every successful initialisation
// is balanced here or by a failed creation.
CDirectPlayWrapper::~CDirectPlayWrapper() {
  m_players.clear();
  m_sessions.clear();
  m_connections.clear();
  if (m_pDirectPlay) {
    m_pDirectPlay.reset();
    m_platform.Uninitialize();
  }
}

bool CDirectPlayWrapper::CreateDirectPlay() {
  if (!m_platform.Initialize()) return false;
  m_pDirectPlay = m_platform.CreateInstance();
  if (m_pDirectPlay) return true;
  m_platform.Uninitialize();
  return false;
}

bool CDirectPlayWrapper::SetReceiveCallback(ReceiveCallback callback, void* context) {
  m_pReceiveCallback = callback;
  m_pReceiveContext = context;
  return true;
}

// A record that cannot be made stops the enumeration; those made so far stay.
bool CDirectPlayWrapper::EnumConnections(std::uint32_t flags) {
  m_connections.clear();
  if (!m_pDirectPlay) return false;
  const auto add = [this](const Guid& provider, std::span<const std::uint8_t> blob,
                          const DpName& name) {
    try {
      auto entry = std::make_unique<ConnectionEntry>();
      entry->name = name.shortName;
      entry->provider = provider;
      entry->SetData(blob);
      m_connections.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  };
  return m_pDirectPlay->EnumConnections(add, flags) == DP_OK;
}

bool CDirectPlayWrapper::InitializeConnection(int index) {
  const ConnectionEntry* entry = At(m_connections, index);
  if (!m_pDirectPlay || !entry) return false;
  return m_pDirectPlay->InitializeConnection(entry->data, 0) == DP_OK;
}

std::string CDirectPlayWrapper::GetConnectionName(int index) const {
  const ConnectionEntry* entry = At(m_connections, index);
  return entry ? entry->name : std::string();
}

const Guid* CDirectPlayWrapper::GetConnectionGuid(int index) const {
  const ConnectionEntry* entry = At(m_connections, index);
  return entry ? &entry->provider : nullptr;
}

bool CDirectPlayWrapper::EnumSessions(const SessionEntry* description, std::uint32_t flags) {
  if (!m_pDirectPlay || !description) return false;
  std::uint32_t timeout = 0;
  if (flags & DPENUMSESSIONS_ASYNC) {
    DpCaps caps;
    timeout = m_pDirectPlay->GetCaps(caps, DPGETCAPS_GUARANTEED) == DP_OK ? caps.dwTimeout : 0;
  }
  m_sessions.clear();
  const auto add = [this](const DpSessionDesc* session) {
    if (!session) return false;  // the wait is over
    try {
      auto entry = std::make_unique<SessionEntry>();
      if (!entry->CopyFrom(session)) return false;
      m_sessions.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  };
  return m_pDirectPlay->EnumSessions(*description, timeout, add, flags) == DP_OK;
}

bool CDirectPlayWrapper::EnumPlayers(const SessionEntry* session, std::uint32_t flags) {
  m_players.clear();
  if (!m_pDirectPlay || !session) return false;
  const auto add = [this](DPID id, const DpName& name) {
    try {
      auto entry = std::make_unique<PlayerEntry>();
      entry->id = id;
      entry->CopyNames(&name);
      m_players.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  };
  return m_pDirectPlay->EnumPlayers(session->guidInstance, add, flags) == DP_OK;
}

bool CDirectPlayWrapper::JoinSession(int index) {
  const SessionEntry* session = At(m_sessions, index);
  if (!m_pDirectPlay || !session) return false;
  return m_pDirectPlay->Open(*session, DPOPEN_JOIN) == DP_OK;
}

bool CDirectPlayWrapper::CreateSession(const SessionEntry& description) {
  return m_pDirectPlay && m_pDirectPlay->Open(description, DPOPEN_CREATE) == DP_OK;
}

bool CDirectPlayWrapper::CreatePlayer(PlayerEntry& player, std::span<const std::uint8_t> data) {
  return m_pDirectPlay && m_pDirectPlay->CreatePlayer(player.id, player.name, data, 0) == DP_OK;
}

std::string CDirectPlayWrapper::GetSessionName(int index) const {
  const SessionEntry* session = At(m_sessions, index);
  return session ? session->GetName() : std::string();
}

SessionEntry* CDirectPlayWrapper::GetSession(int index) const { return At(m_sessions, index); }

PlayerEntry* CDirectPlayWrapper::GetPlayer(int index) const { return At(m_players, index); }

const DpName* CDirectPlayWrapper::GetPlayerName(int index) const {
  const PlayerEntry* player = At(m_players, index);
  return player ? &player->name : nullptr;
}

bool CDirectPlayWrapper::SendData(DPID from, DPID to, std::span<const std::uint8_t> data) {
  return m_pDirectPlay && m_pDirectPlay->Send(from, to, DPSEND_GUARANTEED, data) == DP_OK;
}

bool CDirectPlayWrapper::ReceiveAll() { return ReceiveSome(0); }

// Each message is fetched into a buffer of this frame, first with none, then with exactly the
// size the layer reports; the callback may destroy the wrapper, so after a false result
// nothing of it is touched. A buffer that cannot be had leaves the message queued.
bool CDirectPlayWrapper::ReceiveSome(std::uint32_t n) {
  if (!m_pReceiveCallback || !m_pDirectPlay) return false;
  const ReceiveCallback callback = m_pReceiveCallback;
  void* const context = m_pReceiveContext;
  DirectPlay& play = *m_pDirectPlay;
  for (std::uint32_t attempts = 0;;) {
    std::vector<std::uint8_t> buffer;
    std::uint32_t size = 0;
    DPID from = 0, to = 0;
    DpResult result = play.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size);
    while (result == DPERR_BUFFERTOOSMALL) {
      try {
        buffer.assign(size, 0);
      } catch (const std::bad_alloc&) {
        break;
      }
      result = play.Receive(from, to, DPRECEIVE_ALL, buffer.data(), size);
    }
    if (result == DP_OK && !callback(context, buffer.data(), size, from))
      return false;
    ++attempts;
    if (result != DP_OK || (n != 0 && attempts >= n)) return true;
  }
}

}  // namespace qv
