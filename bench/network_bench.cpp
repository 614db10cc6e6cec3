// Network play on this computer: the round trip of a move message between two sessions, and
// what servicing an idle session costs each time the message loop or the search's pump asks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "network/direct_play_wrapper.h"
#include "network/net_messages.h"
#include "network/net_session.h"
#include "platform/net/enet_play.h"
#include "platform/net/udp_socket.h"

namespace qv {
namespace {

bool Count(void* context, const std::uint8_t*, std::uint32_t, DPID from) {
  if (from != DPID_SYSMSG) ++*static_cast<int*>(context);
  return true;
}

// A host and a joiner on this computer, each with its player.
struct LoopbackGame {
  LoopbackGame() {
    EnetConfig config;
    const auto port = UdpSocket::Bind({LoopbackAddress, 0}, false);
    config.discoveryPort = port->LocalPort();
    config.enumWaitMs = 100;
    platform = MakeEnetPlatform(config);
    host = std::make_unique<CDirectPlayWrapper>(*platform);
    joiner = std::make_unique<CDirectPlayWrapper>(*platform);
    for (auto* side : {host.get(), joiner.get()}) {
      side->CreateDirectPlay();
      side->EnumConnections(DPCONNECTION_DIRECTPLAY);
      side->InitializeConnection(0);
    }
    host->SetReceiveCallback(&Count, &hostReceived);
    joiner->SetReceiveCallback(&Count, &joinerReceived);
    SessionEntry description;
    description.guidApplication = ApplicationGuid;
    description.dwMaxPlayers = SessionMaxPlayers;
    host->CreateSession(description);
    host->CreatePlayer(hostPlayer, {});
    std::atomic<bool> joined = false;
    std::thread join([&] {
      SessionEntry filter;
      filter.guidApplication = ApplicationGuid;
      joiner->EnumSessions(&filter, DPENUMSESSIONS_ALL);
      joiner->JoinSession(0);
      joiner->CreatePlayer(joinerPlayer, {});
      joined = true;
    });
    while (!joined) host->ReceiveAll();
    join.join();
    host->ReceiveAll();
  }

  std::unique_ptr<NetPlatform> platform;
  std::unique_ptr<CDirectPlayWrapper> host, joiner;
  PlayerEntry hostPlayer, joinerPlayer;
  int hostReceived = 0, joinerReceived = 0;
};

std::vector<std::uint8_t> MoveBytes() {
  NetMessage move;
  move.type = NETMSG_MOVE;
  move.move = MoveOf(64, 46);
  return BuildNetMessage(move);
}

void BM_MoveRoundTrip(benchmark::State& state) {
  LoopbackGame game;
  const auto bytes = MoveBytes();
  for (auto _ : state) {
    game.joiner->SendData(game.joinerPlayer.id, DPID_ALLPLAYERS, bytes);
    for (const int before = game.hostReceived; game.hostReceived == before;) game.host->ReceiveSome(1);
    game.host->SendData(game.hostPlayer.id, DPID_ALLPLAYERS, bytes);
    for (const int before = game.joinerReceived; game.joinerReceived == before;)
      game.joiner->ReceiveSome(1);
  }
}
BENCHMARK(BM_MoveRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_IdleSessionPoll(benchmark::State& state) {
  LoopbackGame game;
  for (auto _ : state) benchmark::DoNotOptimize(game.joiner->ReceiveSome(1));
}
BENCHMARK(BM_IdleSessionPoll)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
