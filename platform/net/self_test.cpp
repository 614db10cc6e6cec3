#include "platform/net/self_test.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/net/enet_play.h"
#include "platform/net/udp_socket.h"

namespace qv {

namespace {

constexpr Guid SelfTestApplication{{'q', 'v', '-', 's', 'e', 'l', 'f', '-', 't', 'e', 's', 't'}};
constexpr std::uint8_t Ping[] = {'p', 'i', 'n', 'g'};
constexpr std::uint8_t Pong[] = {'p', 'o', 'n', 'g'};
constexpr auto Patience = std::chrono::seconds(3);

// A port of its own, so that a session hosted on this machine is not disturbed.
std::uint16_t FreeLoopbackPort() {
  const auto socket = UdpSocket::Bind({LoopbackAddress, 0}, false);
  return socket ? socket->LocalPort() : 0;
}

std::vector<std::uint8_t> ThisComputerConnection(DirectPlay& play) {
  std::vector<std::uint8_t> blob;
  play.EnumConnections(
      [&](const Guid&, std::span<const std::uint8_t> connection, const DpName& name) {
        if (name.shortName != ThisComputerProviderName) return true;
        blob.assign(connection.begin(), connection.end());
        return false;
      },
      DPCONNECTION_DIRECTPLAY);
  return blob;
}

bool Matches(std::span<const std::uint8_t> got, std::span<const std::uint8_t> want) {
  return std::equal(got.begin(), got.end(), want.begin(), want.end());
}

// Waits for the first data message and answers it; runs beside the joiner, which waits.
void ServeHost(DirectPlay& host, DPID self, const std::atomic<bool>& stop, bool& answered) {
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  std::uint8_t buffer[64];
  while (!stop && std::chrono::steady_clock::now() < deadline) {
    DPID from = 0, to = 0;
    std::uint32_t size = sizeof buffer;
    if (host.Receive(from, to, DPRECEIVE_ALL, buffer, size) != DP_OK) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    if (from != DPID_SYSMSG && Matches({buffer, size}, Ping)) {
      answered = host.Send(self, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Pong) == DP_OK;
      return;
    }
  }
}

bool AwaitPong(DirectPlay& joiner) {
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  std::uint8_t buffer[64];
  while (std::chrono::steady_clock::now() < deadline) {
    DPID from = 0, to = 0;
    std::uint32_t size = sizeof buffer;
    if (joiner.Receive(from, to, DPRECEIVE_ALL, buffer, size) == DP_OK) {
      if (from != DPID_SYSMSG && Matches({buffer, size}, Pong)) return true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return false;
}

bool Exchange(NetPlatform& platform) {
  auto host = platform.CreateInstance();
  auto joiner = platform.CreateInstance();
  if (!host || !joiner) return false;
  const auto blob = ThisComputerConnection(*host);
  if (host->InitializeConnection(blob, 0) != DP_OK ||
      joiner->InitializeConnection(blob, 0) != DP_OK)
    return false;
  DpSessionDesc session;
  session.guidApplication = SelfTestApplication;
  session.dwMaxPlayers = 2;
  session.sessionName = "self test";
  DPID hostPlayer = 0, joinerPlayer = 0;
  if (host->Open(session, DPOPEN_CREATE) != DP_OK ||
      host->CreatePlayer(hostPlayer, {"host", "host"}, {}, 0) != DP_OK)
    return false;

  std::atomic<bool> stop = false;
  bool answered = false;
  std::thread server([&] { ServeHost(*host, hostPlayer, stop, answered); });
  std::vector<DpSessionDesc> found;
  joiner->EnumSessions(session, 0, [&](const DpSessionDesc* s) {
    if (s) found.push_back(*s);
    return s != nullptr;
  }, DPENUMSESSIONS_ALL);
  const bool sent = found.size() == 1 && joiner->Open(found[0], DPOPEN_JOIN) == DP_OK &&
                    joiner->CreatePlayer(joinerPlayer, {"joiner", "joiner"}, {}, 0) == DP_OK &&
                    joiner->Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Ping) == DP_OK;
  if (!sent) stop = true;
  server.join();
  return sent && answered && AwaitPong(*joiner);
}

}  // namespace

bool RunLoopbackSelfTest() {
  EnetConfig config;
  config.discoveryPort = FreeLoopbackPort();
  config.enumWaitMs = 100;
  config.connectWaitMs = 2000;
  if (config.discoveryPort == 0) return false;
  const auto platform = MakeEnetPlatform(config);
  if (!platform->Initialize()) return false;
  const bool passed = Exchange(*platform);
  platform->Uninitialize();
  return passed;
}

}  // namespace qv
