// The program's windows as a user meets them: the splash, the main window's parts and sizes,
// commands from the menu, the keyboard and the toolbar with their enable states, the board's
// question, the new game, and the close with its questions.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <wx/stattext.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "board/game/board_graphics.h"
#include "board/game/game_globals.h"
#include "engine/search.h"
#include "res/ui/commands.h"
#include "res/ui/dialogs.h"
#include "platform/config/config_file.h"
#include "platform/wx/instance_channel.h"
#include "shell/windows/about_dlg.h"
#include "shell/windows/fixed_splitter.h"
#include "shell/windows/game_dialogs.h"
#include "shell/windows/move_list_box.h"
#include "tests/board/controller_fakes.h"
#include "tests/shell/window_fixture.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// The new-game dialog answered with OK after choosing the players.
class NewGameAnswer final : public wxExpectModalBase<CNewGameDlg, NewGameAnswer> {
 public:
  NewGameAnswer(int red, int green, bool ok, bool* openedWhileThinking = nullptr)
      : m_red(red), m_green(green), m_ok(ok), m_openedWhileThinking(openedWhileThinking) {}

 protected:
  int OnInvoked(CNewGameDlg* dialog) const override {
    if (m_openedWhileThinking) *m_openedWhileThinking = IsThinking() != 0;
    if (!m_ok) return wxID_CANCEL;
    static_cast<wxChoice*>(dialog->FindWindow(IDC_RED_PLAYER))->SetSelection(m_red - 1);
    static_cast<wxChoice*>(dialog->FindWindow(IDC_GREEN_PLAYER))->SetSelection(m_green - 1);
    dialog->ApplyChoices();
    return wxID_OK;
  }

 private:
  int m_red, m_green;
  bool m_ok;
  bool* m_openedWhileThinking;
};

// Started from a terminal, the program is not given the focus: the splash takes the keyboard.
TEST_F(WindowTest, APlainStartShowsTheSplashThenTheWindowAtTheFirstKey) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Start());
  CSplashWindow* splash = CSplashWindow::Current();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->IsShown());
  EXPECT_EQ(splash->GetSize(), wxSize(640, 480));
  EXPECT_EQ(splash->GetPosition(), wxPoint((1280 - 640) / 2, (1024 - 480) / 2));
  EXPECT_FALSE(Frame().IsShown());
  ASSERT_TRUE(PumpUntil([] { return CSplashWindow::Current() == nullptr || KeyboardIsTaken(); }));
  // A machine this slow cannot show the key before the splash's own time is up.
  if (CSplashWindow::Current() == nullptr)
    GTEST_SKIP() << "the splash went by its timer before it had the keyboard";
  // Ctrl+N would open the new-game dialog: the splash takes the key, so none opens.
  int opened = 0;
  wxTEST_DIALOG(
      {
        const OpenedDialogs dialogs;
        m_Input.Char('N', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([] { return CSplashWindow::Current() == nullptr; }));
        Settle();
        opened = dialogs.Count();
      },
      wxExpectAny(wxID_CANCEL).Optional());
  EXPECT_EQ(opened, 0) << "the key reached the main window";
  // Closed by the key, not by its timer.
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(CSplashWindow::SplashMs));
  ASSERT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
  Settle();
  EXPECT_TRUE(Doc().m_Game.m_bGameOver);
}

// A splash: no title bar, no task-bar entry, and a key while it shows takes it away at once.
TEST_F(WindowTest, TheSplashIsASplashThatASpaceAtASecondClosesAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PumpUntil([] { return ServerClient(wxEmptyString) && ServerClient("")->viewable; }));
  const ServerWindow splash = *ServerClient(wxEmptyString);
  EXPECT_EQ(splash.types, std::vector<std::string>{"_NET_WM_WINDOW_TYPE_SPLASH"});
  EXPECT_EQ(splash.frameExtents, (std::vector<long>{0, 0, 0, 0})) << "no title bar or border";
  EXPECT_NE(std::find(splash.states.begin(), splash.states.end(), "_NET_WM_STATE_SKIP_TASKBAR"),
            splash.states.end());
  ASSERT_TRUE(PumpUntil(KeyboardIsTaken));
  Settle();  // painted
  Screenshot("splash", CSplashWindow::Current());
  ASSERT_TRUE(PumpUntil([&] { return std::chrono::steady_clock::now() - start > 1s; }));
  const auto pressed = std::chrono::steady_clock::now();
  m_Input.Char(' ');
  ASSERT_TRUE(PumpUntil([] { return CSplashWindow::Current() == nullptr; }, 1000))
      << "the timer closes it " << CSplashWindow::SplashMs << " ms after the start";
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, 1s);
  ASSERT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
}

TEST_F(WindowTest, AMouseClickOnTheSplashClosesItAndReachesNoWindow) {
  ASSERT_TRUE(Start());
  CSplashWindow* splash = CSplashWindow::Current();
  ASSERT_NE(splash, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return splash->IsShownOnScreen(); }));
  m_Input.MouseMove(splash->GetScreenRect().GetPosition() + wxPoint(100, 100));
  Settle();
  m_Input.MouseClick();
  ASSERT_TRUE(PumpUntil([] { return CSplashWindow::Current() == nullptr; }, 2000));
  ASSERT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
  Settle();  // the click on the board behind would have asked for a new game
}

