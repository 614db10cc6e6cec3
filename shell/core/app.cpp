#include "shell/core/app.h"

#include "network/direct_play_wrapper.h"

#include <filesystem>
#include <system_error>

#include "board/game/game_types.h"
#include "engine/host.h"
#include "engine/search.h"
#include "res/ui/commands.h"
#include "res/ui/game_strings.h"
#include "res/ui/strings.h"
#include "shell/core/command_rules.h"
#include "shell/core/doc.h"
#include "shell/core/file_names.h"
#include "shell/core/path_text.h"
#include "shell/core/shell_ui.h"

namespace qv {

CQorvathApp theApp;

namespace {

// As many as the channel holds connections: beyond that a request is refused.
constexpr std::size_t MaxKeptRequests = MaxOpenConnections;

constexpr std::string_view NotRunningReason = "the program is not ready for it";
constexpr std::string_view SessionWaitingReason = "a network game waits for its opponent";
constexpr std::string_view ComputerToMoveReason = "the computer is to move";
constexpr std::string_view TooManyReason = "too many requests at once";
constexpr std::string_view NotOpenedReason = "the running copy could not open it";

}  // namespace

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
  const std::string question = FormatPercentOne(ReplaceExistingFileFormat, PathForMessage(name));
  return m_pUi->MessageBox(question, LoadAppString(IdsAppTitle), MessageKind::YesNoQuestion,
                           MessageOwner::MainWindow) == Answer::Yes;
}

void CQorvathApp::BlinkThinkingStatus() {
  if (const auto text = m_Blink.Step(TickCount()); text && m_pUi) m_pUi->SetStatusText(*text);
}

void CQorvathApp::RunLoopSteps() {
  if (!m_pDoc) return;
  // While a side is a network player the commands' states follow every message, and one
  // message of the peer is taken. Its handling may end the session but not the document.
  if (m_pDoc->m_Game.IsNetworkGame()) {
    m_pUi->UpdateCommandStates();
    if (m_pDoc->m_pNetSession)
      if (CDirectPlayWrapper* wrapper = m_pDoc->m_pNetSession->Wrapper()) wrapper->ReceiveSome(1);
  }
  m_pDoc->m_Game.OnIdleTurn();
  OpenKeptRequest();
}

void CQorvathApp::PollOpenRequests() {
  if (!m_pChannel) return;
  for (InstanceChannel::Request& request : m_pChannel->Poll())
    RequestOpen(std::move(request.path), request.id);
}

void CQorvathApp::RequestOpen(std::string path, std::optional<int> sender) {
  if (const auto refusal = OpenRefusal()) {
    AnswerSender(sender, {false, std::string(*refusal)});
  } else if (m_KeptRequests.size() >= MaxKeptRequests) {
    AnswerSender(sender, {false, std::string(TooManyReason)});
  } else {
    m_KeptRequests.push_back({std::move(path), sender});
  }
}

std::optional<std::string_view> CQorvathApp::OpenRefusal() const {
  if (!m_pDoc) return NotRunningReason;
  const GameFacts facts = m_pDoc->Facts();
  if (LoadEnabled(facts)) return std::nullopt;
  return facts.sessionWaiting ? SessionWaitingReason : ComputerToMoveReason;
}

// One a step, so that the turn step runs between two: a loaded game may give the move to
// the computer first, and the next request then meets Load's rule as it stands.
void CQorvathApp::OpenKeptRequest() {
  while (!m_KeptRequests.empty()) {
    KeptRequest request = std::move(m_KeptRequests.front());
    m_KeptRequests.pop_front();
    // A sender that gave up was told nothing was opened: its file must not be.
    if (request.sender && m_pChannel && m_pChannel->SenderGone(*request.sender)) {
      AnswerSender(request.sender, {});
      continue;
    }
    if (const auto refusal = OpenRefusal()) {
      AnswerSender(request.sender, {false, std::string(*refusal)});
    } else {
      const bool opened = OpenDocumentFile(request.path);
      AnswerSender(request.sender, {opened, opened ? "" : std::string(NotOpenedReason)});
    }
    return;
  }
}

void CQorvathApp::AnswerSender(std::optional<int> sender, const OpenAnswer& answer) {
  if (sender && m_pChannel) m_pChannel->Answer(*sender, answer);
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
