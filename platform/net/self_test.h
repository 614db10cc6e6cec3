// Whether the session layer works on this machine: a session on this computer is created,
// found, joined, and carries one message each way.
#pragma once

namespace qv {

bool RunLoopbackSelfTest();

}  // namespace qv
