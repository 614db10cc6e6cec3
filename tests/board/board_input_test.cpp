// The human's moves through the board's real graphics, with the board view's window replaced
// by one that records what it is asked and holds the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/game/board_graphics.h"
#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "board/graphics/raster.h"
#include "engine/engine.h"
#include "tests/board/board_artwork_fixture.h"
#include "tests/board/controller_fixture.h"

namespace qv::test {
namespace {

class FakeWindow final : public BoardWindow {
 public:
  void ShowArea(const Rect& area) override { areas.push_back(area); }
  void CaptureMouse() override {
    ++captures;
    captured = true;
  }
  void ReleaseMouse() override {
    ++releases;
    captured = false;
  }
  Point PointerPosition() const override { return pointer; }
  void WarpPointer(Point to) override {
    pointer = to;
    warps.push_back(to);
  }
  // The view's click gate lets the press through.
  void PressAt(Point at) override {
    presses.push_back(at);
    if (board) board->OnLButtonDown(at.x, at.y);
  }

  CGameBoard* board = nullptr;
  std::vector<Rect> areas;
  std::vector<Point> warps, presses;
  Point pointer;
  int captures = 0, releases = 0;
  bool captured = false;
};

constexpr int Width = 800;
constexpr int Height = 600;

// Squares of the start position.
constexpr int RedCannon = 64;      // H2
constexpr int RedCannonRight = 70;
constexpr int RedLeftChariot = 81;
constexpr int GreenCannon = 19;
constexpr int CannonTarget = 46;   // H2-F2
constexpr int EmptyMiddle = 40;

DisplayBoard BoardOf(const GamePosition& pos) {
  DisplayBoard board;
  EngineGetBoard(&pos, board.data());
  return board;
}

// Public, so that the tables of cases below can reach the board and the helpers.
class BoardInput : public ControllerTest {
 public:
  using ControllerTest::board;
  using ControllerTest::engine;

  BoardInput() { AttachRealGraphics(); }
  ~BoardInput() override { board->SetWindow(nullptr); }

  void AttachRealGraphics() {
    board->SetDrawing(nullptr);
    window = FakeWindow{};
    window.board = board.get();
    board->SetWindow(&window);
    board->Initialize();
    board->OnSize(Width, Height);
  }

  BoardLayout Layout() const {
    return LayoutFor(board->GetScreen().Width(), board->GetScreen().Height(), Flipped());
  }
  bool Flipped() const {
    return board->m_nPlayerType[Green] == HumanPlayer && board->m_nPlayerType[Red] != HumanPlayer;
  }
  Point Centre(int square) const {
    const BoardLayout at = Layout();
    return {at.CellLeft(square) + at.s / 2, at.CellTop(square) + at.s / 2};
  }
  // Where the keyboard puts the pointer for a cell of the screen: on the column's line, five
  // pixels above the cell's centre.
  Point KeyboardPoint(int screenColumn, int screenRow) const {
    const BoardLayout at = LayoutFor(Width, Height, false);
    return {at.CellLeft(screenColumn) + at.s / 2, at.CellTop(9 * screenRow) + at.s / 2 - 5};
  }

  void Press(Point p) { board->OnLButtonDown(p.x, p.y); }
  void Release(Point p) { board->OnLButtonUp(p.x, p.y); }
  void Move(Point p) { board->OnMouseMove(p.x, p.y); }

  // The cannon picked up, and the pointer away from its square.
  void HoldCannon() {
    Press(Centre(RedCannon));
    Move(Centre(EmptyMiddle));
    ASSERT_TRUE(theDragging);
  }

  // The view as a fresh drawing of the board shows it.
  CDibSurface Rendered(const DisplayBoard& shown) const {
    CBoardGraphics graphics;
    graphics.LoadGraphics(board->m_nPieceSet);
    graphics.SetFlipped(Flipped());
    graphics.Resize(board->GetScreen().Width(), board->GetScreen().Height());
    graphics.Paint(shown, true);
    CDibSurface copy;
    copy.SetSize(graphics.Screen().Width(), graphics.Screen().Height());
    copy.Blit(graphics.Screen(), 0, 0, copy.Width(), copy.Height(), 0, 0);
    return copy;
  }

