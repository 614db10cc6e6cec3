// Sessions of the ENet layer on this computer for tests: a discovery port of the test's own,
// short waits, and a host's messages taken on the test's thread while a joiner's waiting call
// runs on another.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/net/enet_play.h"
#include "platform/net/udp_socket.h"

namespace qv::test {

struct Received {
  DPID from = 0;
  DPID to = 0;
  std::vector<std::uint8_t> bytes;
  bool system() const { return from == DPID_SYSMSG; }
  std::uint32_t type() const { return bytes.size() >= 4 ? ReadLe32(bytes.data()) : 0; }
};

// A discovery port that no other test takes while this process runs, free when it is given:
// taken below the range the system hands out for port 0 (so no socket bound meanwhile can
// get it) and claimed with a lock file that stays locked until the process ends.
inline std::uint16_t FreeUdpPort() {
  constexpr int FirstPort = 20000, Ports = 8000;  // below the program's own port too
  static std::vector<int> claims;
  const auto folder = std::filesystem::temp_directory_path() / "qv_test_ports";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::random_device random;
  for (int attempt = 0; attempt < 500; ++attempt) {
    const auto port = std::uint16_t(FirstPort + random() % Ports);
    const auto claim = folder / std::to_string(port);
    const int fd = open(claim.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && UdpSocket::Bind({LoopbackAddress, port}, false)) {
      claims.push_back(fd);
      return port;
    }
    close(fd);
  }
  return 0;
}

inline EnetConfig TestConfig() {
  EnetConfig config;
  config.discoveryPort = FreeUdpPort();
  config.enumWaitMs = 200;
  config.connectWaitMs = 2000;
  config.peerTimeoutMs = 1500;
  return config;
}

// Takes every message waiting now.
inline std::vector<Received> Drain(DirectPlay& play) {
  std::vector<Received> got;
  for (;;) {
    Received message;
    message.bytes.resize(16384);
    auto size = std::uint32_t(message.bytes.size());
    if (play.Receive(message.from, message.to, DPRECEIVE_ALL, message.bytes.data(), size) != DP_OK)
      return got;
    message.bytes.resize(size);
    got.push_back(std::move(message));
  }
}

// Services play until done says so or ten seconds pass (a loaded machine is slow); what arrived
// in the meantime.
inline std::vector<Received> PollUntil(DirectPlay& play,
                                       const std::function<bool(const std::vector<Received>&)>& done) {
  std::vector<Received> got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done(got) && std::chrono::steady_clock::now() < deadline) {
    for (Received& message : Drain(play)) got.push_back(std::move(message));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return got;
}

// Runs work on its own thread while serving host here; what the host received meanwhile.
inline std::vector<Received> ServeWhile(DirectPlay& host, const std::function<void()>& work) {
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    work();
    finished = true;
  });
  std::vector<Received> got;
  while (!finished) {
    for (Received& message : Drain(host)) got.push_back(std::move(message));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  for (Received& message : Drain(host)) got.push_back(std::move(message));
  return got;
}

inline std::vector<std::uint8_t> Connection(DirectPlay& play, const char* provider) {
  std::vector<std::uint8_t> blob;
  play.EnumConnections(
      [&](const Guid&, std::span<const std::uint8_t> data, const DpName& name) {
        if (name.shortName == provider) blob.assign(data.begin(), data.end());
        return true;
      },
      DPCONNECTION_DIRECTPLAY);
  return blob;
}

inline std::vector<DpSessionDesc> FindSessions(DirectPlay& play, const Guid& application) {
  std::vector<DpSessionDesc> found;
  DpSessionDesc filter;
  filter.guidApplication = application;
  play.EnumSessions(filter, 0, [&](const DpSessionDesc* s) {
    if (s) found.push_back(*s);
    return s != nullptr;
  }, DPENUMSESSIONS_ALL);
  return found;
}

}  // namespace qv::test
