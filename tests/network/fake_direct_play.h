// The session layer replaced by a script: queued messages to receive, a record of what was
// sent, scripted providers, sessions and players, and counts of the platform's initialisation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/net/direct_play.h"
#include "platform/net/directx_platform.h"

namespace qv::test {

struct FakeMessage {
  DPID from = 0;
  DPID to = 0;
  std::vector<std::uint8_t> bytes;
};

class FakeDirectPlay final : public DirectPlay {
 public:
  struct FakeConnection {
    Guid provider;
    std::vector<std::uint8_t> blob;
    std::string name;
  };
  struct FakePlayer {
    DPID id;
    DpName name;
  };

  ~FakeDirectPlay() override {
    if (released) *released = true;
  }

  DpResult EnumConnections(const ConnectionCallback& callback, std::uint32_t) override {
    for (const auto& c : connections)
      if (!callback(c.provider, c.blob, {c.name, c.name})) break;
    return result;
  }
  DpResult InitializeConnection(std::span<const std::uint8_t> blob, std::uint32_t) override {
    initialized.assign(blob.begin(), blob.end());
    return result;
  }
  DpResult GetCaps(DpCaps& caps, std::uint32_t) override {
    caps.dwTimeout = capsTimeout;
    return capsResult;
  }
  DpResult EnumSessions(const DpSessionDesc& filter, std::uint32_t timeoutMs,
                        const SessionCallback& callback, std::uint32_t) override {
    enumFilter = filter;
    enumTimeout = timeoutMs;
    for (const auto& s : sessions)
      if (!callback(&s)) return result;
    callback(nullptr);
    return result;
  }
  DpResult EnumPlayers(const Guid& instance, const PlayerCallback& callback,
                       std::uint32_t) override {
    playersOf = instance;
    for (const auto& p : playersFor ? playersFor(instance) : players)
      if (!callback(p.id, p.name)) break;
    return result;
  }
  // One object opens one session at most, as the layer does.
  DpResult Open(const DpSessionDesc& session, std::uint32_t flags) override {
    if (isOpen) return DPERR_ALREADYINITIALIZED;
    opened = session;
    openFlags = flags;
    isOpen = openResult == DP_OK;
    return openResult;
  }
  DpResult CreatePlayer(DPID& player, const DpName& name, std::span<const std::uint8_t>,
                        std::uint32_t) override {
    player = nextPlayerId;
    createdNames.push_back(name);
    return createResult;
  }
  DpResult Send(DPID from, DPID to, std::uint32_t flags,
                std::span<const std::uint8_t> data) override {
    if (sendFailuresAfter == 0) return DPERR_CONNECTIONLOST;
    if (sendFailuresAfter > 0) --sendFailuresAfter;
    EXPECT_EQ(flags, DPSEND_GUARANTEED);
    sent.push_back({from, to, {data.begin(), data.end()}});
    return DP_OK;
  }
  DpResult Receive(DPID& from, DPID& to, std::uint32_t, std::uint8_t* buffer,
                   std::uint32_t& size) override {
    ++receives;
    if (queue.empty()) return DPERR_NOMESSAGES;
    const FakeMessage& front = queue.front();
    if (!buffer || size < front.bytes.size()) {
      ++tooSmall;
      size = std::uint32_t(front.bytes.size());
      return DPERR_BUFFERTOOSMALL;
    }
    std::copy(front.bytes.begin(), front.bytes.end(), buffer);
    size = std::uint32_t(front.bytes.size());
    from = front.from;
    to = front.to;
    queue.pop_front();
    return DP_OK;
  }

  void QueueSystem(std::uint32_t type, DPID player = 0) {
    FakeMessage message{DPID_SYSMSG, 0, {}};
    AppendLe32(type, message.bytes);
    if (player) AppendLe32(player, message.bytes);
    queue.push_back(std::move(message));
  }
  void QueueData(std::vector<std::uint8_t> bytes, DPID from = 2) {
    queue.push_back({from, 0, std::move(bytes)});
  }

  DpResult result = DP_OK;
  DpResult openResult = DP_OK, createResult = DP_OK;
  DpResult capsResult = DP_OK;
  std::uint32_t capsTimeout = 1234;
  std::vector<FakeConnection> connections;
  std::vector<DpSessionDesc> sessions;
  std::vector<FakePlayer> players;
  std::function<std::vector<FakePlayer>(const Guid&)> playersFor;  // players by session
  std::deque<FakeMessage> queue;
  std::vector<FakeMessage> sent;
  int sendFailuresAfter = -1;  // sends that succeed before every later one fails; -1 never
  std::vector<std::uint8_t> initialized;
  DpSessionDesc enumFilter, opened;
  std::uint32_t enumTimeout = 0, openFlags = 0;
  bool isOpen = false;
  Guid playersOf;
  DPID nextPlayerId = 1;
  std::vector<DpName> createdNames;
  int receives = 0, tooSmall = 0;
  bool* released = nullptr;
};

class FakeNetPlatform final : public NetPlatform {
 public:
  bool Initialize() override {
    ++initializations;
    return initializeWorks;
  }
  void Uninitialize() override { ++uninitializations; }
  std::unique_ptr<DirectPlay> CreateInstance() override {
    if (!createWorks) return nullptr;
    ++made;
    auto play = std::make_unique<FakeDirectPlay>();
    last = play.get();
    lastReleased = false;
    play->released = &lastReleased;
    if (prepare) prepare(*play);
    return play;
  }

  int initializations = 0, uninitializations = 0;
  int made = 0;  // objects made: a new one may take a freed one's address
  bool initializeWorks = true, createWorks = true;
  FakeDirectPlay* last = nullptr;  // the last one made
  bool lastReleased = false;
  std::function<void(FakeDirectPlay&)> prepare;
};

// A probe that answers as a system of the given major version of the NT family.
class FixedProbe final : public NoOldLibrariesPlatform {
 public:
  explicit FixedProbe(std::uint32_t major) : m_major(major) {}
  bool GetVersionEx(OsVersionInfo& info) override {
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    info.dwMajorVersion = m_major;
    return true;
  }
  void OutputDebugString(std::string_view) override {}

 private:
  std::uint32_t m_major;
};

}  // namespace qv::test
