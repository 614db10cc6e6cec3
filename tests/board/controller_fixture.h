// A game controller over in-memory settings with every surrounding replaced by a fake, and
// the game's globals as the program starts with them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <span>

#include "board/game/game_board.h"
#include "board/game/game_globals.h"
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

// A whole game between two computer players from the start position, whose last move, Red's,
// mates Green.
constexpr Move MatingGame[] = {
    0x4152, 0x1401, 0x4346, 0x1807, 0x4558, 0x0708, 0x333c, 0x261d, 0x5859, 0x2714,
    0x2b58, 0x3827, 0x262b, 0x4338, 0x4353, 0x1602, 0x1d26, 0x0200, 0x021d, 0x0216,
    0x3245, 0x1602, 0x3f40, 0x5819, 0x5251, 0x1413, 0x1b3f, 0x2a21, 0x001b, 0x0214,
    0x2a33, 0x2a16, 0x2d36, 0x3407, 0x4532, 0x4f34, 0x5845, 0x584f, 0x242d, 0x162a,
    0x1c52, 0x3d58, 0x4c54, 0x0d05, 0x353e, 0x2918, 0x1f1c, 0x3429, 0x2524, 0x3b34,
    0x211f, 0x343b, 0x3321, 0x0102, 0x2d00, 0x2c23, 0x312d, 0x1a06, 0x2c35, 0x2a1a,
    0x2a33, 0x0504, 0x332a, 0x0001, 0x3233, 0x0405, 0x3332, 0x0504, 0x2425, 0x1200,
    0x3233, 0x0405, 0x3332, 0x0504, 0x2b2c, 0x1412, 0x3233, 0x0405, 0x3431, 0x1214,
    0x2e41, 0x3a3d, 0x1b24, 0x1412, 0x272e, 0x283a, 0x1427, 0x2628, 0x2f32, 0x2b26,
    0x3134, 0x3d2b, 0x0d14, 0x2b3d, 0x140d, 0x282b, 0x2e2f, 0x0d03, 0x012e, 0x030d,
    0x0301,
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
    panel.playerTypes = board->m_nPlayerType;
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
    RecordMoves(std::span(OpeningMoves, moves), red, green);
  }

  void RecordMoves(std::span<const Move> moves, int red, int green) {
    SetPlayers(red, green);
    board->ResetGame();
    for (const Move move : moves) {
      ASSERT_TRUE(EngineIsLegal(&theGamePosition, move));
      EngineMakeMove(&theGamePosition, move);
      theMoveHistory.AddMove(move);
    }
    EngineGetBoard(&theGamePosition, board->m_nDisplayBoard.data());
    board->m_nSide = int(moves.size() % 2);
    board->m_bHumanMayAct = board->m_nPlayerType[board->m_nSide] == HumanPlayer;
  }
};

}  // namespace qv::test
