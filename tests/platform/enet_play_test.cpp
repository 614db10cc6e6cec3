// The ENet session layer over real sockets on this computer: providers, finding, joining,
// players, guaranteed messages both ways, the buffer protocol, the player limit, the loss of a
// peer, sessions that outlive long silences of the program, the longest paste, and the notice
// of a waiting message.
#include <gtest/gtest.h>

#include "tests/platform/net_test_support.h"
#include "tests/wait_for.h"

namespace qv::test {
namespace {

constexpr Guid TestApplication{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
constexpr Guid OtherApplication{{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}};

std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint8_t> bytes) { return bytes; }

class EnetSessionTest : public ::testing::Test {
 protected:
  EnetSessionTest() : config(TestConfig()), platform(MakeEnetPlatform(config)) {
    EXPECT_NE(config.discoveryPort, 0);
    EXPECT_TRUE(platform->Initialize());
    host = platform->CreateInstance();
  }
  ~EnetSessionTest() override {
    joiners.clear();
    host.reset();
    platform->Uninitialize();
  }

  void Host(std::uint32_t maxPlayers = 3) {
    ASSERT_EQ(host->InitializeConnection(Connection(*host, ThisComputerProviderName), 0), DP_OK);
    DpSessionDesc session;
    session.guidApplication = TestApplication;
    session.dwMaxPlayers = maxPlayers;
    session.sessionName = "evening game";
    session.dwUser1 = 1;
    session.dwUser2 = 3;
    ASSERT_EQ(host->Open(session, DPOPEN_CREATE), DP_OK);
    ASSERT_EQ(host->CreatePlayer(hostPlayer, {"Red", "Red"}, {}, 0), DP_OK);
  }

  // A machine that finds the session, joins it and makes its player; what the host received
  // meanwhile goes to hostReceived.
  DirectPlay* Join(DPID& player, DpResult& created) {
    joiners.push_back(platform->CreateInstance());
    DirectPlay& joiner = *joiners.back();
    EXPECT_EQ(joiner.InitializeConnection(Connection(joiner, ThisComputerProviderName), 0), DP_OK);
    DpResult opened = DPERR_GENERIC;
    const auto got = ServeWhile(*host, [&] {
      const auto found = FindSessions(joiner, TestApplication);
      if (found.size() != 1) return;
      opened = joiner.Open(found[0], DPOPEN_JOIN);
      if (opened == DP_OK) created = joiner.CreatePlayer(player, {"Green", "Green"}, {}, 0);
    });
    hostReceived.insert(hostReceived.end(), got.begin(), got.end());
    EXPECT_EQ(opened, DP_OK);
    return &joiner;
  }

  DirectPlay& JoinOne() {
    DpResult created = DPERR_GENERIC;
    DirectPlay* joiner = Join(joinerPlayer, created);
    EXPECT_EQ(created, DP_OK);
    return *joiner;
  }

  EnetConfig config;
  std::unique_ptr<NetPlatform> platform;
  std::unique_ptr<DirectPlay> host;
  std::vector<std::unique_ptr<DirectPlay>> joiners;
  std::vector<Received> hostReceived;
  DPID hostPlayer = 0, joinerPlayer = 0;
};

TEST_F(EnetSessionTest, OffersThisComputerAndTheLocalNetwork) {
  std::vector<std::string> names;
  std::vector<Guid> providers;
  host->EnumConnections(
      [&](const Guid& provider, std::span<const std::uint8_t> blob, const DpName& name) {
        names.push_back(name.shortName);
        providers.push_back(provider);
        EXPECT_FALSE(blob.empty());
        return true;
      },
      DPCONNECTION_DIRECTPLAY);
  EXPECT_EQ(names, (std::vector<std::string>{ThisComputerProviderName, LocalNetworkProviderName}));
  EXPECT_FALSE(providers[0] == providers[1]);
}

TEST_F(EnetSessionTest, AConnectionThatIsNoneOfOursIsRefused) {
  EXPECT_EQ(host->InitializeConnection(Bytes({1, 2, 3}), 0), DPERR_INVALIDPARAMS);
  DpSessionDesc session;
  EXPECT_EQ(host->Open(session, DPOPEN_CREATE), DPERR_UNINITIALIZED);
}

TEST_F(EnetSessionTest, AJoinerFindsTheSessionWithItsDescriptionAndItsHostsPlayer) {
  Host();
  auto joiner = platform->CreateInstance();
  joiner->InitializeConnection(Connection(*joiner, ThisComputerProviderName), 0);
  std::vector<DpSessionDesc> found;
  std::vector<std::string> players;
  ServeWhile(*host, [&] {
    found = FindSessions(*joiner, TestApplication);
    if (found.size() == 1)
      joiner->EnumPlayers(found[0].guidInstance, [&](DPID, const DpName& name) {
        players.push_back(name.shortName);
        return true;
      }, DPENUMPLAYERS_SESSION);
  });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].sessionName, "evening game");
  EXPECT_EQ(found[0].dwMaxPlayers, 3u);
  EXPECT_EQ(found[0].dwUser1, 1u);
  EXPECT_EQ(found[0].dwUser2, 3u);
  EXPECT_EQ(players, std::vector<std::string>{"Red"});
}