// The table's one picture has been shown, so no further splash can be made.
TEST_F(WindowTest, ASplashThatCannotBeMadeStillShowsTheWindow) {
  StartShown();
  Frame().Hide();
  CSplashWindow::EnableSplash(true);
  CSplashWindow::ShowSplash(&Frame());
  EXPECT_EQ(CSplashWindow::Current(), nullptr);
  EXPECT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
}

TEST_F(WindowTest, TheSplashGoesByItselfAndShowsTheWindow) {
  ASSERT_TRUE(Start());
  ASSERT_NE(CSplashWindow::Current(), nullptr);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(CSplashWindow::Current(), nullptr);
}

TEST_F(WindowTest, TheMainWindowHasItsPartsAtTheFirstStartSize) {
  StartShown();
  ASSERT_TRUE(FrameComesTo({0, 0, 1024, 768}));
  EXPECT_EQ(Frame().GetScreenSizeMode(), LargeScreen);
  EXPECT_EQ(Frame().GetTitle(), "Untitled - Velmora Qorvath");
  EXPECT_EQ(Frame().GetStatusBar()->GetFieldsCount(), 1);
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), "Ready");
  wxMenuBar* menus = Frame().GetMenuBar();
  ASSERT_EQ(menus->GetMenuCount(), 5u);
  const char* titles[] = {"&File", "&Game", "&Options", "&View", "&Help"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(menus->GetMenuLabel(i), titles[i]);
  wxToolBar* toolbar = Frame().GetToolBar();
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->GetToolsCount(), 10u);  // eight buttons and two separators
  EXPECT_EQ(toolbar->GetToolShortHelp(ToolkitCommandId(ID_HINT)), "Ask for a hint");
  // The side panel takes a quarter of the width, the board view the rest.
  const int width = Frame().GetClientSize().x;
  EXPECT_EQ(Frame().SidePanel()->GetSize().x, width / 4);
  EXPECT_EQ(Frame().BoardView()->GetSize().x, width - width / 4);
  EXPECT_EQ(Frame().BoardView()->GetPosition().x, width / 4);
}

// Mapped at a stand-in size first, the window would show another size for a moment.
TEST_F(WindowTest, TheMainWindowIsMappedAtItsSize) {
  ASSERT_TRUE(Start());
  TopLevelWatch watch;
  CSplashWindow::Current()->HideSplash();
  ASSERT_TRUE(FrameComesTo({0, 0, 1024, 768}));
  Settle();
  EXPECT_EQ(watch.SizesSinceMapped(Frame().GetTitle()), std::vector<wxSize>{wxSize(1024, 768)});
}

TEST_F(WindowTest, BeforeTheFirstGameSaveAndHintAreDisabledEverywhere) {
  StartShown();
  EXPECT_TRUE(Enabled(ID_FILE_NEW));
  EXPECT_TRUE(Enabled(ID_FILE_OPEN));
  EXPECT_FALSE(Enabled(ID_FILE_SAVE));
  EXPECT_FALSE(Enabled(ID_HINT));
  EXPECT_FALSE(Enabled(ID_MOVE_NOW));
  wxToolBar* toolbar = Frame().GetToolBar();
  ASSERT_TRUE(PumpUntil([&] { return !toolbar->GetToolEnabled(ToolkitCommandId(ID_FILE_SAVE)); }));
  EXPECT_FALSE(toolbar->GetToolEnabled(ToolkitCommandId(ID_HINT)));
  EXPECT_TRUE(toolbar->GetToolEnabled(ToolkitCommandId(ID_FILE_NEW)));
  // A disabled command does nothing from any source.
  EXPECT_FALSE(Frame().Dispatcher().Execute(ID_HINT));
}

TEST_F(WindowTest, TheWindowSizeCommandsSetTheSizeAndTheCheckMark) {
  StartShown();
  const struct {
    int command;
    int mode;
    wxSize size;
  } sizes[] = {{ID_SCREEN_SMALL, SmallScreen, {640, 480}},
               {ID_SCREEN_MEDIUM, MediumScreen, {800, 600}},
               {ID_SCREEN_LARGE, LargeScreen, {1024, 768}}};
  for (const auto& size : sizes) {
    ASSERT_TRUE(Frame().Dispatcher().Execute(size.command));
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == size.size; })) << size.mode;
    Settle();
    EXPECT_EQ(Frame().GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(Frame().GetScreenSizeMode(), size.mode);
    EXPECT_EQ(Frame().Dispatcher().QueryState(size.command).check, CommandState::Checked);
    const int width = Frame().GetClientSize().x;
    EXPECT_EQ(Frame().SidePanel()->GetSize().x, width / 4);
    EXPECT_EQ(Frame().BoardView()->GetClientSize().x, width - width / 4);
  }
}

// The window at a size as the user sees it: the X server's frame, the mode and its check mark,
// and the side panel and the board laid out for that size.
void ExpectWindowAt(WindowTest& test, CMainFrame& frame, const wxRect& rect, int mode,
                    int command) {
  EXPECT_EQ(test.ServerFrameRect(), rect);
  EXPECT_EQ(frame.GetScreenSizeMode(), mode);
  EXPECT_EQ(frame.Dispatcher().QueryState(command).check, CommandState::Checked);
  const int width = frame.GetClientSize().x;
  EXPECT_EQ(frame.SidePanel()->GetSize().x, width / 4);
  const wxSize board = frame.BoardView()->GetClientSize();
  EXPECT_EQ(board.x, width - width / 4);
  const CDibImage& screen = test.Doc().m_Game.GetScreen();
  EXPECT_EQ(wxSize(screen.Width(), screen.Height()), board) << "the board drawn for its size";
}

