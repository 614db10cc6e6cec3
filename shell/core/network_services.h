// Where the document's network play comes from: the platform its probe asks, and the session
// layer its network session runs on. Tests give their own.
#pragma once

#include <functional>

#include "platform/net/enet_play.h"

namespace qv {

class DirectXPlatform;
class NetPlatform;

struct NetworkServices {
  DirectXPlatform& probe;
  NetPlatform& sessions;
};

// This machine's, made on first use and kept for the run.
NetworkServices& MachineNetworkServices();

// What wakes the program's loop when a network message waits: given at start-up, before the
// first use of the machine's services, and called from any thread.
void SetNetworkWakeUp(std::function<void()> wakeUp);

// The session layer's settings on this machine: the discovery port is QV_DISCOVERY_PORT's when
// that names one, so that copies of the program under test keep to their own.
EnetConfig MachineSessionConfig();

}  // namespace qv
