#include "shell/network_services.h"

#include <memory>

#include "platform/net/directx_platform.h"
#include "platform/net/enet_play.h"

namespace qv {

NetworkServices& MachineNetworkServices() {
  static const std::unique_ptr<DirectXPlatform> probe = MakeLinuxDirectXPlatform();
  static const std::unique_ptr<NetPlatform> sessions = MakeEnetPlatform();
  static NetworkServices services{*probe, *sessions};
  return services;
}

}  // namespace qv