// Some window managers keep the maximise button of a window that can be sized, whatever its
// hints ask: pressing it leaves the window as it was.
TEST_F(WindowTest, TheFrameAsksForNoMaximiseAndIsNotMaximised) {
  StartShown();
  ASSERT_TRUE(FrameComesTo({0, 0, 1024, 768}));
  const auto window = ServerClient(Frame().GetTitle());
  ASSERT_TRUE(window);
  ASSERT_GE(window->motifHints.size(), 3u);
  constexpr long FunctionsHint = 1, DecorationsHint = 2, AllOf = 1, Maximize = 16, MaximizeBox = 64;
  EXPECT_EQ(window->motifHints[0] & (FunctionsHint | DecorationsHint),
            FunctionsHint | DecorationsHint);
  EXPECT_EQ(window->motifHints[1] & (AllOf | Maximize), 0) << "no maximise";
  EXPECT_EQ(window->motifHints[2] & (AllOf | MaximizeBox), 0) << "no maximise box";

  bool maximised = false;
  Frame().Bind(wxEVT_MAXIMIZE, [&](wxMaximizeEvent& event) {
    maximised = true;
    event.Skip();
  });
  ASSERT_TRUE(MaximizeFromTheTitleBar());
  ASSERT_TRUE(PumpUntil([&] { return maximised; }));
  const auto notMaximised = [this] {
    const auto now = ServerClient(Frame().GetTitle());
    return now && std::none_of(now->states.begin(), now->states.end(), [](const std::string& state) {
             return state.starts_with("_NET_WM_STATE_MAXIMIZED");
           });
  };
  EXPECT_TRUE(PumpUntil([&] { return notMaximised() && !Frame().IsMaximized(); }));
  EXPECT_TRUE(FrameComesTo({0, 0, 1024, 768}));
  Settle();
  ExpectWindowAt(*this, Frame(), {0, 0, 1024, 768}, LargeScreen, ID_SCREEN_LARGE);
  EXPECT_TRUE(Frame().GetStatusBar()->IsShownOnScreen());
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), "Ready");
}

TEST_F(WindowTest, ARealDragEndsAtOneOfTheThreeSizes) {
  StartShown();
  ASSERT_TRUE(Frame().Dispatcher().Execute(ID_SCREEN_SMALL));
  ASSERT_TRUE(FrameComesTo({0, 0, 640, 480}));
  const struct {
    int dx, dy;
    wxSize size;
    int mode, command;
  } drags[] = {{118, 65, {800, 600}, MediumScreen, ID_SCREEN_MEDIUM},     // to 758x545
               {150, 120, {1024, 768}, LargeScreen, ID_SCREEN_LARGE},     // to 950x720
               {-300, -250, {800, 600}, MediumScreen, ID_SCREEN_MEDIUM},  // to 724x518
               {-100, -100, {640, 480}, SmallScreen, ID_SCREEN_SMALL}};   // to 700x500
  for (const auto& drag : drags) {
    SCOPED_TRACE(::testing::Message() << drag.size.x << "x" << drag.size.y);
    DragCornerBy(drag.dx, drag.dy);
    ASSERT_TRUE(FrameComesTo({{0, 0}, drag.size}));
    Settle();
    ExpectWindowAt(*this, Frame(), {{0, 0}, drag.size}, drag.mode, drag.command);
  }
}

TEST_F(WindowTest, ADragThatEndsAtOneOfTheSizesTakesItsMode) {
  StartShown();
  ASSERT_TRUE(Frame().Dispatcher().Execute(ID_SCREEN_SMALL));
  ASSERT_TRUE(FrameComesTo({0, 0, 640, 480}));
  DragCornerBy(160, 120);
  ASSERT_TRUE(PumpUntil([this] { return Frame().GetScreenSizeMode() == MediumScreen; }));
  ExpectWindowAt(*this, Frame(), {0, 0, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM);
}

// A window manager that shows only an outline while the user drags hands the window its new
// size once the drag is over, as another client's resize request does.
TEST_F(WindowTest, ASizeGivenOnlyAtTheEndOfADragIsSnappedToo) {
  StartShown();
  ASSERT_TRUE(FrameComesTo({0, 0, 1024, 768}));
  ASSERT_TRUE(ResizeFromOutside({760, 560}));
  ASSERT_TRUE(FrameComesTo({0, 0, 800, 600}));
  Settle();
  ExpectWindowAt(*this, Frame(), {0, 0, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM);
}

TEST_F(WindowTest, AClickWithoutAGameAsksForANewOne) {
  StartShown();
  CQorvathView* view = Frame().BoardView();
  const wxPoint centre = view->ClientToScreen(wxPoint(view->GetClientSize().x / 2, 200));
  m_Input.MouseMove(centre);
  Settle();
  wxTEST_DIALOG(
      ASSERT_TRUE(OpensADialog([this] { m_Input.MouseClick(); })),
      wxExpectModal<wxMessageDialog>(wxNO).Describe("no game in progress"));
  EXPECT_TRUE(Doc().m_Game.m_bGameOver);
  wxTEST_DIALOG(
      ASSERT_TRUE(OpensADialog([this] { m_Input.MouseClick(); })),
      wxExpectModal<wxMessageDialog>(wxYES), NewGameAnswer(HumanPlayer, ComputerPlayer, true));
  EXPECT_FALSE(Doc().m_Game.m_bGameOver);
}

// The move list has the focus; the keys are still the board's and the game's.
TEST_F(WindowTest, AcceleratorsWinOverTheFocusedList) {
  StartShown();
  CQorvathStatsView& panel = *Frame().SidePanel();
  panel.AppendMove("G1-F1", true);
  panel.AppendMove("A1-B1", true);
  panel.SelectMove(0);
  CMoveListBox* list = panel.MoveList();
  ASSERT_TRUE(Focus(*list));
  ASSERT_EQ(wxWindow::FindFocus(), list);
  wxTEST_DIALOG(
      ASSERT_TRUE(OpensADialog([this] { m_Input.Char('N', wxMOD_CONTROL); })),
      NewGameAnswer(HumanPlayer, ComputerPlayer, false));
  ASSERT_TRUE(Focus(*list));
  CQorvathView* view = Frame().BoardView();
  m_Input.MouseMove(view->ClientToScreen(wxPoint(10, 10)));
  Settle();
  const wxPoint before = wxGetMousePosition();
  m_Input.Char(WXK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() != before; }));
  EXPECT_EQ(list->Model().Selection(), 0);  // the list did not move its selection
}

