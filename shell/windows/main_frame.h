// The program's one main window: menu, toolbar, a one-pane status line and the fixed
// splitter with the side panel and the board view. It snaps to its three sizes, keeps its
// placement in the profile, asks before quitting, defers the close while the computer
// searches, carries out Load, and routes every command.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <wx/frame.h>
#include <wx/timer.h>

#include "platform/wx/command_dispatcher.h"
#include "platform/wx/posted_message.h"
#include "shell/core/close_flow.h"
#include "shell/core/size_snapper.h"
#include "shell/core/window_sizes.h"

class wxToolBar;

namespace qv {

class CFixedSplitter;
class CQorvathDoc;
class CQorvathStatsView;
class CQorvathView;

// Posted by the sound library when the music stream has played out or was faded out.
wxDECLARE_EVENT(EVT_MUSIC_TRACK_ENDED, wxThreadEvent);

class CMainFrame final : public wxFrame, public CommandTarget, public CloseSurroundings {
 public:
  static constexpr int TimerId = 2;
  static constexpr int TimerMs = 500;
  // How often a dragged size waiting for its snap looks whether the drag has ended.
  static constexpr int SnapPollMs = 40;

  explicit CMainFrame(CQorvathDoc& doc);
  ~CMainFrame() override;

  // The window, hidden: the splitter with the board view (which initialises the game) and the
  // side panel, the menu, toolbar and status line, the timer, the bars' saved state, then the
  // splash. False when a part cannot be made.
  bool CreateFrame();

  // The frame's own texts are UTF-8; the toolkit's form stays in reach.
  using wxFrame::SetStatusText;
  void SetStatusText(std::string_view text, int pane);
  // False while the toolbar does not exist.
  bool EnableToolBar(bool enable);
  void SetScreenSizeMode(int mode) { m_nScreenSizeMode = mode; }
  int GetScreenSizeMode() const { return m_nScreenSizeMode < 0 ? 0 : m_nScreenSizeMode; }
  // The window-size command: the mode stored, the window moved to (0, 0) at its size.
  void ApplyScreenSize(int mode);

  // Shows the window at its saved placement; false, showing nothing, when none can be had.
  bool RestoreWindowPlacement();
  // Showing maps the window: the sizes the toolkit passes through on the way are no drag.
  bool Show(bool show = true) override;
  bool SaveWindowPlacement();

  // Files dropped on the window are opened while Load is enabled.
  void EnableFileDrop();

  // The close message, and the game controller's call that carries out a deferred close.
  void OnClose();

  const CommandDispatcher& Dispatcher() const { return m_Dispatcher; }
  // Runs the command of an accelerator key; false for any other key.
  bool ExecuteAccelerator(const wxKeyEvent& event);
  // The document's title and modified mark, shown in the title bar.
  void UpdateTitle();
  void OnActivateApp(bool active);

  // The frame as the sound library's notice window: WM_MUSIC_TRACK_ENDED posted to it from any
  // thread arrives as EVT_MUSIC_TRACK_ENDED; posts after the frame has gone are dropped.
  WindowHandle MessageWindow() const { return m_pMessageWindow; }

  CQorvathView* BoardView() const { return m_pView; }
  CQorvathStatsView* SidePanel() const { return m_pStatsView; }

  // CommandTarget: Load, Exit and the two bars.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CommandState& state) override;

  // CloseSurroundings.
  bool AskQuit() override;
  bool IsThinking() override;
  void DeferClose() override;
  bool SaveModified() override;
  void ResumeInterruptedSearch() override;
  void FinishClose() override;

 private:
  bool CreateClient();
  bool CreateToolBarFromTable();
  void CreateMenuFromTable();
  void LoadBarState();
  void SaveBarState();
  void OnFileLoad();
  void ShowBar(wxWindow* bar, bool show);

  void OnCloseWindow(wxCloseEvent& event);
  void OnSizeEvent(wxSizeEvent& event);
  void OnMoveEvent(wxMoveEvent& event);
  void OnMaximizeEvent(wxMaximizeEvent& event);
  void OnSnapTimer(wxTimerEvent& event);
  void KeepMapPlacement();
  void OnCharHook(wxKeyEvent& event);
  void OnMenuCommand(wxCommandEvent& event);
  void OnUpdateUi(wxUpdateUIEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnMusicTrackEnded(wxThreadEvent& event);
  // Puts the window at rect as that mode; the size event it brings at once is no drag.
  void PlaceWindow(const WindowRect& rect, int mode);
  // The layout follows the size the window has.
  void LayOutColumns();

  CQorvathDoc& m_doc;
  CFixedSplitter* m_pSplitter = nullptr;
  CQorvathView* m_pView = nullptr;
  CQorvathStatsView* m_pStatsView = nullptr;
  wxTimer m_Timer;
  wxTimer m_SnapTimer;
  int m_nTimerId = 0;
  int m_nScreenSizeMode = 0;
  SizeSnapper m_Snapper;
  bool m_bPlacing = false;
  // Where the window was placed when it was shown, until the window manager has mapped it.
  std::optional<WindowRect> m_MapPlacement;
  CommandDispatcher m_Dispatcher;
  std::shared_ptr<WxMessageWindow> m_pMessageWindow;
};

}  // namespace qv
