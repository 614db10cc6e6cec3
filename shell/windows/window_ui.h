// The windows' side of what the document and the application ask: real message boxes,
// dialogs, file prompts and help, and the main frame's services.
#pragma once

#include <memory>

#include "shell/core/shell_ui.h"
#include "shell/windows/net_dialogs.h"

class wxHtmlHelpController;

namespace qv {

class CQorvathDoc;

class WindowUi final : public ShellUi {
 public:
  WindowUi();
  // Defined in the source file, where the help controller's full type is known; unique_ptr cannot
  // delete a type that is only declared.
  ~WindowUi() override;

  Answer MessageBox(std::string_view text, std::string_view caption, MessageKind kind,
                    MessageOwner owner) override;
  bool RunNewGameDialog() override;
  void RunGameSettingsDialog() override;
  // Empty when the dialog cannot be created or is not confirmed with OK.
  std::optional<int> RunNewNetGameDialog() override;
  NetDialogs& NetworkDialogs() override { return m_NetDialogs; }
  bool RunNetworkWizard(ConnectionWizard& wizard) override;
  void RunAboutDialog() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  bool RunSoundSettingsDialog(CSoundSettings& settings) override;
  std::optional<std::string> AskFileName(std::string_view name, int titleId, bool open) override;
  // False when the book is missing, cannot be loaded or cannot be displayed.
  bool ShowHelp() override;
  void CloseMainWindow() override;
  void SetWindowSize(int mode) override;
  int ScreenSizeMode() override;
  int ScreenWidth() override;
  void UpdateCommandStates() override;
  void FocusMainWindow() override;
  void SetStatusText(std::string_view text) override;
  void UpdateTitle() override;
  void UpdateAllViews() override;

 private:
  // Null until help is first asked for, then kept for later calls. A book that fails to load
  // resets it, so the next request tries again.
  std::unique_ptr<wxHtmlHelpController> m_pHelp;
  WindowNetDialogs m_NetDialogs;
};

}  // namespace qv