// The engine's thinking is scripted; the keys and the dialogs are real.
TEST_F(WindowTest, NewWhileTheComputerThinksOpensItsDialogAfterTheSearch) {
  StartShown();
  FakeEngine engine;
  Doc().m_Game.SetEngine(&engine);
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_FILE_NEW),
                NewGameAnswer(ComputerPlayer, HumanPlayer, true));
  ASSERT_TRUE(Focus(Frame()));
  bool openedWhileThinking = true;
  engine.answers = {MoveOf(64, 67)};
  engine.duringSearch = [&] {
    SetThinking(1);
    m_Input.Char('N', wxMOD_CONTROL);
    const auto start = std::chrono::steady_clock::now();
    while (Doc().m_Game.m_nPendingCommand != PendingNewGame &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
      PumpMessages();
    SetThinking(0);
  };
  TurnCursor cursorWhileThinking = TurnCursor::Arrow;
  const auto search = engine.duringSearch;
  engine.duringSearch = [&, search] {
    cursorWhileThinking = Frame().BoardView()->ShownCursor();
    search();
  };
  wxTEST_DIALOG(PumpUntil([&] { return engine.calls.size() >= 2; }),
                NewGameAnswer(HumanPlayer, ComputerPlayer, false, &openedWhileThinking));
  EXPECT_EQ(cursorWhileThinking, TurnCursor::ArrowWithHourglass);
  EXPECT_FALSE(openedWhileThinking);
  // The dialog was cancelled: the computer searches its move again.
  EXPECT_EQ(engine.calls.size(), 2u);
  Doc().m_Game.SetEngine(nullptr);
}

// A game the human opens as Red against the computer, with Ctrl+N, waiting for Red's move.
class HumanGameTest : public WindowTest {
 protected:
  void StartAsRed() {
    StartShown();
    ASSERT_TRUE(Focus(Frame()));
    wxTEST_DIALOG(
        {
          m_Input.Char('N', wxMOD_CONTROL);
          PumpUntil([this] { return !Doc().m_Game.m_bGameOver; });
        },
        NewGameAnswer(HumanPlayer, ComputerPlayer, true));
    ASSERT_TRUE(PumpUntil([this] { return Doc().m_Game.m_nSide == Red && !theInputBlocked; }));
  }
};

TEST_F(HumanGameTest, AMoveDraggedWithTheMouseIsAnsweredByTheComputer) {
  StartAsRed();
  CQorvathView& view = *Frame().BoardView();
  m_Input.MouseMove(CellOnScreen(view, SquareOf(7, 1)));  // Red's left cannon
  Settle();
  m_Input.MouseDown();
  Settle();
  m_Input.MouseMove(CellOnScreen(view, SquareOf(7, 4)));
  Settle();
  m_Input.MouseUp();
  const MoveListModel& moves = Frame().SidePanel()->MoveList()->Model();
  ASSERT_TRUE(PumpUntil([&] { return moves.Count() == 3; }));  // the heading and two moves
  EXPECT_EQ(moves.Text(1), "H2-H5");
  ASSERT_TRUE(PumpUntil([this] { return Doc().m_Game.m_nSide == Red && !theInputBlocked; }));
  EXPECT_EQ(view.ShownCursor(), TurnCursor::Arrow);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(Enabled(ID_FILE_SAVE));
  EXPECT_TRUE(Enabled(ID_TAKE_BACK));
}

