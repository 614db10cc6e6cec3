// A small owner of one session-layer object: it keeps what it enumerated (the service
// providers, the sessions of this program, the players of one session) as records found by
// their index, opens or joins a session, creates the local player, sends every message
// guaranteed to all players, and hands each received message to one callback. It never looks
// inside a message.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/direct_play.h"

namespace qv {

struct ConnectionEntry {
  // Keeps its own copy of a provider's connection blob; std::bad_alloc when memory runs out.
  void SetData(std::span<const std::uint8_t> data);

  std::vector<std::uint8_t> data;
  std::string name;
  Guid provider;
};

// A session description that owns its name.
struct SessionEntry : DpSessionDesc {
  // False for a null source or when memory runs out.
  bool CopyFrom(const DpSessionDesc* source);
  void SetName(const std::string& name) { sessionName = name; }
  const std::string& GetName() const { return sessionName; }
};

struct PlayerEntry {
  void Clear();
  // A null name leaves both names empty.
  void CopyNames(const DpName* source);
  void SetShortName(const std::string& text) { name.shortName = text; }
  void SetLongName(const std::string& text) { name.longName = text; }

  DPID id = 0;
  DpName name;
};

class CDirectPlayWrapper {
 public:
  // The received message, its size, and the player who sent it (DPID_SYSMSG: the system).
  // Returns false to stop receiving; it may then have destroyed the wrapper, which touches
  // nothing of itself after.
  using ReceiveCallback = bool (*)(void* context, const std::uint8_t* message, std::uint32_t size,
                                   DPID from);

  explicit CDirectPlayWrapper(NetPlatform& platform);
  ~CDirectPlayWrapper();
  CDirectPlayWrapper(const CDirectPlayWrapper&) = delete;
  CDirectPlayWrapper& operator=(const CDirectPlayWrapper&) = delete;

  bool CreateDirectPlay();
  bool SetReceiveCallback(ReceiveCallback callback, void* context);

  bool EnumConnections(std::uint32_t flags);
  bool InitializeConnection(int index);
  std::string GetConnectionName(int index) const;
  const Guid* GetConnectionGuid(int index) const;
  int ConnectionCount() const { return int(m_connections.size()); }

  bool EnumSessions(const SessionEntry* description, std::uint32_t flags);
  bool EnumPlayers(const SessionEntry* session, std::uint32_t flags);
  bool JoinSession(int index);
  bool CreateSession(const SessionEntry& description);
  bool CreatePlayer(PlayerEntry& player, std::span<const std::uint8_t> data);
  std::string GetSessionName(int index) const;
  SessionEntry* GetSession(int index) const;
  int SessionCount() const { return int(m_sessions.size()); }
  PlayerEntry* GetPlayer(int index) const;
  const DpName* GetPlayerName(int index) const;
  int PlayerCount() const { return int(m_players.size()); }

  bool SendData(DPID from, DPID to, std::span<const std::uint8_t> data);
  // Receives and hands on until the queue is empty.
  bool ReceiveAll();
  // As ReceiveAll with at most n receive attempts; 0 means no limit.
  bool ReceiveSome(std::uint32_t n);

 private:
  template <typename T>
  static T* At(const std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
  }

  NetPlatform& m_platform;
  std::unique_ptr<DirectPlay> m_pDirectPlay;
  ReceiveCallback m_pReceiveCallback = nullptr;
  void* m_pReceiveContext = nullptr;
  std::vector<std::unique_ptr<ConnectionEntry>> m_connections;
  std::vector<std::unique_ptr<SessionEntry>> m_sessions;
  std::vector<std::unique_ptr<PlayerEntry>> m_players;
};

}  // namespace qv
