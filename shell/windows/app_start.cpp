// Start-up and the end of the run of the application object, which need the windows.
#include <memory>

#include "platform/config/config_file.h"
#include "shell/core/app.h"
#include "shell/core/doc.h"
#include "shell/windows/command_line.h"
#include "shell/windows/main_frame.h"
#include "shell/windows/splash_window.h"

namespace qv {

bool CQorvathApp::InitInstance(const std::vector<std::string>& arguments) {
  // The company's settings file and the program's profile; the recent files, read while the
  // program's profile is in place.
  if (!m_pProfile) {
    m_pOwnStore = std::make_unique<ConfigFile>();
    AttachSettings(*m_pOwnStore);
  }
  UseProgramProfile();
  m_RecentFiles.Load(*m_pProfile);
  UseProgramProfile();

  // The main window is made hidden; a plain start shows the splash, which shows the window
  // when it goes.
  const ShellCommand command = ParseCommandLine(arguments);
  CSplashWindow::EnableSplash(command.kind == ShellCommand::FileNew);

  // The new-document step: the document, then the frame with its views.
  m_pOwnDoc = std::make_unique<CQorvathDoc>(*m_pProfile, *m_pUi);
  auto* frame = new CMainFrame(*m_pOwnDoc);
  const auto giveUp = [this, frame] {
    delete frame;  // never shown, so nothing waits for it
    m_pOwnDoc.reset();
    return false;
  };
  if (!frame->CreateFrame()) return giveUp();
  m_pOwnDoc->OnNewDocument();
  if (command.kind == ShellCommand::FileOpen && !OpenDocumentFile(command.file)) return giveUp();
  if (command.kind != ShellCommand::FileNew) {
    if (!frame->RestoreWindowPlacement()) frame->Show();
    frame->Update();
  }
  frame->EnableFileDrop();
  // Last the sound; without working sound the program goes on silently.
  m_pOwnDoc->m_SoundSettings.Init(frame->MessageWindow());
  return true;
}

void CQorvathApp::ExitInstance() {
  for (const KeptRequest& request : m_KeptRequests)
    AnswerSender(request.sender, {false, "the program has ended"});
  m_KeptRequests.clear();
  delete m_pMainWnd;
  if (!m_pOwnDoc) return;
  m_pOwnDoc.reset();
  if (m_pProfile) m_RecentFiles.Save(*m_pProfile);
}

}  // namespace qv