// A whole move from the keyboard: the piece is taken up with Enter, or held by the mouse's
// click on it; the arrows carry it three cells right and Enter drops it there.
class KeyboardPlayTest : public HumanGameTest {
 protected:
  void PlayTheCannonWithTheKeys(bool clickFirst) {
    StartAsRed();
    const wxPoint cannon = CellOnScreen(*Frame().BoardView(), SquareOf(7, 1));
    m_Input.MouseMove(cannon);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == cannon; }));
    if (clickFirst)
      m_Input.MouseClick();
    else
      m_Input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([] { return theDragging; }));
    for (int step = 0; step < 3; ++step) {
      const wxPoint before = wxGetMousePosition();
      m_Input.Char(WXK_RIGHT);
      ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition().x > before.x; }, 3000)) << step;
    }
    m_Input.Char(WXK_RETURN);
    const MoveListModel& moves = Frame().SidePanel()->MoveList()->Model();
    ASSERT_TRUE(PumpUntil([&] { return moves.Count() >= 2; }, 3000));
    EXPECT_EQ(moves.Text(1), "H2-H5");
    EXPECT_FALSE(theDragging);
  }
};

TEST_F(KeyboardPlayTest, AMoveCanBePlayedWithTheKeysAlone) { PlayTheCannonWithTheKeys(false); }

TEST_F(KeyboardPlayTest, APieceHeldByAClickIsCarriedOnWithTheKeys) {
  PlayTheCannonWithTheKeys(true);
}

TEST_F(WindowTest, QuittingAsksFirstAndSavesThePlacement) {
  StartShown();
  Frame().Dispatcher().Execute(ID_SCREEN_MEDIUM);
  ASSERT_TRUE(PumpUntil([this] { return Frame().GetSize() == wxSize(800, 600); }));
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_APP_EXIT), wxExpectModal<wxMessageDialog>(wxNO));
  EXPECT_TRUE(Frame().IsShown());
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_APP_EXIT), wxExpectModal<wxMessageDialog>(wxYES));
  ASSERT_TRUE(PumpUntil([] { return theApp.m_pMainWnd == nullptr; }));
  AppProfile& profile = theApp.Profile();
  EXPECT_EQ(profile.GetInt("IDS_REG_WINDOW_SETTINGS", "IDS_REG_RIGHT", 0), 800);
  EXPECT_EQ(profile.GetInt("IDS_REG_WINDOW_SETTINGS", "IDS_REG_BOTTOM", 0), 600);
}

TEST_F(WindowTest, ACloseDuringTheSearchWaitsAndItsCancelledSaveResumesTheSearch) {
  StartShown();
  FakeEngine engine;
  Doc().m_Game.SetEngine(&engine);
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_FILE_NEW),
                NewGameAnswer(ComputerPlayer, HumanPlayer, true));
  Doc().SetModifiedFlag(true);
  engine.answers = {MoveOf(64, 67)};
  engine.duringSearch = [&] {
    SetThinking(1);
    Frame().Close();  // the close box, while the engine pumps
    Frame().Close();  // a second close renews the deferral, asking nothing
    SetThinking(0);
  };
  wxTEST_DIALOG(PumpUntil([&] { return engine.calls.size() >= 2; }),
                wxExpectModal<wxMessageDialog>(wxYES).Describe("quit"),
                wxExpectModal<wxMessageDialog>(wxCANCEL).Describe("save changes"));
  EXPECT_NE(theApp.m_pMainWnd, nullptr);
  EXPECT_TRUE(Frame().IsShown());
  Doc().m_Game.SetEngine(nullptr);
}

// Inside the computer's search the waiting events run, but neither of the loop's steps.
TEST_F(WindowTest, TheSearchsPumpRunsWaitingEventsButNotTheSteps) {
  StartShown();
  ASSERT_TRUE(Focus(Frame()));
  theNextTurnPending = true;  // a turn step that only the outer loop may run
  SetThinking(1);
  wxTEST_DIALOG(
      {
        m_Input.Char('N', wxMOD_CONTROL);
        const auto start = std::chrono::steady_clock::now();
        while (Doc().m_Game.m_nPendingCommand != PendingNewGame &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
          EXPECT_EQ(PumpMessages(), 0);
      },
      wxExpectAny(wxID_CANCEL).Optional());
  SetThinking(0);
  EXPECT_EQ(Doc().m_Game.m_nPendingCommand, PendingNewGame);  // the key ran, deferred
  EXPECT_TRUE(theNextTurnPending);
  theNextTurnPending = false;
  Doc().m_Game.SetPendingCommand(NoPendingCommand);
  SetStopRequest(StopNone);
}

// The style and the parent a message box was shown with.
class MessageSeen final : public wxExpectModalBase<wxMessageDialog, MessageSeen> {
 public:
  MessageSeen(long* style, wxWindow** parent) : m_style(style), m_parent(parent) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    *m_style = dialog->GetMessageDialogStyle();
    *m_parent = dialog->GetParent();
    return dialog->GetMessageDialogStyle() & wxYES_NO ? wxID_YES : wxID_OK;
  }

 private:
  long* m_style;
  wxWindow** m_parent;
};

// The game's messages (the result, the network warnings) come without an icon, the quit
// question with its question mark; all stand over the program's window (a dialog belongs to a
// top-level window: the board view's is the frame).
TEST_F(WindowTest, MessageBoxesHaveTheirOwnersAndIcons) {
  StartShown();
  const long icons = wxICON_NONE | wxICON_QUESTION | wxICON_INFORMATION | wxICON_WARNING |
                     wxICON_ERROR | wxICON_AUTH_NEEDED;
  long style = 0;
  wxWindow* parent = nullptr;
  wxTEST_DIALOG(Doc().ShowMessage("Game over.  Draw ", "Velmora Qorvath"),
                MessageSeen(&style, &parent));
  EXPECT_EQ(style & icons, wxICON_NONE);
  EXPECT_EQ(parent, &Frame());
  wxTEST_DIALOG(Doc().AskYesNo("Load it?", "Warning"), MessageSeen(&style, &parent));
  EXPECT_EQ(style & icons, wxICON_NONE);
  EXPECT_EQ(parent, &Frame());
  wxTEST_DIALOG(Frame().AskQuit(), MessageSeen(&style, &parent));
  EXPECT_EQ(style & icons, wxICON_QUESTION);
  EXPECT_EQ(parent, &Frame());
}

