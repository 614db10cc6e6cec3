// What the document and the application object ask of the windows around them: message
// boxes, the modal dialogs (the sound settings' too), the file prompt, help, and the main
// frame's services. The real
// windows implement it; tests of the command logic put a scripted stand-in in their place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sound/sound_settings_ui.h"

namespace qv {

class ConnectionWizard;
class NetDialogs;

enum class MessageKind {
  Ok,                  // OK only
  YesNoQuestion,       // Yes, No; question icon
  YesNo,               // Yes, No
  YesNoCancelWarning,  // Yes, No, Cancel; exclamation icon
  OkError,             // OK; error icon
};

enum class Answer { Ok, Yes, No, Cancel };

// The window a message box belongs to: the game's own messages stand over the board.
enum class MessageOwner { MainWindow, BoardView };

class ShellUi : public SoundSettingsUi {
 public:
  virtual ~ShellUi() = default;
  virtual Answer MessageBox(std::string_view text, std::string_view caption, MessageKind kind,
                            MessageOwner owner) = 0;
  // The new-game dialog over the game controller; true when it closed with OK (its OK has
  // written the players and the level).
  virtual bool RunNewGameDialog() = 0;
  virtual void RunGameSettingsDialog() = 0;
  // The New Network Game dialog: the colour chosen (0 Red, 1 Green), none on Cancel.
  virtual std::optional<int> RunNewNetGameDialog() = 0;
  // The connection wizard over its logic; true when it ended with Finish.
  virtual bool RunNetworkWizard(ConnectionWizard& wizard) = 0;
  // The network session's windows: the waiting, sending and session-lost dialogs and the chat.
  virtual NetDialogs& NetworkDialogs() = 0;
  virtual void RunAboutDialog() = 0;
  // The file dialog with the title string, proposing name; the chosen path, none on Cancel.
  virtual std::optional<std::string> AskFileName(std::string_view name, int titleId,
                                                 bool open) = 0;
  // Opens the help book; false when it cannot be shown.
  virtual bool ShowHelp() = 0;

  // The main frame.
  virtual void CloseMainWindow() = 0;
  virtual void SetWindowSize(int mode) = 0;
  virtual int ScreenSizeMode() = 0;
  virtual int ScreenWidth() = 0;
  virtual void UpdateCommandStates() = 0;
  virtual void FocusMainWindow() = 0;
  // Status pane 0, repainted at once.
  virtual void SetStatusText(std::string_view text) = 0;
  // The document's title or modified mark changed.
  virtual void UpdateTitle() = 0;
  // Every view of the document draws itself again.
  virtual void UpdateAllViews() = 0;
};

}  // namespace qv
