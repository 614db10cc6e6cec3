#include "shell/windows/about_dlg.h"

#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "platform/wx/dialog_builder.h"
#include "res/ui/dialogs.h"
#include "shell/core/version_info.h"
#include "shell/windows/resource_bitmap.h"

namespace qv {

namespace {

// No browser, or one that fails, is not worth a message.
void OpenInBrowser(std::string_view address) {
  const wxLogNull quiet;
  wxLaunchDefaultBrowser(wxString::FromUTF8(address.data(), address.size()));
}

CAboutDlg::WebOpener& TheWebOpener() {
  static CAboutDlg::WebOpener opener = OpenInBrowser;
  return opener;
}

}  // namespace

void CAboutDlg::SetWebOpener(WebOpener opener) {
  TheWebOpener() = opener ? std::move(opener) : OpenInBrowser;
}

bool CAboutDlg::Create() {
  const wxIcon icon = ProgramIcons().GetIcon(32);
  wxBitmap picture;
  if (icon.IsOk()) picture.CopyFromIcon(icon);
  if (!BuildDialog(*this, nullptr, AboutDialog(), picture)) return false;
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnWebLink(); }, ToolkitControlId(IDC_WEB_LINK));
  OnInitDialog();
  return true;
}

// The version comes from the running program's file, so a renamed executable still has it;
// the carriage return starts the notice's line.
void CAboutDlg::OnInitDialog() {
  CVersionInfo version;
  version.GetFileVersionInfo(RunningExecutable());
  wxString shown = wxString::FromUTF8(AboutVersionLine(version.FileVersionText()));
  shown.Replace("\r", "\n");
  if (auto* line = dynamic_cast<wxStaticText*>(FindWindow(IDC_VERSION_TEXT))) line->SetLabel(shown);
}

void CAboutDlg::OnWebLink() { TheWebOpener()(MakerWebAddress); }

}  // namespace qv