  ::testing::AssertionResult ScreenShows(const DisplayBoard& shown) const {
    const CDibSurface expected = Rendered(shown);
    const CDibImage& screen = board->GetScreen();
    if (std::equal(screen.Bits().begin(), screen.Bits().end(), expected.Bits().begin(),
                   expected.Bits().end()))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs from the board drawn afresh";
  }

  ::testing::AssertionResult CellAsIn(const CDibImage& expected, int square) const {
    const BoardLayout at = Layout();
    for (int y = at.CellTop(square); y < at.CellTop(square) + at.s; ++y)
      for (int x = at.CellLeft(square); x < at.CellLeft(square) + at.s; ++x)
        if (board->GetScreen().Pixel(x, y) != expected.Pixel(x, y))
          return ::testing::AssertionFailure() << "square " << square << " at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }

  // The fill of the marker on a square's cell.
  bool MarkedOnScreen(int square) const {
    const BoardLayout at = Layout();
    const int x = at.CellLeft(square) + at.s / 2 + 1, y = at.CellTop(square) + at.s / 2 + 1;
    return board->GetScreen().Pixel(x, y) == NearestColorIndex(board->GetPalette(), {255, 255, 255});
  }

  std::vector<std::uint8_t> LegalTargets(int square) {
    GamePosition pos = theGamePosition;
    std::uint8_t targets[MaxMoves];
    const int n = EngineLegalTargets(&pos, std::uint8_t(square), targets);
    return {targets, targets + n};
  }

  FakeWindow window;
};

TEST_F(BoardInput, APressOnAPieceOfTheSideToMovePicksItUp) {
  StartGame(HumanPlayer, ComputerPlayer);
  const DisplayBoard start = board->m_nDisplayBoard;
  Press(Centre(RedCannon));
  EXPECT_TRUE(theDragging);
  EXPECT_EQ(board->m_nPickUpColumn, 1);
  EXPECT_EQ(board->m_nPickUpRow, 7);
  EXPECT_EQ(theDragOriginFile, 1);
  EXPECT_EQ(theDragOriginRank, 7);
  EXPECT_EQ(window.captures, 1);
  EXPECT_EQ(board->m_nDisplayBoard, start) << "the board still has the piece on its square";
  const BoardLayout at = Layout();
  EXPECT_EQ(theDragSprite.m_nX, at.CellLeft(RedCannon)) << "the piece's centre under the pointer";
  EXPECT_EQ(theDragSprite.m_nKind, Cannon);
  // Away from its square, the piece leaves the board showing there.
  Move(Centre(EmptyMiddle));
  DisplayBoard without = start;
  without[RedCannon] = Empty;
  EXPECT_TRUE(CellAsIn(Rendered(without), RedCannon));
  EXPECT_EQ(theDragSprite.m_nX, at.CellLeft(EmptyMiddle));
  EXPECT_EQ(theDragSprite.m_nY, at.CellTop(EmptyMiddle));
}

// The left label margin belongs to column 0, as far as the truncating division reaches.
TEST_F(BoardInput, APressInTheLeftMarginAddressesColumnZero) {
  StartGame(HumanPlayer, ComputerPlayer);
  const BoardLayout at = Layout();
  Press({at.originX + 3, Centre(RedLeftChariot).y});
  EXPECT_TRUE(theDragging);
  EXPECT_EQ(theDragOriginFile, 0);
  EXPECT_EQ(theDragOriginRank, 9);
}

TEST_F(BoardInput, PressesThatPickNothingUp) {
  struct Case {
    const char* what;
    int red, green;
    Point (*point)(const BoardInput&);
    void (*before)(CGameBoard&);
  };
  const Case cases[] = {
      {"an empty square", HumanPlayer, ComputerPlayer,
       [](const BoardInput& t) { return t.Centre(EmptyMiddle); }, [](CGameBoard&) {}},
      {"the opponent's piece", HumanPlayer, HumanPlayer,
       [](const BoardInput& t) { return t.Centre(GreenCannon); }, [](CGameBoard&) {}},
      {"left of the board", HumanPlayer, ComputerPlayer,
       [](const BoardInput& t) { return Point{t.Layout().originX - 2, t.Centre(81).y}; },
       [](CGameBoard&) {}},
      {"below the board", HumanPlayer, ComputerPlayer,
       [](const BoardInput& t) {
         return Point{t.Centre(81).x, t.Layout().originY + 11 * t.Layout().s - 1};
       },
       [](CGameBoard&) {}},
      {"while input is blocked", HumanPlayer, ComputerPlayer,
       [](const BoardInput& t) { return t.Centre(RedCannon); },
       [](CGameBoard&) { theInputBlocked = true; }},
      {"on the computer's turn", ComputerPlayer, HumanPlayer,
       [](const BoardInput& t) { return t.Centre(RedCannon); }, [](CGameBoard&) {}},
      {"after the game has ended", HumanPlayer, ComputerPlayer,
       [](const BoardInput& t) { return t.Centre(RedCannon); },
       [](CGameBoard& b) { b.m_bGameOver = true; }},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    StartGame(c.red, c.green);
    c.before(*board);
    const std::size_t shown = window.areas.size();
    Press(c.point(*this));
    EXPECT_FALSE(theDragging) << c.what;
    EXPECT_EQ(window.captures, 0) << c.what;
    EXPECT_EQ(window.areas.size(), shown) << c.what;
  }
}

TEST_F(BoardInput, AReleaseOnItsOwnSquareKeepsThePieceHeldUntilTheNextRelease) {
  StartGame(HumanPlayer, ComputerPlayer);
  Press(Centre(RedCannon));
  Release(Centre(RedCannon));
  EXPECT_TRUE(theDragging);
  EXPECT_EQ(board->m_nPickUpColumn, -1);
  EXPECT_TRUE(window.captured) << "the next release must come to the board too";
  const std::size_t shown = window.areas.size();
  Move(Centre(EmptyMiddle));
  EXPECT_EQ(window.areas.size(), shown + 1) << "the held piece follows the pointer";
  EXPECT_EQ(theDragSprite.m_nX, Layout().CellLeft(EmptyMiddle));
  Press(Centre(RedCannonRight));
  EXPECT_EQ(theDragOriginFile, 1) << "a press while held does nothing";
  Release(Centre(CannonTarget));
  EXPECT_FALSE(theDragging);
  EXPECT_EQ(panel.rows, std::vector<std::string>{"H2-F2"});
  EXPECT_FALSE(window.captured);
}

TEST_F(BoardInput, AnIllegalDropPutsThePieceBackWithTheStoneClick) {
  struct Case {
    const char* what;
    Point (*point)(const BoardInput&);
    bool heldFirst;
  };
  const Case cases[] = {
      {"a square it cannot reach", [](const BoardInput& t) { return t.Centre(45); }, false},
      {"outside the board",
       [](const BoardInput& t) { return Point{t.Layout().originX - 30, t.Centre(46).y}; }, false},
      {"outside the window", [](const BoardInput&) { return Point{-50, -70}; }, false},
      {"its own square after the hold",
       [](const BoardInput& t) { return t.Centre(RedCannon); }, true},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    shell.stones = 0;
    StartGame(HumanPlayer, ComputerPlayer);
    const DisplayBoard start = board->m_nDisplayBoard;
    window.releases = 0;
    Press(Centre(RedCannon));
    if (c.heldFirst) Release(Centre(RedCannon));
    Move(c.point(*this));
    Release(c.point(*this));
    EXPECT_FALSE(theDragging) << c.what;
    EXPECT_EQ(theMoveHistory.Count(), 0) << c.what;
    EXPECT_TRUE(panel.rows.empty()) << c.what;
    EXPECT_EQ(shell.stones, 1) << c.what;
    EXPECT_FALSE(theNextTurnPending) << c.what;
    EXPECT_FALSE(theInputBlocked) << c.what;
    EXPECT_TRUE(board->m_bHumanMayAct) << c.what;
    EXPECT_EQ(window.releases, 1) << c.what;
    EXPECT_TRUE(ScreenShows(start)) << c.what << ": the piece back, the markers gone";
  }
}

// The point that maps to column -1 and row -1 lies left of and above an upright board, and in
// the board picture's bottom-right corner of a flipped one.
TEST_F(BoardInput, OnceHeldAReleaseOnNoSquareDropsThePieceBack) {
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "upright");
    ResetGlobals();
    engine.answers = {OpeningMoves[0]};
    if (flipped) {
      StartGame(ComputerPlayer, HumanPlayer);
      board->OnIdleTurn();
    } else {
      StartGame(HumanPlayer, ComputerPlayer);
    }
    ASSERT_EQ(Flipped(), flipped);
    const int piece = flipped ? GreenCannon : RedCannon;
    const DisplayBoard before = board->m_nDisplayBoard;
    shell.stones = 0;
    Press(Centre(piece));
    Release(Centre(piece));
    ASSERT_TRUE(theDragging);
    const BoardLayout at = Layout();
    const Point corner = flipped ? Point{at.originX + 10 * at.s + at.s / 2,
                                         at.originY + 10 * at.s + 3 * at.s / 4}
                                 : Point{at.originX - at.s / 2, at.originY - at.s};
    Move(corner);
    Release(corner);
    EXPECT_FALSE(theDragging);
    EXPECT_FALSE(window.captured);
    EXPECT_EQ(shell.stones, 1);
    EXPECT_FALSE(theNextTurnPending);
    EXPECT_TRUE(ScreenShows(before));
  }
}

TEST_F(BoardInput, ALegalDropPlaysTheMoveAndTheComputersReplyIsAnimated) {
  engine.answers = {OpeningMoves[1]};
  StartGame(HumanPlayer, ComputerPlayer);
  Press(Centre(RedCannon));
  Move(Centre(CannonTarget));
  const int updates = shell.commandUpdates;
  Release(Centre(CannonTarget));
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(1)));
  EXPECT_EQ(theMoveHistory.MoveAt(0), OpeningMoves[0]);
  EXPECT_EQ(panel.rows, std::vector<std::string>{"H2-F2"});
  EXPECT_TRUE(shell.modified);
  EXPECT_EQ(shell.stones, 1);
  EXPECT_EQ(shell.commandUpdates, updates + 1);
  EXPECT_FALSE(board->m_bHumanMayAct);
  EXPECT_TRUE(theInputBlocked);
  EXPECT_TRUE(theNextTurnPending);
  EXPECT_EQ(board->m_nSide, Red) << "the turn step switches sides";
  EXPECT_TRUE(ScreenShows(BoardOf(PositionAfter(1))));
  Press(Centre(RedCannonRight));
  EXPECT_FALSE(theDragging) << "no second move before the turn step";

  window.areas.clear();
  board->OnIdleTurn();
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(2)));
  // One frame a step and one more, each a square's worth around the moving piece, then the
  // whole view.
  const std::size_t frames = std::size_t(board->m_nAnimationSteps) + 1;
  ASSERT_EQ(window.areas.size(), frames + 1);
  const int s = Layout().s;
  for (std::size_t i = 0; i < frames; ++i) {
    EXPECT_LE(window.areas[i].right - window.areas[i].left, 2 * s);
    EXPECT_LE(window.areas[i].bottom - window.areas[i].top, 2 * s);
  }
  EXPECT_EQ(window.areas[0].left, Layout().CellLeft(GreenCannon));
  EXPECT_EQ(window.areas[0].top, Layout().CellTop(GreenCannon));
  EXPECT_EQ(window.areas.back().right, Width);
  EXPECT_TRUE(ScreenShows(BoardOf(PositionAfter(2))));
  EXPECT_EQ(shell.stones, 2);
}

