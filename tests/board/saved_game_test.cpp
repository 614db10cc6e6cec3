#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "board/game/game_block.h"
#include "res/ui/game_strings.h"
#include "tests/board/controller_fixture.h"

namespace qv::test {
namespace {

class FakeNetLink final : public NetLink {
 public:
  void SendMove(Move move) override { sent.push_back(move); }
  bool SendGameState() override {
    ++gameStatesSent;
    return sendSucceeds;
  }
  void Close() override { ++closes; }

  bool sendSucceeds = true;
  int gameStatesSent = 0, closes = 0;
  std::vector<Move> sent;
};

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

void WriteI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
}

constexpr std::size_t PositionAt = 28, DisplayAt = 1750, HistoryAt = 2110;

class SavedGameTest : public ControllerTest {
 protected:
  // Six opening moves between a human Red and a computer Green, two of them taken back.
  std::vector<std::uint8_t> SavedMidGame() {
    RecordOpening(6, HumanPlayer, ComputerPlayer);
    theMoveHistory.SetCurrent(4);
    theGamePosition = theMoveHistory.RebuildPosition();
    EngineGetBoard(&theGamePosition, board->m_nDisplayBoard.data());
    board->m_nSide = Red;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(board->SaveGame(bytes));
    return bytes;
  }

  // A fresh program: globals and controller as at start-up.
  void Restart() {
    board.reset();
    ResetGlobals();
    panel = FakeSidePanel{};
    shell = FakeShell{};
    MakeBoard();
  }
};

TEST_F(SavedGameTest, BlockLaysOutStateThenPositionBoardAndHistory) {
  const std::vector<std::uint8_t> bytes = SavedMidGame();
  ASSERT_EQ(bytes.size(), GameBlockSize);
  const std::uint32_t expectedInts[] = {Red, HumanPlayer, ComputerPlayer, 0, 30, 0, 0};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(ReadU32(bytes, 4 * i), expectedInts[i]) << i;
  EXPECT_EQ(std::memcmp(&bytes[PositionAt], &theGamePosition, sizeof(GamePosition)), 0);
  EXPECT_EQ(ReadU32(bytes, DisplayAt), std::uint32_t(board->m_nDisplayBoard[0]));
  EXPECT_EQ(ReadU32(bytes, HistoryAt), CMoveHistory::ImageMarker);
}

TEST_F(SavedGameTest, LoadRestoresTheGameAndTheSavedSideMovesNext) {
  const std::vector<std::uint8_t> bytes = SavedMidGame();
  const GamePosition saved = theGamePosition;
  Restart();
  ASSERT_TRUE(board->LoadGame(bytes));

  EXPECT_TRUE(SameBoard(theGamePosition, saved));
  EXPECT_EQ(theMoveHistory.Current(), 4);
  EXPECT_EQ(theMoveHistory.Count(), 6);
  ASSERT_EQ(panel.rows.size(), 6u);
  EXPECT_EQ(panel.appendRedraws, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(panel.selected.back(), 4);
  EXPECT_EQ(board->m_nSide, Green) << "inverted for the turn step to come";
  EXPECT_TRUE(theNextTurnPending);
  EXPECT_TRUE(board->m_bFullRedraw == false && drawing.FullPaints() >= 1);

  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_TRUE(board->m_bHumanMayAct);
}

TEST_F(SavedGameTest, ComputerToMoveMovesRightAfterLoading) {
  RecordOpening(5, HumanPlayer, ComputerPlayer);
  board->m_nSide = Green;
  std::vector<std::uint8_t> bytes;
  board->SaveGame(bytes);
  Restart();
  engine.answers = {OpeningMoves[5]};
  ASSERT_TRUE(board->LoadGame(bytes));
  board->OnIdleTurn();
  EXPECT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(theMoveHistory.Count(), 6);
}

TEST_F(SavedGameTest, FinishedGameStaysFinishedAndCanBeReviewed) {
  RecordOpening(4, HumanPlayer, ComputerPlayer);
  board->m_bGameOver = true;
  std::vector<std::uint8_t> bytes;
  board->SaveGame(bytes);
  Restart();
  ASSERT_TRUE(board->LoadGame(bytes));
  EXPECT_TRUE(board->m_bGameOver);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_TRUE(board->m_bHumanMayAct);
  EXPECT_EQ(drawing.painted[std::size_t(MoveTo(OpeningMoves[3]))], Green * 7 + Cannon);
  board->OnIdleTurn();
  EXPECT_TRUE(engine.calls.empty());
}

// The panel shows the side to move and who plays it: after a mate that is the mated side,
// whether the computer has just played the mate or the finished game is loaded from its file.
TEST_F(SavedGameTest, TheMatedSideIsShownAfterTheMateAndAfterLoadingTheGame) {
  const std::span<const Move> game(MatingGame);
  RecordMoves(game.first(game.size() - 1), ComputerPlayer, HumanPlayer);
  board->m_nSide = Green;  // Green has just moved; the turn step gives Red the move
  engine.answers = {game.back()};
  theNextTurnPending = true;
  board->OnIdleTurn();
  ASSERT_EQ(theMoveHistory.Count(), int(game.size()));
  board->OnIdleTurn();
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].first, "Game over.  Winner is Red");
  EXPECT_EQ(panel.shownSide, Green) << "after the mate in play";
  EXPECT_EQ(panel.shownPlayerType, HumanPlayer) << "after the mate in play";

