// The network session's senders, its receive callback with its dispatch table and checks, its
// close, and the game controller's hooks it drives, over the scripted layer.
#include <gtest/gtest.h>

#include "board/game/game_globals.h"
#include "engine/engine.h"
#include "platform/bytes/little_endian.h"
#include "tests/network/session_fixture.h"

namespace qv::test {
namespace {

// The bytes this session sent, parsed as the peer would take them.
NetMessage SentMessage(const FakeDirectPlay& play, std::size_t index = 0) {
  const FakeMessage& sent = play.sent.at(index);
  EXPECT_EQ(sent.from, 5u);
  EXPECT_EQ(sent.to, DPID_ALLPLAYERS);
  const auto message = ParseNetMessage(sent.bytes, 1000);
  EXPECT_TRUE(message);
  return message.value_or(NetMessage{});
}

TEST_F(SessionTest, TheLocalPlayerIsNamedAfterItsColour) {
  EXPECT_EQ(play->createdNames.at(0).shortName, "Red");
  EXPECT_EQ(session->m_LocalPlayer.id, LocalId);
  EXPECT_TRUE(session->CreateLocalPlayer(1, {}));
  EXPECT_EQ(play->createdNames.at(1).longName, "Green");
  EXPECT_TRUE(session->m_nFlags & LocalPlayerCreated);
}

TEST_F(SessionTest, EachSenderSendsItsMessageFromTheLocalPlayerToAll) {
  const struct {
    bool (CNetSession::*send)();
    std::uint32_t type;
  } senders[] = {
      {&CNetSession::SendTakeBack, NETMSG_TAKEBACK}, {&CNetSession::SendReplay, NETMSG_REPLAY},
      {&CNetSession::SendGoToStart, NETMSG_GOTOSTART}, {&CNetSession::SendGoToEnd, NETMSG_GOTOEND},
      {&CNetSession::SendRefresh, NETMSG_REFRESH},   {&CNetSession::Send50F, NETMSG_50F},
  };
  for (const auto& sender : senders) {
    ASSERT_TRUE((session.get()->*sender.send)());
    EXPECT_EQ(SentMessage(*play, play->sent.size() - 1).type, sender.type);
  }
  EXPECT_EQ(SentMessage(*play, 5).value, 1u);
  ASSERT_TRUE(session->SendGoToMove(4));
  EXPECT_EQ(SentMessage(*play, 6).value, 4u);
  ASSERT_TRUE(session->SendNewGame(1));
  EXPECT_EQ(SentMessage(*play, 7).value, 1u);
  session->SendMove(MoveOf(64, 46));
  EXPECT_EQ(SentMessage(*play, 8).move, MoveOf(64, 46));
}

TEST_F(SessionTest, WithoutAWrapperNothingIsSent) {
  session->Close();
  EXPECT_FALSE(session->SendRefresh());
  EXPECT_FALSE(session->SendGameState());
  EXPECT_FALSE(session->SendText("hi", 0, 0));
}

TEST_F(SessionTest, ANewGameOrRestartStartsHereThenTellsThePeer) {
  SetPlayers(HumanPlayer, NetworkPlayer);
  ASSERT_TRUE(session->StartNewGame());
  EXPECT_EQ(SentMessage(*play).value, 0u);  // Green is the peer's: this user plays Red
  EXPECT_TRUE(theNextTurnPending);
  SetPlayers(NetworkPlayer, HumanPlayer);
  session->StartNewGame();
  EXPECT_EQ(SentMessage(*play, 1).value, 1u);
  ASSERT_TRUE(session->SendRestart());
  EXPECT_EQ(SentMessage(*play, 2).type, NETMSG_RESTART);
}

TEST_F(SessionTest, AGameStateCarriesTheGameWithThePlayerTypesSwapped) {
  RecordOpening(4, HumanPlayer, NetworkPlayer);
  board->m_nDisplayBoard[3] = 11;
  ASSERT_TRUE(session->SendGameState());
  ASSERT_EQ(play->sent.at(0).bytes.size(), GameStateLength);
  const NetMessage sent = SentMessage(*play);
  EXPECT_EQ(sent.state.side, board->m_nSide);
  EXPECT_EQ(sent.state.receiverRedType, NetworkPlayer);
  EXPECT_EQ(sent.state.receiverGreenType, HumanPlayer);
  EXPECT_TRUE(SameBoard(sent.state.position, PositionAfter(4)));
  EXPECT_EQ(sent.state.history, theMoveHistory.WriteImage());
  EXPECT_EQ(sent.state.displayEntries[3], 11);
}

TEST_F(SessionTest, AReceivedGameStateIsMirroredHere) {
  RecordOpening(4, HumanPlayer, NetworkPlayer);
  ASSERT_TRUE(session->SendGameState());
  const auto bytes = play->sent.at(0).bytes;
  ResetGlobals();
  StartGame(HumanPlayer, ComputerPlayer);
  ASSERT_TRUE(Deliver(bytes));
  EXPECT_EQ(board->m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], HumanPlayer);
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(4)));
  EXPECT_EQ(theMoveHistory.Count(), 4);
  EXPECT_EQ(board->m_nDisplayBoard[std::size_t(MoveTo(OpeningMoves[0]))],
            MakePiece(Red, Cannon));
  EXPECT_EQ(panel.rows.size(), 4u);
  EXPECT_EQ(host.peerReady, 1);
  EXPECT_TRUE(theNextTurnPending);
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Red);  // the peer's Red is to move after four moves
}