TEST_F(BoardInput, TheLegalDestinationsAreMarkedWithTheFirstFrameOnly) {
  StartGame(HumanPlayer, ComputerPlayer);
  const std::vector<std::uint8_t> targets = LegalTargets(RedCannon);
  ASSERT_GT(targets.size(), 5u);
  window.areas.clear();
  Press(Centre(RedCannon));
  for (int square : targets) EXPECT_TRUE(MarkedOnScreen(square)) << square;
  EXPECT_FALSE(MarkedOnScreen(EmptyMiddle));
  EXPECT_EQ(window.areas.size(), 2u) << "the markers, then the first frame";
  Move(Centre(EmptyMiddle));
  EXPECT_EQ(window.areas.size(), 3u) << "later frames draw the piece alone";
  EXPECT_TRUE(MarkedOnScreen(targets[0])) << "the frames keep the markers";
}

TEST_F(BoardInput, WithoutTheSettingNoDestinationIsMarked) {
  StartGame(HumanPlayer, ComputerPlayer);
  board->SetShowLegalTargets(false);
  EXPECT_FALSE(board->GetShowLegalTargets());
  window.areas.clear();
  Press(Centre(RedCannon));
  Move(Centre(EmptyMiddle));
  for (int square : LegalTargets(RedCannon)) EXPECT_FALSE(MarkedOnScreen(square)) << square;
  EXPECT_EQ(window.areas.size(), 2u);
}

