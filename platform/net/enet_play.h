// The session layer on ENet: a session is an ENet host at its creator, one ENet peer for each
// machine that joins, every guaranteed message on one reliable, ordered channel; sessions are
// found with datagram queries to the provider's discovery port. An open session's connection is
// serviced on a thread of its own, so acknowledgements, keep-alives and arriving messages never
// wait for the program; the program takes the queued messages when it chooses. The calls that
// must wait (finding sessions, joining, creating a joiner's player) wait a bounded time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/direct_play.h"

namespace qv {

constexpr std::uint16_t DefaultDiscoveryPort = 28571;

struct EnetConfig {
  std::uint16_t discoveryPort = DefaultDiscoveryPort;  // in the providers' connection blobs
  std::uint32_t enumWaitMs = 750;      // the default wait for sessions to answer
  std::uint32_t connectWaitMs = 3000;  // joining, and a joiner's player
  std::uint32_t peerTimeoutMs = 8000;  // a silent peer is gone after this
  // Called, from any thread and without waiting, whenever a message is waiting to be taken:
  // when one arrives, and after a take that leaves more.
  std::function<void()> onMessageWaiting;
};

std::unique_ptr<NetPlatform> MakeEnetPlatform(const EnetConfig& config = {});

// The service providers' names and identifiers as the enumeration gives them.
inline constexpr const char* ThisComputerProviderName = "this computer only";
inline constexpr const char* LocalNetworkProviderName = "local network";

}  // namespace qv