  std::vector<std::uint8_t> bytes;
  board->SaveGame(bytes);
  Restart();
  ASSERT_TRUE(board->LoadGame(bytes));
  board->OnIdleTurn();
  EXPECT_TRUE(board->m_bGameOver);
  EXPECT_EQ(panel.shownSide, Green) << "after loading the finished game";
  EXPECT_EQ(panel.shownPlayerType, HumanPlayer) << "after loading the finished game";
}

// Whenever Save may run, what it writes is a game the loader takes, and after the load the
// turn step gives the move to the side whose turn it was, without a false end of the game.
TEST_F(SavedGameTest, EveryGameTheProgramSavesLoadsBack) {
  std::vector<std::pair<const char*, std::vector<std::uint8_t>>> saved;
  const auto save = [&](const char* when) {
    saved.emplace_back(when, std::vector<std::uint8_t>{});
    board->SaveGame(saved.back().second);
  };
  StartGame(HumanPlayer, HumanPlayer);
  save("Red's first turn");
  const auto move = [&](Move m) {
    theMoveHistory.AddMove(m);
    EngineMakeMove(&theGamePosition, m);
    EngineGetBoard(&theGamePosition, board->m_nDisplayBoard.data());
    theNextTurnPending = true;
  };
  move(OpeningMoves[0]);
  save("after Red's move, before the turn step");
  board->OnIdleTurn();
  save("Green's turn");
  move(OpeningMoves[1]);
  board->OnIdleTurn();
  board->TakeBack();
  save("after a take-back");
  board->NewGame();
  save("a new game before its first turn step");
  std::vector<std::uint8_t> loadedOnce;
  RecordOpening(3, HumanPlayer, HumanPlayer);
  board->SaveGame(loadedOnce);
  ASSERT_TRUE(board->LoadGame(loadedOnce));
  save("right after a load, before the turn step");
  board->OnIdleTurn();
  board->m_bGameOver = true;
  save("a finished game");

  for (const auto& [when, bytes] : saved) {
    const std::int32_t side = std::int32_t(ReadU32(bytes, 0));
    const std::int32_t over = std::int32_t(ReadU32(bytes, 20));
    Restart();
    ASSERT_TRUE(board->LoadGame(bytes)) << when;
    board->OnIdleTurn();
    EXPECT_EQ(board->m_nSide, side) << when;
    EXPECT_EQ(board->m_bGameOver, over != 0) << when;
    EXPECT_TRUE(shell.messages.empty()) << when;
  }
}

// The computer never plays both sides: Red goes to the human, as when the settings are read.
TEST_F(SavedGameTest, BothSidesAsTheComputerGiveRedToTheHuman) {
  std::vector<std::uint8_t> bytes = SavedMidGame();
  WriteI32(bytes, 4, ComputerPlayer);
  WriteI32(bytes, 8, ComputerPlayer);
  Restart();
  ASSERT_TRUE(board->LoadGame(bytes));
  EXPECT_EQ(board->m_nPlayerType[Red], HumanPlayer);
  EXPECT_EQ(board->m_nPlayerType[Green], ComputerPlayer);
}

struct NetworkCase {
  int red, green;
  int loadedRed, loadedGreen;
};

class NetworkFallbackTest : public SavedGameTest, public testing::WithParamInterface<NetworkCase> {};