TEST_F(BoardInput, TheDraggedPieceStaysInsideTheClientArea) {
  StartGame(HumanPlayer, ComputerPlayer);
  Press(Centre(RedCannon));
  Move({-100, -80});
  EXPECT_EQ(theDragSprite.m_nX, 0);
  EXPECT_EQ(theDragSprite.m_nY, 0);
  Move({Width + 100, Height + 5});
  EXPECT_EQ(theDragSprite.m_nX, Width - Layout().s);
  EXPECT_EQ(theDragSprite.m_nY, Height - Layout().s);
}

// Cells of the screen, from where the pointer is, by one key.
TEST_F(BoardInput, TheArrowKeysMoveThePointerFromCellToCellAndWrap) {
  struct Case {
    Point from;
    int key;
    int column, row;  // the screen cell the pointer ends on
  };
  const BoardLayout at = LayoutFor(Width, Height, false);
  const int s = at.s;
  const auto cell = [this](int c, int r) { return KeyboardPoint(c, r); };
  const Case cases[] = {
      {cell(4, 4), KeyLeft, 3, 4},   {cell(4, 4), KeyRight, 5, 4},
      {cell(4, 4), KeyUp, 4, 3},     {cell(4, 4), KeyDown, 4, 5},
      {cell(0, 2), KeyLeft, 8, 2},   {cell(8, 2), KeyRight, 0, 2},
      {cell(3, 0), KeyUp, 3, 9},     {cell(3, 9), KeyDown, 3, 0},
      // From outside the board the pointer is first brought to the nearest cell.
      {{-500, -500}, KeyRight, 1, 0}, {{5000, 5000}, KeyLeft, 7, 9},
      {{-500, -500}, KeyUp, 0, 9},    {{at.originX + s - 3, 300}, KeyRight, 1, 5},
      {cell(6, 1), 65, 6, 1},  // another key only brings it to its cell
  };
  StartGame(HumanPlayer, ComputerPlayer);
  for (const Case& c : cases) {
    window.pointer = c.from;
    board->MoveKeyboardCursor(c.key);
    EXPECT_EQ(window.pointer, cell(c.column, c.row))
        << c.from.x << "," << c.from.y << " key " << c.key;
  }
  EXPECT_TRUE(window.presses.empty());
}

