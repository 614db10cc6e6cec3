// The program's windows started for real on the test's display, with the loop's steps run by
// the test between events, and the message boxes and dialogs answered by expectations.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "board/board_graphics.h"
#include "shell/app.h"
#include "shell/board_view.h"
#include "shell/doc.h"
#include "shell/main_frame.h"
#include "shell/side_panel_view.h"
#include "shell/splash_window.h"
#include "shell/wx_app.h"

namespace qv::test {

// The centre of a board cell on the screen, as the board view lays the board out.
inline wxPoint CellOnScreen(CQorvathView& view, int square) {
  const wxSize client = view.GetClientSize();
  const int s = BoardScales[ChooseBoardScale(client.x, client.y)].squareSize;
  const int originX = (client.x - 11 * s) / 2, originY = (client.y - 11 * s) / 2;
  const int x = originX + s * (ColumnOf(square) + 1) + s / 2;
  const int y = originY + s * RowOf(square) + s / 2 + s / 2;
  return view.ClientToScreen(wxPoint(x, y));
}

// Reads the area from the display itself into QV_SCREENSHOT_DIR/name.png.
void SaveScreenArea(const std::string& name, const wxRect& area);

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

  CMainFrame& Frame() { return *theApp.m_pMainWnd; }
  CQorvathDoc& Doc() { return *theApp.m_pDoc; }

  // The frame shown past the splash, at rest.
  void StartShown() {
    ASSERT_TRUE(Start());
    if (CSplashWindow* splash = CSplashWindow::Current()) splash->HideSplash();
    ASSERT_TRUE(PumpUntil([this] { return Frame().IsShown(); }));
    Settle();
  }

  void Focus(wxWindow& window) {
    window.GetParent() ? window.SetFocus() : window.Raise();
    window.SetFocus();
    PumpUntil([&] { return wxWindow::FindFocus() == &window; }, 2000);
  }

  bool Enabled(int command) { return Frame().Dispatcher().QueryState(command).enabled; }

  // The area of the screen, the main window's when none is given, after the waiting paints
  // have run, into QV_SCREENSHOT_DIR when it is set.
  void Screenshot(const std::string& name, wxRect area = wxRect()) {
    if (!std::getenv("QV_SCREENSHOT_DIR")) return;
    Settle();
    SaveScreenArea(name, area.IsEmpty() ? Frame().GetScreenRect() : area);
  }

  wxGUIEventLoop m_Loop;
  wxEventLoopActivator m_Activate;
  wxUIActionSimulator m_Input;
};

}  // namespace qv::test
