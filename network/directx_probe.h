// Which generation of the old platform's multimedia layer the machine has; the document makes
// its network session only from version 5 on.
#pragma once

#include <cstdint>

namespace qv {

class DirectXPlatform;

// Version codes: high byte the major version, low byte a minor step.
constexpr std::uint32_t DirectXNone = 0;
constexpr std::uint32_t DirectX1 = 0x100;
constexpr std::uint32_t DirectX2 = 0x200;
constexpr std::uint32_t DirectX3 = 0x300;
constexpr std::uint32_t DirectX5 = 0x500;
constexpr std::uint32_t DirectX5FromSystem = 0x501;  // told by the system's version alone

// Platform codes.
constexpr std::uint32_t PlatformUnknown = 0;
constexpr std::uint32_t Platform95 = 1;
constexpr std::uint32_t PlatformNT = 2;

// Both outputs are written on every road; at most one diagnostic line is written.
void DetectDirectXVersion(DirectXPlatform& platform, std::uint32_t* version,
                          std::uint32_t* platformCode);

// Version 5.0 or later, whatever the minor step.
constexpr bool AllowsNetworkSession(std::uint32_t version) {
  return (version & ~std::uint32_t(0xFF)) >= DirectX5;
}

}  // namespace qv