TEST_P(NetworkFallbackTest, NetworkSideWithoutPeerGoesToTheComputer) {
  RecordOpening(2, GetParam().red, GetParam().green);
  board->m_nLevel = 4;
  std::vector<std::uint8_t> bytes;
  board->SaveGame(bytes);
  EXPECT_EQ(ReadU32(bytes, 24), 1u) << "network flag";
  Restart();
  ASSERT_TRUE(board->LoadGame(bytes));
  EXPECT_EQ(board->m_nPlayerType[Red], GetParam().loadedRed);
  EXPECT_EQ(board->m_nPlayerType[Green], GetParam().loadedGreen);
  EXPECT_EQ(board->m_nLevel, 1);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].first, LoadGameString(IdsLoadNotConnected));
  EXPECT_EQ(shell.messages[0].second, "Warning");
}

INSTANTIATE_TEST_SUITE_P(Sides, NetworkFallbackTest,
                         testing::Values(NetworkCase{NetworkPlayer, HumanPlayer, ComputerPlayer, HumanPlayer},
                                         NetworkCase{HumanPlayer, NetworkPlayer, HumanPlayer, ComputerPlayer},
                                         NetworkCase{ComputerPlayer, NetworkPlayer, HumanPlayer, ComputerPlayer}));

TEST_F(SavedGameTest, PeerThatTakesTheGameKeepsItsSide) {
  RecordOpening(2, HumanPlayer, NetworkPlayer);
  std::vector<std::uint8_t> bytes;
  board->SaveGame(bytes);
  Restart();
  FakeNetLink link;
  board->SetNetSession(&link);
  ASSERT_TRUE(board->LoadGame(bytes));
  EXPECT_EQ(link.gameStatesSent, 1);
  EXPECT_EQ(board->m_nPlayerType[Green], NetworkPlayer);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(SavedGameTest, AnimationStepsAreBroughtIntoRange) {
  std::vector<std::uint8_t> bytes = SavedMidGame();
  for (auto [stored, loaded] : {std::pair{5000, MaxAnimationSteps}, std::pair{-3, 0}}) {
    WriteI32(bytes, 16, stored);
    ASSERT_TRUE(board->LoadGame(bytes));
    EXPECT_EQ(board->m_nAnimationSteps, loaded);
  }
}

using Corruption = std::function<void(std::vector<std::uint8_t>&)>;

TEST_F(SavedGameTest, BrokenBlocksLeaveTheGameAsItWas) {
  const std::vector<std::uint8_t> good = SavedMidGame();
  const auto historyInt = [](std::vector<std::uint8_t>& b, std::size_t field, std::int32_t v) {
    WriteI32(b, HistoryAt + 4 + 4 * field, v);  // after the marker: current, count
  };
  const Corruption corruptions[] = {
      [](auto& b) { b.resize(b.size() - 1); },
      [](auto& b) { b.clear(); },
      [](auto& b) { WriteI32(b, 0, 2); },                       // side
      [](auto& b) { WriteI32(b, 4, 0); },                       // Red's player type
      [](auto& b) { WriteI32(b, 8, 4); },                       // Green's player type
      [](auto& b) { WriteI32(b, 12, 5); },                      // level
      [](auto& b) { b[PositionAt + 2 * 40] = 15; },             // piece code
      [](auto& b) { b[PositionAt + 2 * 4] = 13; },              // Green's general gone
      [](auto& b) { b[PositionAt + 180] = 3; },                 // side to move
      [](auto& b) { WriteI32(b, DisplayAt + 4 * 10, 15); },     // display board
      [](auto& b) { WriteI32(b, DisplayAt, -1); },
      [&](auto& b) { historyInt(b, 0, 7); },                    // current past the count
      [&](auto& b) { historyInt(b, 1, 1001); },                 // count past the room
      [&](auto& b) { historyInt(b, 0, 5); },                    // history and position differ
      [&](auto& b) { b[HistoryAt + 12 + 2 * 5] = 89; },         // a later move is illegal
      [](auto& b) { b[PositionAt + 186 + 2 * 1] ^= 1; },        // position's moves differ
      [](auto& b) { WriteI32(b, 0, Green); },                   // stored side flipped
      [](auto& b) { WriteI32(b, 0, Green); b[PositionAt + 180] = Green; },  // both flipped
      [](auto& b) {                                             // a picture of 90 chariots
        for (std::size_t i = 0; i < 90; ++i) WriteI32(b, DisplayAt + 4 * i, Chariot);
      },
      [](auto& b) { WriteI32(b, DisplayAt + 4 * 40, Cannon); },  // one piece more shown
  };
  const GamePosition before = theGamePosition;
  const CMoveHistory::Image historyBefore = theMoveHistory.WriteImage();
  const int resetsBefore = panel.resets;
  for (std::size_t i = 0; i < std::size(corruptions); ++i) {
    std::vector<std::uint8_t> bytes = good;
    corruptions[i](bytes);
    EXPECT_FALSE(board->LoadGame(bytes)) << i;
  }
  EXPECT_EQ(std::memcmp(&theGamePosition, &before, sizeof before), 0);
  EXPECT_EQ(theMoveHistory.WriteImage(), historyBefore);
  EXPECT_EQ(panel.resets, resetsBefore);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_TRUE(board->LoadGame(good)) << "the untouched block still loads";
}

TEST_F(SavedGameTest, LoadInANetworkGameAsksFirst) {
  FakeNetLink link;
  board->SetNetSession(&link);
  RecordOpening(2, HumanPlayer, HumanPlayer);
  EXPECT_FALSE(board->ConfirmLoadInNetworkGame());
  EXPECT_TRUE(shell.messages.empty()) << "no question outside a network game";

  SetPlayers(HumanPlayer, NetworkPlayer);
  board->m_bGameOver = false;
  shell.answerYes = false;
  EXPECT_TRUE(board->ConfirmLoadInNetworkGame());
  EXPECT_EQ(link.closes, 0);
  EXPECT_FALSE(board->m_bGameOver);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].first, LoadGameString(IdsLoadDisconnects));

  shell.answerYes = true;
  EXPECT_FALSE(board->ConfirmLoadInNetworkGame());
  EXPECT_EQ(link.closes, 1);
  EXPECT_TRUE(board->m_bGameOver);
}

