// The "local network" provider finds and joins a session by broadcast, inside a network
// namespace of the test's own: two ends of a virtual cable, and nothing else to reach. Where
// namespaces cannot be made, the test is skipped.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/platform/net_test_support.h"

namespace qv::test {
namespace {

constexpr Guid TestApplication{{0x4C, 0x41, 0x4E}};
constexpr int CannotIsolate = 77;

// A namespace with a veth pair whose ends are both in it; false when it cannot be made.
bool EnterIsolatedNetwork() {
  if (unshare(CLONE_NEWNET) != 0) return false;
  return std::system("ip link set lo up && "
                     "ip link add qv0 type veth peer name qv1 && "
                     "ip addr add 10.77.0.1/24 dev qv0 && ip addr add 10.77.0.2/24 dev qv1 && "
                     "ip link set qv0 up && ip link set qv1 up") == 0;
}

// Hosts and joins over the local network; "" when the game's first messages went both ways.
std::string PlayOverTheLocalNetwork() {
  EnetConfig config = TestConfig();
  config.enumWaitMs = 500;
  const auto platform = MakeEnetPlatform(config);
  if (!platform->Initialize()) return "no session layer";
  auto host = platform->CreateInstance();
  auto joiner = platform->CreateInstance();
  if (host->InitializeConnection(Connection(*host, LocalNetworkProviderName), 0) != DP_OK)
    return "no local network provider";
  DpSessionDesc session;
  session.guidApplication = TestApplication;
  session.dwMaxPlayers = 3;
  DPID hostPlayer = 0, joinerPlayer = 0;
  if (host->Open(session, DPOPEN_CREATE) != DP_OK ||
      host->CreatePlayer(hostPlayer, {"Red", "Red"}, {}, 0) != DP_OK)
    return "cannot host";
  joiner->InitializeConnection(Connection(*joiner, LocalNetworkProviderName), 0);
  std::string failure;
  const auto atHost = ServeWhile(*host, [&] {
    const auto found = FindSessions(*joiner, TestApplication);
    if (found.size() != 1) {
      failure = "sessions found: " + std::to_string(found.size());
      return;
    }
    if (joiner->Open(found[0], DPOPEN_JOIN) != DP_OK ||
        joiner->CreatePlayer(joinerPlayer, {"Green", "Green"}, {}, 0) != DP_OK)
      failure = "cannot join";
    else if (joiner->Send(joinerPlayer, 0, DPSEND_GUARANTEED, std::vector<std::uint8_t>{1, 5}) !=
             DP_OK)
      failure = "cannot send";
  });
  if (!failure.empty()) return failure;
  const auto more = PollUntil(*host, [&](const auto& got) { return atHost.size() + got.size() >= 2; });
  if (atHost.size() + more.size() != 2) return "the host did not get the player and its message";
  host->Send(hostPlayer, 0, DPSEND_GUARANTEED, std::vector<std::uint8_t>{2, 5});
  const auto atJoiner = PollUntil(*joiner, [](const auto& got) { return !got.empty(); });
  if (atJoiner.size() != 1 || atJoiner[0].from != hostPlayer) return "the joiner got no answer";
  joiner.reset();
  host.reset();
  platform->Uninitialize();
  return "";
}

TEST(LocalNetworkTest, FindsAndJoinsASessionByBroadcastInsideItsOwnNetwork) {
  int result[2];
  ASSERT_EQ(pipe(result), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(result[0]);
    if (!EnterIsolatedNetwork()) _exit(CannotIsolate);
    const std::string failure = PlayOverTheLocalNetwork();
    (void)!write(result[1], failure.data(), failure.size());
    _exit(failure.empty() ? 0 : 1);
  }
  close(result[1]);
  std::string failure;
  char buffer[256];
  for (ssize_t got; (got = read(result[0], buffer, sizeof buffer)) > 0;)
    failure.append(buffer, std::size_t(got));
  close(result[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == CannotIsolate)
    GTEST_SKIP() << "a network namespace with a veth pair cannot be made here (needs "
                    "CAP_NET_ADMIN and iproute2)";
  EXPECT_EQ(failure, "");
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qv::test
