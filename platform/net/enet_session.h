// One open session as this machine takes part in it, hosting or joined. Its owner holds one
// lock over every call, the service thread's included.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/net/net_wire.h"

namespace qv {

class EnetSession {
 public:
  // Waits, while the connection is serviced, until done or the connection wait is over.
  using Waiter = std::function<void(const std::function<bool()>& done)>;

  // Leaves the session at once: the peers learn of it from ENet's notice or their timeout.
  virtual ~EnetSession() = default;

  virtual const DpSessionDesc& Session() const = 0;
  virtual std::vector<PlayerRecord> Players() const = 0;
  virtual DpResult CreatePlayer(DPID& player, const DpName& name, const Waiter& waitFor) = 0;
  virtual bool IsLocalPlayer(DPID id) const = 0;
  // A data packet of a local player; false when it could not be sent.
  virtual bool Send(const Packet& data) = 0;
  // Acknowledgements, keep-alives, arriving packets and, at a host, searches.
  virtual void Service() = 0;
};

}  // namespace qv
