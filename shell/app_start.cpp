// Start-up and the end of the run of the application object, which need the windows.
#include <memory>

#include "platform/config/config_file.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/doc.h"
#include "shell/main_frame.h"
#include "shell/splash_window.h"

namespace qv {

namespace {

std::unique_ptr<CQorvathDoc> theDocument;

}  // namespace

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
  theDocument = std::make_unique<CQorvathDoc>(*m_pProfile, *m_pUi);
  auto* frame = new CMainFrame(*theDocument);
  const auto giveUp = [frame] {
    delete frame;  // never shown, so nothing waits for it
    theDocument.reset();
    return false;
  };
  if (!frame->CreateFrame()) return giveUp();
  theDocument->OnNewDocument();
  if (command.kind == ShellCommand::FileOpen && !OpenDocumentFile(command.file)) return giveUp();
  if (command.kind != ShellCommand::FileNew) {
    if (!frame->RestoreWindowPlacement()) frame->Show();
    frame->Update();
  }
  frame->EnableFileDrop();
  // Last the sound; without working sound the program goes on silently.
  theDocument->m_SoundSettings.Init(frame->MessageWindow());
  return true;
}

// The document goes first (it writes the game settings), then the recent-file list.
void CQorvathApp::ExitInstance() {
  theDocument.reset();
  if (m_pProfile) m_RecentFiles.Save(*m_pProfile);
}

}  // namespace qv
