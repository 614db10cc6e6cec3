// A hostile machine on this computer against a hosted session: raw datagrams, packets that are
// no record of ours, a wrong session, spoofed senders, oversized packets, floods and peers that
// never make a player. The peer is dropped, nothing it still had queued reaches the program,
// and the real game goes on.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <algorithm>

#include "platform/net/message_queue.h"
#include "platform/net/net_wire.h"
#include "tests/platform/net_test_support.h"

namespace qv::test {
namespace {

constexpr Guid TestApplication{{9, 9, 9, 9}};

// An ENet client speaking whatever it is told, serviced without waiting so that the host can
// be serviced on the same thread.
class RawPeer {
 public:
  RawPeer() : m_host(enet_host_create(nullptr, 1, 2, 0, 0)) {}
  ~RawPeer() {
    if (m_peer) enet_peer_reset(m_peer);
    enet_host_destroy(m_host);
  }

  void Connect(std::uint16_t port) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    m_peer = enet_host_connect(m_host, &address, 2, 0);
  }
  void Send(const std::vector<std::uint8_t>& bytes, std::uint8_t channel = 0) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(m_peer, channel, packet) != 0) enet_packet_destroy(packet);
  }
  void Service() {
    ENetEvent event;
    while (enet_host_service(m_host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) dropped = true;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (auto packet = ParsePacket({event.packet->data, event.packet->dataLength}))
          packets.push_back(std::move(*packet));
        enet_packet_destroy(event.packet);
      }
    }
  }

  bool connected = false, dropped = false;
  std::vector<Packet> packets;

 private:
  ENetHost* m_host;
  ENetPeer* m_peer = nullptr;
};

std::vector<std::uint8_t> Data(DPID from, std::size_t size) {
  return BuildPacket({.kind = PacketKind::Data,
                      .from = from,
                      .to = DPID_ALLPLAYERS,
                      .payload = std::vector<std::uint8_t>(size, 0x41)});
}

class HostilePeerTest : public ::testing::Test {
 protected:
  HostilePeerTest() : config(TestConfig()), platform(MakeEnetPlatform(config)) {
    platform->Initialize();
    host = platform->CreateInstance();
    host->InitializeConnection(Connection(*host, ThisComputerProviderName), 0);
    DpSessionDesc session;
    session.guidApplication = TestApplication;
    session.dwMaxPlayers = 3;
    host->Open(session, DPOPEN_CREATE);
    host->CreatePlayer(hostPlayer, {"Red", "Red"}, {}, 0);
    reply = Ask(BuildQuery({77, TestApplication}));
  }
  ~HostilePeerTest() override {
    host.reset();
    platform->Uninitialize();
  }

  // The host's answer to a datagram at its discovery port, served meanwhile.
  std::optional<SessionReply> Ask(const std::vector<std::uint8_t>& query) {
    auto socket = UdpSocket::Bind({LoopbackAddress, 0}, false);
    socket->SendTo(query, {LoopbackAddress, config.discoveryPort});
    std::uint8_t buffer[2048];
    Endpoint from;
    for (int i = 0; i < 200; ++i) {
      received = Drain(*host);
      if (const auto datagram = socket->ReceiveFrom(buffer, from)) return ParseReply(*datagram);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  // Services both sides until the condition holds, for at most two seconds; what the host
  // received meanwhile.
  std::vector<Received> Run(RawPeer& peer, const std::function<bool()>& done) {
    std::vector<Received> got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      peer.Service();
      for (Received& message : Drain(*host)) got.push_back(std::move(message));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
  }

  // A raw peer that said the right hello and owns a player.
  void Introduce(RawPeer& peer) {
    peer.Connect(reply->sessionPort);
    Run(peer, [&] { return peer.connected; });
    peer.Send(BuildPacket({.kind = PacketKind::Hello,
                           .application = TestApplication,
                           .instance = reply->session.guidInstance}));
    peer.Send(BuildPacket({.kind = PacketKind::CreatePlayer, .players = {{0, {"Evil", "Evil"}}}}));
    const auto got = Run(peer, [&] { return peer.packets.size() >= 2; });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type(), DPSYS_CREATEPLAYERORGROUP);
    ASSERT_EQ(peer.packets.size(), 2u);
    EXPECT_TRUE(peer.packets[1].yours);
    peerPlayer = peer.packets[1].players.front().id;
  }

  EnetConfig config;
  std::unique_ptr<NetPlatform> platform;
  std::unique_ptr<DirectPlay> host;
  DPID hostPlayer = 0, peerPlayer = 0;
  std::optional<SessionReply> reply;
  std::vector<Received> received;
};

TEST_F(HostilePeerTest, DatagramsThatAreNoQueryGetNoAnswer) {
  ASSERT_TRUE(reply);
  EXPECT_FALSE(Ask({0xFF, 0x00}));
  EXPECT_FALSE(Ask(BuildQuery({1, Guid{{1}}})));  // another application
  auto query = BuildQuery({1, TestApplication});
  query.push_back(0);
  EXPECT_FALSE(Ask(query));
  std::vector<std::uint8_t> huge(1400, 0x51);
  EXPECT_FALSE(Ask(huge));
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(Ask(BuildQuery({2, TestApplication})));
}

TEST_F(HostilePeerTest, RawDatagramsAtTheSessionPortChangeNothing) {
  auto socket = UdpSocket::Bind({LoopbackAddress, 0}, false);
  for (std::size_t size : {1u, 4u, 40u, 1200u})
    socket->SendTo(std::vector<std::uint8_t>(size, 0xEE), {LoopbackAddress, reply->sessionPort});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Drain(*host).empty());
  EXPECT_TRUE(Ask(BuildQuery({3, TestApplication})));
}