TEST_F(WindowTest, TheNewGameDialogNeverLetsTheComputerPlayBothSides) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  game.m_nPlayerType[Red] = HumanPlayer;
  game.m_nPlayerType[Green] = HumanPlayer;
  game.m_nLevel = 2;
  CNewGameDlg dialog;
  ASSERT_TRUE(dialog.Create(game));
  auto* red = static_cast<wxChoice*>(dialog.FindWindow(IDC_RED_PLAYER));
  auto* green = static_cast<wxChoice*>(dialog.FindWindow(IDC_GREEN_PLAYER));
  const auto levelsEnabled = [&] {
    for (int id = IDC_LEVEL_1; id <= IDC_LEVEL_5; ++id)
      if (!dialog.FindWindow(id)->IsEnabled()) return false;
    return true;
  };
  EXPECT_FALSE(levelsEnabled());  // both human: no level to choose, but it keeps its mark
  EXPECT_TRUE(static_cast<wxRadioButton*>(dialog.FindWindow(IDC_LEVEL_1 + 2))->GetValue());
  green->SetSelection(1);
  dialog.OnSelChangeGreen();
  EXPECT_TRUE(levelsEnabled());
  red->SetSelection(1);
  dialog.OnSelChangeRed();
  EXPECT_EQ(green->GetSelection(), 0);  // Green gave way to Human
  EXPECT_TRUE(levelsEnabled());
  static_cast<wxRadioButton*>(dialog.FindWindow(IDC_LEVEL_5))->SetValue(true);
  dialog.ApplyChoices();
  EXPECT_EQ(game.m_nPlayerType[Red], ComputerPlayer);
  EXPECT_EQ(game.m_nPlayerType[Green], HumanPlayer);
  EXPECT_EQ(game.m_nLevel, 4);
}

// Each level's number stands left of its button, is enabled with it and chooses it.
TEST_F(WindowTest, TheLevelNumbersStandLeftOfTheirButtons) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  game.m_nPlayerType[Red] = HumanPlayer;
  game.m_nPlayerType[Green] = ComputerPlayer;
  game.m_nLevel = 0;
  CNewGameDlg dialog;
  ASSERT_TRUE(dialog.Create(game));
  dialog.Show();
  ASSERT_TRUE(PumpUntil([&] { return dialog.IsActive(); }));  // placed by the window manager
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE(level);
    auto* button = static_cast<wxRadioButton*>(dialog.FindWindow(IDC_LEVEL_1 + level));
    EXPECT_EQ(button->GetLabel(), "");
    const wxRect place = button->GetRect();
    wxStaticText* number = nullptr;
    for (wxWindow* child : dialog.GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child);
          text && text->GetLabel() == wxString::Format("%d", level + 1))
        number = text;
    ASSERT_NE(number, nullptr);
    EXPECT_LE(number->GetRect().GetRight(), place.GetLeft());
    EXPECT_GT(place.GetLeft() - number->GetRect().GetRight(), 0);
    EXPECT_LT(std::abs(number->GetRect().GetY() + number->GetRect().GetHeight() / 2 -
                       (place.GetY() + place.GetHeight() / 2)),
              3);
    dialog.EnableLevelButtons(false);
    EXPECT_FALSE(number->IsEnabled());
    dialog.EnableLevelButtons(true);
    EXPECT_TRUE(number->IsEnabled());
    if (level == 3) {
      const wxPoint on = dialog.ClientToScreen(number->GetPosition() + wxPoint(2, 4));
      m_Input.MouseMove(on);
      ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == on; }));
      m_Input.MouseClick();
      EXPECT_TRUE(PumpUntil([&] { return button->GetValue(); })) << "a click on the number";
    }
  }
  if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
    wxClientDC screen(&dialog);
    wxBitmap picture(dialog.GetClientSize());
    wxMemoryDC memory(picture);
    memory.Blit(0, 0, picture.GetWidth(), picture.GetHeight(), &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    picture.SaveFile(wxString(folder) + "/new_game_dialog.png", wxBITMAP_TYPE_PNG);
  }
  dialog.Hide();
}

TEST_F(WindowTest, TheGameSettingsApplyOnOkOnly) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  game.SetPieceSet(SymbolPieces, true);
  game.SetShowLegalTargets(true);
  class Choose final : public wxExpectModalBase<CGameSettingsDlg, Choose> {
   public:
    explicit Choose(int answer) : m_answer(answer) {}

   protected:
    int OnInvoked(CGameSettingsDlg* dialog) const override {
      static_cast<wxRadioButton*>(dialog->FindWindow(IDC_CHARACTER_PIECES))->SetValue(true);
      static_cast<wxCheckBox*>(dialog->FindWindow(IDC_SHOW_LEGAL_TARGETS))->SetValue(false);
      if (m_answer == wxID_OK) dialog->ApplyChoices();
      return m_answer;
    }

   private:
    int m_answer;
  };
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_GAME_SETTINGS), Choose(wxID_CANCEL));
  EXPECT_EQ(game.m_nPieceSet, SymbolPieces);
  EXPECT_TRUE(game.GetShowLegalTargets());
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_GAME_SETTINGS), Choose(wxID_OK));
  EXPECT_EQ(game.m_nPieceSet, CharacterPieces);
  EXPECT_FALSE(game.GetShowLegalTargets());
}

