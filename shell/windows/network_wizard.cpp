/*
 * Leads the user through picking a service, creating or joining, and picking a session.
 * OnPageChanged fills a list page when it comes up, and OnPageChanging hands the choice to m_logic
 * when the user goes forward, vetoing the move if the logic refuses it. The logic decides what the
 * lists hold and when the forward button is enabled there. It is held by reference and must
 * outlive the wizard.
 */
#include "shell/windows/network_wizard.h"

#include <string>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "board/game/game_board.h"
#include "network/connection_wizard.h"
#include "platform/wx/dialog_builder.h"
#include "res/ui/dialogs.h"
#include "res/ui/game_strings.h"
#include "res/ui/strings.h"
#include "shell/core/app.h"
#include "shell/core/doc.h"
#include "shell/windows/net_dialogs.h"

namespace qv {

namespace {

wxString FromText(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

wxWizardPageSimple* MakePage(wxWizard* wizard, const DialogTemplate& layout) {
  // The wizard is the page's parent and deletes it, so the pages are kept as plain pointers.
  auto* page = new wxWizardPageSimple(wizard);
  BuildControls(*page, layout.controls);
  return page;
}

// The first row is chosen; a list may have none (sessions found, none waiting).
void FillList(wxListBox* list, const std::vector<std::string>& rows) {
  list->Clear();
  for (const std::string& row : rows) list->Append(FromText(row));
  // With no rows nothing is selected, and SelectedRow then gives -1.
  if (!rows.empty()) list->SetSelection(0);
}

}  // namespace

CNetworkWizard::CNetworkWizard(wxWindow* parent, ConnectionWizard& logic)
    : wxWizard(parent, wxID_ANY, "Network Game"), m_logic(logic) {
  m_pServices = MakePage(this, ServiceListPage());
  m_pOpen = MakePage(this, OpenSessionPage());
  m_pSessions = MakePage(this, SessionListPage());
  wxWizardPageSimple::Chain(m_pServices, m_pOpen);
  wxWizardPageSimple::Chain(m_pOpen, m_pSessions);
  // The template is in dialog units, so the pixel size follows the wizard's font.
  SetPageSize(ConvertDialogToPixels(wxSize(ServiceListPage().width, ServiceListPage().height)));

  // The second page as it is made: the name kept from the last use, Red first, create chosen.
  ControlOf<wxTextCtrl>(*m_pOpen, IDC_SESSION_NAME)->SetValue(
      FromText(theApp.m_pDoc ? theApp.m_pDoc->m_Game.m_strSessionName : std::string()));
  ControlOf<wxChoice>(*m_pOpen, IDC_COLOUR)->SetSelection(0);
  ControlOf<wxRadioButton>(*m_pOpen, IDC_CREATE_SESSION)->SetValue(true);
  for (int id : {IDC_CREATE_SESSION, IDC_JOIN_SESSION})
    m_pOpen->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnActionChanged(); }, id);
  // Setting a radio button from code sends no event, so the fields are matched to the choice by
  // hand.
  OnActionChanged();
  m_pSessions->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoreDetails(); },
                    ToolkitControlId(IDC_MORE_DETAILS));

  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CNetworkWizard::OnPageChanged, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGING, &CNetworkWizard::OnPageChanging, this);
}

bool CNetworkWizard::Run() { return RunWizard(m_pServices); }

// The event names the page now shown, reached by Next or Back, so both lists are filled anew on
// each visit. The middle page is left alone and keeps what the user entered.
void CNetworkWizard::OnPageChanged(wxWizardEvent& event) {
  if (event.GetPage() == m_pServices)
    ActivateServices();
  else if (event.GetPage() == m_pSessions)
    ActivateSessions();
}

