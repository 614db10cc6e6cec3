#include "platform/net/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace qv {

namespace {

sockaddr_in SocketAddress(Endpoint endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(endpoint.address);
  address.sin_port = htons(endpoint.port);
  return address;
}

}  // namespace

UdpSocket::~UdpSocket() {
  if (m_fd >= 0) close(m_fd);
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

std::optional<UdpSocket> UdpSocket::Bind(Endpoint local, bool broadcast) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  UdpSocket socket(fd);
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (broadcast && setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
    return std::nullopt;
  const sockaddr_in address = SocketAddress(local);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return std::nullopt;
  return socket;
}

bool UdpSocket::SendTo(std::span<const std::uint8_t> bytes, Endpoint to) {
  const sockaddr_in address = SocketAddress(to);
  return sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                sizeof address) == ssize_t(bytes.size());
}

std::optional<std::span<const std::uint8_t>> UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer,
                                                                    Endpoint& from) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const ssize_t got = recvfrom(m_fd, buffer.data(), buffer.size(), MSG_TRUNC,
                               reinterpret_cast<sockaddr*>(&address), &length);
  if (got < 0) return std::nullopt;
  from = {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
  // A datagram longer than the buffer is no record of ours: it comes back empty.
  if (std::size_t(got) > buffer.size()) return std::span<const std::uint8_t>{};
  return std::span<const std::uint8_t>(buffer.data(), std::size_t(got));
}

bool UdpSocket::WaitReadable(int waitMs) {
  pollfd entry{m_fd, POLLIN, 0};
  return poll(&entry, 1, waitMs) > 0 && (entry.revents & POLLIN);
}

std::uint16_t UdpSocket::LocalPort() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

std::vector<std::uint32_t> LocalBroadcastAddresses() {
  std::vector<std::uint32_t> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_broadaddr)
      continue;
    if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK)) continue;
    const auto* broadcast = reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr);
    addresses.push_back(ntohl(broadcast->sin_addr.s_addr));
  }
  freeifaddrs(list);
  return addresses;
}

}  // namespace qv
