#include "shell/windows/window_ui.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include "platform/wx/dialog_builder.h"
#include "platform/wx/toolkit_window.h"
#include "platform/wx/version_record.h"
#include "platform/wx/wx_text.h"
#include "res/ui/strings.h"
#include "shell/core/app.h"
#include "shell/core/doc.h"
#include "shell/core/file_names.h"
#include "shell/windows/about_dlg.h"
#include "shell/windows/board_view.h"
#include "shell/windows/game_dialogs.h"
#include "shell/windows/main_frame.h"
#include "shell/windows/network_wizard.h"
#include "sound/sound_settings_dlg.h"

namespace qv {

namespace {

void LayOutTree(wxWindow& window) {
  window.Layout();
  for (wxWindow* child : window.GetChildren()) LayOutTree(*child);
}

// Room for the contents beside a page with a board picture, within the screen.
wxSize HelpWindowSize() {
  const wxRect screen = wxGetClientDisplayRect();
  return {std::min(900, screen.width), std::min(700, screen.height)};
}

// The width the navigation pane needs to show every entry of the contents and the index
// whole, in the lists' font.
int NavigationWidth(wxHtmlHelpWindow& help, const wxHtmlHelpData& data) {
  auto* index = dynamic_cast<wxListBox*>(help.FindWindow(wxID_HTML_INDEXLIST));
  if (!index) return 0;
  int widest = 0;
  for (const auto* entries : {&data.GetIndexArray(), &data.GetContentsArray()})
    for (std::size_t entry = 0; entry < entries->GetCount(); ++entry)
      widest = std::max(widest, index->GetTextExtent((*entries)[entry].GetIndentedName()).x);
  // The notebook's and the list's frames, a row's padding and a scroll bar.
  return widest + 6 * index->GetCharWidth();
}

// The help window is given its size and its place over the main window before it is shown
// (the place again once it shows: the window manager puts a new window where it sees fit),
// and its panes their places before the toolkit first lays the window out, so that no list is
// laid out at the stand-in size it was made with, too small for its scroll bars; the
// navigation pane is made wide enough for its entries.
class HelpController final : public wxHtmlHelpController {
 public:
  using wxHtmlHelpController::wxHtmlHelpController;

 protected:
  wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    frame->SetSize(HelpWindowSize());
    LayOutTree(*frame);
    if (wxHtmlHelpWindow* help = frame->GetHelpWindow(); help && help->GetSplitterWindow()) {
      wxSplitterWindow& panes = *help->GetSplitterWindow();
      if (const int width = NavigationWidth(*help, *data); width > panes.GetSashPosition()) {
        panes.SetSashPosition(width);
        LayOutTree(*frame);
      }
    }
    PlaceOverOwnerOnceShown(*frame, theApp.m_pMainWnd);
    return frame;
  }
};

// A box without an icon says so: the toolkit would otherwise choose one of its own.
long StyleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Ok:
      return wxOK | wxICON_NONE;
    case MessageKind::YesNoQuestion:
      return wxYES_NO | wxICON_QUESTION;
    case MessageKind::YesNo:
      return wxYES_NO | wxICON_NONE;
    case MessageKind::YesNoCancelWarning:
      return wxYES_NO | wxCANCEL | wxICON_EXCLAMATION;
    case MessageKind::OkError:
      return wxOK | wxICON_ERROR;
  }
  return wxOK;
}

Answer AnswerOf(int result) {
  switch (result) {
    case wxYES:
      return Answer::Yes;
    case wxNO:
      return Answer::No;
    case wxCANCEL:
      return Answer::Cancel;
    default:
      return Answer::Ok;
  }
}

// The help book is named after the executable and lies beside it.
std::filesystem::path HelpBookPath() {
  std::filesystem::path book = RunningExecutable();
  return book.replace_extension(".hhp");
}

}  // namespace

WindowUi::WindowUi() = default;
WindowUi::~WindowUi() = default;

