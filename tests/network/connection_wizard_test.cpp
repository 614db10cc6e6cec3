// The connection wizard's steps over the scripted layer: hosting with a colour, joining the
// listed session, the rows of each page, Cancel, and the failures that keep the wizard on its
// page.
#include <gtest/gtest.h>

#include "network/connection_wizard.h"
#include "tests/network/session_fixture.h"

namespace qv::test {
namespace {

constexpr Guid FirstGame{{1}};
constexpr Guid SecondGame{{2}};

DpSessionDesc HostedSession(const Guid& instance, const char* name, std::uint32_t red,
                            std::uint32_t green) {
  DpSessionDesc session;
  session.guidInstance = instance;
  session.guidApplication = ApplicationGuid;
  session.sessionName = name;
  session.dwMaxPlayers = 3;
  session.dwUser1 = red;
  session.dwUser2 = green;
  return session;
}

class WizardTest : public ControllerTest {
 protected:
  WizardTest() : session(platform, host, dialogs), wizard(session, host) {
    host.game = board.get();
    platform.prepare = [this](FakeDirectPlay& play) {
      play.connections = connections;
      play.sessions = sessions;
      play.playersFor = [this](const Guid& instance) {
        return instance == SecondGame ? secondPlayers : firstPlayers;
      };
    };
  }

  // The first two pages as the user goes through them.
  void ToLastPage(bool create, int colour = 0) {
    wizard.Begin();
    ASSERT_TRUE(wizard.ActivateServices().next);
    ASSERT_TRUE(wizard.ServicesNext(0));
    wizard.OpenNext(create, colour, "evening");
  }

  std::vector<FakeDirectPlay::FakeConnection> connections = {
      {Guid{{7}}, {1}, "this computer only"}, {Guid{{8}}, {2}, "local network"}};
  std::vector<DpSessionDesc> sessions;
  std::vector<FakeDirectPlay::FakePlayer> firstPlayers = {{1, {"Green", "Green"}}};
  std::vector<FakeDirectPlay::FakePlayer> secondPlayers;
  FakeNetPlatform platform;
  FakeSessionHost host;
  FakeDialogs dialogs;
  CNetSession session;
  ConnectionWizard wizard;
};

TEST_F(WizardTest, TheFirstPageListsTheProvidersOfAFreshObject) {
  wizard.Begin();
  const auto page = wizard.ActivateServices();
  EXPECT_TRUE(page.created);
  EXPECT_TRUE(page.next);
  EXPECT_EQ(page.rows, (std::vector<std::string>{"this computer only", "local network"}));
  ASSERT_EQ(platform.made, 1);
  wizard.ActivateServices();  // Back to the first page makes another
  EXPECT_EQ(platform.made, 2);
  EXPECT_EQ(platform.initializations, platform.uninitializations + 1);
  ASSERT_TRUE(wizard.ServicesNext(1));
  EXPECT_EQ(platform.last->initialized, std::vector<std::uint8_t>{2});
  EXPECT_FALSE(wizard.ServicesNext(2));
}

TEST_F(WizardTest, WithoutProvidersOrAnObjectTheFirstPageGoesNowhere) {
  connections.clear();
  wizard.Begin();
  auto page = wizard.ActivateServices();
  EXPECT_FALSE(page.next);
  EXPECT_EQ(page.rows, std::vector<std::string>{"There is no network service available"});
  platform.createWorks = false;
  page = wizard.ActivateServices();
  EXPECT_FALSE(page.created);
  EXPECT_FALSE(wizard.ServicesNext(0));
}

TEST_F(WizardTest, HostingAsGreenCreatesTheSessionWithThePlayerTypes) {
  ToLastPage(true, 1);
  const auto page = wizard.ActivateSessions();
  EXPECT_EQ(page.rows, std::vector<std::string>{"Create Session"});
  EXPECT_TRUE(page.finish);
  EXPECT_FALSE(page.moreDetails);
  ASSERT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Finished);
  EXPECT_EQ(board->m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], HumanPlayer);
  const FakeDirectPlay& play = *platform.last;
  EXPECT_EQ(play.openFlags, DPOPEN_CREATE);
  EXPECT_EQ(play.opened.guidApplication, ApplicationGuid);
  EXPECT_EQ(play.opened.dwMaxPlayers, 3u);
  EXPECT_EQ(play.opened.dwUser1, 3u);
  EXPECT_EQ(play.opened.dwUser2, 1u);
  EXPECT_EQ(play.opened.sessionName, "evening");
  EXPECT_EQ(play.createdNames.at(0).shortName, "Green");
  EXPECT_TRUE(session.IsHost());
  EXPECT_EQ(board->m_strSessionName, "evening");
}

// Creating the session or its player was not checked: the host then waited for nobody.
TEST_F(WizardTest, AHostWhoseSessionOrPlayerCannotBeMadeStaysOnThePage) {
  platform.prepare = [this](FakeDirectPlay& play) {
    play.connections = connections;
    play.openResult = DPERR_GENERIC;
  };
  ToLastPage(true);
  EXPECT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Failed);
  platform.prepare = [this](FakeDirectPlay& play) {
    play.connections = connections;
    play.createResult = DPERR_CANTCREATEPLAYER;
  };
  ToLastPage(true);
  EXPECT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Failed);
}