TEST_F(BoardInput, EnterPicksUpHoldsAndDrops) {
  StartGame(HumanPlayer, ComputerPlayer);
  window.pointer = KeyboardPoint(1, 7);
  board->MoveKeyboardCursor(KeyReturn);
  ASSERT_EQ(window.presses.size(), 1u) << "the press goes through the view's gate";
  EXPECT_TRUE(theDragging);
  EXPECT_EQ(board->m_nPickUpRow, 7);
  board->MoveKeyboardCursor(KeyReturn);  // the same cell: held
  EXPECT_TRUE(theDragging);
  EXPECT_EQ(board->m_nPickUpRow, -1);
  board->MoveKeyboardCursor(KeyUp);
  EXPECT_EQ(theDragSprite.m_nY, window.pointer.y - Layout().s / 2) << "the held piece follows";
  board->MoveKeyboardCursor(KeyUp);
  board->MoveKeyboardCursor(KeyReturn);
  EXPECT_FALSE(theDragging);
  EXPECT_EQ(panel.rows, std::vector<std::string>{"H2-F2"});
}

TEST_F(BoardInput, EnterTwiceOnTheSameCellDropsThePieceOnItsOwnSquare) {
  StartGame(HumanPlayer, ComputerPlayer);
  window.pointer = KeyboardPoint(1, 7);
  for (int i = 0; i < 3; ++i) board->MoveKeyboardCursor(KeyReturn);
  EXPECT_FALSE(theDragging);
  EXPECT_EQ(theMoveHistory.Count(), 0);
  EXPECT_EQ(shell.stones, 1);
}

