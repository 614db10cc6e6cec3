/*
 * Runs the windows of a network game for the session. The modeless ones live on the heap and
 * destroy themselves, while WindowNetDialogs keeps plain pointers to those that are open; the
 * waiting and chat windows clear theirs by calling back when they close or are deleted. The modal
 * ones are filled by Create before they are shown. In the chat, local edits pass through the
 * tracker to the session as a changed run, and the peer's edits are replayed in the mirror.
 */
#include "shell/windows/net_dialogs.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/dialog_builder.h"
#include "res/ui/dialogs.h"
#include "shell/core/app.h"
#include "shell/core/chat_layout.h"
#include "shell/core/doc.h"
#include "shell/core/net_dialog_rules.h"
#include "shell/windows/main_frame.h"

namespace qv {

namespace {

wxString FromText(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

// Chat characters travel as single bytes: the text's characters as Latin-1, others as '?'.
std::string ChatBytes(const wxString& text) {
  std::string bytes;
  // Each character gives exactly one byte, so positions in the bytes match positions in the text:
  // "aé€" becomes 'a', 0xE9 and '?'.
  for (wxUniChar c : text) bytes.push_back(c.GetValue() <= 0xFF ? char(c.GetValue()) : '?');
  return bytes;
}

wxString ChatText(const std::string& bytes) {
  wxString text;
  // Without the cast a byte above 127 could be taken as negative or read in the locale's encoding
  // instead of Latin-1.
  for (char c : bytes) text.Append(wxUniChar(static_cast<unsigned char>(c)));
  return text;
}

void Place(wxWindow* window, const ChatBox& box) {
  if (window) window->SetSize(box.x, box.y, box.width, box.height);
}

// Looked up afresh on each call; null when there is no document or no session, so callers test it.
CNetSession* Session() { return theApp.m_pDoc ? theApp.m_pDoc->m_pNetSession.get() : nullptr; }

void SetWaitingForOpponent(bool waiting) {
  if (CNetSession* session = Session()) session->WaitingForOpponent = waiting ? 1 : 0;
}

}  // namespace

bool EnableMenuBar(bool enable) {
  wxMenuBar* bar = theApp.m_pMainWnd ? theApp.m_pMainWnd->GetMenuBar() : nullptr;
  if (!bar || bar->GetMenuCount() == 0) return false;
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) bar->EnableTop(i, enable);
  bar->Refresh();
  return true;
}

bool CNWaiting::Create(WindowNetDialogs& owner) {
  m_pOwner = &owner;
  if (!BuildDialog(*this, theApp.m_pMainWnd, WaitingDialog())) return false;
  // Esc only closes the dialog; ending the game and the session is left to the abort button. Other
  // keys are skipped on to their normal handling.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      Close();
    else
      event.Skip();
  });
  // This Close is the class's own and hides the toolkit's, so it sends no further close event.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAbortConnection(); },
       ToolkitControlId(IDC_ABORT_CONNECTION));
  OnInitDialog();
  Show();
  // Show returns at once and events keep running; disabling the main window is what keeps the user
  // out of it meanwhile.
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->Enable(false);
  return true;
}

void CNWaiting::OnInitDialog() {
  EnableMenuBar(false);
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->EnableToolBar(false);
  SetWaitingForOpponent(true);
}

void CNWaiting::SetStatus(const std::string& text) {
  ControlOf<wxStaticText>(*this, IDC_NET_STATUS)->SetLabel(FromText(text));
}

// The main window that owns it may also take it along when it goes.
CNWaiting::~CNWaiting() {
  // Null after Close, so the owner is told only once.
  if (m_pOwner) m_pOwner->WaitingClosed();
}

void CNWaiting::Close() {
  if (!m_pOwner) return;  // already going
  // Enabled before this dialog goes, so that the main window can become active again.
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->Enable(true);
  m_pOwner->WaitingClosed();
  // Marks the dialog as closed: a second Close and the destructor then leave the owner alone.
  m_pOwner = nullptr;
  // The toolkit deletes a top-level window later, from its event loop, so the lines below still
  // run on a living object.
  Destroy();
  EnableMenuBar(true);
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->EnableToolBar(true);
  SetWaitingForOpponent(false);
}

