#include "shell/windows/main_frame.h"

#include <optional>
#include <utility>

#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "board/game/game_types.h"
#include "engine/search.h"
#include "platform/wx/toolkit_window.h"
#include "platform/wx/wx_text.h"
#include "res/ui/commands.h"
#include "res/ui/game_strings.h"
#include "res/ui/strings.h"
#include "shell/core/app.h"
#include "shell/core/doc.h"
#include "shell/core/window_placement.h"
#include "shell/windows/accelerator_keys.h"
#include "shell/windows/board_view.h"
#include "shell/windows/fixed_splitter.h"
#include "shell/windows/resource_bitmap.h"
#include "shell/windows/side_panel_view.h"
#include "shell/windows/splash_window.h"
#include "sound/music_track_ended.h"

namespace qv {

wxDEFINE_EVENT(EVT_MUSIC_TRACK_ENDED, wxThreadEvent);

namespace {

WindowRect RectOf(const wxRect& rect) {
  return {rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(),
          rect.GetTop() + rect.GetHeight()};
}

wxSize ScreenSize() { return wxGetDisplaySize(); }

wxSize ToSize(WindowSize size) { return {size.width, size.height}; }

// Only the first of several dropped files is opened, as one game fills the document; like a
// second launch's file, at the loop's next step.
class GameFileDropTarget final : public wxFileDropTarget {
 public:
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    if (files.empty()) return false;
    theApp.RequestOpen(files[0].utf8_string(), std::nullopt);
    return true;
  }
};

constexpr std::string_view BarVisibleName(int barId) {
  return barId == ID_VIEW_TOOLBAR ? "Toolbar" : "Status Bar";
}

}  // namespace

namespace {
constexpr int SnapTimerId = 3;

bool MouseButtonsDown() { return wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY); }
}  // namespace

CMainFrame::CMainFrame(CQorvathDoc& doc)
    : m_doc(doc),
      m_Timer(this, TimerId),
      m_SnapTimer(this, SnapTimerId),
      m_pMessageWindow(std::make_shared<WxMessageWindow>(
          *this, std::initializer_list<MessageRoute>{
                     {WM_MUSIC_TRACK_ENDED, EVT_MUSIC_TRACK_ENDED}})) {
  theApp.m_pMainWnd = this;
}

CMainFrame::~CMainFrame() {
  m_pMessageWindow->Detach();
  if (theApp.m_pMainWnd == this) theApp.m_pMainWnd = nullptr;
}

bool CMainFrame::CreateFrame() {
  // The frame can be sized by its border and minimised, but not maximised.
  const long style = wxDEFAULT_FRAME_STYLE & ~wxMAXIMIZE_BOX;
  if (!Create(nullptr, wxID_ANY, ToWx(LoadAppString(IdsAppTitle)), wxPoint(0, 0),
              wxSize(1024, 768), style))
    return false;
  SetIcons(ProgramIcons());
  // The window manager lets no drag go past the smallest or the largest size.
  SetSizeHints(ToSize(SizeOfMode(SmallScreen)), ToSize(SizeOfMode(LargeScreen)));
  if (!CreateClient()) return false;
  m_Dispatcher.SetTargets({m_pView, &m_doc, this, &theApp});
  CreateMenuFromTable();
  if (!CreateToolBarFromTable()) return false;
  wxStatusBar* status = CreateStatusBar(1);
  if (!status) return false;
  SetStatusText(LoadAppString(IdsIdleMessage), 0);

  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
  Bind(wxEVT_SIZE, &CMainFrame::OnSizeEvent, this);
  Bind(wxEVT_MOVE, &CMainFrame::OnMoveEvent, this);
  Bind(wxEVT_MAXIMIZE, &CMainFrame::OnMaximizeEvent, this);
  Bind(wxEVT_TIMER, &CMainFrame::OnSnapTimer, this, SnapTimerId);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_MENU, &CMainFrame::OnMenuCommand, this, FirstToolkitCommandId, LastToolkitCommandId);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUi, this, FirstToolkitCommandId,
       LastToolkitCommandId);
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, TimerId);
  Bind(EVT_MUSIC_TRACK_ENDED, &CMainFrame::OnMusicTrackEnded, this);

  if (m_Timer.Start(TimerMs)) m_nTimerId = TimerId;
  LoadBarState();
  UpdateTitle();
  CSplashWindow::ShowSplash(this);
  return true;
}

