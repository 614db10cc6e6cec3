// The session wrapper against a scripted layer: balanced initialisation, the enumerations and
// their records, the index rules, the buffer protocol of receiving, counted receives, and a
// callback that ends receiving, also by destroying the wrapper.
#include <gtest/gtest.h>

#include <memory>

#include "network/direct_play_wrapper.h"
#include "tests/network/fake_direct_play.h"

namespace qv::test {
namespace {

constexpr Guid ProviderA{{1}};
constexpr Guid ProviderB{{2}};

struct Delivery {
  std::vector<std::vector<std::uint8_t>> messages;
  std::vector<DPID> senders;
  int stopAfter = -1;                            // returns false at this delivery
  std::unique_ptr<CDirectPlayWrapper>* owner = nullptr;  // destroyed when it stops
};

bool Deliver(void* context, const std::uint8_t* message, std::uint32_t size, DPID from) {
  auto& delivery = *static_cast<Delivery*>(context);
  delivery.messages.emplace_back(message, message + size);
  delivery.senders.push_back(from);
  if (int(delivery.messages.size()) != delivery.stopAfter) return true;
  if (delivery.owner) delivery.owner->reset();
  return false;
}

class WrapperTest : public ::testing::Test {
 protected:
  WrapperTest() : wrapper(std::make_unique<CDirectPlayWrapper>(platform)) {}

  FakeDirectPlay& Create() {
    EXPECT_TRUE(wrapper->CreateDirectPlay());
    wrapper->SetReceiveCallback(&Deliver, &delivery);
    return *platform.last;
  }