TEST_F(WindowTest, TheThinkingBlinkWritesTheStatusLine) {
  StartShown();
  struct Clock final : EngineHost {
    std::uint32_t TickCount() override { return tick; }
    bool PumpPendingEvents() override { return false; }
    void BlinkThinkingStatus() override {}
    std::uint32_t tick = 1500;
  } clock;
  SetEngineHost(&clock);
  theApp.BlinkThinkingStatus();
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), "Thinking");
  clock.tick = 2500;
  theApp.BlinkThinkingStatus();
  EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), "");
  SetEngineHost(nullptr);
}

// The about box's line, read when it opens.
class AboutAnswer final : public wxExpectModalBase<CAboutDlg, AboutAnswer> {
 public:
  explicit AboutAnswer(wxString* line) : m_line(line) {}

 protected:
  int OnInvoked(CAboutDlg* dialog) const override {
    if (auto* text = dynamic_cast<wxStaticText*>(dialog->FindWindow(IDC_VERSION_TEXT)))
      *m_line = text->GetLabel();
    return wxID_OK;
  }

 private:
  wxString* m_line;
};

TEST_F(WindowTest, TheAboutBoxShowsTheVersionOfTheRunningProgram) {
  StartShown();
  wxString line;
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_APP_ABOUT), AboutAnswer(&line));
  EXPECT_TRUE(line.StartsWith("Velmora Qorvath v1.0.0.8\n")) << line;
}

TEST_F(WindowTest, OnlineHelpOpensTheBookNamedAfterTheProgram) {
  StartShown();
  wxTopLevelWindow* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->GetTitle().Contains("Velmora Qorvath")) << help->GetTitle();
}

// A user who starts the program from a terminal reads there what the toolkit says.
TEST_F(WindowTest, TheStartAndTheHelpGiveTheToolkitNothingToWarnOf) {
  ToolkitWarnings().clear();
  StartShown();
  ASSERT_TRUE(FrameComesTo({0, 0, 1024, 768}));
  wxTopLevelWindow* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return help->IsShownOnScreen(); }));
  Settle();
  EXPECT_EQ(ToolkitWarnings(), std::vector<std::string>{});
}

TEST_F(WindowTest, MissingHelpIsReported) {
  StartShown();
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_ONLINE_HELP),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("Failed to launch help."));
}

TEST_F(WindowTest, TheBarsCanBeHiddenAndShownAgain) {
  StartShown();
  const int boardHeight = Frame().BoardView()->GetSize().y;
  ASSERT_TRUE(Frame().Dispatcher().Execute(ID_VIEW_TOOLBAR));
  EXPECT_FALSE(Frame().GetToolBar()->IsShown());
  EXPECT_EQ(Frame().Dispatcher().QueryState(ID_VIEW_TOOLBAR).check, CommandState::Unchecked);
  ASSERT_TRUE(PumpUntil([&] { return Frame().BoardView()->GetSize().y > boardHeight; }));
  ASSERT_TRUE(Frame().Dispatcher().Execute(ID_VIEW_STATUS_BAR));
  EXPECT_FALSE(Frame().GetStatusBar()->IsShown());
  ASSERT_TRUE(Frame().Dispatcher().Execute(ID_VIEW_TOOLBAR));
  EXPECT_TRUE(Frame().GetToolBar()->IsShown());
  EXPECT_EQ(Frame().Dispatcher().QueryState(ID_VIEW_TOOLBAR).check, CommandState::Checked);
}

// The placement a former run saved.
void SavePlacement(int top, int left, int bottom, int right) {
  ConfigFile file;
  const char* section = "Velmora1/Qorvath/IDS_REG_WINDOW_SETTINGS";
  file.WriteInt(section, "IDS_REG_TOP", top);
  file.WriteInt(section, "IDS_REG_LEFT", left);
  file.WriteInt(section, "IDS_REG_BOTTOM", bottom);
  file.WriteInt(section, "IDS_REG_RIGHT", right);
}

// 800 wide, below the screen's bottom edge.
TEST_F(WindowTest, TheSavedPlacementIsRestoredOntoTheScreen) {
  SavePlacement(1200, 100, 1800, 900);
  StartShown();
  ASSERT_TRUE(FrameComesTo({100, 1024 - 600, 800, 600}));
  EXPECT_EQ(Frame().GetScreenSizeMode(), MediumScreen);
}

