// The session layer's records: each comes back as built, and a record cut short, lengthened,
// of another magic or version, or with values out of range is refused.
#include <gtest/gtest.h>

#include "platform/net/byte_reader.h"
#include "platform/net/net_wire.h"

namespace qv::test {
namespace {

SessionReply FullReply() {
  SessionReply reply;
  reply.nonce = 0xA1B2C3D4;
  reply.sessionPort = 40000;
  reply.session.guidInstance = Guid{{1, 2, 3}};
  reply.session.guidApplication = Guid{{4, 5, 6}};
  reply.session.dwMaxPlayers = 3;
  reply.session.dwUser1 = 1;
  reply.session.dwUser2 = 3;
  reply.session.sessionName = std::string(255, 'n');
  reply.players = {{7, {"Red", std::string(255, 'l')}}};
  return reply;
}

// Every cut of a record is refused, and so is one byte more.
template <typename Parse>
void RefusesEveryCut(const std::vector<std::uint8_t>& bytes, Parse parse) {
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(parse(std::span(bytes.data(), length))) << length;
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(parse(std::span<const std::uint8_t>(longer)));
}

TEST(NetWireTest, AConnectionNamesItsProviderAndPort) {
  const auto bytes = BuildConnection({Provider::LocalNetwork, 28571});
  const auto got = ParseConnection(bytes);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->provider, Provider::LocalNetwork);
  EXPECT_EQ(got->discoveryPort, 28571);
  RefusesEveryCut(bytes, ParseConnection);
  EXPECT_FALSE(ParseConnection(BuildConnection({Provider(3), 28571})));
  EXPECT_FALSE(ParseConnection(BuildConnection({Provider::ThisComputer, 0})));
  auto otherVersion = bytes;
  otherVersion[4] = 2;
  EXPECT_FALSE(ParseConnection(otherVersion));
}

TEST(NetWireTest, AQueryCarriesItsNonceAndApplication) {
  const auto bytes = BuildQuery({42, Guid{{9}}});
  const auto got = ParseQuery(bytes);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->nonce, 42u);
  EXPECT_EQ(got->application, Guid{{9}});
  RefusesEveryCut(bytes, ParseQuery);
  EXPECT_FALSE(ParseReply(bytes));
}

TEST(NetWireTest, AReplyWithTheLongestNamesComesBackWhole) {
  const auto bytes = BuildReply(FullReply());
  const auto got = ParseReply(bytes);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->session.sessionName, FullReply().session.sessionName);
  EXPECT_EQ(got->session.dwUser2, 3u);
  ASSERT_EQ(got->players.size(), 1u);
  EXPECT_EQ(got->players[0].name.longName.size(), 255u);
  RefusesEveryCut(bytes, ParseReply);
  EXPECT_FALSE(ParseQuery(bytes));
}

TEST(NetWireTest, ANameLongerThanALengthByteIsCut) {
  SessionReply reply = FullReply();
  reply.session.sessionName = std::string(1000, 'x');
  EXPECT_EQ(ParseReply(BuildReply(reply))->session.sessionName.size(), MaxNameBytes);
}

TEST(NetWireTest, AReplyWithTooManyPlayersOrPlayerZeroIsRefused) {
  SessionReply reply = FullReply();
  reply.players[0].id = 0;
  EXPECT_FALSE(ParseReply(BuildReply(reply)));
  auto bytes = BuildReply(FullReply());
  const std::size_t countAt = bytes.size() - (4 + 1 + 3 + 1 + 255) - 1;
  ASSERT_EQ(bytes[countAt], 1);
  bytes[countAt] = 9;
  EXPECT_FALSE(ParseReply(bytes));
}

TEST(NetWireTest, EveryPacketComesBackAsBuiltAndACutOneIsRefused) {
  const Packet packets[] = {
      {.kind = PacketKind::Hello, .application = Guid{{1}}, .instance = Guid{{2}}},
      {.kind = PacketKind::Welcome, .players = {{3, {"Red", "Red"}}, {4, {"Green", ""}}}},
      {.kind = PacketKind::CreatePlayer, .players = {{0, {"Green", "Green"}}}},
      {.kind = PacketKind::PlayerCreated, .players = {{5, {"G", "G"}}}, .yours = true},
      {.kind = PacketKind::PlayerDestroyed, .from = 5},
      {.kind = PacketKind::Data, .from = 3, .to = 0, .payload = {1, 2, 3}},
  };
  for (const Packet& packet : packets) {
    const auto bytes = BuildPacket(packet);
    const auto got = ParsePacket(bytes);
    ASSERT_TRUE(got) << int(packet.kind);
    EXPECT_EQ(BuildPacket(*got), bytes);
    // A data packet's payload is the rest: only a cut into its header or first byte is short.
    const std::size_t whole = packet.kind == PacketKind::Data ? 10 : bytes.size();
    for (std::size_t length = 0; length < whole; ++length)
      EXPECT_FALSE(ParsePacket(std::span(bytes.data(), length))) << int(packet.kind) << " " << length;
  }
}

TEST(NetWireTest, PacketsOutOfRangeAreRefused) {
  EXPECT_FALSE(ParsePacket(std::vector<std::uint8_t>{7}));
  EXPECT_FALSE(ParsePacket(std::vector<std::uint8_t>{0}));
  auto created = BuildPacket({.kind = PacketKind::PlayerCreated, .players = {{5, {"G", "G"}}}});
  created.back() = 2;  // "yours" is a flag
  EXPECT_FALSE(ParsePacket(created));
  EXPECT_FALSE(ParsePacket(BuildPacket({.kind = PacketKind::PlayerCreated, .players = {{0, {}}}})));
  EXPECT_FALSE(ParsePacket(BuildPacket({.kind = PacketKind::Data, .from = 1})));  // no payload
  EXPECT_FALSE(ParsePacket(BuildPacket(
      {.kind = PacketKind::Data, .from = 1, .payload = std::vector<std::uint8_t>(MaxPayloadBytes + 1)})));
  EXPECT_TRUE(ParsePacket(BuildPacket(
      {.kind = PacketKind::Data, .from = 1, .payload = std::vector<std::uint8_t>(MaxPayloadBytes)})));
}

TEST(ByteReaderTest, AReadPastTheEndFailsForGood) {
  const std::uint8_t bytes[] = {1, 2, 3};
  ByteReader in(bytes);
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_EQ(in.U16(), 0);
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Done());
}

}  // namespace
}  // namespace qv::test
