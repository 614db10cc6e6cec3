// The program's windows started for real on the test's display, with the loop's steps run by
// the test between events, and the message boxes and dialogs answered by expectations.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "board/game/board_graphics.h"
#include "platform/wx/version_record.h"
#include "shell/core/app.h"
#include "shell/windows/board_view.h"
#include "shell/core/doc.h"
#include "shell/windows/main_frame.h"
#include "shell/windows/side_panel_view.h"
#include "shell/windows/splash_window.h"
#include "shell/core/window_sizes.h"
#include "shell/windows/wx_app.h"

// Rectangles and sizes in failure messages.
inline void PrintTo(const wxRect& rect, std::ostream* out) {
  *out << "(" << rect.x << ", " << rect.y << ") " << rect.width << "x" << rect.height;
}

inline void PrintTo(const wxSize& size, std::ostream* out) {
  *out << size.x << "x" << size.y;
}

namespace qv::test {

// The centre of a board cell in the board view, as the view lays the board out.
inline wxPoint CellInView(CQorvathView& view, int square) {
  const wxSize client = view.GetClientSize();
  const int s = BoardScales[ChooseBoardScale(client.x, client.y)].squareSize;
  const int originX = (client.x - 11 * s) / 2, originY = (client.y - 11 * s) / 2;
  const int x = originX + s * (ColumnOf(square) + 1) + s / 2;
  const int y = originY + s * RowOf(square) + s / 2 + s / 2;
  return {x, y};
}

// The same on the screen.
inline wxPoint CellOnScreen(CQorvathView& view, int square) {
  return view.ClientToScreen(CellInView(view, square));
}

// The toolkit's warnings and criticals so far, as "domain: message"; they are printed as well.
std::vector<std::string>& ToolkitWarnings();
// Keeps them from here on; once, before the toolkit starts.
void KeepToolkitWarnings();

// Reads the area from the display itself into QV_SCREENSHOT_DIR/name.png.
void SaveScreenArea(const std::string& name, const wxRect& area);

// What the X server and the window manager hold of a window of this process.
struct ServerWindow {
  bool viewable = false;
  std::vector<std::string> types;           // _NET_WM_WINDOW_TYPE
  std::vector<std::string> states;          // _NET_WM_STATE
  std::vector<std::string> allowedActions;  // _NET_WM_ALLOWED_ACTIONS
  std::vector<long> frameExtents;           // left, right, top, bottom
  std::vector<long> motifHints;             // flags, functions, decorations, ...
};

// The window manager's client window of this title; none while it is not managed.
std::optional<ServerWindow> ServerClient(const wxString& title);

// Whether a client of the display holds the keyboard, so that no other can take it.
bool KeyboardIsTaken();

// Watches the display's top-level windows from its construction on.
class TopLevelWatch {
 public:
  TopLevelWatch();
  ~TopLevelWatch();
  // The sizes the window manager's frame around the client window of this title had on the
  // display from the time it was mapped, in order.
  std::vector<wxSize> SizesSinceMapped(const wxString& title);

 private:
  struct Watched;
  std::unique_ptr<Watched> m_pWatched;
};

// True when the X server shows the window's top-level window and sends it the keyboard.
bool HasTheKeyboard(wxWindow& window);

// Counts the modal dialogs opened while it lives. Made inside wxTEST_DIALOG, it sees each one
// before the expectation answers it.
class OpenedDialogs final : public wxModalDialogHook {
 public:
  OpenedDialogs() { Register(); }
  ~OpenedDialogs() override { Unregister(); }
  int Count() const { return m_nCount; }

 protected:
  int Enter(wxDialog*) override {
    ++m_nCount;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  int m_nCount = 0;
};

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int PatienceMs = 10000;

  WindowTest() : m_Activate(&m_Loop) {}

  // Start-up as the program does it with these arguments.
  bool Start(const std::vector<std::string>& arguments = {}) {
    return static_cast<QorvathApplication*>(wxTheApp)->Start(arguments);
  }

