// The layouts of the program's dialogs.
#pragma once

#include "platform/wx/dialog_template.h"

namespace qv {

enum DialogId : int {
  IDD_ABOUTBOX = 100,
  IDD_NEW_GAME = 146,
  IDD_NEW_NET_GAME = 147,
  IDD_GAME_SETTINGS = 149,
  IDD_SESSION_LOST = 164,
  IDD_SERVICE_LIST = 210,
  IDD_OPEN_SESSION = 211,
  IDD_SESSION_LIST = 212,
  IDD_GAME_DETAILS = 213,
  IDD_WAITING = 214,
  IDD_CHAT = 216,
  IDD_SENDING = 217,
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

// Controls of the network dialogs; the session-lost levels are IDC_LEVEL_1 to IDC_LEVEL_5.
enum NetworkDialogControl : int {
  IDC_ABORT_CONNECTION = 3,
  IDC_COLOUR = 1010,
  IDC_DETAILS_TEXT = 1011,
  IDC_SEND_PROGRESS = 1049,
  IDC_NET_STATUS = 1053,
  IDC_LOCAL_CHAT = 1044,
  IDC_REMOTE_CHAT = 1045,
  IDC_LOCAL_LABEL = 1051,
  IDC_REMOTE_LABEL = 1052,
  IDC_SERVICES = 1028,
  IDC_SESSION_NAME = 1032,
  IDC_SESSIONS = 1037,
  IDC_CREATE_SESSION = 1038,
  IDC_JOIN_SESSION = 1039,
  IDC_MORE_DETAILS = 1040,
  IDC_SESSION_NAME_LABEL = 1051,
};

// The maker's web address that the about box shows and opens.
constexpr std::string_view MakerWebAddress = "https://corvane.example/";

const DialogTemplate& AboutDialog();
const DialogTemplate& NewGameDialog();
const DialogTemplate& GameSettingsDialog();
const DialogTemplate& SoundSettingsDialog();
const DialogTemplate& WaitingDialog();
const DialogTemplate& SendingDialog();
const DialogTemplate& SessionLostDialog();
const DialogTemplate& GameDetailsDialog();
const DialogTemplate& NewNetGameDialog();
const DialogTemplate& ChatDialog();
// The connection wizard's three pages.
const DialogTemplate& ServiceListPage();
const DialogTemplate& OpenSessionPage();
const DialogTemplate& SessionListPage();

}  // namespace qv