struct FirstWordsCase {
  const char* name;
  std::vector<std::uint8_t> (*packet)(const SessionReply&);
};

const FirstWordsCase FirstWords[] = {
    {"Garbage", [](const SessionReply&) { return std::vector<std::uint8_t>{0xFF, 1, 2, 3}; }},
    {"DataBeforeHello", [](const SessionReply&) { return Data(1, 8); }},
    {"AnotherApplication",
     [](const SessionReply& r) {
       return BuildPacket({.kind = PacketKind::Hello,
                           .application = Guid{{5}},
                           .instance = r.session.guidInstance});
     }},
    {"AnotherSession",
     [](const SessionReply&) {
       return BuildPacket(
           {.kind = PacketKind::Hello, .application = TestApplication, .instance = Guid{{6}}});
     }},
};

class FirstWordsTest : public HostilePeerTest,
                       public ::testing::WithParamInterface<FirstWordsCase> {};

TEST_P(FirstWordsTest, APeerThatDoesNotIntroduceItselfIsDropped) {
  RawPeer peer;
  peer.Connect(reply->sessionPort);
  Run(peer, [&] { return peer.connected; });
  peer.Send(GetParam().packet(*reply));
  const auto got = Run(peer, [&] { return peer.dropped; });
  EXPECT_TRUE(peer.dropped);
  EXPECT_TRUE(got.empty());
}

INSTANTIATE_TEST_SUITE_P(Hostile, FirstWordsTest, ::testing::ValuesIn(FirstWords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostilePeerTest, APeerThatSpeaksForAnotherPlayerIsDroppedAndItsPlayerDestroyed) {
  RawPeer peer;
  Introduce(peer);
  peer.Send(Data(peerPlayer, 8));
  peer.Send(Data(hostPlayer, 8));
  peer.Send(Data(peerPlayer, 8));
  // Taken only once it is dropped: what it had queued is not played, its leaving comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!peer.dropped && std::chrono::steady_clock::now() < deadline) {
    peer.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(peer.dropped);
  const auto got = Drain(*host);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type(), DPSYS_DESTROYPLAYERORGROUP);
}

TEST_F(HostilePeerTest, APeerMayNotMakeASecondPlayerBeyondTheLimit) {
  RawPeer peer;
  Introduce(peer);
  peer.Send(BuildPacket({.kind = PacketKind::CreatePlayer, .players = {{0, {"Two", "Two"}}}}));
  Run(peer, [&] { return peer.packets.size() == 3; });
  EXPECT_FALSE(peer.dropped);  // a third player fits a session of three
  peer.Send(BuildPacket({.kind = PacketKind::CreatePlayer, .players = {{0, {"Four", "Four"}}}}));
  Run(peer, [&] { return peer.dropped; });
  EXPECT_TRUE(peer.dropped);
}

TEST_F(HostilePeerTest, AnOversizedPacketReachesNothing) {
  RawPeer peer;
  Introduce(peer);
  peer.Send(Data(peerPlayer, MaxPayloadBytes + 1));
  peer.Send(Data(peerPlayer, 200000));
  const auto got = Run(peer, [&] { return peer.dropped; });
  EXPECT_TRUE(peer.dropped);
  for (const Received& message : got) EXPECT_TRUE(message.system());
}

TEST_F(HostilePeerTest, AFloodEndsWithThePeerDroppedItsQueueDiscardedAndTheLossNext) {
  RawPeer peer;
  Introduce(peer);
  // The host takes nothing while the flood is sent, as a program busy elsewhere; the flood
  // outruns any paste the game lets a user make.
  const std::size_t flood = MessageQueue::MaxDataMessages + 2000;
  for (std::size_t i = 0; i < flood; ++i) {
    peer.Send(Data(peerPlayer, 32));
    if (i % 256 == 0) peer.Service();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!peer.dropped && std::chrono::steady_clock::now() < deadline) {
    peer.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(peer.dropped);
  const auto got = Drain(*host);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].type(), DPSYS_DESTROYPLAYERORGROUP);
  for (const Received& message : got) EXPECT_TRUE(message.system());
}

// Peers that say hello and make no player would hold every slot of the session.
TEST_F(HostilePeerTest, PeersThatOnlySayHelloAreDroppedAndARealJoinerGetsIn) {
  std::vector<std::unique_ptr<RawPeer>> idle;
  for (int i = 0; i < 3; ++i) {
    idle.push_back(std::make_unique<RawPeer>());
    RawPeer& peer = *idle.back();
    peer.Connect(reply->sessionPort);
    Run(peer, [&] { return peer.connected; });
    peer.Send(BuildPacket({.kind = PacketKind::Hello,
                           .application = TestApplication,
                           .instance = reply->session.guidInstance}));
    Run(peer, [&] { return !peer.packets.empty(); });
    ASSERT_EQ(peer.packets.size(), 1u);  // welcomed
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const auto allDropped = [&] {
    return std::all_of(idle.begin(), idle.end(), [](const auto& peer) { return peer->dropped; });
  };
  while (!allDropped() && std::chrono::steady_clock::now() < deadline) {
    for (auto& peer : idle) peer->Service();
    Drain(*host);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(allDropped());

  RawPeer joiner;
  Introduce(joiner);
  EXPECT_FALSE(joiner.dropped);
}

}  // namespace
}  // namespace qv::test
