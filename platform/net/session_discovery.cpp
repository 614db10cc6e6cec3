#include "platform/net/session_discovery.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;

// A few sessions answer a query at most; more would be a flood.
constexpr std::size_t MaxFoundSessions = 64;
// Datagrams looked at per service of the discovery port, so a flood cannot hold the lock.
constexpr int MaxQueriesPerService = 32;
// A search for sessions asks again this often within its wait: a datagram may be lost.
constexpr auto QueryRepeat = std::chrono::milliseconds(100);

std::uint32_t RandomNonce() { return std::random_device()(); }

void AddFound(std::vector<FoundSession>& found, const SessionReply& reply, std::uint32_t address) {
  if (found.size() >= MaxFoundSessions) return;
  for (const FoundSession& session : found)
    if (session.session.guidInstance == reply.session.guidInstance) return;
  found.push_back({reply.session, {address, reply.sessionPort}, reply.players});
}

}  // namespace

std::vector<FoundSession> FindSessions(const Connection& connection, const Guid& application,
                                       std::uint32_t waitMs) {
  std::vector<FoundSession> found;
  const bool thisComputer = connection.provider == Provider::ThisComputer;
  auto socket = UdpSocket::Bind({OfferAddress(connection), 0}, !thisComputer);
  if (!socket) return found;
  const std::uint32_t nonce = RandomNonce();
  const auto query = BuildQuery({nonce, application});
  const std::vector<std::uint32_t> targets =
      thisComputer ? std::vector<std::uint32_t>{LoopbackAddress} : LocalBroadcastAddresses();

  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  auto nextQuery = Clock::now();
  std::vector<std::uint8_t> buffer(2048);
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (now >= nextQuery) {
      for (std::uint32_t target : targets) socket->SendTo(query, {target, connection.discoveryPort});
      nextQuery = now + QueryRepeat;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::min(deadline, nextQuery) - now);
    if (!socket->WaitReadable(int(left.count()) + 1)) continue;
    Endpoint sender;
    while (const auto datagram = socket->ReceiveFrom(buffer, sender)) {
      if (thisComputer && sender.address != LoopbackAddress) continue;
      const auto reply = ParseReply(*datagram);
      if (reply && reply->nonce == nonce && reply->session.guidApplication == application)
        AddFound(found, *reply, sender.address);
    }
  }
  return found;
}

std::optional<SessionResponder> SessionResponder::Bind(const Connection& connection) {
  auto socket = UdpSocket::Bind({OfferAddress(connection), connection.discoveryPort}, false);
  if (!socket) return std::nullopt;
  return SessionResponder(std::move(*socket));
}

void SessionResponder::AnswerQueries(const Guid& application,
                                     const std::function<SessionReply()>& offer) {
  std::uint8_t buffer[256];
  Endpoint sender;
  for (int i = 0; i < MaxQueriesPerService; ++i) {
    const auto datagram = m_socket.ReceiveFrom(buffer, sender);
    if (!datagram) return;
    const auto query = ParseQuery(*datagram);
    if (!query || !(query->application == application)) continue;
    SessionReply reply = offer();
    reply.nonce = query->nonce;
    m_socket.SendTo(BuildReply(reply), sender);
  }
}

}  // namespace qv