// A failed Finish used to leave the session object holding its session: every later Finish
// failed until the user went back to the first page.
TEST_F(WizardTest, AHostWhosePlayerCouldNotBeMadeTriesAgainOnThePage) {
  platform.prepare = [this](FakeDirectPlay& play) {
    play.connections = connections;
    if (platform.made == 1) play.createResult = DPERR_CANTCREATEPLAYER;
  };
  wizard.Begin();
  wizard.ActivateServices();
  ASSERT_TRUE(wizard.ServicesNext(1));
  wizard.OpenNext(true, 1, "evening");
  wizard.ActivateSessions();
  EXPECT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Failed);
  EXPECT_EQ(platform.initializations, platform.uninitializations + 1);
  ASSERT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Finished);
  const FakeDirectPlay& play = *platform.last;
  EXPECT_EQ(play.initialized, std::vector<std::uint8_t>{2});  // the provider chosen before
  EXPECT_EQ(play.opened.dwUser1, 3u);
  EXPECT_EQ(play.opened.sessionName, "evening");
  EXPECT_EQ(play.createdNames.at(0).shortName, "Green");
}

TEST_F(WizardTest, AJoinerListsWaitingSessionsWithTheirHostsColour) {
  sessions = {HostedSession(FirstGame, "full", 3, 1), HostedSession(SecondGame, "open", 3, 1)};
  firstPlayers = {{1, {"Green", "Green"}}, {2, {"Red", "Red"}}};
  secondPlayers = {{3, {"Green", "Green"}}};
  ToLastPage(false);
  EXPECT_EQ(platform.last->enumFilter.guidApplication, ApplicationGuid);
  const auto page = wizard.ActivateSessions();
  EXPECT_EQ(page.rows, std::vector<std::string>{"open -- Green"});
  EXPECT_TRUE(page.moreDetails);
  EXPECT_EQ(session.SessionRowMap.at(1), 1u);
  EXPECT_EQ(wizard.MoreDetails(0), "Remote player is: Green");
  EXPECT_EQ(wizard.MoreDetails(1), "");
}

TEST_F(WizardTest, JoiningTakesTheHostsColoursMirrored) {
  sessions = {HostedSession(FirstGame, "evening", 3, 1)};
  ToLastPage(false);
  wizard.ActivateSessions();
  ASSERT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Finished);
  EXPECT_EQ(board->m_nPlayerType[Red], HumanPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], NetworkPlayer);
  EXPECT_EQ(platform.last->openFlags, DPOPEN_JOIN);
  EXPECT_EQ(platform.last->createdNames.at(0).shortName, "Red");
  EXPECT_EQ(session.m_RemotePlayer.name.shortName, "Green");
  EXPECT_EQ(host.peerReady, 1);
  EXPECT_FALSE(session.IsHost());
}

TEST_F(WizardTest, AJoinerStaysWithoutARowAndSeesNoSessionWhenNoneWaits) {
  ToLastPage(false);
  auto page = wizard.ActivateSessions();
  EXPECT_EQ(page.rows, std::vector<std::string>{"No Session"});
  EXPECT_FALSE(page.finish);
  sessions = {HostedSession(FirstGame, "evening", 3, 1)};
  ToLastPage(false);
  wizard.ActivateSessions();
  EXPECT_EQ(wizard.Finish(-1), ConnectionWizard::FinishResult::Stay);
  EXPECT_EQ(platform.last->openFlags, 0u);
}

// The joiner used to take whatever player types the session carried.
TEST_F(WizardTest, AJoinerRefusesASessionThatIsNoHumanAgainstANetworkPlayer) {
  for (auto types : {std::pair{1u, 1u}, std::pair{2u, 3u}, std::pair{3u, 3u}, std::pair{9u, 0u}}) {
    sessions = {HostedSession(FirstGame, "odd", types.first, types.second)};
    ToLastPage(false);
    wizard.ActivateSessions();
    EXPECT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Failed);
    EXPECT_EQ(platform.last->openFlags, 0u);
  }
}

// After the failure the joiner's session object had joined: the next Finish failed too.
TEST_F(WizardTest, AJoinerWhosePlayerCannotBeMadeStaysOnThePageAndMayTryAgain) {
  sessions = {HostedSession(FirstGame, "evening", 3, 1)};
  platform.prepare = [this](FakeDirectPlay& play) {
    play.connections = connections;
    play.sessions = sessions;
    play.players = firstPlayers;
    if (platform.made == 1) play.createResult = DPERR_CANTCREATEPLAYER;
  };
  ToLastPage(false);
  wizard.ActivateSessions();
  EXPECT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Failed);
  EXPECT_EQ(wizard.ActivateSessions().rows, std::vector<std::string>{"evening -- Green"});
  ASSERT_EQ(wizard.Finish(0), ConnectionWizard::FinishResult::Finished);
  EXPECT_EQ(platform.last->openFlags, DPOPEN_JOIN);
  EXPECT_EQ(board->m_nPlayerType[Red], HumanPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], NetworkPlayer);
}

TEST_F(WizardTest, CancelGivesBackThePlayerTypesAndLeavesNoNetworkSide) {
  SetPlayers(ComputerPlayer, NetworkPlayer);
  ToLastPage(true);
  EXPECT_EQ(board->m_nPlayerType[Green], NetworkPlayer);
  wizard.Cancel();
  EXPECT_EQ(board->m_nPlayerType[Red], ComputerPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], ComputerPlayer);
  EXPECT_EQ(session.Wrapper(), nullptr);
}

}  // namespace
}  // namespace qv::test