// The board view first: its creation initialises the game, which the side panel then finds.
bool CMainFrame::CreateClient() {
  m_pSplitter = new CFixedSplitter(this, wxID_ANY);
  m_pView = new CQorvathView(m_pSplitter, m_doc);
  if (!m_pView->Initialize()) return false;
  m_pStatsView = new CQorvathStatsView(m_pSplitter, m_doc);
  m_pSplitter->SetPanes(m_pStatsView, m_pView);
  return true;
}

void CMainFrame::CreateMenuFromTable() {
  auto* bar = new wxMenuBar;
  std::vector<std::pair<wxMenu*, wxString>> open;  // the popups being filled, innermost last
  for (const MenuEntry& entry : MainMenu()) {
    switch (entry.kind) {
      case MenuEntryKind::Popup:
        open.emplace_back(new wxMenu, ToWx(entry.text));
        break;
      case MenuEntryKind::Item: {
        // The bars' items show their state with the framework's check mark.
        const bool checkable =
            entry.checked || entry.id == ID_VIEW_TOOLBAR || entry.id == ID_VIEW_STATUS_BAR;
        const wxItemKind kind = checkable ? wxITEM_CHECK : wxITEM_NORMAL;
        open.back().first->Append(ToolkitCommandId(entry.id), ToWx(entry.text),
                                  ToWx(CommandPrompt(entry.id)), kind);
        break;
      }
      case MenuEntryKind::Separator:
        open.back().first->AppendSeparator();
        break;
      case MenuEntryKind::EndPopup: {
        auto [menu, title] = open.back();
        open.pop_back();
        if (open.empty())
          bar->Append(menu, title);
        else
          open.back().first->AppendSubMenu(menu, title);
        break;
      }
    }
  }
  SetMenuBar(bar);
}

bool CMainFrame::CreateToolBarFromTable() {
  wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
  if (!toolbar) return false;
  wxBitmap strip = LoadResourceBitmap(ToolbarBitmapId);
  if (!strip.IsOk()) return false;
  // The buttons' face colour shows the toolbar's own, as the framework maps it to the system's.
  strip.SetMask(new wxMask(strip, wxColour(192, 192, 192)));
  toolbar->SetToolBitmapSize(wxSize(ToolbarButtonWidth, ToolbarButtonHeight));
  toolbar->SetName(ToWx(LoadAppString(IdsAppTitle)));
  int image = 0;
  for (int command : MainToolbar()) {
    if (command == 0) {
      toolbar->AddSeparator();
      continue;
    }
    const wxRect cell(image++ * ToolbarButtonWidth, 0, ToolbarButtonWidth, ToolbarButtonHeight);
    toolbar->AddTool(ToolkitCommandId(command), wxEmptyString, strip.GetSubBitmap(cell),
                     ToWx(CommandTooltip(command)))
        ->SetLongHelp(ToWx(CommandPrompt(command)));
  }
  return toolbar->Realize();
}

void CMainFrame::SetStatusText(std::string_view text, int pane) {
  wxStatusBar* status = GetStatusBar();
  if (!status) return;
  status->SetStatusText(ToWx(text), pane);
  status->Update();
}

bool CMainFrame::EnableToolBar(bool enable) {
  wxToolBar* toolbar = GetToolBar();
  if (!toolbar) return false;
  toolbar->Enable(enable);
  toolbar->Refresh();
  return true;
}

void CMainFrame::ApplyScreenSize(int mode) {
  SetScreenSizeMode(mode);
  const WindowSize size = SizeOfMode(mode);
  PlaceWindow({0, 0, size.width, size.height}, mode);
}

void CMainFrame::PlaceWindow(const WindowRect& rect, int mode) {
  m_Snapper.Placed(rect, mode);
  m_bPlacing = true;
  SetSize(rect.left, rect.top, rect.Width(), rect.Height());
  m_bPlacing = false;
}

bool CMainFrame::Show(bool show) {
  if (show && !IsShown()) {
    m_MapPlacement = RectOf(GetRect());
    m_Snapper.Placed(*m_MapPlacement, m_nScreenSizeMode);
    // The toolbar and the rest are laid out, and the window mapped, at its size from the start.
    AllocateBeforeFirstShow(*this);
  }
  return wxFrame::Show(show);
}