// The receiver takes the sender's replay position with its history, so the next game state it
// sends carries what it received, not a stale one.
TEST_F(SessionTest, AReceivedHistoryGoesOutAgainAsItCame) {
  RecordOpening(4, HumanPlayer, NetworkPlayer);
  theMoveHistory.StepBack(0);
  theMoveHistory.RebuildPosition();
  theMoveHistory.GoToEnd();
  ASSERT_TRUE(session->SendGameState());
  const auto bytes = play->sent.at(0).bytes;
  ResetGlobals();
  StartGame(HumanPlayer, ComputerPlayer);
  ASSERT_TRUE(Deliver(bytes));
  board->OnIdleTurn();
  ASSERT_TRUE(session->SendGameState());
  EXPECT_EQ(SentMessage(*play, 1).state.history, SentMessage(*play, 0).state.history);
}

TEST_F(SessionTest, ANewGameMessageGivesThePeerTheColourItChose) {
  const struct {
    std::uint32_t senderColour;
    int red, green;
  } cases[] = {{1, HumanPlayer, NetworkPlayer}, {0, NetworkPlayer, HumanPlayer},
               {7, NetworkPlayer, HumanPlayer}};
  for (const auto& c : cases) {
    host.peerReady = 0;
    ASSERT_TRUE(Deliver(Of(NETMSG_NEWGAME, c.senderColour)));
    EXPECT_EQ(board->m_nPlayerType[Red], c.red);
    EXPECT_EQ(board->m_nPlayerType[Green], c.green);
    EXPECT_FALSE(board->m_bGameOver);
    EXPECT_EQ(host.peerReady, 1);
  }
}

TEST_F(SessionTest, ThePeersMoveIsPlayedOnItsTurnASecondAfterItArrives) {
  StartGame(NetworkPlayer, HumanPlayer);
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[0])));
  EXPECT_EQ(theMoveHistory.Count(), 1);
  EXPECT_EQ(sleeper.sleeps.at(0), RemoteMoveDelayMs);
  EXPECT_EQ(host.peerReady, 1);
}

// The peer may move before this program's loop has run the turn step of a new game.
TEST_F(SessionTest, AMoveRightAfterANewGameIsTakenOnThePeersTurn) {
  SetPlayers(NetworkPlayer, HumanPlayer);
  board->NewGame();
  ASSERT_TRUE(theNextTurnPending);
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[0])));
  EXPECT_EQ(theMoveHistory.Count(), 1);
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Green);
}