TEST_F(EnetSessionTest, SessionsOfAnotherApplicationAreNotFound) {
  Host();
  auto joiner = platform->CreateInstance();
  joiner->InitializeConnection(Connection(*joiner, ThisComputerProviderName), 0);
  std::vector<DpSessionDesc> found;
  ServeWhile(*host, [&] { found = FindSessions(*joiner, OtherApplication); });
  EXPECT_TRUE(found.empty());
}

TEST_F(EnetSessionTest, TheHostLearnsOfTheJoinersPlayerAndMessagesGoBothWaysInOrder) {
  Host();
  DirectPlay& joiner = JoinOne();
  ASSERT_EQ(hostReceived.size(), 1u);
  EXPECT_TRUE(hostReceived[0].system());
  EXPECT_EQ(hostReceived[0].type(), DPSYS_CREATEPLAYERORGROUP);

  for (std::uint8_t i = 1; i <= 20; ++i)
    ASSERT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({i, 0})), DP_OK);
  const auto atHost = PollUntil(*host, [](const auto& got) { return got.size() >= 20; });
  ASSERT_EQ(atHost.size(), 20u);
  for (std::uint8_t i = 0; i < 20; ++i) {
    EXPECT_EQ(atHost[i].from, joinerPlayer);
    EXPECT_EQ(atHost[i].bytes, Bytes({std::uint8_t(i + 1), 0}));
  }

  ASSERT_EQ(host->Send(hostPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({7, 7, 7})), DP_OK);
  const auto atJoiner = PollUntil(joiner, [](const auto& got) { return !got.empty(); });
  ASSERT_EQ(atJoiner.size(), 1u);
  EXPECT_EQ(atJoiner[0].from, hostPlayer);
  EXPECT_EQ(atJoiner[0].bytes, Bytes({7, 7, 7}));
}

TEST_F(EnetSessionTest, ASmallBufferLearnsTheSizeAndTheMessageStays) {
  Host();
  DirectPlay& joiner = JoinOne();
  std::vector<std::uint8_t> large(5736, 0x5A);
  ASSERT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, large), DP_OK);
  // Only the small buffer is offered until the message is there, so nothing else takes it.
  ASSERT_TRUE(WaitFor([&] {
    std::uint8_t small[8];
    std::uint32_t size = sizeof small;
    DPID from = 0, to = 0;
    return host->Receive(from, to, DPRECEIVE_ALL, small, size) == DPERR_BUFFERTOOSMALL &&
           size == large.size();
  }));
  const auto got = Drain(*host);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].bytes, large);
}

TEST_F(EnetSessionTest, ThePlayerLimitHoldsAgainstAThirdMachine) {
  Host(2);
  JoinOne();
  DPID third = 0;
  DpResult created = DP_OK;
  Join(third, created);
  EXPECT_EQ(created, DPERR_CANTCREATEPLAYER);
}

TEST_F(EnetSessionTest, AJoinerThatLeavesIsADestroyedPlayerAtTheHost) {
  Host();
  JoinOne();
  joiners.clear();
  const auto got = PollUntil(*host, [](const auto& got) { return !got.empty(); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type(), DPSYS_DESTROYPLAYERORGROUP);
  EXPECT_EQ(got[0].from, DPID_SYSMSG);
}

TEST_F(EnetSessionTest, AHostThatLeavesIsALostSessionOnceAndSendingFails) {
  Host();
  DirectPlay& joiner = JoinOne();
  host.reset();
  const auto got = PollUntil(joiner, [](const auto& got) { return !got.empty(); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type(), DPSYS_SESSIONLOST);
  EXPECT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({1})),
            DPERR_CONNECTIONLOST);
  EXPECT_TRUE(Drain(joiner).empty());
}

