// The document with network play: the session exists only when the platform probe allows it,
// the message loop takes the peer's messages, a hosted game ignores the board until its
// opponent answers, and a waiting session disables New, Load and Hint.
#include <gtest/gtest.h>

#include "network/connection_wizard.h"
#include "network/net_messages.h"
#include "res/ui/commands.h"
#include "shell/core/chat_layout.h"
#include "shell/core/net_dialog_rules.h"
#include "shell/core/view_rules.h"
#include "tests/shell/doc_fixture.h"

namespace qv::test {
namespace {

// The document fixture with a platform probe that reports 5 instead of 4, which is enough for the
// document to get a network session.
class NetworkDocumentTest : public DocumentTest {
 protected:
  NetworkDocumentTest() {
    // The base fixture has already built a document on the older probe. It goes first because a
    // document's destructor leaves theApp.m_pDoc null, which must not happen after the new one has
    // registered itself.
    doc.reset();
    doc = std::make_unique<CQorvathDoc>(settings, ui, newerNetwork);
    CGameBoard& game = doc->m_Game;
    // The base constructor gave these fakes to the old document's game, so the new game needs them
    // again.
    game.SetEngine(&engine);
    game.SetSleeper(&sleeper);
    game.SetDrawing(&drawing);
    game.SetSidePanel(&panel);
  }

  // The wizard's work for a session of this program; host or join.
  void Connect(bool host) {
    // A failed ASSERT returns from Connect only; the calling test carries on.
    ASSERT_TRUE(doc->m_pNetSession->Create());
    doc->m_pNetSession->SetHost(host);
    doc->m_pNetSession->m_RemotePlayer.id = Opponent;
    // Red is played here and Green by the peer. Tests that need other seats change m_nPlayerType
    // after connecting.
    doc->m_Game.m_nPlayerType[Red] = HumanPlayer;
    doc->m_Game.m_nPlayerType[Green] = NetworkPlayer;
    doc->m_Game.NewGame();
    doc->m_Game.OnIdleTurn();
  }