void CNWaiting::OnAbortConnection() {
  if (theApp.m_pDoc) theApp.m_pDoc->m_Game.EndGame();
  if (CNetSession* session = Session()) session->Close();
  // Should one of the calls above have closed the dialog already, this returns at the owner test.
  Close();
}

bool CNSending::Create(std::size_t length) {
  if (!BuildDialog(*this, theApp.m_pMainWnd, SendingDialog())) return false;
  // The range is the low 16 bits of the length: 1000 stays 1000, 70000 gives 4464. Step stops at
  // this range.
  ControlOf<wxGauge>(*this, IDC_SEND_PROGRESS)->SetRange(int(length & 0xFFFF));
  Show();
  // Paints the window now rather than when the event loop next runs.
  Update();
  return true;
}

void CNSending::Step() {
  auto* bar = ControlOf<wxGauge>(*this, IDC_SEND_PROGRESS);
  if (bar->GetValue() < bar->GetRange()) bar->SetValue(bar->GetValue() + 1);
}

// Has no owner to tell, so EndSending clears its own pointer after this call.
void CNSending::Close() {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->Enable(true);
  Destroy();
}

bool CNSessionLost::Create(std::int32_t& level) {
  // Only the address is kept, so the level must outlive the dialog; RunSessionLost keeps both
  // within one call.
  m_pLevel = &level;
  if (!BuildDialog(*this, nullptr, SessionLostDialog())) return false;
  ControlOf<wxRadioButton>(*this, IDC_LEVEL_1 + SessionLostRadio(level))->SetValue(true);
  Bind(wxEVT_BUTTON, &CNSessionLost::OnOK, this, wxID_OK);
  return true;
}

void CNSessionLost::ApplyChoice() {
  // The radio ids must stay consecutive, as the level is the distance from the first: the third
  // radio writes 2.
  for (int id = IDC_LEVEL_1; id <= IDC_LEVEL_5; ++id) {
    if (ControlOf<wxRadioButton>(*this, id)->GetValue()) {
      *m_pLevel = id - IDC_LEVEL_1;
      break;
    }
  }
}

void CNSessionLost::OnOK(wxCommandEvent&) {
  // The choice is written only on OK, before the modal loop ends; leaving any other way keeps the
  // level.
  ApplyChoice();
  EndModal(wxID_OK);
}

bool CNGameDetails::Create(wxWindow* parent, const std::string& text) {
  if (!BuildDialog(*this, parent, GameDetailsDialog())) return false;
  ControlOf<wxStaticText>(*this, IDC_DETAILS_TEXT)->SetLabel(FromText(text));
  return true;
}

bool CNewNetGameDlg::Create() {
  if (!BuildDialog(*this, nullptr, NewNetGameDialog())) return false;
  ControlOf<wxChoice>(*this, IDC_COLOUR)->SetSelection(0);
  return true;
}

// Needs a successful Create first, since the control is used without a null test.
int CNewNetGameDlg::Selection() const {
  return static_cast<wxChoice*>(FindWindow(ToolkitControlId(IDC_COLOUR)))->GetSelection();
}

CNMessages::~CNMessages() {
  if (m_pOwner) m_pOwner->ChatClosed();
}

bool CNMessages::Open(WindowNetDialogs& owner, LocalChatTracker& tracker) {
  m_pTracker = &tracker;
  if (!BuildDialog(*this, theApp.m_pMainWnd, ChatDialog())) return false;
  // Set only once the controls are built, so deleting a window that failed to open does not call
  // ChatClosed.
  m_pOwner = &owner;
  SetMinSize(wxSize(200, 200));
  // Tied to the local edit's id, so text that ApplyRemoteEdit puts into the mirror is not sent
  // back to the peer.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeLocalEdit(); },
       ToolkitControlId(IDC_LOCAL_CHAT));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWindow(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseWindow(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    const wxSize client = GetClientSize();
    OnSize(client.x, client.y);
  });
  Show();
  return true;
}

void CNMessages::CloseWindow() {
  if (!m_pOwner) return;  // already going
  m_pOwner->ChatClosed();
  m_pOwner = nullptr;
  Destroy();
}