TEST_F(SessionTest, AMoveOutOfThePeersTurnOrAgainstTheRulesIsIgnored) {
  StartGame(HumanPlayer, NetworkPlayer);
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[0])));  // Red is this user's
  EXPECT_EQ(theMoveHistory.Count(), 0);
  StartGame(NetworkPlayer, HumanPlayer);
  ASSERT_TRUE(Deliver(MoveMessage(MoveOf(0, 80))));  // a chariot cannot jump the board
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[1])));  // a Green move on Red's turn
  EXPECT_EQ(theMoveHistory.Count(), 0);
  EXPECT_TRUE(sleeper.sleeps.empty());
}

TEST_F(SessionTest, AMoveTheGameTakesResumesAFinishedGame) {
  StartGame(NetworkPlayer, HumanPlayer);
  board->m_bGameOver = true;
  theNextTurnPending = false;
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[0])));
  EXPECT_FALSE(board->m_bGameOver);
  EXPECT_EQ(theMoveHistory.Count(), 1);
}

// A refused move used to clear the game-over flag, and a lost session then had the computer
// search the finished game.
TEST_F(SessionTest, ARefusedMoveLeavesAFinishedGameFinishedAndNoSearchFollowsALoss) {
  StartGame(HumanPlayer, NetworkPlayer);
  HumanMoves(OpeningMoves[0]);
  board->m_bGameOver = true;
  ASSERT_TRUE(Deliver(MoveMessage(MoveOf(0, 80))));
  EXPECT_TRUE(board->m_bGameOver);
  EXPECT_FALSE(DeliverSystem(DPSYS_SESSIONLOST));
  EXPECT_TRUE(engine.calls.empty());
}

// A game state received after the game here had ended keeps its side, so the peer's next move
// is taken on the side the turn step expects.
TEST_F(SessionTest, AfterAGameStateInAFinishedGameThePeersNextMoveIsTaken) {
  RecordOpening(2, HumanPlayer, NetworkPlayer);  // the sender plays Red, Red to move
  session->SendGameState();
  const auto bytes = play->sent.at(0).bytes;
  ResetGlobals();
  StartGame(HumanPlayer, ComputerPlayer);
  board->m_bGameOver = true;
  ASSERT_TRUE(Deliver(bytes));
  board->OnIdleTurn();  // the message loop's turn step: a finished game does not move on
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[2])));
  EXPECT_EQ(theMoveHistory.Count(), 3);
  EXPECT_FALSE(board->m_bGameOver);
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Green);
  EXPECT_TRUE(board->m_bHumanMayAct);
}

TEST_F(SessionTest, NavigationMessagesMoveTheGameAndLeaveThePeerReadyFlag) {
  StartGame(HumanPlayer, NetworkPlayer);
  HumanMoves(OpeningMoves[0]);
  board->m_bGameOver = true;  // navigation is for a finished network game
  board->m_bHumanMayAct = true;
  host.peerReady = 0;
  for (std::uint32_t type : {NETMSG_TAKEBACK, NETMSG_REPLAY, NETMSG_GOTOSTART, NETMSG_GOTOEND})
    ASSERT_TRUE(Deliver(Of(type)));
  EXPECT_EQ(theMoveHistory.Current(), 1);
  ASSERT_TRUE(Deliver(Of(NETMSG_GOTOMOVE, 0)));
  EXPECT_EQ(theMoveHistory.Current(), 0);
  ASSERT_TRUE(Deliver(Of(NETMSG_GOTOMOVE, 2)));  // past the history: refused
  EXPECT_EQ(theMoveHistory.Current(), 0);
  EXPECT_EQ(host.peerReady, 0);
}

