// The windows' side of what the document and the application ask: real message boxes,
// dialogs, file prompts and help, and the main frame's services.
#pragma once

#include <memory>

#include "shell/shell_ui.h"

class wxHtmlHelpController;

namespace qv {

class CQorvathDoc;

class WindowUi final : public ShellUi {
 public:
  WindowUi();
  ~WindowUi() override;

  Answer MessageBox(std::string_view text, std::string_view caption, MessageKind kind,
                    MessageOwner owner) override;
  bool RunNewGameDialog() override;
  void RunGameSettingsDialog() override;
  void RunAboutDialog() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  bool RunSoundSettingsDialog(CSoundSettings& settings) override;
  std::optional<std::string> AskFileName(std::string_view name, int titleId, bool open) override;
  bool ShowHelp() override;
  void CloseMainWindow() override;
  void SetWindowSize(int mode) override;
  int ScreenSizeMode() override;
  int ScreenWidth() override;
  void UpdateCommandStates() override;
  void FocusMainWindow() override;
  void SetStatusText(std::string_view text) override;
  void UpdateTitle() override;

 private:
  std::unique_ptr<wxHtmlHelpController> m_pHelp;
};

}  // namespace qv