TEST_F(EnetSessionTest, AMessageCanOnlyBeSentFromAPlayerOfThisMachine) {
  Host();
  DirectPlay& joiner = JoinOne();
  EXPECT_EQ(joiner.Send(hostPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({1})),
            DPERR_INVALIDPARAMS);
  EXPECT_EQ(host->Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({1})),
            DPERR_INVALIDPARAMS);
  EXPECT_EQ(host->Send(hostPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED,
                       std::vector<std::uint8_t>(9000)),
            DPERR_INVALIDPARAMS);
}

// Neither program calls the layer for several peer timeouts, as when each shows a modal dialog
// in turn; the session is kept, and messages then go both ways.
TEST_F(EnetSessionTest, ASessionOutlivesLongSilencesOnEitherSide) {
  Host();
  DirectPlay& joiner = JoinOne();
  const auto silence = std::chrono::milliseconds(3 * config.peerTimeoutMs);
  std::this_thread::sleep_for(silence);  // the host is silent
  ASSERT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({1})), DP_OK);
  std::this_thread::sleep_for(silence);  // the joiner is silent
  ASSERT_EQ(host->Send(hostPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({2})), DP_OK);

  const auto atHost = PollUntil(*host, [](const auto& got) { return !got.empty(); });
  ASSERT_EQ(atHost.size(), 1u);
  EXPECT_EQ(atHost[0].bytes, Bytes({1}));
  const auto atJoiner = PollUntil(joiner, [](const auto& got) { return !got.empty(); });
  ASSERT_EQ(atJoiner.size(), 1u);
  EXPECT_EQ(atJoiner[0].bytes, Bytes({2}));
}

// The longest chat run the game lets a user paste, one message a character, sent while the
// host takes nothing: it arrives whole and in order.
TEST_F(EnetSessionTest, ALongestPasteArrivesWholeAndInOrder) {
  constexpr std::uint32_t Run = 65536;
  Host();
  DirectPlay& joiner = JoinOne();
  for (std::uint32_t i = 0; i < Run; ++i) {
    std::vector<std::uint8_t> chat(24, 0);
    chat[8] = std::uint8_t(i);
    chat[9] = std::uint8_t(i >> 8);
    chat[10] = std::uint8_t(i >> 16);
    ASSERT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, chat), DP_OK) << i;
  }
  std::uint32_t next = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (next < Run && std::chrono::steady_clock::now() < deadline) {
    const auto got = Drain(*host);
    for (const Received& message : got) {
      ASSERT_FALSE(message.system()) << "after " << next << " messages";
      ASSERT_EQ(message.bytes.size(), 24u);
      ASSERT_EQ(ReadLe32(&message.bytes[8]), next);
      ++next;
    }
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(next, Run);
}

// Arrival is told without any call into the layer, so that a waiting loop can wake; a take
// that leaves more tells again.
TEST_F(EnetSessionTest, AWaitingMessageIsToldWithoutACall) {
  std::atomic<int> told = 0;
  config.onMessageWaiting = [&] { ++told; };
  const auto telling = MakeEnetPlatform(config);
  host = telling->CreateInstance();
  Host();
  DirectPlay& joiner = JoinOne();
  Drain(*host);
  told = 0;
  ASSERT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({1})), DP_OK);
  ASSERT_EQ(joiner.Send(joinerPlayer, DPID_ALLPLAYERS, DPSEND_GUARANTEED, Bytes({2})), DP_OK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (told == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(told, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // both have arrived
  told = 0;
  std::uint8_t byte = 0;
  std::uint32_t size = 1;
  DPID from = 0, to = 0;
  ASSERT_EQ(host->Receive(from, to, DPRECEIVE_ALL, &byte, size), DP_OK);
  EXPECT_EQ(told, 1);  // one more waits
  ASSERT_EQ(host->Receive(from, to, DPRECEIVE_ALL, &byte, size), DP_OK);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace qv::test
