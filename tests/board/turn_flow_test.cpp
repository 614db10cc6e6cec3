#include <gtest/gtest.h>

#include <cstring>

#include "res/ui/game_strings.h"
#include "tests/board/controller_fixture.h"

namespace qv::test {
namespace {

using TurnFlow = ControllerTest;

TEST_F(TurnFlow, NewGameSetsUpTheStartAndRequestsTheFirstTurn) {
  theMoveHistory.AddMove(OpeningMoves[0]);
  panel.rows = {"old"};
  board->NewGame();
  EXPECT_EQ(board->m_nSide, Green);
  EXPECT_FALSE(board->m_bGameOver);
  EXPECT_TRUE(board->m_bGameStarted);
  EXPECT_TRUE(theInputBlocked);
  EXPECT_TRUE(theNextTurnPending);
  EXPECT_FALSE(shell.modified);
  EXPECT_EQ(shell.peerReadyCleared, 1);
  EXPECT_TRUE(panel.rows.empty());
  EXPECT_EQ(theMoveHistory.Count(), 0);
  EXPECT_EQ(drawing.paints, std::vector<bool>{true});
  EXPECT_EQ(drawing.painted[85], MakePiece(Red, General));
}

TEST_F(TurnFlow, TheFirstTurnGivesRedTheMove) {
  StartGame(HumanPlayer, ComputerPlayer);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_EQ(theGamePosition.sideToMove, Red);
  EXPECT_TRUE(board->m_bHumanMayAct);
  EXPECT_FALSE(theInputBlocked);
  EXPECT_FALSE(theNextTurnPending);
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(panel.sideImages, std::vector<int>{Red});
  EXPECT_EQ(panel.playerImages, std::vector<int>{HumanPlayer});
  EXPECT_EQ(shell.commandUpdates, 1);
}

TEST_F(TurnFlow, TurnStepRunsOncePerRequest) {
  SetPlayers(HumanPlayer, HumanPlayer);
  board->NewGame();
  board->OnIdleTurn();
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_EQ(panel.sideImages.size(), 1u);
}

TEST_F(TurnFlow, NoTurnStartsWithoutAGame) {
  theNextTurnPending = true;
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, NoSide);
  EXPECT_TRUE(panel.sideImages.empty());
}

TEST_F(TurnFlow, ComputerRedMovesAtTheFirstTurnAtItsLevel) {
  board->m_nLevel = 3;
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(engine.calls[0].level, 3);
  EXPECT_TRUE(engine.calls[0].bookAllowed);
  EXPECT_EQ(engine.calls[0].address, &theGamePosition);
  EXPECT_FALSE(board->m_bHumanMayAct);
  EXPECT_EQ(theMoveHistory.Count(), 1);
  EXPECT_TRUE(theNextTurnPending);
}

// Sides in turn across human and computer players: a computer moves inside its turn step,
// a human through the board's drop.
TEST_F(TurnFlow, TurnsAlternateBetweenHumanAndComputerSides) {
  struct Case {
    int red, green;
  };
  const Case cases[] = {{HumanPlayer, ComputerPlayer}, {ComputerPlayer, HumanPlayer},
                        {HumanPlayer, HumanPlayer}, {ComputerPlayer, ComputerPlayer}};
  constexpr int Plies = 8;
  for (const Case& c : cases) {
    ResetGlobals();
    const int types[2] = {c.red, c.green};
    engine.answers.clear();
    for (int ply = 0; ply < Plies; ++ply)
      if (types[ply % 2] == ComputerPlayer) engine.answers.push_back(OpeningMoves[ply]);
    StartGame(c.red, c.green);
    for (int ply = 0; ply < Plies; ++ply) {
      const bool computer = types[ply % 2] == ComputerPlayer;
      ASSERT_EQ(board->m_nSide, ply % 2) << c.red << " against " << c.green << ", ply " << ply;
      ASSERT_EQ(theMoveHistory.Count(), computer ? ply + 1 : ply) << "ply " << ply;
      ASSERT_EQ(board->m_bHumanMayAct, !computer) << "ply " << ply;
      if (computer)
        board->OnIdleTurn();
      else
        HumanMoves(OpeningMoves[ply]);
    }
    EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(Plies)));
  }
}

