// The layouts of the program's dialogs.
#pragma once

#include "platform/wx/dialog_template.h"

namespace qv {

enum DialogId : int {
  IDD_ABOUTBOX = 100,
  IDD_NEW_GAME = 146,
  IDD_GAME_SETTINGS = 149,
  IDD_SOUND_SETTINGS = 1056,
};

// Controls of the about box.
enum AboutControl : int { IDC_VERSION_TEXT = 1099, IDC_WEB_LINK = 1140 };

// Controls of the new game dialog: the two players' lists, then the five level buttons.
enum NewGameControl : int {
  IDC_RED_PLAYER = 1000,
  IDC_GREEN_PLAYER = 1001,
  IDC_LEVEL_1 = 1002,
  IDC_LEVEL_5 = 1006,
};

// Controls of the game settings dialog.
enum GameSettingsControl : int {
  IDC_CHARACTER_PIECES = 1000,
  IDC_SYMBOL_PIECES = 1001,
  IDC_SHOW_LEGAL_TARGETS = 1004,
};

// Controls of the sound settings dialog.
enum SoundSettingsControl : int {
  IDC_MUSIC_LIST = 1019,
  IDC_MUSIC_VOLUME = 1022,
  IDC_EFFECTS_VOLUME = 1023,
  IDC_EFFECTS_ON = 1026,
  IDC_MUSIC_VOLUME_LABEL = 1054,
  IDC_EFFECTS_VOLUME_LABEL = 1055,
};

// The maker's web address that the about box shows and opens.
constexpr std::string_view MakerWebAddress = "https://corvane.example/";

const DialogTemplate& AboutDialog();
const DialogTemplate& NewGameDialog();
const DialogTemplate& GameSettingsDialog();
const DialogTemplate& SoundSettingsDialog();

}  // namespace qv