// Placed once, at the size it keeps on this screen.
bool CMainFrame::RestoreWindowPlacement() {
  const wxSize screen = ScreenSize();
  const ScreenExtent extent{screen.x > 0 ? screen.x : 640, screen.y > 0 ? screen.y : 480};
  const auto placement = ReadWindowPlacement(theApp.Profile(), extent);
  if (!placement) return false;
  const RestoredWindow restored = FitRestoredWindow(placement->normal, ScreenSize().x);
  m_nScreenSizeMode = restored.mode;
  PlaceWindow(restored.rect, restored.mode);
  Show();
  return true;
}

bool CMainFrame::SaveWindowPlacement() {
  WindowPlacement placement;
  placement.showCommand = IsIconized() ? ShowMinimized : IsMaximized() ? ShowMaximized : ShowNormal;
  placement.normal = RectOf(GetRect());
  WriteWindowPlacement(theApp.Profile(), placement);
  return true;
}

void CMainFrame::LoadBarState() {
  const std::string_view section = LoadAppString(IdsBarState);
  AppProfile& profile = theApp.Profile();
  ShowBar(GetToolBar(), profile.GetInt(section, BarVisibleName(ID_VIEW_TOOLBAR), 1) != 0);
  ShowBar(GetStatusBar(), profile.GetInt(section, BarVisibleName(ID_VIEW_STATUS_BAR), 1) != 0);
}

void CMainFrame::SaveBarState() {
  const std::string_view section = LoadAppString(IdsBarState);
  AppProfile& profile = theApp.Profile();
  profile.WriteInt(section, BarVisibleName(ID_VIEW_TOOLBAR), GetToolBar()->IsShown() ? 1 : 0);
  profile.WriteInt(section, BarVisibleName(ID_VIEW_STATUS_BAR),
                   GetStatusBar()->IsShown() ? 1 : 0);
}

void CMainFrame::ShowBar(wxWindow* bar, bool show) {
  if (!bar || bar->IsShown() == show) return;
  bar->Show(show);
  SendSizeEvent();
}

void CMainFrame::UpdateTitle() {
  SetTitle(ToWx(m_doc.GetTitle()) + " - " + ToWx(LoadAppString(IdsAppTitle)));
}

void CMainFrame::OnActivateApp(bool active) {
  if (theApp.m_pDoc) {
    if (active)
      theApp.m_pDoc->m_SoundSettings.ResumeMusic();
    else
      theApp.m_pDoc->m_SoundSettings.PauseMusic();
  }
  Refresh();
}

// A notice can still arrive while the program ends, after the document has gone.
void CMainFrame::OnMusicTrackEnded(wxThreadEvent&) {
  if (theApp.m_pDoc) theApp.m_pDoc->m_SoundSettings.RestartMusic();
}

void CMainFrame::OnTimer(wxTimerEvent&) {
  // Nothing: the event has done its work by passing through the application's loop.
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
  if (!event.CanVeto()) {
    Destroy();  // the session ends: no question can be asked
    return;
  }
  event.Veto();
  OnClose();
}

void CMainFrame::EnableFileDrop() { SetDropTarget(new GameFileDropTarget); }

void CMainFrame::OnClose() { theCloseFlow.OnClose(*this); }