TEST_F(TurnFlow, ComputersMoveIsRecordedAnimatedAndHandsOnTheTurn) {
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(1)));
  EXPECT_EQ(panel.rows, std::vector<std::string>{"H2-F2"});
  EXPECT_EQ(panel.appendRedraws, std::vector<bool>{true});
  EXPECT_TRUE(shell.modified);
  EXPECT_EQ(theMoveHistory.MoveAt(0), OpeningMoves[0]);
  // The piece leaves its square in the composed view behind the animation.
  EXPECT_EQ(drawing.spritePieces, std::vector<PieceCode>{MakePiece(Red, Cannon)});
  ASSERT_EQ(drawing.composed.size(), 1u);
  EXPECT_EQ(drawing.composed[0][64], Empty);
  EXPECT_EQ(theAnimatedMove, OpeningMoves[0]);
  // The end shows the position in full and hands on the turn.
  EXPECT_FALSE(board->m_bAnimating);
  EXPECT_EQ(shell.stones, 1);
  EXPECT_TRUE(drawing.paints.back());
  EXPECT_EQ(drawing.painted[46], MakePiece(Red, Cannon));
  EXPECT_EQ(drawing.painted[64], Empty);
  EXPECT_TRUE(theInputBlocked);
  EXPECT_TRUE(theNextTurnPending);
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Green);
  EXPECT_TRUE(board->m_bHumanMayAct);
}

// H2-F2 runs from cell (50, 300) to (50, 220).
TEST_F(TurnFlow, PlayedMovesAreDrawnInOneFrameMoreThanTheSteps) {
  struct Case {
    int steps;
    std::size_t frames;
    std::pair<int, int> first, last;
  };
  const Case cases[] = {
      {30, 31, {50, 300}, {50, 220}},
      {3, 4, {50, 300}, {50, 220}},
      {0, 1, {50, 300}, {50, 300}},
      {-1, 0, {}, {}},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    drawing.frames.clear();
    sleeper.sleeps.clear();
    board->m_nAnimationSteps = c.steps;
    engine.answers = {OpeningMoves[0]};
    StartGame(ComputerPlayer, HumanPlayer);
    ASSERT_EQ(drawing.frames.size(), c.frames) << c.steps << " steps";
    EXPECT_EQ(sleeper.sleeps, std::vector<int>(c.frames, AnimationFrameMs));
    if (c.frames == 0) continue;
    EXPECT_EQ(drawing.frames.front(), c.first) << c.steps << " steps";
    EXPECT_EQ(drawing.frames.back(), c.last) << c.steps << " steps";
  }
}

TEST_F(TurnFlow, FramesTruncateTowardZeroAfterTheProduct) {
  board->m_nAnimationSteps = 3;
  engine.answers = {MoveOf(64, 46)};
  StartGame(ComputerPlayer, HumanPlayer);
  const std::vector<std::pair<int, int>> expected = {{50, 300}, {50, 274}, {50, 247}, {50, 220}};
  EXPECT_EQ(drawing.frames, expected);
}

TEST_F(TurnFlow, TheRealEngineTakesTheComputersTurns) {
  board->SetEngine(nullptr);
  board->Initialize();
  StartGame(ComputerPlayer, HumanPlayer);
  ASSERT_EQ(theMoveHistory.Count(), 1);
  GamePosition start = PositionAfter(0);
  EXPECT_TRUE(EngineIsLegal(&start, theMoveHistory.MoveAt(0)));
  board->OnIdleTurn();
  ASSERT_EQ(board->m_nSide, Green);
  std::uint8_t targets[MaxMoves];
  ASSERT_GT(EngineLegalTargets(&theGamePosition, 19, targets), 0);  // Green's cannon
  HumanMoves(MoveOf(19, targets[0]));
  EXPECT_EQ(theMoveHistory.Count(), 3);
  EXPECT_EQ(panel.rows.size(), 2u);  // the human's drop writes its own row
  board->OnIdleTurn();
  EXPECT_EQ(board->m_nSide, Green);
  EXPECT_TRUE(SameBoard(theGamePosition, theMoveHistory.RebuildPosition()));
}

TEST_F(TurnFlow, AnEngineWithoutAMoveLeavesTheTurnOpen) {
  StartGame(ComputerPlayer, HumanPlayer);
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(theMoveHistory.Count(), 0);
  EXPECT_TRUE(panel.rows.empty());
  EXPECT_FALSE(theNextTurnPending);
  EXPECT_TRUE(drawing.frames.empty());
  EXPECT_EQ(board->m_nSide, Red);
}

TEST_F(TurnFlow, AnIllegalComputerMoveIsNotPlayed) {
  const Move illegal[] = {MoveOf(64, 64 - 9 * 6), MoveOf(19, 37), MoveOf(120, 3)};
  for (Move move : illegal) {
    ResetGlobals();
    engine.answers = {move};
    StartGame(ComputerPlayer, HumanPlayer);
    EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(0))) << move;
    EXPECT_EQ(theMoveHistory.Count(), 0) << move;
    EXPECT_FALSE(theNextTurnPending) << move;
    EXPECT_TRUE(drawing.frames.empty()) << move;
  }
}