  static constexpr DPID Opponent = 2;
  // Declared before newerNetwork, which is built from it: members are initialised in the order of
  // their declaration.
  FixedProbe newer{5};
  NetworkServices newerNetwork{newer, sessions};
};

TEST_F(DocumentTest, AnOldPlatformGivesNoNetworkSession) {
  EXPECT_EQ(doc->m_pNetSession, nullptr);
  EXPECT_EQ(doc->m_Game.GetNetSession(), nullptr);
}

TEST_F(NetworkDocumentTest, ANewPlatformGivesTheDocumentItsSessionWithoutAConnection) {
  ASSERT_NE(doc->m_pNetSession, nullptr);
  EXPECT_EQ(doc->m_Game.GetNetSession(), doc->m_pNetSession.get());
  // The session object exists from the start, but its wrapper stays null until a connection is
  // made.
  EXPECT_EQ(doc->m_pNetSession->Wrapper(), nullptr);
  EXPECT_EQ(doc->PeerReady, 0);
}

TEST_F(NetworkDocumentTest, AHostedGameIgnoresTheBoardUntilTheOpponentAnswers) {
  Connect(true);
  EXPECT_EQ(GateClick(*doc), ClickGate::Ignore);
  // Stands for the opponent's answer, the one thing the host's board was waiting for.
  doc->PeerReady = 1;
  EXPECT_EQ(GateClick(*doc), ClickGate::PassToGame);
}

TEST_F(NetworkDocumentTest, AJoinedGameTakesTheBoardAtOnce) {
  Connect(false);
  // PeerReady has not been set here: only the host waits for it.
  EXPECT_EQ(GateClick(*doc), ClickGate::PassToGame);
}

TEST_F(NetworkDocumentTest, AWaitingSessionDisablesNewLoadAndHint) {
  Connect(true);
  doc->m_Game.m_nPlayerType[Green] = ComputerPlayer;  // a hint needs no network game
  EXPECT_TRUE(Enabled(ID_FILE_NEW));
  EXPECT_TRUE(Enabled(ID_HINT));
  doc->m_pNetSession->WaitingForOpponent = 1;
  EXPECT_FALSE(Enabled(ID_FILE_NEW));
  EXPECT_FALSE(Enabled(ID_FILE_OPEN));
  EXPECT_FALSE(Enabled(ID_HINT));
}

TEST_F(NetworkDocumentTest, TheMessageLoopTakesOneMessageOfThePeerAStep) {
  Connect(false);
  FakeDirectPlay& play = *sessions.last;
  NetMessage refresh;
  refresh.type = NETMSG_REFRESH;
  play.QueueData(BuildNetMessage(refresh), Opponent);
  play.QueueData(BuildNetMessage(refresh), Opponent);
  theApp.RunLoopSteps();
  // Two messages were queued and one step ran, so one is left. Taking the first updated the view
  // once and set PeerReady.
  EXPECT_EQ(play.queue.size(), 1u);
  EXPECT_EQ(ui.viewUpdates, 1);
  EXPECT_EQ(doc->PeerReady, 1);
}

TEST_F(NetworkDocumentTest, WithoutANetworkSideTheLoopTakesNothing) {
  Connect(false);
  // With neither side a network player the loop must leave the queue alone, even though the
  // session is still connected.
  doc->m_Game.m_nPlayerType[Green] = ComputerPlayer;
  sessions.last->QueueData({1, 5, 0, 0}, Opponent);
  theApp.RunLoopSteps();
  EXPECT_EQ(sessions.last->queue.size(), 1u);
}

TEST_F(NetworkDocumentTest, ANewGameInANetworkGameAnsweredYesLeavesTheSession) {
  Connect(false);
  ui.answers = {Answer::Yes};
  doc->OnNewGame();
  EXPECT_EQ(doc->m_pNetSession->Wrapper(), nullptr);
  EXPECT_FALSE(doc->m_Game.IsNetworkGame());
}

TEST_F(NetworkDocumentTest, NewNetworkGameSetsTheColoursHereAndTellsThePeer) {
  Connect(false);
  EXPECT_TRUE(Enabled(ID_NEW_NETWORK_GAME));
  // Colour 1 gives Green to this side and Red to the peer. The same 1 travels in the message as
  // its value.
  ui.netGameColour = 1;
  ASSERT_TRUE(doc->OnCommand(ID_NEW_NETWORK_GAME));
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Green], HumanPlayer);
  const auto sent = ParseNetMessage(sessions.last->sent.at(0).bytes, 0);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->type, NETMSG_NEWGAME);
  EXPECT_EQ(sent->value, 1u);
  EXPECT_TRUE(theNextTurnPending);
}

TEST_F(NetworkDocumentTest, NewNetworkGameCancelledChangesNothing) {
  Connect(false);
  // An empty colour is how the scripted dialog reports Cancel.
  ui.netGameColour.reset();
  doc->OnCommand(ID_NEW_NETWORK_GAME);
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Green], NetworkPlayer);
  EXPECT_TRUE(sessions.last->sent.empty());
}

TEST_F(DocumentTest, NewNetworkGameIsDisabledWithoutANetworkSide) {
  EXPECT_FALSE(Enabled(ID_NEW_NETWORK_GAME));
}

// The radio index is held to 0 to 4: 3 stays, -2 becomes 0 and 7 becomes 4.
TEST(NetDialogRulesTest, SessionLostOpensAtTheLevelWithinTheFive) {
  EXPECT_EQ(SessionLostRadio(3), 3);
  EXPECT_EQ(SessionLostRadio(-2), 0);
  EXPECT_EQ(SessionLostRadio(7), 4);
}

// The player type is seen from the host: HumanPlayer means that the host itself plays Red,
// NetworkPlayer that it left Red to its peer.
TEST(NetDialogRulesTest, TheGameDetailsNameTheHostsColour) {
  EXPECT_EQ(GameDetailsText(HumanPlayer), "Remote player is: Red");
  EXPECT_EQ(GameDetailsText(NetworkPlayer), "Remote player is: Green");
}

TEST_F(DocumentTest, TheWizardNeedsANetworkSession) {
  doc->RunNetworkWizard();
  EXPECT_EQ(ui.wizardRuns, 0);
}