TEST_F(SessionTest, MessagesWithoutAnActionOnlyUpdateTheCommands) {
  StartGame(HumanPlayer, NetworkPlayer);
  const GamePosition before = theGamePosition;
  for (auto bytes : {BuildNetMessage(Of(NETMSG_50F, 1)), BuildNetMessage(Of(NETMSG_512, 9)),
                     std::vector<std::uint8_t>{0x05, 0x05, 0, 0}, std::vector<std::uint8_t>{0x13, 0x05, 0, 0},
                     std::vector<std::uint8_t>(5735, 0), std::vector<std::uint8_t>{1}}) {
    const int updates = host.commandUpdates;
    ASSERT_TRUE(Deliver(bytes));
    EXPECT_EQ(host.commandUpdates, updates + 1);
  }
  EXPECT_TRUE(SameBoard(theGamePosition, before));
  EXPECT_EQ(host.peerReady, 0);
  EXPECT_EQ(host.viewUpdates, 0);
}

TEST_F(SessionTest, AMoveToSquareNinetyOrAShortGameStateChangesNothing) {
  StartGame(NetworkPlayer, HumanPlayer);
  ASSERT_TRUE(Deliver(MoveMessage(MoveOf(64, 90))));
  auto state = BuildNetMessage(Of(NETMSG_GAMESTATE));
  state.pop_back();
  ASSERT_TRUE(Deliver(state));
  EXPECT_EQ(theMoveHistory.Count(), 0);
  EXPECT_EQ(host.peerReady, 0);
}

TEST_F(SessionTest, APeersMessageThatBeginsLikeASystemMessageIsNotOne) {
  StartGame(HumanPlayer, NetworkPlayer);
  for (std::uint32_t type : {DPSYS_SESSIONLOST, DPSYS_DESTROYPLAYERORGROUP, DPSYS_CREATEPLAYERORGROUP}) {
    std::vector<std::uint8_t> bytes;
    AppendLe32(type, bytes);
    AppendLe32(PeerId, bytes);
    ASSERT_TRUE(Deliver(bytes));
  }
  EXPECT_NE(session->Wrapper(), nullptr);
  EXPECT_EQ(board->m_nPlayerType[Green], NetworkPlayer);
  EXPECT_EQ(host.peerReady, 0);
}

TEST_F(SessionTest, ThePeersPlayerClosesTheWaitingDialogAndMakesThePeerReady) {
  dialogs.waiting = true;
  ASSERT_TRUE(DeliverSystem(DPSYS_CREATEPLAYERORGROUP));
  EXPECT_EQ(dialogs.waitingClosed, 1);
  EXPECT_EQ(host.peerReady, 1);
  ASSERT_TRUE(DeliverSystem(DPSYS_CREATEPLAYERORGROUP));
  EXPECT_EQ(dialogs.waitingClosed, 1);
  ASSERT_TRUE(DeliverSystem(0x21));  // any other system message does nothing
}

// A session admits a third player: it is nobody in the game, whatever it sends.
TEST_F(SessionTest, AnotherPlayersMessagesArrivalAndLeavingChangeNothing) {
  StartGame(HumanPlayer, NetworkPlayer);
  HumanMoves(OpeningMoves[0]);
  dialogs.waiting = true;
  ASSERT_TRUE(DeliverSystem(DPSYS_CREATEPLAYERORGROUP, ThirdId));
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[1]), ThirdId));
  ASSERT_TRUE(Deliver(Of(NETMSG_NEWGAME, 0), ThirdId));
  ASSERT_TRUE(Deliver(Of(NETMSG_REFRESH), ThirdId));
  NetMessage chat = Of(NETMSG_CHAT);
  chat.chat = ChatRunMessages("x", 0, 0).front();
  ASSERT_TRUE(Deliver(chat, ThirdId));
  ASSERT_TRUE(DeliverSystem(DPSYS_DESTROYPLAYERORGROUP, ThirdId));
  EXPECT_EQ(theMoveHistory.Count(), 1);
  EXPECT_TRUE(dialogs.waiting);
  EXPECT_EQ(host.peerReady, 0);
  EXPECT_EQ(host.viewUpdates, 0);
  EXPECT_EQ(dialogs.chatOpens, 0);
  EXPECT_EQ(dialogs.sessionLost, 0);
  EXPECT_NE(session->Wrapper(), nullptr);
  ASSERT_TRUE(Deliver(MoveMessage(OpeningMoves[1])));
  EXPECT_EQ(theMoveHistory.Count(), 2);
}