Answer WindowUi::MessageBox(std::string_view text, std::string_view caption, MessageKind kind,
                            MessageOwner owner) {
  wxWindow* parent = theApp.m_pMainWnd;
  if (owner == MessageOwner::BoardView && theApp.m_pView) parent = theApp.m_pView;
  return AnswerOf(wxMessageBox(ToWx(text), ToWx(caption), StyleOf(kind), parent));
}

bool WindowUi::RunNewGameDialog() {
  CNewGameDlg dialog;
  return theApp.m_pDoc && dialog.Create(theApp.m_pDoc->m_Game) && dialog.ShowModal() == wxID_OK;
}

void WindowUi::RunGameSettingsDialog() {
  CGameSettingsDlg dialog;
  if (theApp.m_pDoc && dialog.Create(theApp.m_pDoc->m_Game)) dialog.ShowModal();
}

std::optional<int> WindowUi::RunNewNetGameDialog() {
  CNewNetGameDlg dialog;
  if (!dialog.Create() || dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Selection();
}

bool WindowUi::RunNetworkWizard(ConnectionWizard& wizard) {
  CNetworkWizard sheet(theApp.m_pMainWnd, wizard);
  return sheet.Run();
}

void WindowUi::RunAboutDialog() {
  CAboutDlg dialog;
  if (dialog.Create()) dialog.ShowModal();
}

void WindowUi::BeginWaitCursor() { wxBeginBusyCursor(); }

void WindowUi::EndWaitCursor() { wxEndBusyCursor(); }

bool WindowUi::RunSoundSettingsDialog(CSoundSettings& settings) {
  CSoundSettingsDlg dialog;
  return dialog.Create(settings) && dialog.ShowModal() == wxID_OK;
}

// The dialog never changes the current directory. It opens over the main window at a size
// that fits there, in the folder where the last game was opened or saved.
std::optional<std::string> WindowUi::AskFileName(std::string_view name, int titleId, bool open) {
  const wxString filter = ToWx(theApp.m_strFilterName) + "|*" + ToWx(theApp.m_strFilterExt);
  const long style = open ? wxFD_OPEN : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  const std::string folder = GameFolder(theApp.RecentFiles().Files(), wxGetHomeDir().utf8_string());
  const KeepFileDialogMemory othersSize;  // the size fitted here is this program's alone
  wxFileDialog dialog(theApp.m_pMainWnd, ToWx(LoadAppString(titleId)), ToWx(folder), ToWx(name),
                      filter, style);
  FitOverOwnerOnceShown(dialog, theApp.m_pMainWnd);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

bool WindowUi::ShowHelp() {
  const std::filesystem::path book = HelpBookPath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(book, error)) return false;
  if (!m_pHelp) {
    const wxLogNull quiet;  // a damaged book is reported as one that cannot be shown
    // One book: its chapters stand at the top of the contents, under no book node.
    m_pHelp = std::make_unique<HelpController>(wxHF_DEFAULT_STYLE | wxHF_MERGE_BOOKS);
    if (!m_pHelp->AddBook(wxFileName(ToWx(book.string())))) {
      m_pHelp.reset();
      return false;
    }
  }
  return m_pHelp->DisplayContents();
}

void WindowUi::CloseMainWindow() {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->OnClose();
}

void WindowUi::SetWindowSize(int mode) {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->ApplyScreenSize(mode);
}

int WindowUi::ScreenSizeMode() {
  return theApp.m_pMainWnd ? theApp.m_pMainWnd->GetScreenSizeMode() : 0;
}

int WindowUi::ScreenWidth() { return wxGetDisplaySize().x; }

void WindowUi::UpdateCommandStates() {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  if (theApp.m_pView) theApp.m_pView->UpdateTurnCursor();
}

void WindowUi::FocusMainWindow() {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->SetFocus();
}

void WindowUi::SetStatusText(std::string_view text) {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->SetStatusText(text, 0);
}

void WindowUi::UpdateTitle() {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->UpdateTitle();
}

void WindowUi::UpdateAllViews() {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->Refresh();
}

}  // namespace qv
