// The connection wizard's windows: three pages over the wizard's logic, each showing what its
// step gives and passing on what the user chose.
#pragma once

#include <wx/wizard.h>

namespace qv {

class ConnectionWizard;

class CNetworkWizard final : public wxWizard {
 public:
  CNetworkWizard(wxWindow* parent, ConnectionWizard& logic);
  // True when it ended with Finish.
  bool Run();

  wxWizardPageSimple* ServicePage() const { return m_pServices; }
  wxWizardPageSimple* OpenPage() const { return m_pOpen; }
  wxWizardPageSimple* SessionPage() const { return m_pSessions; }

 private:
  void OnPageChanged(wxWizardEvent& event);
  void OnPageChanging(wxWizardEvent& event);
  void ActivateServices();
  void ActivateSessions();
  void OnActionChanged();
  void OnMoreDetails();
  void EnableButton(int id, bool enable);
  void ShowNetworkError();
  int SelectedRow(int listId) const;

  ConnectionWizard& m_logic;
  wxWizardPageSimple* m_pServices;
  wxWizardPageSimple* m_pOpen;
  wxWizardPageSimple* m_pSessions;
};

}  // namespace qv