class RemoteMoveTest : public SavedGameTest {
 protected:
  RemoteMoveTest() {
    StartGame(NetworkPlayer, HumanPlayer);  // the peer plays Red and is to move
  }
};

TEST_F(RemoteMoveTest, LegalMoveIsPlayedAfterASecondAndAnimated) {
  board->PlayRemoteMove(OpeningMoves[0]);
  EXPECT_EQ(sleeper.sleeps.front(), RemoteMoveDelayMs);
  EXPECT_EQ(theMoveHistory.Count(), 1);
  EXPECT_EQ(theGamePosition.plyCount, 1);
  EXPECT_EQ(panel.rows.size(), 1u);
  EXPECT_TRUE(shell.modified);
  EXPECT_EQ(shell.stones, 1);
  EXPECT_EQ(int(drawing.frames.size()), board->m_nAnimationSteps + 1);
  EXPECT_TRUE(theNextTurnPending);
}

TEST_F(RemoteMoveTest, RefusedUnlessThePeerMayMoveNow) {
  const std::function<void()> situations[] = {
      [] {},                                                  // an illegal move, below
      [&] { theNextTurnPending = true; },
      [&] { board->m_bGameOver = true; },
      [&] { theHintRunning = true; },
      [&] { board->m_nSide = Green; },                        // the human's turn
  };
  for (std::size_t i = 0; i < std::size(situations); ++i) {
    situations[i]();
    board->PlayRemoteMove(i == 0 ? MoveOf(81, 0) : OpeningMoves[0]);
    EXPECT_EQ(theMoveHistory.Count(), 0) << i;
    EXPECT_EQ(theGamePosition.plyCount, 0) << i;
  }
  EXPECT_TRUE(sleeper.sleeps.empty());
}

TEST_F(SavedGameTest, LostSessionHandsThePeersTurnToTheComputer) {
  StartGame(ComputerPlayer, HumanPlayer);
  ASSERT_EQ(engine.calls.size(), 1u);  // no answer scripted: the computer found no move
  board->ResumeAfterSessionLost();
  EXPECT_EQ(engine.calls.size(), 2u);
  EXPECT_GE(shell.peerReadyCleared, 1);

  StartGame(HumanPlayer, ComputerPlayer);
  const std::size_t calls = engine.calls.size();
  board->ResumeAfterSessionLost();
  EXPECT_EQ(engine.calls.size(), calls);
}

TEST_F(SavedGameTest, ReceivedGameRebuildsTheListAndStartsTheTurn) {
  RecordOpening(3, HumanPlayer, NetworkPlayer);
  board->m_nSide = Red;  // as the game state said: Red to move
  board->RebuildMoveList();
  EXPECT_EQ(panel.rows.size(), 3u);
  EXPECT_EQ(panel.selected.back(), 3);
  EXPECT_EQ(board->m_nSide, Green);
  EXPECT_TRUE(theNextTurnPending);
}

}  // namespace
}  // namespace qv::test
