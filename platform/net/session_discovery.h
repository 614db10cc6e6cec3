// Finding sessions with datagram queries to the provider's discovery port, and a host's answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/net/net_wire.h"
#include "platform/net/udp_socket.h"

namespace qv {

struct FoundSession {
  DpSessionDesc session;
  Endpoint host;
  std::vector<PlayerRecord> players;
};

// The address a session of the provider is offered on: this computer's sessions never leave it.
inline std::uint32_t OfferAddress(const Connection& connection) {
  return connection.provider == Provider::ThisComputer ? LoopbackAddress : AnyAddress;
}

// The sessions of the application that answer within the wait.
std::vector<FoundSession> FindSessions(const Connection& connection, const Guid& application,
                                       std::uint32_t waitMs);

// A hosted session's discovery port.
class SessionResponder {
 public:
  // None when the port is taken.
  static std::optional<SessionResponder> Bind(const Connection& connection);
  // Answers the waiting queries for the application; the offer is made only when one asks.
  void AnswerQueries(const Guid& application, const std::function<SessionReply()>& offer);

 private:
  explicit SessionResponder(UdpSocket socket) : m_socket(std::move(socket)) {}
  UdpSocket m_socket;
};

}  // namespace qv
