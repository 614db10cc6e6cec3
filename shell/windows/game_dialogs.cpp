/*
 * Fills two dialogs from the game controller and writes the choices back when OK is pressed.
 * Create keeps a pointer to the controller, builds the controls from a table, binds the handlers
 * and then loads the current values, so it has to succeed before any other method is used. In the
 * new-game dialog a change in one player list can also correct the other and switches the level
 * buttons. Until OK, the controller's values stay untouched.
 */
#include "shell/windows/game_dialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "board/game/game_board.h"
#include "platform/wx/dialog_builder.h"
#include "res/ui/dialogs.h"
#include "shell/core/new_game_choices.h"

namespace qv {

bool CNewGameDlg::Create(CGameBoard& game) {
  m_pGame = &game;
  if (!BuildDialog(*this, nullptr, NewGameDialog())) return false;
  for (int id : {IDC_RED_PLAYER, IDC_GREEN_PLAYER}) {
    const auto changed = id == IDC_RED_PLAYER ? &CNewGameDlg::OnSelChangeRed
                                              : &CNewGameDlg::OnSelChangeGreen;
    const auto rule = [this, changed](wxCommandEvent&) { (this->*changed)(); };
    // The rule reads only the two selections, so closing the list without a change, which
    // the toolkit's choice control does not report, would leave everything as it is.
    Bind(wxEVT_CHOICE, rule, id);
  }
  Bind(wxEVT_BUTTON, &CNewGameDlg::OnOK, this, wxID_OK);
  // Last, because it looks up the controls that BuildDialog made and reads the game through
  // m_pGame.
  OnInitDialog();
  return true;
}

// A stored value outside the lists is shown as the nearest one the lists hold.
void CNewGameDlg::OnInitDialog() {
  const NewGameChoices shown = ShownNewGameChoices(
      m_pGame->m_nPlayerType[Red], m_pGame->m_nPlayerType[Green], m_pGame->m_nLevel);
  ControlOf<wxChoice>(*this, IDC_RED_PLAYER)->SetSelection(shown.redEntry);
  ControlOf<wxChoice>(*this, IDC_GREEN_PLAYER)->SetSelection(shown.greenEntry);
  // Level 0 is the first button: the level is added to its id, so the five level ids must stay
  // consecutive and in order.
  ControlOf<wxRadioButton>(*this, IDC_LEVEL_1 + shown.level)->SetValue(true);
  EnableLevelButtons(LevelsEnabled(shown.redEntry, shown.greenEntry));
}

void CNewGameDlg::OnOK(wxCommandEvent&) {
  // The choices are stored before the modal loop ends, so the code that opened the dialog finds
  // them in the game.
  ApplyChoices();
  EndModal(wxID_OK);
}

void CNewGameDlg::ApplyChoices() {
  m_pGame->m_nPlayerType[Red] =
      PlayerTypeOfEntry(ControlOf<wxChoice>(*this, IDC_RED_PLAYER)->GetSelection());
  m_pGame->m_nPlayerType[Green] =
      PlayerTypeOfEntry(ControlOf<wxChoice>(*this, IDC_GREEN_PLAYER)->GetSelection());
  // The checked button's distance from the first is the level, so the third stores 2. Disabled
  // buttons keep their check, so a level is written even when the players make it irrelevant; with
  // none checked the old level stays.
  for (int id = IDC_LEVEL_1; id <= IDC_LEVEL_5; ++id) {
    if (ControlOf<wxRadioButton>(*this, id)->GetValue()) {
      m_pGame->m_nLevel = id - IDC_LEVEL_1;
      break;
    }
  }
}

void CNewGameDlg::OnSelChangeRed() { OnPlayerChanged(IDC_RED_PLAYER, IDC_GREEN_PLAYER); }

void CNewGameDlg::OnSelChangeGreen() { OnPlayerChanged(IDC_GREEN_PLAYER, IDC_RED_PLAYER); }

// The list just changed keeps its entry; KeepOneHuman decides what the other must show and whether
// a level can be chosen.
void CNewGameDlg::OnPlayerChanged(int changed, int other) {
  auto* otherList = ControlOf<wxChoice>(*this, other);
  const PlayerListsAfterChange lists =
      KeepOneHuman(ControlOf<wxChoice>(*this, changed)->GetSelection(), otherList->GetSelection());
  // SetSelection sends no choice event, so correcting the other list does not set off its own
  // handler.
  if (otherList->GetSelection() != lists.otherEntry) otherList->SetSelection(lists.otherEntry);
  EnableLevelButtons(lists.levelsEnabled);
}

void CNewGameDlg::EnableLevelButtons(bool enable) {
  for (int id = IDC_LEVEL_1; id <= IDC_LEVEL_5; ++id)
    ControlOf<wxRadioButton>(*this, id)->Enable(enable);
}

bool CGameSettingsDlg::Create(CGameBoard& game) {
  m_pGame = &game;
  if (!BuildDialog(*this, nullptr, GameSettingsDialog())) return false;
  Bind(wxEVT_BUTTON, &CGameSettingsDlg::OnOK, this, wxID_OK);
  OnInitDialog();
  return true;
}

void CGameSettingsDlg::OnInitDialog() {
  // Any piece set other than 0 counts as the symbol pieces, and OK then stores it as 1.
  const int checked = m_pGame->m_nPieceSet != 0 ? IDC_SYMBOL_PIECES : IDC_CHARACTER_PIECES;
  ControlOf<wxRadioButton>(*this, checked)->SetValue(true);
  ControlOf<wxCheckBox>(*this, IDC_SHOW_LEGAL_TARGETS)->SetValue(m_pGame->GetShowLegalTargets());
}

void CGameSettingsDlg::OnOK(wxCommandEvent&) {
  ApplyChoices();
  EndModal(wxID_OK);
}

void CGameSettingsDlg::ApplyChoices() {
  m_pGame->SetPieceSet(ControlOf<wxRadioButton>(*this, IDC_SYMBOL_PIECES)->GetValue() ? 1 : 0,
                       true);
  m_pGame->SetShowLegalTargets(ControlOf<wxCheckBox>(*this, IDC_SHOW_LEGAL_TARGETS)->GetValue());
}

}  // namespace qv
