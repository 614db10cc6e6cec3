/*
 * Carries the game between the controller, the disk and the user's commands. OnCommand finds the
 * handler for a command; OnNewGame and OpenDocumentFile ask SaveModified before the game is
 * replaced. Saving runs from DoSaveGame through WriteGameFile and Serialize to the file on disk,
 * loading from OpenDocumentFile through ReadGameFile and Serialize into the controller, and both
 * change the path, title and modified mark only after success. A New chosen during a search is
 * left as a pending command and comes back through RunPendingCommand.
 */
#include "shell/core/doc.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "engine/search.h"
#include "network/connection_wizard.h"
#include "network/directx_probe.h"
#include "platform/files/regular_file.h"
#include "res/ui/commands.h"
#include "res/ui/game_strings.h"
#include "res/ui/strings.h"
#include "shell/core/app.h"
#include "shell/core/close_flow.h"
#include "shell/core/doc_template.h"
#include "shell/core/file_names.h"
#include "shell/core/file_replace.h"
#include "shell/core/net_dialog_rules.h"
#include "shell/core/path_text.h"
#include "shell/core/saved_file.h"
#include "shell/core/shell_ui.h"

namespace qv {

namespace {

// A saved game is a few kilobytes; anything far larger is no game of this program.
constexpr std::size_t MaxGameFileBytes = 1 << 20;

std::string_view AppTitle() { return LoadAppString(IdsAppTitle); }

// The name a new file is proposed under: the title up to the first character that a file name
// should not carry, with the saved-game extension.
std::string ProposedFileName(std::string_view title) {
  // Without such a character find_first_of gives npos and substr keeps the whole title. "My game
  // 2" is cut at index 2 and becomes "My" plus the extension.
  const auto cut = title.find_first_of(" #%;/\\");
  std::string name(title.substr(0, cut));
  const std::string_view extension = DocTemplateString(FilterExtField);
  if (!extension.empty()) name.append(extension);
  return name;
}

bool IsWritableFile(const std::string& path) {
  // The error_code overload makes a missing or unreachable path count as not writable instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), W_OK) == 0;
}

}  // namespace

// m_FamilyProfile has to be declared before m_SoundSettings in the class, because members are
// built in that order and the sound settings are given the family profile. theApp.Profile()
// dereferences the application's profile, so that must exist before a document is made.
CQorvathDoc::CQorvathDoc(SettingsStore& profile, ShellUi& ui, NetworkServices& network)
    : m_Game(profile),
      m_FamilyProfile(theApp.Profile()),
      m_SoundSettings(m_FamilyProfile),
      m_ui(ui) {
  m_SoundSettings.SetUi(&ui);
  theApp.m_pDoc = this;
  m_Game.SetShell(this);
  m_strTitle = LoadAppString(IdsUntitled);
  std::uint32_t version = 0, platform = 0;
  DetectDirectXVersion(network.probe, &version, &platform);
  // When the probe's version does not allow a session, m_pNetSession stays null, which is why the
  // other methods test it before use.
  if (AllowsNetworkSession(version)) {
    m_pNetSession = std::make_unique<CNetSession>(network.sessions, *this, m_ui.NetworkDialogs());
    m_Game.SetNetSession(m_pNetSession.get());
  }
  PeerReady = 0;
}

// The session leaves first: its close hands the peer's side to the computer.
CQorvathDoc::~CQorvathDoc() {
  theApp.m_pDoc = nullptr;
  // The controller lets go of the session before it is freed, and keeps its shell until the
  // session is gone, because closing the session still acts on the game.
  m_Game.SetNetSession(nullptr);
  m_pNetSession.reset();
  m_Game.SetShell(nullptr);
}

bool CQorvathDoc::OnNewDocument() {
  // With the path empty, the next DoSave asks for a name instead of writing over the former game's
  // file.
  m_strPathName.clear();
  m_strTitle = LoadAppString(IdsUntitled);
  m_bModified = false;
  m_ui.UpdateTitle();
  return true;
}

void CQorvathDoc::SetModifiedFlag(bool modified) {
  if (m_bModified == modified) return;
  m_bModified = modified;
  m_ui.UpdateTitle();
}

void CQorvathDoc::SetPathName(std::string_view path) {
  m_strPathName.assign(path);
  m_strTitle = std::filesystem::path(m_strPathName).filename().string();
  theApp.RecentFiles().Add(m_strPathName);
  m_ui.UpdateTitle();
}

bool CQorvathDoc::SaveModified() {
  if (!m_bModified) return true;
  const std::string question = FormatPercentOne(AskSaveChangesFormat, PathForMessage(m_strTitle));
  switch (m_ui.MessageBox(question, AppTitle(), MessageKind::YesNoCancelWarning,
                          MessageOwner::MainWindow)) {
    case Answer::Yes:
      // A save that fails, or is cancelled in the file dialog, returns false too, so the caller
      // stops and the unsaved game is kept.
      return DoSave();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

bool CQorvathDoc::DoSave() {
  // A file that is missing or read-only by now leads to the file dialog instead of a failed write.
  if (!m_strPathName.empty() && IsWritableFile(m_strPathName))
    return DoSaveGame(m_strPathName, true);
  return DoSaveGame(std::nullopt, true);
}

bool CQorvathDoc::DoSaveGame(std::optional<std::string> path, bool replace) {
  std::string name;
  if (path) {
    name = EnsureExtension(*path, theApp.m_strFilterExt);
    // The added extension may lead to another file than the one given; PromptGameFileName settles
    // the same point itself for a name chosen in its dialog.
    if (!theApp.MayReplaceRenamedFile(*path, name)) return false;
  } else {
    name = replace && m_strPathName.empty() ? ProposedFileName(m_strTitle) : m_strTitle;
    if (!theApp.PromptGameFileName(name, IdsSaveAsTitle, false)) return false;
  }
  if (!WriteGameFile(name)) {
    ShowError(FailedToSaveDocument);
    return false;
  }
  SetModifiedFlag(false);
  if (replace) SetPathName(name);
  return true;
}

bool CQorvathDoc::WriteGameFile(const std::string& path) {
  CArchive ar;
  // The whole file is built in memory first, so a game that cannot be stored leaves the file on
  // disk untouched.
  return Serialize(ar) && ReplaceFileContents(path, ar.Bytes());
}

bool CQorvathDoc::Serialize(CArchive& ar) {
  return ar.IsStoring() ? StoreDocument(ar) : LoadDocument(ar);
}

bool CQorvathDoc::StoreDocument(CArchive& ar) {
  std::vector<std::uint8_t> block;
  if (!m_Game.SaveGame(block)) return false;
  ar.Bytes() = SavedFileBytes(block);
  return true;
}

// Another schema would be a format this program does not know: refused like any other.
bool CQorvathDoc::LoadDocument(CArchive& ar) {
  const auto contents = ReadSavedFile(ar.Bytes());
  // LoadGame comes last, so unreadable contents or another schema are refused before the
  // controller is touched.
  return contents && contents->schema == DocumentSchema && m_Game.LoadGame(contents->block);
}

bool CQorvathDoc::OpenDocumentFile(std::string_view path) {
  // The type is checked before the save question, so the user is not asked to save for a file that
  // will not be tried.
  if (CQorvathDocTemplate::MatchDocType(path) == CQorvathDocTemplate::noAttempt) return false;
  if (!SaveModified()) return false;
  const std::string name(path);
  if (!ReadGameFile(name)) return false;
  // Reached only after a successful read: a No to the save question followed by a bad file leaves
  // the game still marked as modified.
  SetModifiedFlag(false);
  SetPathName(name);
  return true;
}

// Whatever the name leads to, the game is replaced only by a whole, valid file: a fifo or a
// device is never opened for reading, and a read that fails is reported like a bad file.
bool CQorvathDoc::ReadGameFile(const std::string& path) {
  RegularFileBytes file = ReadRegularFile(path.c_str(), MaxGameFileBytes);
  if (file.status == RegularFileBytes::CannotOpen ||
      file.status == RegularFileBytes::NotRegularFile) {
    ShowError(FormatPercentOne(CannotFindFileFormat, PathForMessage(path)));
    return false;
  }
  // A file that was not read whole goes on as an empty archive, so that no truncated game reaches
  // the loader.
  CArchive ar(file.whole ? std::move(file.bytes) : std::vector<std::uint8_t>{});
  if (file.status != RegularFileBytes::Read || !Serialize(ar)) {
    ShowError(UnexpectedFileFormat);
    return false;
  }
  return true;
}

void CQorvathDoc::ShowError(std::string_view text) {
  m_ui.MessageBox(text, AppTitle(), MessageKind::OkError, MessageOwner::MainWindow);
}

void CQorvathDoc::OnNewGame() {
  if (m_Game.IsNetworkGame()) {
    if (m_ui.MessageBox(LoadAppString(IdsAskDisconnect), AppTitle(), MessageKind::YesNo,
                        MessageOwner::MainWindow) !=
        Answer::Yes)
      return;
    m_Game.EndGame();
    if (m_pNetSession) m_pNetSession->Close();
  }
  // The search is still working on the game, so New is only noted here and the search asked to
  // stop; RunPendingCommand calls this method again to carry it out.
  if (IsThinking()) {
    // A close already waiting for the search keeps its place; this New is dropped.
    if (m_Game.m_nPendingCommand == PendingClose) return;
    m_Game.SetPendingCommand(PendingNewGame);
    SetStopRequest(StopForPendingCommand);
    return;
  }
  if (SaveModified() && m_ui.RunNewGameDialog()) {
    OnNewDocument();
    m_Game.NewGame();
    return;
  }
  // Reached when the save question or the New Game dialog did not go through. If this New had
  // interrupted a search, the pending command is cleared and the computer's move is taken up
  // again.
  m_Game.SetPendingCommand(NoPendingCommand);
  m_Game.ResumeInterruptedSearch();
}

void CQorvathDoc::OnFileSave() { DoSave(); }

void CQorvathDoc::RunNetworkWizard() {
  if (!m_pNetSession) return;
  ConnectionWizard wizard(*m_pNetSession, *this);
  wizard.Begin();
  if (!m_ui.RunNetworkWizard(wizard)) {
    wizard.Cancel();
    return;
  }
  if (wizard.IsHost())
    m_pNetSession->Dialogs().OpenWaiting(std::string(LoadAppString(IdsWaitingToJoin)));
  else
    PeerReady = 0;
}

void CQorvathDoc::OnNewNetworkGame() {
  const std::optional<int> colour = m_ui.RunNewNetGameDialog();
  if (!colour) return;
  TakeNetGameColour(m_Game, *colour);
  if (m_pNetSession) m_pNetSession->SendNewGame(std::uint32_t(*colour));
  m_Game.NewGame();
}

void CQorvathDoc::OnFileSaveAs() { DoSaveGame(std::nullopt, true); }

GameFacts CQorvathDoc::Facts() const {
  const bool waiting = m_pNetSession && m_pNetSession->WaitingForOpponent == 1;
  return FactsOf(m_Game, waiting, IsThinking() != 0);
}

bool CQorvathDoc::OnUpdateCommand(int id, CommandState& state) {
  const auto rule = DocumentCommandState(id, Facts(), m_ui.ScreenWidth(), m_ui.ScreenSizeMode());
  // For a command without a rule, state stays as it was and false tells the caller so.
  if (!rule) return false;
  state = *rule;
  return true;
}

bool CQorvathDoc::OnCommand(int id) {
  using Handler = void (*)(CQorvathDoc&);
  // The lambdas capture nothing, so they convert to plain function pointers and the table can be
  // constexpr. The enable rules are not consulted here; OnUpdateCommand answers for them.
  static constexpr struct {
    int id;
    Handler run;
  } Handlers[] = {
      {ID_FILE_NEW, [](CQorvathDoc& doc) { doc.OnNewGame(); }},
      {ID_FILE_SAVE, [](CQorvathDoc& doc) { doc.OnFileSave(); }},
      {ID_NEW_NETWORK_GAME, [](CQorvathDoc& doc) { doc.OnNewNetworkGame(); }},
      {ID_FILE_SAVE_AS, [](CQorvathDoc& doc) { doc.OnFileSaveAs(); }},
      {ID_GO_TO_START, [](CQorvathDoc& doc) { doc.m_Game.GoToFirstMove(); }},
      {ID_TAKE_BACK, [](CQorvathDoc& doc) { doc.m_Game.TakeBack(); }},
      {ID_REPLAY, [](CQorvathDoc& doc) { doc.m_Game.Replay(); }},
      {ID_GO_TO_END, [](CQorvathDoc& doc) { doc.m_Game.GoToLastMove(); }},
      {ID_MOVE_NOW, [](CQorvathDoc&) { SetStopRequest(StopMoveNow); }},
      {ID_HINT, [](CQorvathDoc& doc) { doc.m_Game.ShowHint(); }},
      {ID_GAME_SETTINGS, [](CQorvathDoc& doc) { doc.m_ui.RunGameSettingsDialog(); }},
      {ID_SOUND_SETTINGS, [](CQorvathDoc& doc) { doc.m_SoundSettings.DoSettingsDialog(); }},
      {ID_ONLINE_HELP,
       [](CQorvathDoc& doc) {
         if (!doc.m_ui.ShowHelp()) doc.ShowError(FailedToLaunchHelp);
       }},
      {ID_CURSOR_UP, [](CQorvathDoc& doc) { doc.m_Game.MoveKeyboardCursor(VK_UP); }},
      {ID_CURSOR_DOWN, [](CQorvathDoc& doc) { doc.m_Game.MoveKeyboardCursor(VK_DOWN); }},
      {ID_CURSOR_LEFT, [](CQorvathDoc& doc) { doc.m_Game.MoveKeyboardCursor(VK_LEFT); }},
      {ID_CURSOR_RIGHT, [](CQorvathDoc& doc) { doc.m_Game.MoveKeyboardCursor(VK_RIGHT); }},
      {ID_CURSOR_ENTER, [](CQorvathDoc& doc) { doc.m_Game.MoveKeyboardCursor(VK_RETURN); }},
  };
  for (const auto& handler : Handlers) {
    if (handler.id == id) {
      handler.run(*this);
      return true;
    }
  }
  if (const auto mode = WindowSizeOfCommand(id)) {
    m_ui.SetWindowSize(*mode);
    return true;
  }
  return false;
}

void CQorvathDoc::UpdateCommandStates() { m_ui.UpdateCommandStates(); }

void CQorvathDoc::UpdateAllViews() { m_ui.UpdateAllViews(); }

void CQorvathDoc::FocusMainWindow() { m_ui.FocusMainWindow(); }

// A deferred close that another command replaced will not come any more: the quit question is
// asked afresh at the next close.
void CQorvathDoc::RunPendingCommand(PendingCommand command) {
  if (command != PendingClose && theCloseFlow.ClosePending()) theCloseFlow.DropPendingClose();
  // The close may end this object, so no code after the switch may use a member.
  switch (command) {
    case PendingClose:
      m_ui.CloseMainWindow();  // may destroy this document
      break;
    case PendingNewGame:
      OnNewGame();
      break;
    case PendingLoad:
      theApp.OnFileOpen();
      break;
    case PendingSave:
      OnFileSave();
      break;
    case PendingSaveAs:
      OnFileSaveAs();
      break;
    case NoPendingCommand:
      break;
  }
}

void CQorvathDoc::ShowMessage(std::string_view text, std::string_view caption) {
  m_ui.MessageBox(text, caption, MessageKind::Ok, MessageOwner::BoardView);
}

bool CQorvathDoc::AskYesNo(std::string_view text, std::string_view caption) {
  // An answer other than Yes counts as No.
  return m_ui.MessageBox(text, caption, MessageKind::YesNo, MessageOwner::BoardView) ==
         Answer::Yes;
}

}  // namespace qv