  FakeNetPlatform platform;
  Delivery delivery;
  std::unique_ptr<CDirectPlayWrapper> wrapper;
};

TEST_F(WrapperTest, EveryInitialisationIsBalancedOnce) {
  Create();
  wrapper.reset();
  EXPECT_EQ(platform.initializations, 1);
  EXPECT_EQ(platform.uninitializations, 1);
  EXPECT_TRUE(platform.lastReleased);
}

TEST_F(WrapperTest, AFailedCreationUninitialisesAtOnceAndLeavesNoObject) {
  platform.createWorks = false;
  EXPECT_FALSE(wrapper->CreateDirectPlay());
  EXPECT_EQ(platform.uninitializations, 1);
  EXPECT_FALSE(wrapper->EnumConnections(DPCONNECTION_DIRECTPLAY));
  EXPECT_FALSE(wrapper->SendData(1, 0, std::vector<std::uint8_t>{1}));
  wrapper.reset();
  EXPECT_EQ(platform.uninitializations, 1);
}

TEST_F(WrapperTest, ConnectionsAreKeptInOrderWithTheirOwnCopies) {
  FakeDirectPlay& play = Create();
  play.connections = {{ProviderA, {9, 8}, "first"}, {ProviderB, {7}, "second"}};
  ASSERT_TRUE(wrapper->EnumConnections(DPCONNECTION_DIRECTPLAY));
  play.connections.clear();
  EXPECT_EQ(wrapper->ConnectionCount(), 2);
  EXPECT_EQ(wrapper->GetConnectionName(1), "second");
  EXPECT_EQ(*wrapper->GetConnectionGuid(0), ProviderA);
  ASSERT_TRUE(wrapper->InitializeConnection(0));
  EXPECT_EQ(play.initialized, (std::vector<std::uint8_t>{9, 8}));
}

TEST_F(WrapperTest, IndicesOutsideTheListsGiveNothing) {
  FakeDirectPlay& play = Create();
  play.connections = {{ProviderA, {1}, "only"}};
  play.sessions.resize(1);
  wrapper->EnumConnections(0);
  SessionEntry filter;
  wrapper->EnumSessions(&filter, DPENUMSESSIONS_ALL);
  for (int index : {-1, 1}) {
    EXPECT_EQ(wrapper->GetConnectionName(index), "");
    EXPECT_EQ(wrapper->GetConnectionGuid(index), nullptr);
    EXPECT_FALSE(wrapper->InitializeConnection(index));
    EXPECT_EQ(wrapper->GetSession(index), nullptr);
    EXPECT_EQ(wrapper->GetSessionName(index), "");
    EXPECT_FALSE(wrapper->JoinSession(index));
    EXPECT_EQ(wrapper->GetPlayer(index), nullptr);
    EXPECT_EQ(wrapper->GetPlayerName(index), nullptr);
  }
  EXPECT_FALSE(wrapper->EnumPlayers(nullptr, 0));
}

TEST_F(WrapperTest, AFailedEnumerationLeavesItsListEmpty) {
  FakeDirectPlay& play = Create();
  play.connections = {{ProviderA, {1}, "a"}};
  wrapper->EnumConnections(0);
  play.connections.clear();
  play.result = DPERR_GENERIC;
  EXPECT_FALSE(wrapper->EnumConnections(0));
  EXPECT_EQ(wrapper->ConnectionCount(), 0);
}

TEST_F(WrapperTest, SessionsArePlainCopiesAndOnlyAnAsynchronousSearchAsksForTheWait) {
  FakeDirectPlay& play = Create();
  DpSessionDesc session;
  session.sessionName = "game";
  session.dwUser1 = 3;
  play.sessions = {session};
  SessionEntry filter;
  ASSERT_TRUE(wrapper->EnumSessions(&filter, DPENUMSESSIONS_ALL));
  EXPECT_EQ(play.enumTimeout, 0u);
  EXPECT_EQ(wrapper->GetSessionName(0), "game");
  EXPECT_EQ(wrapper->GetSession(0)->dwUser1, 3u);
  ASSERT_TRUE(wrapper->EnumSessions(&filter, DPENUMSESSIONS_ASYNC));
  EXPECT_EQ(play.enumTimeout, 1234u);
  play.capsResult = DPERR_GENERIC;
  wrapper->EnumSessions(&filter, DPENUMSESSIONS_ASYNC);
  EXPECT_EQ(play.enumTimeout, 0u);
}

TEST_F(WrapperTest, JoiningOpensTheRecordItselfAndPlayersKeepTheirNames) {
  FakeDirectPlay& play = Create();
  DpSessionDesc session;
  session.guidInstance = ProviderB;
  play.sessions = {session};
  play.players = {{7, {"Red", "Red long"}}};
  SessionEntry filter;
  wrapper->EnumSessions(&filter, 0);
  ASSERT_TRUE(wrapper->EnumPlayers(wrapper->GetSession(0), DPENUMPLAYERS_SESSION));
  EXPECT_EQ(play.playersOf, ProviderB);
  EXPECT_EQ(wrapper->GetPlayer(0)->id, 7u);
  EXPECT_EQ(wrapper->GetPlayerName(0)->longName, "Red long");
  ASSERT_TRUE(wrapper->JoinSession(0));
  EXPECT_EQ(play.openFlags, DPOPEN_JOIN);
  EXPECT_EQ(play.opened.guidInstance, ProviderB);
}

TEST_F(WrapperTest, ALargeMessageIsFetchedAgainIntoExactlyItsSize) {
  FakeDirectPlay& play = Create();
  play.QueueData(std::vector<std::uint8_t>(5736, 1));
  EXPECT_TRUE(wrapper->ReceiveSome(1));
  ASSERT_EQ(delivery.messages.size(), 1u);
  EXPECT_EQ(delivery.messages[0].size(), 5736u);
  EXPECT_EQ(play.tooSmall, 1);
}

TEST_F(WrapperTest, WithoutACallbackNothingIsTaken) {
  EXPECT_TRUE(wrapper->CreateDirectPlay());
  FakeDirectPlay& play = *platform.last;
  play.QueueData({1, 2, 3, 4});
  EXPECT_FALSE(wrapper->ReceiveAll());
  EXPECT_EQ(play.queue.size(), 1u);
}

TEST_F(WrapperTest, ReceiveSomeCountsAttempts) {
  FakeDirectPlay& play = Create();
  for (std::uint8_t i = 0; i < 5; ++i) play.QueueData({i, 0, 0, 0});
  EXPECT_TRUE(wrapper->ReceiveSome(3));
  EXPECT_EQ(delivery.messages.size(), 3u);
  EXPECT_EQ(play.queue.size(), 2u);
  EXPECT_TRUE(wrapper->ReceiveAll());
  EXPECT_EQ(delivery.messages.size(), 5u);
  const int before = play.receives;
  EXPECT_TRUE(wrapper->ReceiveSome(3));
  EXPECT_EQ(play.receives - before, 1);
}

TEST_F(WrapperTest, EachMessageComesWithItsSenderAndTheSystemsWithNone) {
  FakeDirectPlay& play = Create();
  play.QueueSystem(DPSYS_CREATEPLAYERORGROUP, 4);
  play.QueueData({3, 0, 0, 0}, 4);  // a peer's message that begins like one
  wrapper->ReceiveAll();
  EXPECT_EQ(delivery.senders, (std::vector<DPID>{DPID_SYSMSG, 4}));
}

TEST_F(WrapperTest, ACallbackThatStopsLeavesTheRestQueued) {
  FakeDirectPlay& play = Create();
  for (std::uint8_t i = 0; i < 3; ++i) play.QueueData({i, 0, 0, 0});
  delivery.stopAfter = 1;
  EXPECT_FALSE(wrapper->ReceiveAll());
  EXPECT_EQ(play.queue.size(), 2u);
}

TEST_F(WrapperTest, ACallbackMayDestroyTheWrapperThatCalledIt) {
  FakeDirectPlay& play = Create();
  for (std::uint8_t i = 0; i < 3; ++i) play.QueueData({i, 0, 0, 0});
  delivery.stopAfter = 1;
  delivery.owner = &wrapper;
  CDirectPlayWrapper* receiving = wrapper.get();
  EXPECT_FALSE(receiving->ReceiveSome(0));
  EXPECT_EQ(wrapper, nullptr);
  EXPECT_TRUE(platform.lastReleased);
  EXPECT_EQ(platform.uninitializations, 1);
}

TEST_F(WrapperTest, SendsAreGuaranteedFromTheGivenPlayer) {
  FakeDirectPlay& play = Create();
  PlayerEntry local;
  local.SetShortName("Green");
  ASSERT_TRUE(wrapper->CreatePlayer(local, {}));
  EXPECT_EQ(play.createdNames.at(0).shortName, "Green");
  ASSERT_TRUE(wrapper->SendData(local.id, 0, std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(play.sent.at(0).from, local.id);
  play.sendFailuresAfter = 0;
  EXPECT_FALSE(wrapper->SendData(local.id, 0, std::vector<std::uint8_t>{1, 2}));
}

}  // namespace
}  // namespace qv::test
