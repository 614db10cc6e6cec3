#include "platform/net/net_wire.h"

#include "platform/net/byte_reader.h"

namespace qv {

namespace {

constexpr std::uint8_t ConnectionMagic[4] = {'Q', 'v', 'C', 'n'};
constexpr std::uint8_t DiscoveryMagic[4] = {'Q', 'v', 'D', 'p'};
enum DiscoveryKind : std::uint8_t { QueryKind = 1, ReplyKind = 2 };

void AppendGuid(const Guid& guid, std::vector<std::uint8_t>& out) { AppendBytes(guid.bytes, out); }

Guid ReadGuid(ByteReader& in) {
  Guid guid;
  const auto bytes = in.Bytes(guid.bytes.size());
  if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), guid.bytes.begin());
  return guid;
}

// The magic and version that open every record of one kind.
void AppendHeader(const std::uint8_t (&magic)[4], std::vector<std::uint8_t>& out) {
  AppendBytes(magic, out);
  AppendU8(WireVersion, out);
}

bool ReadHeader(const std::uint8_t (&magic)[4], ByteReader& in) {
  const auto read = in.Bytes(4);
  return in.Ok() && std::equal(read.begin(), read.end(), magic) && in.U8() == WireVersion;
}

void AppendPlayer(const PlayerRecord& player, std::vector<std::uint8_t>& out) {
  AppendLe32(player.id, out);
  AppendName(player.name.shortName, out);
  AppendName(player.name.longName, out);
}

PlayerRecord ReadPlayer(ByteReader& in) {
  PlayerRecord player;
  player.id = in.U32();
  player.name.shortName = in.Name();
  player.name.longName = in.Name();
  return player;
}

void AppendPlayers(const std::vector<PlayerRecord>& players, std::vector<std::uint8_t>& out) {
  const std::size_t count = players.size() < MaxSessionPlayers ? players.size() : MaxSessionPlayers;
  AppendU8(std::uint8_t(count), out);
  for (std::size_t i = 0; i < count; ++i) AppendPlayer(players[i], out);
}

// Player 0 is the system and every receiver; no real player carries it.
bool ReadPlayers(ByteReader& in, std::vector<PlayerRecord>& players) {
  const std::uint8_t count = in.U8();
  if (count > MaxSessionPlayers) return false;
  for (int i = 0; i < count && in.Ok(); ++i) {
    players.push_back(ReadPlayer(in));
    if (players.back().id == 0) return false;
  }
  return in.Ok();
}

}  // namespace

std::vector<std::uint8_t> BuildConnection(const Connection& connection) {
  std::vector<std::uint8_t> out;
  AppendHeader(ConnectionMagic, out);
  AppendU8(std::uint8_t(connection.provider), out);
  AppendLe16(connection.discoveryPort, out);
  return out;
}

std::optional<Connection> ParseConnection(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (!ReadHeader(ConnectionMagic, in)) return std::nullopt;
  const std::uint8_t provider = in.U8();
  const std::uint16_t port = in.U16();
  if (!in.Done() || port == 0) return std::nullopt;
  if (provider != std::uint8_t(Provider::ThisComputer) &&
      provider != std::uint8_t(Provider::LocalNetwork))
    return std::nullopt;
  return Connection{Provider(provider), port};
}

std::vector<std::uint8_t> BuildQuery(const SessionQuery& query) {
  std::vector<std::uint8_t> out;
  AppendHeader(DiscoveryMagic, out);
  AppendU8(QueryKind, out);
  AppendLe32(query.nonce, out);
  AppendGuid(query.application, out);
  return out;
}

std::optional<SessionQuery> ParseQuery(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (!ReadHeader(DiscoveryMagic, in) || in.U8() != QueryKind) return std::nullopt;
  SessionQuery query;
  query.nonce = in.U32();
  query.application = ReadGuid(in);
  if (!in.Done()) return std::nullopt;
  return query;
}

