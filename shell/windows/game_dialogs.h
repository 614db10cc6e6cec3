// The two dialogs that set the game controller's choices: the new game's players and level,
// and the game settings' piece set and legal-destination markers.
#pragma once

#include <wx/dialog.h>

namespace qv {

class CGameBoard;

class CNewGameDlg final : public wxDialog {
 public:
  // False when the dialog could not be made.
  bool Create(CGameBoard& game);
  // The players' lists never both show Computer after a change in either.
  void OnSelChangeRed();
  void OnSelChangeGreen();
  void EnableLevelButtons(bool enable);
  // What OK writes: both players and the level.
  void ApplyChoices();

 private:
  void OnInitDialog();
  void OnOK(wxCommandEvent& event);
  void OnPlayerChanged(int changed, int other);

  CGameBoard* m_pGame = nullptr;
};

class CGameSettingsDlg final : public wxDialog {
 public:
  bool Create(CGameBoard& game);
  // What OK applies at once: the piece set, with the board redrawn, and the markers.
  void ApplyChoices();

 private:
  void OnInitDialog();
  void OnOK(wxCommandEvent& event);

  CGameBoard* m_pGame = nullptr;
};

}  // namespace qv