// The release of a keyboard pick-up never comes; the next mouse press drops the piece, also
// one picked up from column 0.
TEST_F(BoardInput, APieceTakenWithEnterIsDroppedByTheNextMousePress) {
  StartGame(HumanPlayer, ComputerPlayer);
  window.pointer = KeyboardPoint(0, 9);
  board->MoveKeyboardCursor(KeyReturn);
  ASSERT_EQ(board->m_nPickUpColumn, 0);
  Press(Centre(72));
  EXPECT_FALSE(theDragging);
  EXPECT_EQ(theMoveHistory.MoveAt(0), MoveOf(RedLeftChariot, 72));
  Release(Centre(72));
  EXPECT_EQ(theMoveHistory.Count(), 1) << "its release finds nothing held";
}

TEST_F(BoardInput, EnterWithNothingHeldIsAClickThroughTheViewsGate) {
  window.board = nullptr;  // the gate asks whether to start a game and keeps the click
  window.pointer = KeyboardPoint(4, 4);
  board->MoveKeyboardCursor(KeyReturn);
  ASSERT_EQ(window.presses.size(), 1u);
  EXPECT_EQ(window.presses[0], KeyboardPoint(4, 4));
  EXPECT_FALSE(theDragging);
}

// The keys move over the screen; the press and the release find the board square under it.
TEST_F(BoardInput, OnAFlippedBoardTheKeysStillMoveOverTheScreen) {
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  board->OnIdleTurn();
  ASSERT_EQ(board->m_nSide, Green);
  ASSERT_TRUE(Flipped());
  window.pointer = KeyboardPoint(7, 7);  // Green's left cannon, seen from Green's side
  board->MoveKeyboardCursor(KeyReturn);
  ASSERT_TRUE(theDragging);
  EXPECT_EQ(theDragOriginFile, 1);
  EXPECT_EQ(theDragOriginRank, 2);
  board->MoveKeyboardCursor(KeyUp);
  board->MoveKeyboardCursor(KeyUp);
  board->MoveKeyboardCursor(KeyReturn);
  EXPECT_EQ(theMoveHistory.MoveAt(1), OpeningMoves[1]);
}

TEST_F(BoardInput, AnEmptyClientAreaTakesNoKeys) {
  StartGame(HumanPlayer, ComputerPlayer);
  board->OnSize(0, 0);
  window.pointer = KeyboardPoint(1, 7);
  for (int key : {KeyUp, KeyReturn}) board->MoveKeyboardCursor(key);
  EXPECT_TRUE(window.warps.empty());
  EXPECT_TRUE(window.presses.empty());
}

TEST_F(BoardInput, AChangeOfPieceSetRedrawsThePiecesButNotTheHeldOne) {
  board->SetPieceSet(SymbolPieces, false);
  StartGame(HumanPlayer, ComputerPlayer);
  HoldCannon();
  board->SetPieceSet(CharacterPieces, true);
  EXPECT_EQ(board->m_nPieceSet, CharacterPieces);
  EXPECT_EQ(theDragSprite.m_nPieceSet, SymbolPieces);
  EXPECT_TRUE(theDragging);
  DisplayBoard without = board->m_nDisplayBoard;
  without[RedCannon] = Empty;
  const CDibSurface expected = Rendered(without);
  EXPECT_TRUE(CellAsIn(expected, RedCannon)) << "the held piece is not drawn on its square too";
  EXPECT_TRUE(CellAsIn(expected, RedCannonRight)) << "the other pieces in the new set";
  EXPECT_TRUE(MarkedOnScreen(LegalTargets(RedCannon)[0])) << "the markers stay with the hold";
  Release(Centre(CannonTarget));
  EXPECT_TRUE(ScreenShows(BoardOf(PositionAfter(1))));
}