TEST_F(NetworkDocumentTest, ACancelledWizardGivesBackThePlayersAndLeavesNoSession) {
  doc->m_Game.m_nPlayerType[Red] = ComputerPlayer;
  doc->m_Game.m_nPlayerType[Green] = HumanPlayer;
  ui.onWizard = [this](ConnectionWizard& wizard) {
    // The wizard starts from Human against Computer whatever the seats were, so the document has
    // to keep the old players to give them back after Cancel.
    EXPECT_EQ(doc->m_Game.m_nPlayerType[Red], HumanPlayer);
    EXPECT_EQ(doc->m_Game.m_nPlayerType[Green], ComputerPlayer);
    // Cancelling after the services page was activated shows that a wizard already under way
    // leaves no wrapper behind either.
    wizard.ActivateServices();
    return false;
  };
  doc->RunNetworkWizard();
  EXPECT_EQ(ui.wizardRuns, 1);
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Red], ComputerPlayer);
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Green], HumanPlayer);
  EXPECT_EQ(doc->m_pNetSession->Wrapper(), nullptr);
}

TEST_F(NetworkDocumentTest, AJoinerFinishedLeavesThePeerReadyFlagClear) {
  ui.onWizard = [this](ConnectionWizard& wizard) {
    DpSessionDesc session;
    session.sessionName = "game";
    // These are the host's seats, Red here and Green at the peer. The joiner must end with the
    // mirror image: Red as the network player and Green as the human.
    session.dwUser1 = HumanPlayer;
    session.dwUser2 = NetworkPlayer;
    // Set before the wizard's first step so that the fake already holds one connection, one
    // session and one player when the pages ask; the index 0 passed to the steps below picks them.
    sessions.prepare = [session](FakeDirectPlay& play) {
      play.connections = {{Guid{{1}}, {1}, "this computer only"}};
      play.sessions = {session};
      play.players = {{4, {"Red", "Red"}}};
    };
    wizard.ActivateServices();
    wizard.ServicesNext(0);
    wizard.OpenNext(false, 0, "");
    wizard.ActivateSessions();
    return wizard.Finish(0) == ConnectionWizard::FinishResult::Finished;
  };
  doc->RunNetworkWizard();
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Green], HumanPlayer);
  // A joiner's board does not wait for this flag, so leaving it clear does not block play.
  EXPECT_EQ(doc->PeerReady, 0);
  EXPECT_NE(doc->m_pNetSession->Wrapper(), nullptr);
}

TEST(ChatLayoutTest, TheEditsShareTheHeightAndTheButtonIsCentredBelow) {
  // Four margins of 30 leave 400 - 120 = 280 for two edits of 140, and two side margins of 10
  // leave a width of 380. The label, 16 high, is centred in the gap of 30 between the edits: (30 -
  // 16) / 2 = 7. The button is centred across, (400 - 80) / 2 = 160, and its middle lies 30 below
  // the second edit, which ends at 340.
  const ChatLayout layout = LayOutChat(400, 400, 10, 30, {10, 150, 130, 16}, 80, 24);
  EXPECT_EQ(layout.localEdit.height, 140);
  EXPECT_EQ(layout.remoteEdit.height, 140);
  EXPECT_EQ(layout.localEdit.width, 380);
  EXPECT_EQ(layout.remoteLabel.y, 30 + 140 + 7);
  EXPECT_EQ(layout.remoteEdit.y, 30 + 140 + 30);
  EXPECT_EQ(layout.closeButton.x, 160);
  EXPECT_EQ(layout.closeButton.y, 340 + 30 - 12);
}

// A window smaller than its margins used to give the edits negative sizes.
TEST(ChatLayoutTest, ATinyWindowGivesNoNegativeSize) {
  // Without a lower limit the width would be 5 - 20 = -15 and the two heights would share 50 - 120
  // = -70.
  const ChatLayout layout = LayOutChat(5, 50, 10, 30, {10, 150, 130, 16}, 80, 24);
  for (const ChatBox& box : {layout.localEdit, layout.remoteEdit}) {
    EXPECT_GE(box.width, 0);
    EXPECT_GE(box.height, 0);
  }
}

}  // namespace
}  // namespace qv::test