std::vector<std::uint8_t> BuildReply(const SessionReply& reply) {
  std::vector<std::uint8_t> out;
  AppendHeader(DiscoveryMagic, out);
  AppendU8(ReplyKind, out);
  AppendLe32(reply.nonce, out);
  AppendLe16(reply.sessionPort, out);
  const DpSessionDesc& s = reply.session;
  AppendGuid(s.guidInstance, out);
  AppendGuid(s.guidApplication, out);
  for (std::uint32_t value :
       {s.dwFlags, s.dwMaxPlayers, s.dwCurrentPlayers, s.dwUser1, s.dwUser2, s.dwUser3, s.dwUser4})
    AppendLe32(value, out);
  AppendName(s.sessionName, out);
  AppendPlayers(reply.players, out);
  return out;
}

std::optional<SessionReply> ParseReply(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  if (!ReadHeader(DiscoveryMagic, in) || in.U8() != ReplyKind) return std::nullopt;
  SessionReply reply;
  reply.nonce = in.U32();
  reply.sessionPort = in.U16();
  DpSessionDesc& s = reply.session;
  s.guidInstance = ReadGuid(in);
  s.guidApplication = ReadGuid(in);
  for (std::uint32_t* value : {&s.dwFlags, &s.dwMaxPlayers, &s.dwCurrentPlayers, &s.dwUser1,
                               &s.dwUser2, &s.dwUser3, &s.dwUser4})
    *value = in.U32();
  s.sessionName = in.Name();
  if (!ReadPlayers(in, reply.players) || !in.Done() || reply.sessionPort == 0)
    return std::nullopt;
  return reply;
}

std::vector<std::uint8_t> BuildPacket(const Packet& packet) {
  std::vector<std::uint8_t> out;
  AppendU8(std::uint8_t(packet.kind), out);
  switch (packet.kind) {
    case PacketKind::Hello:
      AppendGuid(packet.application, out);
      AppendGuid(packet.instance, out);
      break;
    case PacketKind::Welcome:
      AppendPlayers(packet.players, out);
      break;
    case PacketKind::CreatePlayer:
    case PacketKind::PlayerCreated:
      AppendPlayer(packet.players.empty() ? PlayerRecord{} : packet.players.front(), out);
      if (packet.kind == PacketKind::PlayerCreated) AppendU8(packet.yours, out);
      break;
    case PacketKind::PlayerDestroyed:
      AppendLe32(packet.from, out);
      break;
    case PacketKind::Data:
      AppendLe32(packet.from, out);
      AppendLe32(packet.to, out);
      AppendBytes(packet.payload, out);
      break;
  }
  return out;
}

std::optional<Packet> ParsePacket(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > MaxPacketBytes) return std::nullopt;
  ByteReader in(bytes);
  Packet packet;
  packet.kind = PacketKind(in.U8());
  switch (packet.kind) {
    case PacketKind::Hello:
      packet.application = ReadGuid(in);
      packet.instance = ReadGuid(in);
      break;
    case PacketKind::Welcome:
      if (!ReadPlayers(in, packet.players)) return std::nullopt;
      break;
    case PacketKind::CreatePlayer:
    case PacketKind::PlayerCreated: {
      packet.players.push_back(ReadPlayer(in));
      if (packet.kind == PacketKind::PlayerCreated) {
        const std::uint8_t yours = in.U8();
        if (yours > 1 || packet.players.front().id == 0) return std::nullopt;
        packet.yours = yours == 1;
      }
      break;
    }
    case PacketKind::PlayerDestroyed:
      packet.from = in.U32();
      break;
    case PacketKind::Data: {
      packet.from = in.U32();
      packet.to = in.U32();
      const auto payload = in.Rest();
      if (payload.empty() || payload.size() > MaxPayloadBytes) return std::nullopt;
      packet.payload.assign(payload.begin(), payload.end());
      break;
    }
    default:
      return std::nullopt;
  }
  if (!in.Done()) return std::nullopt;
  return packet;
}

}  // namespace qv
