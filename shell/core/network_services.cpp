/*
 * Builds the network objects shared by the whole process, folding the wake-up callback and the
 * environment into the session settings.
 */
#include "shell/core/network_services.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/net/directx_platform.h"

namespace qv {

namespace {

std::function<void()>& WakeUp() {
  // Constructed on first use, so setting it does not depend on the initialisation order of
  // globals.
  static std::function<void()> wakeUp;
  return wakeUp;
}

}  // namespace

void SetNetworkWakeUp(std::function<void()> wakeUp) { WakeUp() = std::move(wakeUp); }

EnetConfig MachineSessionConfig() {
  EnetConfig config;
  config.onMessageWaiting = WakeUp();
  if (const char* named = std::getenv("QV_DISCOVERY_PORT")) {
    std::uint16_t port = 0;
    const char* end = named + std::strlen(named);
    const auto [last, error] = std::from_chars(named, end, port);
    // "70000" overflows 16 bits and "80x" leaves a tail; both, like 0, keep the default port.
    if (error == std::errc() && last == end && port != 0) config.discoveryPort = port;
  }
  return config;
}

NetworkServices& MachineNetworkServices() {
  static const std::unique_ptr<DirectXPlatform> probe = MakeLinuxDirectXPlatform();
  // The settings are read once here, so a later SetNetworkWakeUp does not reach these sessions.
  static const std::unique_ptr<NetPlatform> sessions = MakeEnetPlatform(MachineSessionConfig());
  static NetworkServices services{*probe, *sessions};
  return services;
}

}  // namespace qv
