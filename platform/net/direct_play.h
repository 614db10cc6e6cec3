// Our own session layer in the shape the network code expects of DirectPlay: service
// providers, sessions of one application, players, guaranteed messages to all other players,
// and the system messages (player created, player destroyed, session lost) in the same queue
// as the data. One object is one machine's view of at most one session.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace qv {

using DpResult = std::uint32_t;
constexpr DpResult DP_OK = 0;
constexpr DpResult DPERR_GENERIC = 0x80004005;
constexpr DpResult DPERR_BUFFERTOOSMALL = 0x8877001E;
constexpr DpResult DPERR_INVALIDPARAMS = 0x80070057;
constexpr DpResult DPERR_UNINITIALIZED = 0x887700F0;
constexpr DpResult DPERR_NOMESSAGES = 0x887700BE;
constexpr DpResult DPERR_NOCONNECTION = 0x887700AA;
constexpr DpResult DPERR_CONNECTIONLOST = 0x887700B1;
constexpr DpResult DPERR_NOSESSIONS = 0x887700E6;
constexpr DpResult DPERR_CANTCREATEPLAYER = 0x88770046;
constexpr DpResult DPERR_ALREADYINITIALIZED = 0x88770005;

// A player's id; 0 stands for every player as a receiver and for the system as a sender.
using DPID = std::uint32_t;
constexpr DPID DPID_ALLPLAYERS = 0;
constexpr DPID DPID_SYSMSG = 0;

struct Guid {
  std::array<std::uint8_t, 16> bytes{};
  bool operator==(const Guid&) const = default;
};

struct DpName {
  std::string shortName;
  std::string longName;
};

// A session as it is offered, looked for and opened.
struct DpSessionDesc {
  std::uint32_t dwFlags = 0;
  Guid guidInstance;
  Guid guidApplication;
  std::uint32_t dwMaxPlayers = 0;
  std::uint32_t dwCurrentPlayers = 0;
  std::string sessionName;
  std::uint32_t dwUser1 = 0;
  std::uint32_t dwUser2 = 0;
  std::uint32_t dwUser3 = 0;
  std::uint32_t dwUser4 = 0;
};

struct DpCaps {
  std::uint32_t dwMaxBufferSize = 0;
  std::uint32_t dwMaxPlayers = 0;
  std::uint32_t dwTimeout = 0;  // the wait, in milliseconds, of an enumeration
};

// Flags of the operations.
constexpr std::uint32_t DPCONNECTION_DIRECTPLAY = 0x1;
constexpr std::uint32_t DPENUMSESSIONS_AVAILABLE = 0x1;
constexpr std::uint32_t DPENUMSESSIONS_ALL = 0x2;
constexpr std::uint32_t DPENUMSESSIONS_ASYNC = 0x10;
constexpr std::uint32_t DPENUMPLAYERS_SESSION = 0x8;
constexpr std::uint32_t DPOPEN_JOIN = 0x1;
constexpr std::uint32_t DPOPEN_CREATE = 0x2;
constexpr std::uint32_t DPSEND_GUARANTEED = 0x1;
constexpr std::uint32_t DPRECEIVE_ALL = 0x1;
constexpr std::uint32_t DPGETCAPS_GUARANTEED = 0x1;

// System messages: a record whose first 32-bit word is the type, then the player concerned.
constexpr std::uint32_t DPSYS_CREATEPLAYERORGROUP = 0x0003;
constexpr std::uint32_t DPSYS_DESTROYPLAYERORGROUP = 0x0005;
constexpr std::uint32_t DPSYS_SESSIONLOST = 0x0031;

class DirectPlay {
 public:
  // Each returns true to go on with the enumeration.
  using ConnectionCallback = std::function<bool(
      const Guid& provider, std::span<const std::uint8_t> connection, const DpName& name)>;
  // A null description is the notice that the wait is over.
  using SessionCallback = std::function<bool(const DpSessionDesc* session)>;
  using PlayerCallback = std::function<bool(DPID player, const DpName& name)>;

  virtual ~DirectPlay() = default;

  virtual DpResult EnumConnections(const ConnectionCallback& callback, std::uint32_t flags) = 0;
  virtual DpResult InitializeConnection(std::span<const std::uint8_t> connection,
                                        std::uint32_t flags) = 0;
  virtual DpResult GetCaps(DpCaps& caps, std::uint32_t flags) = 0;
  // Synchronous: waits timeoutMs (0: the default wait) for the sessions of the description's
  // application, then reports each once and ends with the null notice.
  virtual DpResult EnumSessions(const DpSessionDesc& filter, std::uint32_t timeoutMs,
                                const SessionCallback& callback, std::uint32_t flags) = 0;
  // The players of an enumerated session, or of the open one.
  virtual DpResult EnumPlayers(const Guid& instance, const PlayerCallback& callback,
                               std::uint32_t flags) = 0;
  virtual DpResult Open(const DpSessionDesc& session, std::uint32_t flags) = 0;
  virtual DpResult CreatePlayer(DPID& player, const DpName& name,
                                std::span<const std::uint8_t> data, std::uint32_t flags) = 0;
  virtual DpResult Send(DPID from, DPID to, std::uint32_t flags,
                        std::span<const std::uint8_t> data) = 0;
  // Takes the oldest message when it fits in size bytes; else reports its size in size and
  // DPERR_BUFFERTOOSMALL, and the message stays.
  virtual DpResult Receive(DPID& from, DPID& to, std::uint32_t flags, std::uint8_t* buffer,
                           std::uint32_t& size) = 0;
};

// Making the session object, with an initialisation that each successful Initialize pairs with
// exactly one Uninitialize.
class NetPlatform {
 public:
  virtual ~NetPlatform() = default;
  virtual bool Initialize() = 0;
  virtual void Uninitialize() = 0;
  // Null when no object can be made; needs Initialize first.
  virtual std::unique_ptr<DirectPlay> CreateInstance() = 0;
};

}  // namespace qv