// The New command while the computer thinks, as the document runs it through the pump.
class DeferredCommands : public ControllerTest {
 protected:
  void RequestDuringSearch(PendingCommand command) {
    engine.duringSearch = [this, command] {
      board->SetPendingCommand(command);
      SetStopRequest(StopForPendingCommand);
    };
  }
};

TEST_F(DeferredCommands, NewGameCancelledMakesTheComputerSearchAgain) {
  RequestDuringSearch(PendingNewGame);
  int pendingWhenRun = 0;
  shell.onCommand = [&](PendingCommand) {
    pendingWhenRun = board->m_nPendingCommand;
    board->SetPendingCommand(NoPendingCommand);  // the dialog was cancelled
    board->ResumeInterruptedSearch();
  };
  engine.answers = {OpeningMoves[0], OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  EXPECT_EQ(shell.commands, std::vector<PendingCommand>{PendingNewGame});
  EXPECT_EQ(pendingWhenRun, NoPendingCommand);
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_TRUE(SameBoard(engine.calls[1].position, PositionAfter(0)));
  EXPECT_EQ(theMoveHistory.Count(), 1);
  EXPECT_EQ(panel.rows.size(), 1u);
}

TEST_F(DeferredCommands, TheDiscardedMoveLeavesTheGameUntouched) {
  RequestDuringSearch(PendingNewGame);
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  EXPECT_EQ(shell.commands, std::vector<PendingCommand>{PendingNewGame});
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(0)));
  EXPECT_EQ(theMoveHistory.Count(), 0);
  EXPECT_TRUE(panel.rows.empty());
  EXPECT_TRUE(drawing.frames.empty());
  EXPECT_FALSE(theNextTurnPending);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_EQ(GetStopRequest(), StopForPendingCommand);
}

TEST_F(DeferredCommands, NewGameThatWentThroughIsNotResumedByALaterCancel) {
  RequestDuringSearch(PendingNewGame);
  shell.onCommand = [&](PendingCommand) {
    SetPlayers(HumanPlayer, ComputerPlayer);
    board->NewGame();
  };
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  board->OnIdleTurn();
  ASSERT_EQ(board->m_nSide, Red);
  ASSERT_TRUE(board->m_bHumanMayAct);
  board->ResumeInterruptedSearch();  // a New command cancelled on the human's turn
  EXPECT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(theMoveHistory.Count(), 0);
}

// Closing destroys the controller inside the command; nothing of it may be touched after.
TEST_F(DeferredCommands, CloseThatGoesThroughDestroysTheControllerInsideTheCommand) {
  RequestDuringSearch(PendingClose);
  shell.onCommand = [&](PendingCommand) { board.reset(); };
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  EXPECT_EQ(board, nullptr);
  EXPECT_EQ(shell.commands, std::vector<PendingCommand>{PendingClose});
  EXPECT_EQ(theMoveHistory.Count(), 0);
}