TEST_F(SessionTest, AHostsOpponentIsTheFirstPlayerThatJoinsIt) {
  ASSERT_TRUE(session->Create());
  play = platform.last;
  EXPECT_EQ(session->m_RemotePlayer.id, 0u);  // a fresh session has none yet
  dialogs.waiting = true;
  ASSERT_TRUE(DeliverSystem(DPSYS_CREATEPLAYERORGROUP, 0));  // names no player
  EXPECT_TRUE(dialogs.waiting);
  ASSERT_TRUE(DeliverSystem(DPSYS_CREATEPLAYERORGROUP, ThirdId));
  EXPECT_EQ(session->m_RemotePlayer.id, ThirdId);
  EXPECT_FALSE(dialogs.waiting);
  EXPECT_EQ(host.peerReady, 1);
  ASSERT_TRUE(DeliverSystem(DPSYS_CREATEPLAYERORGROUP, PeerId));
  EXPECT_EQ(session->m_RemotePlayer.id, ThirdId);
  EXPECT_TRUE(DeliverSystem(DPSYS_DESTROYPLAYERORGROUP, PeerId));
  EXPECT_EQ(dialogs.sessionLost, 0);
  EXPECT_FALSE(DeliverSystem(DPSYS_DESTROYPLAYERORGROUP, ThirdId));
  EXPECT_EQ(dialogs.sessionLost, 1);
  EXPECT_EQ(session->m_RemotePlayer.id, 0u);
}

TEST_F(SessionTest, RefreshAndRestartRedrawTheViews) {
  ASSERT_TRUE(Deliver(Of(NETMSG_REFRESH)));
  EXPECT_EQ(host.viewUpdates, 1);
  EXPECT_EQ(host.peerReady, 1);
  host.peerReady = 0;
  ASSERT_TRUE(Deliver(Of(NETMSG_RESTART)));
  EXPECT_EQ(host.viewUpdates, 2);
  EXPECT_TRUE(theNextTurnPending);
  EXPECT_EQ(host.peerReady, 1);
  ASSERT_TRUE(Deliver(Of(NETMSG_50B)));
  EXPECT_EQ(host.peerReady, 1);
}

TEST_F(SessionTest, ALostSessionHandsThePeersTurnToTheComputer) {
  StartGame(HumanPlayer, NetworkPlayer);
  HumanMoves(OpeningMoves[0]);
  ASSERT_EQ(board->m_nSide, Green);
  dialogs.chatOpen = true;
  dialogs.chosenLevel = 3;
  engine.answers.push_back(OpeningMoves[1]);
  EXPECT_FALSE(DeliverSystem(DPSYS_DESTROYPLAYERORGROUP));
  EXPECT_EQ(session->Wrapper(), nullptr);
  EXPECT_EQ(board->m_nPlayerType[Red], HumanPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], ComputerPlayer);
  EXPECT_FALSE(dialogs.chatOpen);
  EXPECT_EQ(dialogs.sessionLost, 1);
  EXPECT_EQ(board->m_nLevel, 3);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].level, 3);
  EXPECT_EQ(theMoveHistory.Count(), 2);
}

TEST_F(SessionTest, ALostSessionOnTheHumansTurnPlaysNothing) {
  StartGame(HumanPlayer, NetworkPlayer);
  EXPECT_FALSE(DeliverSystem(DPSYS_SESSIONLOST));
  EXPECT_EQ(board->m_nPlayerType[Green], ComputerPlayer);
  EXPECT_TRUE(engine.calls.empty());
}

