// What both ends of a session do with ENet: a host limited to one channel and packets no larger
// than a game message, session packets sent reliably, and the packets of arriving events.
#pragma once

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/net/net_wire.h"
#include "platform/net/session_players.h"

namespace qv {

struct EnetHostDeleter {
  void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using EnetHostPtr = std::unique_ptr<ENetHost, EnetHostDeleter>;

// Null when ENet cannot make the host.
EnetHostPtr MakeEnetHost(const ENetAddress* address, std::size_t peers);
bool SendPacket(ENetPeer* peer, const Packet& packet);
// The packet of a receive event, which is freed; none when it is no well-formed packet of ours.
std::optional<Packet> TakePacket(const ENetEvent& event);
// A silent peer is gone after timeoutMs.
void SetPeerTimeout(ENetPeer* peer, std::uint32_t timeoutMs);

inline PeerId PeerIdOf(ENetPeer* peer) { return reinterpret_cast<PeerId>(peer); }
inline ENetPeer* EnetPeerOf(PeerId peer) { return reinterpret_cast<ENetPeer*>(peer); }

}  // namespace qv
