// The network session as the game controller uses it; the document holds none when the
// platform cannot play over the network.
#pragma once

#include "engine/types.h"

namespace qv {

class NetLink {
 public:
  virtual ~NetLink() = default;
  virtual void SendMove(Move move) = 0;
  // Sends the whole game to the peer; false when it did not go out.
  virtual bool SendGameState() = 0;
  // Ends the session; every network player becomes a computer player.
  virtual void Close() = 0;
};

}  // namespace qv