TEST_F(SessionTest, CloseHandsNetworkSidesToTheComputerAndClosesTheChat) {
  SetPlayers(NetworkPlayer, HumanPlayer);
  dialogs.chatOpen = true;
  session->Close();
  EXPECT_EQ(session->Wrapper(), nullptr);
  EXPECT_EQ(board->m_nPlayerType[Red], ComputerPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], HumanPlayer);
  EXPECT_FALSE(dialogs.chatOpen);
  EXPECT_TRUE(platform.lastReleased);
}

TEST_F(SessionTest, AJoinerTakesOnlyAHumanAgainstANetworkPlayerFromTheSession) {
  const struct {
    std::uint32_t hostRed, hostGreen;
    bool taken;
  } cases[] = {{1, 3, true}, {3, 1, true}, {1, 1, false}, {2, 3, false}, {3, 3, false}, {0, 9, false}};
  for (const auto& c : cases) {
    SetPlayers(HumanPlayer, ComputerPlayer);
    SessionEntry entry;
    entry.dwUser1 = c.hostRed;
    entry.dwUser2 = c.hostGreen;
    EXPECT_EQ(session->TakeSessionPlayerTypes(entry), c.taken);
    if (c.taken) {
      EXPECT_EQ(std::uint32_t(board->m_nPlayerType[Red]), c.hostGreen);
      EXPECT_EQ(std::uint32_t(board->m_nPlayerType[Green]), c.hostRed);
    } else {
      EXPECT_EQ(board->m_nPlayerType[Green], ComputerPlayer);
    }
  }
}

TEST_F(SessionTest, TheRemotePlayerIsACopyOfTheSessionsFirstPlayer) {
  EXPECT_FALSE(session->TakeRemotePlayer(0));
  play->players = {{3, {"Green", "Green"}}};
  SessionEntry entry;
  session->Wrapper()->EnumPlayers(&entry, DPENUMPLAYERS_SESSION);
  ASSERT_TRUE(session->TakeRemotePlayer(0));
  EXPECT_EQ(session->m_RemotePlayer.id, 3u);
  EXPECT_EQ(session->m_RemotePlayer.name.shortName, "Green");
  EXPECT_FALSE(session->TakeRemotePlayer(1));
}

TEST_F(SessionTest, ChatRunsGoOutOneCharacterAMessageWithProgressOnlyForLongOnes) {
  ASSERT_TRUE(session->SendText(std::string(50, 'a'), 0, 0));
  EXPECT_TRUE(dialogs.sendingLengths.empty());
  EXPECT_EQ(play->sent.size(), 50u);
  ASSERT_TRUE(session->SendText(std::string(51, 'b'), 50, 0));
  EXPECT_EQ(dialogs.sendingLengths, std::vector<std::size_t>{51});
  EXPECT_EQ(dialogs.sendingSteps, 51);
  EXPECT_EQ(dialogs.sendingEnds, 1);
  ASSERT_TRUE(session->SendText("", 4, 7));
  const NetMessage removal = SentMessage(*play, 101);
  EXPECT_EQ(removal.chat.runLength, 1u);
  EXPECT_EQ(removal.chat.removed, 7u);
  play->sendFailuresAfter = 10;
  EXPECT_FALSE(session->SendText(std::string(60, 'c'), 0, 0));
  EXPECT_EQ(dialogs.sendingSteps, 61);
  EXPECT_EQ(dialogs.sendingEnds, 2);
}

TEST_F(SessionTest, AReceivedRunOpensTheChatAndIsAppliedWhenComplete) {
  for (const ChatFields& chat : ChatRunMessages("abc", 5, 0)) {
    NetMessage message = Of(NETMSG_CHAT);
    message.chat = chat;
    ASSERT_TRUE(Deliver(message));
  }
  EXPECT_EQ(dialogs.chatOpens, 1);
  ASSERT_EQ(dialogs.edits.size(), 1u);
  EXPECT_EQ(dialogs.edits[0].text, "abc");
  EXPECT_EQ(dialogs.edits[0].position, 0u);  // clamped to the empty mirror
  EXPECT_EQ(host.peerReady, 0);
}

}  // namespace
}  // namespace qv::test
