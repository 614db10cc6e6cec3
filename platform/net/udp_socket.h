// A non-blocking IPv4 datagram socket for finding sessions, and the broadcast addresses of the
// networks this machine is on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// Addresses and ports in host byte order.
constexpr std::uint32_t LoopbackAddress = 0x7F000001;
constexpr std::uint32_t AnyAddress = 0;

struct Endpoint {
  std::uint32_t address = 0;
  std::uint16_t port = 0;
};

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Port 0 takes any free port; broadcast allows sending to broadcast addresses.
  static std::optional<UdpSocket> Bind(Endpoint local, bool broadcast);

  bool SendTo(std::span<const std::uint8_t> bytes, Endpoint to);
  // The next waiting datagram, cut to the buffer; none when nothing waits.
  std::optional<std::span<const std::uint8_t>> ReceiveFrom(std::span<std::uint8_t> buffer,
                                                           Endpoint& from);
  // True when a datagram waits, after at most waitMs.
  bool WaitReadable(int waitMs);
  std::uint16_t LocalPort() const;

 private:
  explicit UdpSocket(int fd) : m_fd(fd) {}
  int m_fd = -1;
};

// The directed broadcast address of every interface that is up and is not loopback.
std::vector<std::uint32_t> LocalBroadcastAddresses();

}  // namespace qv