bool CMainFrame::AskQuit() {
  return wxMessageBox(ToWx(LoadAppString(IdsAskQuit)), ToWx(LoadAppString(IdsAppTitle)),
                      wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

bool CMainFrame::IsThinking() { return qv::IsThinking() != 0; }

void CMainFrame::DeferClose() {
  m_doc.m_Game.SetPendingCommand(PendingClose);
  SetStopRequest(StopForPendingCommand);
}

bool CMainFrame::SaveModified() { return m_doc.SaveModified(); }

void CMainFrame::ResumeInterruptedSearch() { m_doc.m_Game.ResumeInterruptedSearch(); }

void CMainFrame::FinishClose() {
  m_doc.SetModifiedFlag(false);
  if (m_nTimerId != 0) {
    m_Timer.Stop();
    m_nTimerId = 0;
  }
  SaveBarState();
  SaveWindowPlacement();
  Destroy();
}

// The toolkit's sizes are taken as they come; a dragged one is snapped once the drag ends.
void CMainFrame::OnSizeEvent(wxSizeEvent& event) {
  if (!m_bPlacing && IsShown() && !IsIconized() && !IsMaximized()) {
    if (const auto mode = m_Snapper.Resized(RectOf(GetRect()), MouseButtonsDown()))
      m_nScreenSizeMode = *mode;
    if (m_Snapper.SnapPending() && !m_SnapTimer.IsRunning()) m_SnapTimer.Start(SnapPollMs);
  }
  LayOutColumns();
  event.Skip();
}

// A window manager may offer to maximise a window whose hints ask for no maximise box (some
// keep the box for every window that can be sized): the window goes back to its size at once.
void CMainFrame::OnMaximizeEvent(wxMaximizeEvent&) { Maximize(false); }

void CMainFrame::OnMoveEvent(wxMoveEvent& event) {
  if (!m_bPlacing) {
    m_Snapper.Moved(RectOf(GetRect()));
    KeepMapPlacement();
  }
  event.Skip();
}

// A window manager may place a window by its own rule when it maps it, whatever the program
// asked for. The first move after the window is shown is the window manager's: the window is
// then put back at its placement, size and all, as the size the toolkit holds at that moment
// may be one it only passes through.
void CMainFrame::KeepMapPlacement() {
  if (!m_MapPlacement) return;
  const WindowRect placed = *std::exchange(m_MapPlacement, std::nullopt);
  if (RectOf(GetRect()).left == placed.left && RectOf(GetRect()).top == placed.top) return;
  const int mode = m_nScreenSizeMode;
  CallAfter([this, placed, mode] { PlaceWindow(placed, mode); });
}

void CMainFrame::OnSnapTimer(wxTimerEvent&) {
  if (const auto snap = m_Snapper.Poll(RectOf(GetRect()), MouseButtonsDown())) {
    m_nScreenSizeMode = snap->mode;
    PlaceWindow(snap->rect, snap->mode);
  }
  if (!m_Snapper.SnapPending()) m_SnapTimer.Stop();
}

void CMainFrame::LayOutColumns() {
  if (m_pSplitter && m_pSplitter->HasColumnInfo())
    m_pSplitter->SetLeftColumnWidth(GetClientSize().x / 4);
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  if (!ExecuteAccelerator(event)) event.Skip();
}

// The key is taken even when its command is disabled.
bool CMainFrame::ExecuteAccelerator(const wxKeyEvent& event) {
  const auto command = AcceleratorCommand(event.GetKeyCode(), event.GetModifiers());
  if (!command) return false;
  m_Dispatcher.Execute(*command);
  return true;
}

void CMainFrame::OnMenuCommand(wxCommandEvent& event) {
  m_Dispatcher.Execute(CommandOfToolkitId(event.GetId()));
}

void CMainFrame::OnUpdateUi(wxUpdateUIEvent& event) {
  const CommandState state = m_Dispatcher.QueryState(CommandOfToolkitId(event.GetId()));
  event.Enable(state.enabled);
  if (state.check != CommandState::NoCheck) event.Check(state.check == CommandState::Checked);
}

bool CMainFrame::OnCommand(int id) {
  switch (id) {
    case ID_FILE_OPEN:
      OnFileLoad();
      return true;
    case ID_APP_EXIT:
      Close();
      return true;
    case ID_VIEW_TOOLBAR:
      ShowBar(GetToolBar(), !GetToolBar()->IsShown());
      return true;
    case ID_VIEW_STATUS_BAR:
      ShowBar(GetStatusBar(), !GetStatusBar()->IsShown());
      return true;
    default:
      return false;
  }
}

bool CMainFrame::OnUpdateCommand(int id, CommandState& state) {
  wxWindow* bar = id == ID_VIEW_TOOLBAR      ? static_cast<wxWindow*>(GetToolBar())
                  : id == ID_VIEW_STATUS_BAR ? static_cast<wxWindow*>(GetStatusBar())
                                             : nullptr;
  if (!bar) return false;
  state.check = bar->IsShown() ? CommandState::Checked : CommandState::Unchecked;
  return true;
}

void CMainFrame::OnFileLoad() {
  if (m_doc.m_Game.ConfirmLoadInNetworkGame()) return;
  std::string name;
  if (theApp.PromptGameFileName(name, IdsOpenTitle, true)) theApp.OpenDocumentFile(name);
}

}  // namespace qv