  // Runs the application's steps and the waiting events, as the outer loop would, until done
  // holds; false when it did not within the patience.
  bool PumpUntil(const std::function<bool()>& done, int patienceMs = PatienceMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(patienceMs))
        return false;
      theApp.RunLoopSteps();
      m_Loop.DispatchTimeout(10);
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle();
    }
    return true;
  }

  // Lets the events that are due now run.
  void Settle() {
    for (int i = 0; i < 20; ++i) PumpUntil([] { return false; }, 10);
  }

 public:
  CMainFrame& Frame() { return *theApp.m_pMainWnd; }
  CQorvathDoc& Doc() { return *theApp.m_pDoc; }

  // The main window's rectangle as the X server has it, decorations included: read from the
  // window manager's frame extents and the client window's place on the root window.
  std::optional<wxRect> ServerFrameRect();
  // The same for the shown window of this title.
  std::optional<wxRect> ServerRectOf(const std::string& title);

 protected:
  // The frame shown past the splash, at rest.
  void StartShown() {
    ASSERT_TRUE(Start());
    if (CSplashWindow* splash = CSplashWindow::Current()) splash->HideSplash();
    ASSERT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
    Settle();
  }

  // The focus on the window (a top-level window's on one of its controls), until the toolkit
  // has it there and the X server sends its top-level window the keyboard.
  [[nodiscard]] ::testing::AssertionResult Focus(wxWindow& window) {
    window.GetParent() ? window.SetFocus() : window.Raise();
    window.SetFocus();
    const auto focused = [&] {
      wxWindow* focus = wxWindow::FindFocus();
      return window.IsTopLevel() ? focus && wxGetTopLevelParent(focus) == &window
                                 : focus == &window;
    };
    if (PumpUntil([&] { return focused() && HasTheKeyboard(window); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << (focused() ? "the keyboard goes elsewhere" : "the focus stays elsewhere");
  }

  // Does what opens one modal dialog and waits until it has opened; wxTEST_DIALOG answers it.
  bool OpensADialog(const std::function<void()>& action) {
    const OpenedDialogs opened;
    action();
    return PumpUntil([&] { return opened.Count() > 0; });
  }

  // The program's help book copied under this program's name, where the help looks for it;
  // the copy's path, for the test to remove.
  static std::filesystem::path GiveThisProgramTheHelpBook() {
    std::filesystem::path book = RunningExecutable();
    book.replace_extension(".hhp");
    std::filesystem::copy_file(book.parent_path() / "qorvath.hhp", book,
                               std::filesystem::copy_options::overwrite_existing);
    return book;
  }

  bool Enabled(int command) { return Frame().Dispatcher().QueryState(command).enabled; }

  // Waits until the window manager has put the main window at rect, and wx agrees.
  bool FrameComesTo(const wxRect& rect) {
    return PumpUntil([&] { return Frame().GetRect() == rect && ServerFrameRect() == rect; });
  }

  // Has the window manager activate the window's top-level window, as a pager does for the
  // user, unless the display shows it uppermost at these points of the window and sends it the
  // keyboard already; fails when it does not come forward. Another program's windows may
  // cover it, and a window just shown may still be on its way to its place.
  ::testing::AssertionResult BringForward(wxWindow& window, const std::vector<wxPoint>& points);

  // The window manager is asked to activate the window of this title as a pager asks it for
  // the user; false when there is none.
  bool ActivateAsFromAPager(const wxString& title);

  // What the toolkit asked of the window manager for the window of this title: the functions
  // it offers the user and the decorations it draws, each valid when its flag is set.
  struct MotifHints {
    static constexpr std::uint32_t HasFunctions = 1, HasDecorations = 2;
    static constexpr std::uint32_t CloseFunction = 0x20, MenuDecoration = 0x10;
    std::uint32_t flags, functions, decorations;
  };
  std::optional<MotifHints> WindowManagerHints(const wxString& title);

  // The window manager is asked to close the window of this title, as its close button does;
  // false when there is none.
  bool CloseFromOutside(const std::string& title);

  // Another client asks for the main window's client area to take this size.
  bool ResizeFromOutside(wxSize client);

  // The window manager is asked to maximise the main window, as its title bar's button does.
  bool MaximizeFromTheTitleBar();

  // Online Help with this program's own book, under this program's name: the help window once
  // it shows, or null.
  wxTopLevelWindow* OpenHelp();

  // A resize the window manager drags with Alt and the right button, from near the window's
  // bottom-right corner by (dx, dy), each step waited for until the window has followed.
  void DragCornerBy(int dx, int dy);

  // The user takes the window manager's border or corner of the main window with the left
  // button and drags it by (dx, dy), each step waited for until the window has followed.
  void DragBorderBy(SizingEdge edge, int dx, int dy);

  // Read from the display itself, after the waiting paints have run: the main window, or the
  // window given.
  void Screenshot(const std::string& name, wxWindow* window = nullptr) {
    if (!std::getenv("QV_SCREENSHOT_DIR")) return;
    if (window) {
      // Inside a modal dialog: only its events, never the application's steps.
      for (int i = 0; i < 20; ++i) {
        m_Loop.DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
      }
    } else {
      Settle();
    }
    SaveScreenArea(name, (window ? *window : static_cast<wxWindow&>(Frame())).GetScreenRect());
  }

  wxGUIEventLoop m_Loop;
  wxEventLoopActivator m_Activate;
  wxUIActionSimulator m_Input;
};

}  // namespace qv::test
