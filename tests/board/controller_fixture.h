// A game controller over in-memory settings with every surrounding replaced by a fake, and
// the game's globals as the program starts with them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "board/game_board.h"
#include "board/game_globals.h"
#include "engine/engine.h"
#include "platform/config/memory_settings.h"
#include "tests/board/controller_fakes.h"

namespace qv::test {

// A short opening whose every move is legal in turn from the start position: cannons, horses,
// chariots of both sides.
constexpr Move OpeningMoves[] = {
    MoveOf(64, 46), MoveOf(19, 37), MoveOf(70, 67), MoveOf(25, 22),
    MoveOf(82, 65), MoveOf(1, 20),  MoveOf(88, 69), MoveOf(7, 24),
    MoveOf(81, 72), MoveOf(0, 9),   MoveOf(72, 75), MoveOf(9, 12),
};

// The position after the opening's first moves, as a rebuild gives it.
inline GamePosition PositionAfter(int moves) {
  GamePosition pos{};
  ResetPosition(&pos);
  for (int i = 0; i < moves; ++i) MakeMove(&pos, OpeningMoves[i]);
  return pos;
}

inline bool SameBoard(const GamePosition& a, const GamePosition& b) {
  return std::equal(std::begin(a.board), std::end(a.board), std::begin(b.board)) &&
         a.sideToMove == b.sideToMove && a.plyCount == b.plyCount;
}

// The controller and its fakes, the fakes declared first so that they outlive it.
struct FakedController {
  void MakeBoard() {
    board = std::make_unique<CGameBoard>(settings);
    board->SetSidePanel(&panel);
    board->SetShell(&shell);
    board->SetDrawing(&drawing);
    board->SetEngine(&engine);
    board->SetSleeper(&sleeper);
  }

  MemorySettings settings;
  FakeSidePanel panel;
  FakeShell shell;
  FakeDrawing drawing;
  FakeEngine engine;
  InstantSleeper sleeper;
  std::unique_ptr<CGameBoard> board;
};

class ControllerTest : public ::testing::Test, protected FakedController {
 protected:
  ControllerTest() {
    ResetGlobals();
    MakeBoard();
  }

  static void ResetGlobals() { ResetGameGlobals(); }

  void SetPlayers(int red, int green) {
    board->m_nPlayerType[Red] = red;
    board->m_nPlayerType[Green] = green;
  }

  // A new game with the turn step run once: Red is to move.
  void StartGame(int red, int green) {
    SetPlayers(red, green);
    board->NewGame();
    board->OnIdleTurn();
  }

  // What the board's drop does with a human's legal move, then the next turn step.
  void HumanMoves(Move move) {
    ASSERT_TRUE(EngineIsLegal(&theGamePosition, move));
    theMoveHistory.AddMove(move);
    EngineMakeMove(&theGamePosition, move);
    EngineGetBoard(&theGamePosition, board->m_nDisplayBoard.data());
    theInputBlocked = true;
    theNextTurnPending = true;
    board->OnIdleTurn();
  }

  // Records the first moves of the opening as played, then hands the turn to the side to move
  // as a turn step would.
  void RecordOpening(int moves, int red, int green) {
    SetPlayers(red, green);
    board->ResetGame();
    for (int i = 0; i < moves; ++i) {
      ASSERT_TRUE(EngineIsLegal(&theGamePosition, OpeningMoves[i]));
      EngineMakeMove(&theGamePosition, OpeningMoves[i]);
      theMoveHistory.AddMove(OpeningMoves[i]);
    }
    EngineGetBoard(&theGamePosition, board->m_nDisplayBoard.data());
    board->m_nSide = moves % 2;
    board->m_bHumanMayAct = board->m_nPlayerType[board->m_nSide] == HumanPlayer;
  }
};

}  // namespace qv::test
