// Where the document's network play comes from: the platform its probe asks, and the session
// layer its network session runs on. Tests give their own.
#pragma once

namespace qv {

class DirectXPlatform;
class NetPlatform;

struct NetworkServices {
  DirectXPlatform& probe;
  NetPlatform& sessions;
};

// This machine's, made on first use and kept for the run.
NetworkServices& MachineNetworkServices();

}  // namespace qv