// The window manager places a new window by its own rule; the saved place wins.
TEST_F(WindowTest, ASavedPlacementComesBackAsSaved) {
  SavePlacement(60, 50, 660, 850);
  StartShown();
  ASSERT_TRUE(FrameComesTo({50, 60, 800, 600}));
  Settle();
  ExpectWindowAt(*this, Frame(), {50, 60, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM);
}

// A border or corner dragged with the mouse, from a window placed away from the screen's
// edges: the size chosen and the edges that stay where they were.
struct BorderDrag {
  const char* name;
  SizingEdge edge;
  wxRect start;
  int dx, dy;
  wxRect snapped;
  int mode, command;
};

const BorderDrag BorderDrags[] = {
    {"Left", SizingEdge::Left, {200, 140, 1024, 768}, 250, 0,  // to 774x768
     {424, 308, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM},
    {"Right", SizingEdge::Right, {200, 140, 640, 480}, 100, 0,  // to 740x480
     {200, 140, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM},
    {"Top", SizingEdge::Top, {200, 140, 1024, 768}, 0, 250,  // to 1024x518
     {584, 428, 640, 480}, SmallScreen, ID_SCREEN_SMALL},
    {"TopLeft", SizingEdge::TopLeft, {200, 140, 1024, 768}, 320, 240,  // to 704x528
     {584, 428, 640, 480}, SmallScreen, ID_SCREEN_SMALL},
    {"TopRight", SizingEdge::TopRight, {200, 300, 640, 480}, 100, -100,  // to 740x580
     {200, 180, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM},
    {"Bottom", SizingEdge::Bottom, {200, 140, 1024, 768}, 0, -150,  // to 1024x618
     {200, 140, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM},
    {"BottomLeft", SizingEdge::BottomLeft, {200, 140, 640, 480}, -200, 150,  // to 840x630
     {40, 140, 800, 600}, MediumScreen, ID_SCREEN_MEDIUM},
    {"BottomRight", SizingEdge::BottomRight, {200, 140, 800, 600}, 150, 120,  // to 950x720
     {200, 140, 1024, 768}, LargeScreen, ID_SCREEN_LARGE},
};

void PrintTo(const BorderDrag& drag, std::ostream* out) { *out << drag.name; }

class BorderDragTest : public WindowTest, public ::testing::WithParamInterface<BorderDrag> {};

TEST_P(BorderDragTest, SnapsToTheSizeOfTheTableKeepingTheOppositeEdges) {
  const BorderDrag& drag = GetParam();
  SavePlacement(drag.start.GetTop(), drag.start.GetLeft(), drag.start.GetBottom() + 1,
                drag.start.GetRight() + 1);
  StartShown();
  ASSERT_TRUE(FrameComesTo(drag.start));
  Settle();
  DragBorderBy(drag.edge, drag.dx, drag.dy);
  EXPECT_TRUE(FrameComesTo(drag.snapped));
  Settle();
  ExpectWindowAt(*this, Frame(), drag.snapped, drag.mode, drag.command);
  Screenshot(std::string("snapped_from_") + drag.name);
}

INSTANTIATE_TEST_SUITE_P(EveryEdge, BorderDragTest, ::testing::ValuesIn(BorderDrags),
                         [](const auto& info) { return std::string(info.param.name); });

class StartWithFileTest : public WindowTest {
 protected:
  // A game saved by a first run of the program.
  std::string SavedGame() {
    StartShown();
    wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_FILE_NEW),
                  NewGameAnswer(HumanPlayer, ComputerPlayer, true));
    EXPECT_TRUE(PumpUntil([this] { return Doc().m_Game.m_nSide == Red && !theInputBlocked; }));
    Doc().m_Game.m_nLevel = 3;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qv_start_" + std::to_string(getpid()) +
                                                   ".vqorvath"))
            .string();
    EXPECT_TRUE(Doc().DoSaveGame(path, false));
    return path;
  }
};

TEST_F(StartWithFileTest, ARunningCopyOpensTheFileOfASecondLaunch) {
  const std::string path = SavedGame();
  Doc().m_Game.m_nLevel = 0;
  OpenRequest request(DefaultChannelDirectory(), path);
  ASSERT_EQ(request.GetState(), OpenRequest::State::Sent);
  ASSERT_TRUE(PumpUntil([this] { return Doc().GetPathName().size() > 0; }));
  EXPECT_EQ(request.Await(std::chrono::seconds(1)), (OpenAnswer{true, {}}));
  EXPECT_EQ(Doc().m_Game.m_nLevel, 3);
  EXPECT_EQ(Frame().GetTitle(), wxString(std::filesystem::path(path).filename().string()) +
                                    " - Velmora Qorvath");
  std::filesystem::remove(path);
}

// Such a request comes in while the engine pumps events inside its search.
TEST_F(StartWithFileTest, ARequestWhileTheComputerThinksIsIgnored) {
  const std::string path = SavedGame();
  OpenRequest request(DefaultChannelDirectory(), path);
  SetThinking(1);
  PumpUntil([] { return false; }, 3 * QorvathApplication::OpenRequestPollMs);
  SetThinking(0);
  EXPECT_TRUE(Doc().GetPathName().empty());
  EXPECT_EQ(request.Await(std::chrono::seconds(1)), (OpenAnswer{false, "the computer is to move"}));
  std::filesystem::remove(path);
}

TEST_F(WindowTest, AStartWithAFileThatCannotBeOpenedEndsAfterTheMessage) {
  bool started = true;
  wxTEST_DIALOG(started = Start({"/nonexistent/folder/game.vqorvath"}),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("cannot find this file"));
  EXPECT_FALSE(started);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(theApp.m_pDoc, nullptr);
  EXPECT_EQ(CSplashWindow::Current(), nullptr);
}

}  // namespace
}  // namespace qv::test