TEST_F(DeferredCommands, CloseCancelledAtTheSavePromptResumesTheSearch) {
  RequestDuringSearch(PendingClose);
  shell.onCommand = [&](PendingCommand) { board->ResumeInterruptedSearch(); };
  engine.answers = {OpeningMoves[0], OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  EXPECT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(theMoveHistory.Count(), 1);
}

TEST_F(DeferredCommands, EveryDeferredCodeRunsItsCommandAndNoneElse) {
  for (int code = NoPendingCommand; code <= PendingSaveAs + 1; ++code) {
    ResetGlobals();
    shell.commands.clear();
    engine.duringSearch = [this, code] { board->SetPendingCommand(code); };
    engine.answers = {OpeningMoves[0]};
    StartGame(ComputerPlayer, HumanPlayer);
    const bool deferred = code >= PendingClose && code <= PendingSaveAs;
    EXPECT_EQ(shell.commands.size(), deferred ? 1u : 0u) << code;
    if (deferred) {
      EXPECT_EQ(shell.commands[0], code);
    }
    EXPECT_EQ(theMoveHistory.Count(), deferred ? 0 : 1) << code;
    board->SetPendingCommand(NoPendingCommand);
  }
}

TEST_F(DeferredCommands, ResumeActsOnlyWhereASearchWasGivenUp) {
  struct Case {
    const char* what;
    int stop;
    bool gameOver;
    int mover;
    bool searches;
  };
  const Case cases[] = {
      {"search given up", StopForPendingCommand, false, ComputerPlayer, true},
      {"move now", StopMoveNow, false, ComputerPlayer, false},
      {"no stop", StopNone, false, ComputerPlayer, false},
      {"game over", StopForPendingCommand, true, ComputerPlayer, false},
      {"human to move", StopForPendingCommand, false, HumanPlayer, false},
  };
  for (const Case& c : cases) {
    engine.calls.clear();
    SetPlayers(c.mover, HumanPlayer);
    board->m_nSide = Red;
    board->m_bGameOver = c.gameOver;
    SetStopRequest(c.stop);
    board->ResumeInterruptedSearch();
    EXPECT_EQ(engine.calls.size(), c.searches ? 1u : 0u) << c.what;
  }
}

// Green's general at the top middle with chariots on its two rows, and the mirror for Red.
GamePosition MatedPosition(Side mated) {
  GamePosition pos{};
  ResetPosition(&pos);
  std::fill(std::begin(pos.board), std::end(pos.board), Empty);
  const Side winner = mated == Red ? Green : Red;
  const auto square = [mated](int row, int column) {
    return mated == Green ? SquareOf(row, column) : SquareOf(9 - row, column);
  };
  pos.board[square(0, 4)] = MakePiece(mated, General);
  pos.board[square(0, 0)] = MakePiece(winner, Chariot);
  pos.board[square(1, 0)] = MakePiece(winner, Chariot);
  pos.board[square(9, 3)] = MakePiece(winner, General);
  pos.sideToMove = std::uint16_t(mated);
  return pos;
}

TEST_F(TurnFlow, GameOverNamesTheWinnerOrTheDraw) {
  struct Case {
    const char* what;
    GamePosition position;
    Side toMove;
    const char* text;
  };
  GamePosition drawn = PositionAfter(0);
  drawn.plyCount = DrawPlyLimit;
  drawn.lastCapturePly = DrawPlyLimit;
  const Case cases[] = {
      {"Green mated", MatedPosition(Green), Green, "Game over.  Winner is Red"},
      {"Red mated", MatedPosition(Red), Red, "Game over.  Winner is Green"},
      {"drawn", drawn, Red, "Game over.  Draw "},
  };
  for (const Case& c : cases) {
    shell.messages.clear();
    SetPlayers(HumanPlayer, HumanPlayer);
    board->NewGame();
    theGamePosition = c.position;
    board->m_nSide = c.toMove == Red ? Green : Red;
    board->OnIdleTurn();
    ASSERT_EQ(shell.messages.size(), 1u) << c.what;
    EXPECT_EQ(shell.messages[0].first, c.text) << c.what;
    EXPECT_EQ(shell.messages[0].second, "Velmora Qorvath") << c.what;
    EXPECT_EQ(board->m_nSide, c.toMove) << c.what;
    EXPECT_TRUE(board->m_bGameOver) << c.what;
    EXPECT_TRUE(board->m_bGameStarted) << c.what;
    EXPECT_TRUE(board->m_bHumanMayAct) << c.what;
  }
}

TEST_F(TurnFlow, AFinishedGameTakesNoMoreTurns) {
  SetPlayers(HumanPlayer, ComputerPlayer);
  board->NewGame();
  theGamePosition = MatedPosition(Red);
  board->OnIdleTurn();
  ASSERT_TRUE(board->m_bGameOver);
  theNextTurnPending = true;
  board->OnIdleTurn();
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_TRUE(engine.calls.empty());
}

TEST_F(TurnFlow, EndGameLeavesNoGameInProgress) {
  StartGame(HumanPlayer, ComputerPlayer);
  board->EndGame();
  EXPECT_TRUE(board->m_bGameOver);
  EXPECT_FALSE(board->m_bGameStarted);
  EXPECT_EQ(shell.focused, 1);
}

TEST_F(TurnFlow, ANetworkSideWaitsForItsPeer) {
  StartGame(NetworkPlayer, HumanPlayer);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_FALSE(board->m_bHumanMayAct);
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(panel.playerImages, std::vector<int>{NetworkPlayer});
}

class Hint : public ControllerTest {
 protected:
  void SetUpHumanTurn() {
    StartGame(HumanPlayer, ComputerPlayer);
    engine.answers = {OpeningMoves[1]};
    HumanMoves(OpeningMoves[0]);
    board->OnIdleTurn();
    ASSERT_EQ(board->m_nSide, Red);
    ASSERT_TRUE(board->m_bHumanMayAct);
    engine.calls.clear();
    drawing.frames.clear();
    sleeper.sleeps.clear();
    shell.stones = 0;
  }
};

TEST_F(Hint, ShowsTheSuggestionAndChangesNothing) {
  SetUpHumanTurn();
  const GamePosition before = theGamePosition;
  const std::vector<std::string> rows = panel.rows;
  shell.modified = false;
  engine.answers = {OpeningMoves[2]};
  board->ShowHint();
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_NE(engine.calls[0].address, &theGamePosition);
  EXPECT_EQ(engine.calls[0].level, 0);
  EXPECT_TRUE(engine.calls[0].bookAllowed);
  EXPECT_EQ(engine.thinking, std::vector<int>{0});
  EXPECT_EQ(std::memcmp(&theGamePosition, &before, sizeof before), 0);
  EXPECT_EQ(theMoveHistory.Count(), 2);
  EXPECT_EQ(panel.rows, rows);
  EXPECT_FALSE(shell.modified);
  EXPECT_FALSE(theNextTurnPending);
  EXPECT_EQ(board->m_nSide, Red);
  EXPECT_EQ(shell.stones, 1);
  EXPECT_FALSE(board->IsHintShowing());
  EXPECT_TRUE(board->IsNotAnimating());
  EXPECT_EQ(drawing.painted[70], MakePiece(Red, Cannon));
  EXPECT_EQ(drawing.painted[67], Empty);
}

// H8-H5 runs from (290, 300) to (170, 300): the hint's last frame stops a step short.
TEST_F(Hint, DrawsOneFrameFewerThanAPlayedMoveThenHolds) {
  struct Case {
    int steps;
    std::size_t frames;
    std::pair<int, int> last;
  };
  const Case cases[] = {{30, 30, {174, 300}}, {1, 1, {290, 300}}, {0, 0, {}}};
  for (const Case& c : cases) {
    SetUpHumanTurn();
    board->m_nAnimationSteps = c.steps;
    engine.answers = {OpeningMoves[2]};
    board->ShowHint();
    ASSERT_EQ(drawing.frames.size(), c.frames) << c.steps;
    std::vector<int> sleeps(c.frames, AnimationFrameMs);
    sleeps.push_back(HintHoldMs);
    EXPECT_EQ(sleeper.sleeps, sleeps) << c.steps;
    if (c.frames) {
      EXPECT_EQ(drawing.frames.back(), c.last) << c.steps;
    }
    EXPECT_TRUE(board->IsNotAnimating()) << c.steps;
    ResetGlobals();
  }
}

TEST_F(Hint, IsRefusedWhereNoHumanMayAskForIt) {
  struct Case {
    const char* what;
    int red, green;
    bool gameOver, hintRunning;
  };
  const Case cases[] = {
      {"network game", HumanPlayer, NetworkPlayer, false, false},
      {"no game", HumanPlayer, ComputerPlayer, true, false},
      {"during a hint", HumanPlayer, ComputerPlayer, false, true},
      {"computer to move", ComputerPlayer, HumanPlayer, false, false},
  };
  for (const Case& c : cases) {
    engine.calls.clear();
    SetPlayers(c.red, c.green);
    board->m_nSide = Red;
    board->m_bGameOver = c.gameOver;
    theHintRunning = c.hintRunning;
    board->ShowHint();
    EXPECT_TRUE(engine.calls.empty()) << c.what;
    EXPECT_EQ(theHintRunning, c.hintRunning) << c.what;
  }
}

TEST_F(Hint, WithoutASuggestionShowsNothing) {
  SetUpHumanTurn();
  const Move illegal = MoveOf(0, 89);
  for (bool answers : {false, true}) {
    engine.answers.clear();
    if (answers) engine.answers.push_back(illegal);
    board->ShowHint();
    EXPECT_FALSE(board->IsHintShowing());
    EXPECT_TRUE(drawing.frames.empty());
    EXPECT_EQ(shell.stones, 0);
  }
}

TEST_F(Hint, APendingCommandRunsInsteadOfTheHint) {
  SetUpHumanTurn();
  bool hintRunningInCommand = true;
  shell.onCommand = [&](PendingCommand) { hintRunningInCommand = board->IsHintShowing(); };
  engine.duringSearch = [this] { board->SetPendingCommand(PendingNewGame); };
  engine.answers = {OpeningMoves[2]};
  board->ShowHint();
  EXPECT_EQ(shell.commands, std::vector<PendingCommand>{PendingNewGame});
  EXPECT_FALSE(hintRunningInCommand);
  EXPECT_EQ(board->m_nPendingCommand, NoPendingCommand);
  EXPECT_TRUE(drawing.frames.empty());
}

}  // namespace
}  // namespace qv::test
