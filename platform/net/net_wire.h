// The session layer's own records: the connection blob that names a service provider, the
// discovery datagrams that find sessions, and the packets of an open session. Every parser
// takes bytes from outside and accepts only a whole, well-formed record.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/net/direct_play.h"

namespace qv {

constexpr std::uint8_t WireVersion = 1;
// A session packet is at most one game message and its header.
constexpr std::size_t MaxPayloadBytes = 8192;
constexpr std::size_t MaxPacketBytes = MaxPayloadBytes + 16;
// The host never holds more players than this, whatever a session asks for.
constexpr std::uint32_t MaxSessionPlayers = 8;

// --- Connection blob: which provider, and the port its sessions are found on.
enum class Provider : std::uint8_t { ThisComputer = 1, LocalNetwork = 2 };

struct Connection {
  Provider provider;
  std::uint16_t discoveryPort;
};

std::vector<std::uint8_t> BuildConnection(const Connection& connection);
std::optional<Connection> ParseConnection(std::span<const std::uint8_t> bytes);

// --- Discovery: a query for the sessions of an application and a host's reply.
struct PlayerRecord {
  DPID id = 0;
  DpName name;
};

struct SessionQuery {
  std::uint32_t nonce;
  Guid application;
};

struct SessionReply {
  std::uint32_t nonce = 0;
  std::uint16_t sessionPort = 0;  // the port of the session's host, at the replying address
  DpSessionDesc session;
  std::vector<PlayerRecord> players;
};

std::vector<std::uint8_t> BuildQuery(const SessionQuery& query);
std::optional<SessionQuery> ParseQuery(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> BuildReply(const SessionReply& reply);
std::optional<SessionReply> ParseReply(std::span<const std::uint8_t> bytes);

// --- Session packets, all on one reliable, ordered channel.
enum class PacketKind : std::uint8_t {
  Hello = 1,          // joiner: the application and the session it means
  Welcome = 2,        // host: the session's players so far
  CreatePlayer = 3,   // joiner: make me a player of this name
  PlayerCreated = 4,  // host: a player joined; yours when it answers your request
  PlayerDestroyed = 5,
  Data = 6,           // a message from a player to a player or to all
};

struct Packet {
  PacketKind kind{};
  Guid application{};                   // Hello
  Guid instance{};                      // Hello
  std::vector<PlayerRecord> players{};  // Welcome; CreatePlayer and PlayerCreated hold one
  bool yours = false;                   // PlayerCreated
  DPID from = 0, to = 0;                // Data; PlayerDestroyed uses from
  std::vector<std::uint8_t> payload{};  // Data
};

std::vector<std::uint8_t> BuildPacket(const Packet& packet);
std::optional<Packet> ParsePacket(std::span<const std::uint8_t> bytes);

}  // namespace qv
