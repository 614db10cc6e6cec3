// What the game controller asks of the application around it: the document, the main frame,
// the application object and the message boxes owned by the board view.
#pragma once

#include <string_view>

#include "board/game/game_types.h"

namespace qv {

class GameShell {
 public:
  virtual ~GameShell() = default;
  // The document's modified mark.
  virtual void SetModified(bool modified) = 0;
  // The document's note that the network peer holds the same game.
  virtual void ClearPeerReady() = 0;
  // The stone click of the document's sound settings.
  virtual void PlayStone() = 0;
  // The application's idle update of menu and toolbar states.
  virtual void UpdateCommandStates() = 0;
  virtual void FocusMainWindow() = 0;
  // Runs a command deferred during the computer's search: the frame's close, the document's
  // New, Save or Save As, the application's Open. A close may destroy the game controller.
  virtual void RunPendingCommand(PendingCommand command) = 0;
  // A modal message box with an OK button.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // A modal question with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(std::string_view text, std::string_view caption) = 0;
};

}  // namespace qv