void CNetworkWizard::OnPageChanging(wxWizardEvent& event) {
  // Here the event names the page being left. Finish counts as forward too, so the last page is
  // also handled below.
  if (!event.GetDirection()) return;  // Back always goes
  if (event.GetPage() == m_pServices) {
    if (!m_logic.ServicesNext(SelectedRow(IDC_SERVICES))) {
      ShowNetworkError();
      // The veto keeps the wizard on this page, so the user can pick another service.
      event.Veto();
    }
  } else if (event.GetPage() == m_pOpen) {
    // This step has no veto. When joining, the hidden colour and name are passed along as they
    // stand.
    m_logic.OpenNext(ControlOf<wxRadioButton>(*m_pOpen, IDC_CREATE_SESSION)->GetValue(),
                     ControlOf<wxChoice>(*m_pOpen, IDC_COLOUR)->GetSelection(),
                     ControlOf<wxTextCtrl>(*m_pOpen, IDC_SESSION_NAME)->GetValue().utf8_string());
  } else if (event.GetPage() == m_pSessions) {
    // Only Finished lets the wizard end; Failed reports the error and fills the list again, while
    // Stay keeps the page without a message.
    switch (m_logic.Finish(SelectedRow(IDC_SESSIONS))) {
      case ConnectionWizard::FinishResult::Finished:
        break;
      case ConnectionWizard::FinishResult::Failed:
        ShowNetworkError();
        event.Veto();
        ActivateSessions();  // what the next try would find
        break;
      case ConnectionWizard::FinishResult::Stay:
        event.Veto();
        break;
    }
  }
}

void CNetworkWizard::ActivateServices() {
  const ConnectionWizard::ServicePage page = m_logic.ActivateServices();
  auto* list = ControlOf<wxListBox>(*m_pServices, IDC_SERVICES);
  if (!page.created) {
    // Rows from an earlier visit must not stay selectable when the services could not be had; the
    // forward button goes off with them.
    list->Clear();
    ShowNetworkError();
  } else {
    FillList(list, page.rows);
  }
  EnableButton(wxID_FORWARD, page.created && page.next);
}

void CNetworkWizard::ActivateSessions() {
  const ConnectionWizard::SessionsPage page = m_logic.ActivateSessions();
  FillList(ControlOf<wxListBox>(*m_pSessions, IDC_SESSIONS), page.rows);
  ControlOf<wxWindow>(*m_pSessions, IDC_MORE_DETAILS)->Enable(page.moreDetails);
  // On the last page the forward button is Finish, under the same id.
  EnableButton(wxID_FORWARD, page.finish);
}

// Joining needs neither a colour nor a name.
void CNetworkWizard::OnActionChanged() {
  // Reads the radio itself rather than the event, so the constructor can call this too.
  const bool create = !ControlOf<wxRadioButton>(*m_pOpen, IDC_JOIN_SESSION)->GetValue();
  for (int id : {IDC_SESSION_NAME, IDC_SESSION_NAME_LABEL, IDC_COLOUR})
    ControlOf<wxWindow>(*m_pOpen, id)->Show(create);
}

void CNetworkWizard::OnMoreDetails() {
  const std::string text = m_logic.MoreDetails(SelectedRow(IDC_SESSIONS));
  // No text means there is nothing to show, so no dialog opens.
  if (text.empty()) return;
  CNGameDetails dialog;
  if (dialog.Create(m_pSessions, text)) dialog.ShowModal();
}

void CNetworkWizard::EnableButton(int id, bool enable) {
  if (wxWindow* button = FindWindow(id)) button->Enable(enable);
}

void CNetworkWizard::ShowNetworkError() {
  wxMessageBox(FromText(LoadAppString(IdsNetworkError)), FromText(LoadAppString(IdsAppTitle)),
               wxOK, this);
}

// An id other than IDC_SERVICES is looked up on the session page. Without a selection the result
// is -1, which the callers pass on to the logic as it is.
int CNetworkWizard::SelectedRow(int listId) const {
  wxWindow* page = listId == IDC_SERVICES ? m_pServices : m_pSessions;
  return ControlOf<wxListBox>(*page, listId)->GetSelection();
}

}  // namespace qv
