/*
 * Wraps ENet for both kinds of session; sending here only queues, and the bytes leave at the next
 * flush or service.
 */
#include "platform/net/enet_peer.h"

#include <vector>

namespace qv {

namespace {
// What ENet may hold for one peer of packets not yet whole or not yet taken.
constexpr std::size_t MaxWaitingData = 256 * 1024;
}  // namespace

EnetHostPtr MakeEnetHost(const ENetAddress* address, std::size_t peers) {
  EnetHostPtr host(enet_host_create(address, peers, 1, 0, 0));
  if (host) {
    host->maximumPacketSize = MaxPacketBytes;
    host->maximumWaitingData = MaxWaitingData;
  }
  return host;
}

bool SendPacket(ENetPeer* peer, const Packet& packet) {
  const std::vector<std::uint8_t> bytes = BuildPacket(packet);
  ENetPacket* out = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!out) return false;
  if (enet_peer_send(peer, 0, out) != 0) {
    // ENet owns the packet only once the send has succeeded; a refused one is still ours to free.
    enet_packet_destroy(out);
    return false;
  }
  return true;
}

std::optional<Packet> TakePacket(const ENetEvent& event) {
  auto packet = ParsePacket({event.packet->data, event.packet->dataLength});
  enet_packet_destroy(event.packet);
  return packet;
}

void SetPeerTimeout(ENetPeer* peer, std::uint32_t timeoutMs) {
  // The 0 keeps ENet's default retry limit; with 10000 a silent peer is given up after 5000 to
  // 10000 ms.
  enet_peer_timeout(peer, 0, timeoutMs / 2, timeoutMs);
}

}  // namespace qv
