#include "shell/app.h"

#include <filesystem>
#include <system_error>

#include "board/game_strings.h"
#include "board/game_types.h"
#include "engine/host.h"
#include "engine/search.h"
#include "res/ui/commands.h"
#include "res/ui/strings.h"
#include "shell/command_rules.h"
#include "shell/doc.h"
#include "shell/file_names.h"
#include "shell/shell_ui.h"

namespace qv {

CQorvathApp theApp;

CQorvathApp::CQorvathApp()
    : m_strFilterExt(DocTemplateString(FilterExtField)),
      m_strFilterName(DocTemplateString(FilterNameField)) {}

CQorvathApp::~CQorvathApp() = default;

void CQorvathApp::AttachSettings(SettingsStore& store) {
  m_pProfile = std::make_unique<AppProfile>(store);
}

void CQorvathApp::UseProgramProfile() { m_pProfile->UseProgramProfile(); }

void CQorvathApp::UseFamilyProfile() { m_pProfile->UseFamilyProfile(); }

void CQorvathApp::SetProfileName(std::string_view name) { m_pProfile->SetProfileName(name); }

bool CQorvathApp::PromptGameFileName(std::string& fileName, int titleId, bool open) {
  const auto chosen = m_pUi->AskFileName(StripExtension(fileName, m_strFilterExt), titleId, open);
  if (chosen) fileName = *chosen;
  fileName = EnsureExtension(fileName, m_strFilterExt);
  return chosen && (open || MayReplaceRenamedFile(*chosen, fileName));
}

// The file dialog asked about the name the user typed; the one saved to may be another.
bool CQorvathApp::MayReplaceRenamedFile(std::string_view confirmed, const std::string& name) {
  std::error_code error;
  if (confirmed == name || !std::filesystem::exists(name, error)) return true;
  const std::string question = FormatPercentOne(ReplaceExistingFileFormat, name);
  return m_pUi->MessageBox(question, LoadAppString(IdsAppTitle), MessageKind::YesNoQuestion,
                           MessageOwner::MainWindow) == Answer::Yes;
}

void CQorvathApp::BlinkThinkingStatus() {
  if (const auto text = m_Blink.Step(TickCount()); text && m_pUi) m_pUi->SetStatusText(*text);
}

void CQorvathApp::RunLoopSteps() {
  if (!m_pDoc) return;
  // While a side is a network player the commands' states follow every message; the
  // session's receive joins here when the platform has network play.
  if (m_pDoc->m_Game.IsNetworkGame()) m_pUi->UpdateCommandStates();
  m_pDoc->m_Game.OnIdleTurn();
}

bool CQorvathApp::OpenRequestedFile(std::string_view path) {
  if (!m_pDoc || !LoadEnabled(m_pDoc->Facts())) return false;
  return OpenDocumentFile(path);
}

bool CQorvathApp::OpenDocumentFile(std::string_view path) {
  return m_pDoc && m_pDoc->OpenDocumentFile(path);
}

void CQorvathApp::OnFileOpen() {
  if (!m_pDoc) return;
  if (IsThinking()) {
    m_pDoc->m_Game.SetPendingCommand(PendingLoad);
    SetStopRequest(StopForPendingCommand);
    return;
  }
  std::string name;
  if (!PromptGameFileName(name, IdsOpenTitle, true)) {
    m_pDoc->m_Game.ResumeInterruptedSearch();
    return;
  }
  OpenDocumentFile(name);
}

void CQorvathApp::OnAppAbout() { m_pUi->RunAboutDialog(); }

// New and Open reach the document and the frame first, so only About is left here; the spare
// open handler runs for a deferred Load only.
bool CQorvathApp::OnCommand(int id) {
  if (id != ID_APP_ABOUT) return false;
  OnAppAbout();
  return true;
}

bool CQorvathApp::OnUpdateCommand(int, CommandState&) { return false; }

}  // namespace qv