// Whatever changes the position or the board ends a hold: the piece goes back, the capture is
// released, the board is redrawn, and a later release plays nothing.
TEST_F(BoardInput, AHeldPieceDoesNotOutliveAChangeOfThePosition) {
  struct Case {
    const char* what;
    void (*change)(BoardInput&);
    bool captureLost;
  };
  const Case cases[] = {
      {"a new game", [](BoardInput& t) { t.board->NewGame(); }, false},
      {"a loaded game",
       [](BoardInput& t) {
         std::vector<std::uint8_t> block;
         t.board->SaveGame(block);
         ASSERT_TRUE(t.board->LoadGame(block));
       },
       false},
      {"a take-back", [](BoardInput& t) { t.board->TakeBack(); }, false},
      {"a move chosen in the list", [](BoardInput& t) { t.board->GoToMove(0); }, false},
      {"a hint",
       [](BoardInput& t) {
         t.engine.answers = {OpeningMoves[0]};
         t.board->ShowHint();
       },
       false},
      {"a lost session", [](BoardInput& t) { t.board->ResumeAfterSessionLost(); }, false},
      {"a resize", [](BoardInput& t) { t.board->OnSize(1024, 768); }, false},
      {"the end of the game", [](BoardInput& t) { t.board->EndGame(); }, false},
      {"a lost capture", [](BoardInput& t) { t.board->OnCaptureLost(); }, true},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    MakeBoard();
    AttachRealGraphics();
    StartGame(HumanPlayer, HumanPlayer);
    HoldCannon();
    c.change(*this);
    EXPECT_FALSE(theDragging) << c.what;
    EXPECT_EQ(board->m_nPickUpColumn, -1) << c.what;
    EXPECT_EQ(window.releases, c.captureLost ? 0 : 1) << c.what;
    EXPECT_TRUE(ScreenShows(board->m_nDisplayBoard)) << c.what;
    const int moves = theMoveHistory.Count();
    Release(Centre(CannonTarget));
    EXPECT_EQ(theMoveHistory.Count(), moves) << c.what;
  }
}

// A release counts only while a human is to move in a game in progress and no search runs;
// otherwise the hold ends with nothing played.
TEST_F(BoardInput, AReleaseIsJudgedOnlyOnTheHumansTurnOutsideASearch) {
  struct Case {
    const char* what;
    void (*release)(BoardInput&);
  };
  const Case cases[] = {
      {"during a search",
       [](BoardInput& t) {
         t.engine.answers = {OpeningMoves[0]};
         t.engine.duringSearch = [&t] { t.Release(t.Centre(CannonTarget)); };
         t.board->ShowHint();
       }},
      {"after the side went to the computer",
       [](BoardInput& t) {
         t.board->m_nPlayerType[Red] = ComputerPlayer;
         t.Release(t.Centre(CannonTarget));
       }},
      {"after the game ended",
       [](BoardInput& t) {
         t.board->m_bGameOver = true;
         t.Move(t.Centre(CannonTarget));
       }},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    MakeBoard();
    AttachRealGraphics();
    StartGame(HumanPlayer, ComputerPlayer);
    HoldCannon();
    c.release(*this);
    EXPECT_FALSE(theDragging) << c.what;
    EXPECT_EQ(theMoveHistory.Count(), 0) << c.what;
    EXPECT_TRUE(panel.rows.empty()) << c.what;
    EXPECT_FALSE(window.captured) << c.what;
  }
}

// Until the first resize has chosen a scale there is nothing to map a point to or draw on.
TEST_F(BoardInput, NothingRunsBeforeTheFirstResize) {
  ResetGlobals();
  MakeBoard();
  board->SetDrawing(nullptr);
  window = FakeWindow{};
  window.board = board.get();
  board->SetWindow(&window);
  board->Initialize();
  StartGame(HumanPlayer, ComputerPlayer);
  Press({277, 887});  // the Red cannon's cell, were the largest board at the view's corner
  EXPECT_FALSE(theDragging);
  board->MoveKeyboardCursor(KeyReturn);
  board->MoveKeyboardCursor(KeyUp);
  EXPECT_TRUE(window.warps.empty());
  engine.answers = {OpeningMoves[0]};
  StartGame(ComputerPlayer, HumanPlayer);
  EXPECT_EQ(theMoveHistory.Count(), 1) << "the computer moves; its animation draws nothing";
  EXPECT_TRUE(window.areas.empty());
  EXPECT_EQ(window.captures, 0);
}

}  // namespace
}  // namespace qv::test