// The peer's word on positions is clamped again to what this window shows.
void CNMessages::ApplyRemoteEdit(const std::string& text, std::size_t position,
                                 std::size_t removed) {
  auto* mirror = ControlOf<wxTextCtrl>(*this, IDC_REMOTE_CHAT);
  const auto length = std::size_t(mirror->GetLastPosition());
  // Position is clamped first, so the subtraction below cannot wrap. With 10 characters shown,
  // position 8 and removed 5 become 8 and 2; position 15 becomes 10 with nothing removed.
  position = std::min(position, length);
  removed = std::min(removed, length - position);
  mirror->Replace(long(position), long(position + removed), ChatText(text));
  // One byte is one character here, so this is the end of the inserted text.
  mirror->ShowPosition(long(position + text.size()));
}

void CNMessages::OnChangeLocalEdit() {
  auto* local = ControlOf<wxTextCtrl>(*this, IDC_LOCAL_CHAT);
  long from = 0, to = 0;
  local->GetSelection(&from, &to);
  // Called even without a session, so the tracker keeps up with the edit; the caret tells it where
  // the change ended.
  const auto change = m_pTracker->Changed(ChatBytes(local->GetValue()), std::size_t(from));
  if (CNetSession* session = Session(); change && session)
    session->SendText(change->run, change->position, change->removed);
}

void CNMessages::OnSize(int width, int height) {
  wxWindow* local = FindWindow(ToolkitControlId(IDC_LOCAL_CHAT));
  if (!local) return;  // sizing while the window is made
  wxWindow* label = FindWindow(ToolkitControlId(IDC_REMOTE_LABEL));
  wxWindow* button = FindWindow(wxID_CANCEL);
  const wxRect labelArea = label->GetRect();
  const ChatLayout layout =
      LayOutChat(width, height, local->GetPosition().x, local->GetPosition().y,
                 {labelArea.x, labelArea.y, labelArea.width, labelArea.height},
                 button->GetSize().x, button->GetSize().y);
  Place(local, layout.localEdit);
  Place(label, layout.remoteLabel);
  Place(FindWindow(ToolkitControlId(IDC_REMOTE_CHAT)), layout.remoteEdit);
  Place(button, layout.closeButton);
  button->Refresh(false);
}

void WindowNetDialogs::OpenChat() {
  if (m_pChat) return;
  auto* chat = new CNMessages;
  if (!chat->Open(*this, m_LocalChat)) {
    // Plain delete, because the window was never shown and m_pChat does not point to it yet.
    delete chat;
    return;
  }
  m_pChat = chat;
}

void WindowNetDialogs::CloseChat() {
  // CloseWindow clears m_pChat through ChatClosed.
  if (m_pChat) m_pChat->CloseWindow();
}

void WindowNetDialogs::ApplyRemoteEdit(const std::string& text, std::size_t position,
                                       std::size_t removed) {
  if (m_pChat) m_pChat->ApplyRemoteEdit(text, position, removed);
}

void WindowNetDialogs::OpenWaiting(const std::string& text) {
  auto* waiting = new CNWaiting;
  if (!waiting->Create(*this)) {
    delete waiting;
    return;
  }
  m_pWaiting = waiting;
  waiting->SetStatus(text);
}

void WindowNetDialogs::CloseWaiting() {
  if (m_pWaiting) m_pWaiting->Close();
}

void WindowNetDialogs::RunSessionLost(std::int32_t& level) {
  CNSessionLost dialog;
  // If the dialog cannot be built, the level stays as the caller passed it.
  if (dialog.Create(level)) dialog.ShowModal();
}

// The main window is disabled for the run and given back on every road out, also when the
// progress cannot be shown.
void WindowNetDialogs::BeginSending(std::size_t length) {
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->Enable(false);
  auto* sending = new CNSending;
  // On failure m_pSending stays null: StepSending then does nothing, and EndSending still enables
  // the main window.
  if (sending->Create(length))
    m_pSending = sending;
  else
    delete sending;
}

void WindowNetDialogs::StepSending() {
  if (m_pSending) m_pSending->Step();
}

void WindowNetDialogs::EndSending() {
  if (m_pSending) m_pSending->Close();
  m_pSending = nullptr;
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->Enable(true);
}

}  // namespace qv
