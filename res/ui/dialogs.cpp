#include "res/ui/dialogs.h"

#include <string_view>

namespace qv {

namespace {

using enum ControlKind;

constexpr DialogControl AboutControls[] = {
    {IdOk, DefaultPushButton, 91, 71, 43, 14, "OK", TabStop},
    {NoControlId, Icon, 14, 15, 20, 20, {}},
    {NoControlId, GroupBox, 38, 7, 171, 32, {}},
    {IDC_VERSION_TEXT, CentredStatic, 44, 17, 159, 17, {}, NoPrefix},
    {IDC_WEB_LINK, PushButton, 14, 47, 195, 14, MakerWebAddress, StaticEdge | TabStop},
};

constexpr DialogTemplate About{IDD_ABOUTBOX, "About Velmora Qorvath", 226, 95, AboutControls};

constexpr std::string_view PlayerChoices[] = {"Human", "Computer"};

constexpr DialogControl NewGameControls[] = {
    {NoControlId, Static, 7, 7, 29, 13, "&Red"},
    {IDC_RED_PLAYER, DropDownList, 39, 7, 101, 44, {}, TabStop, PlayerChoices},
    {NoControlId, Static, 7, 25, 29, 13, "&Green"},
    {IDC_GREEN_PLAYER, DropDownList, 39, 27, 101, 44, {}, TabStop, PlayerChoices},
    {NoControlId, GroupBox, 7, 43, 134, 33, "&Level"},
    {1002, RadioButton, 14, 59, 17, 9, "1", TextLeft | StartsGroup | TabStop},
    {1003, RadioButton, 39, 59, 17, 9, "2", TextLeft},
    {1004, RadioButton, 64, 59, 17, 9, "3", TextLeft},
    {1005, RadioButton, 89, 59, 17, 9, "4", TextLeft},
    {1006, RadioButton, 114, 59, 17, 9, "5", TextLeft},
    {IdOk, DefaultPushButton, 150, 7, 50, 14, "OK", StartsGroup | TabStop},
    {IdCancel, PushButton, 150, 26, 50, 14, "Cancel", TabStop},
};

constexpr DialogTemplate NewGame{IDD_NEW_GAME, "New Game", 207, 84, NewGameControls};

constexpr DialogControl GameSettingsControls[] = {
    {NoControlId, GroupBox, 17, 11, 127, 41, "&Piece Set", StartsGroup},
    {IDC_CHARACTER_PIECES, RadioButton, 28, 22, 80, 8, "&Traditional", TabStop},
    {IDC_SYMBOL_PIECES, RadioButton, 28, 35, 81, 9, "&International"},
    {IDC_SHOW_LEGAL_TARGETS, CheckBox, 26, 63, 109, 10, "Indicate &Legal Destinations",
     StartsGroup | TabStop},
    {IdOk, DefaultPushButton, 22, 81, 50, 14, "OK", StartsGroup | TabStop},
    {IdCancel, PushButton, 89, 81, 50, 14, "Cancel", TabStop},
};

constexpr DialogTemplate GameSettings{IDD_GAME_SETTINGS, "Game Settings", 162, 108,
                                      GameSettingsControls};

constexpr DialogControl SoundSettingsControls[] = {
    {NoControlId, GroupBox, 7, 7, 139, 104, "&Background Music"},
    {IDC_MUSIC_LIST, ListBox, 14, 19, 125, 57, {}, TabStop},
    {NoControlId, Static, 18, 81, 29, 8, "Quiet"},
    {IDC_MUSIC_VOLUME_LABEL, CentredStatic, 62, 80, 35, 9, {}},
    {NoControlId, RightStatic, 113, 81, 26, 8, "Loud"},
    {IDC_MUSIC_VOLUME, Trackbar, 12, 91, 132, 17, {}, TabStop},
    {NoControlId, GroupBox, 7, 116, 139, 59, "&Sound Effects"},
    {NoControlId, Static, 18, 129, 29, 8, "Quiet"},
    {IDC_EFFECTS_VOLUME_LABEL, Static, 61, 130, 37, 8, {}},
    {NoControlId, RightStatic, 113, 128, 26, 8, "Loud"},
    {IDC_EFFECTS_VOLUME, Trackbar, 12, 139, 132, 16, {}, TabStop},
    {IDC_EFFECTS_ON, CheckBox, 18, 158, 68, 11, "&On", StartsGroup | TabStop},
    {IdOk, DefaultPushButton, 155, 7, 50, 14, "OK", StartsGroup | TabStop},
    {IdCancel, PushButton, 155, 26, 50, 14, "Cancel", TabStop},
};

constexpr DialogTemplate SoundSettings{IDD_SOUND_SETTINGS, "Sound Settings", 212, 182,
                                       SoundSettingsControls};

constexpr DialogControl WaitingControls[] = {
    {IDC_NET_STATUS, CentredStatic, 23, 9, 137, 13, "Waiting for your opponent ..."},
    {IDC_ABORT_CONNECTION, PushButton, 57, 25, 72, 14, "Abort Connection", TabStop},
};

constexpr DialogTemplate Waiting{.id = IDD_WAITING, .title = "Network Game", .width = 186,
                                 .height = 47, .controls = WaitingControls, .systemMenu = false};

constexpr DialogControl SendingControls[] = {
    {IDC_NET_STATUS, CentredStatic, 38, 7, 110, 13, "Sending data ..."},
    {IDC_SEND_PROGRESS, ProgressBar, 7, 27, 172, 9, {}},
};

constexpr DialogTemplate Sending{.id = IDD_SENDING, .title = "Network Game", .width = 186,
                                 .height = 50, .controls = SendingControls, .systemMenu = false};

constexpr DialogControl SessionLostControls[] = {
    {NoControlId, Static, 39, 15, 102, 18, "The computer will resume play."},
    {NoControlId, GroupBox, 17, 42, 145, 29, "Level"},
    {1002, RadioButton, 27, 55, 17, 9, "1", TextLeft | StartsGroup | TabStop},
    {1003, RadioButton, 53, 55, 17, 9, "2", TextLeft},
    {1004, RadioButton, 81, 55, 17, 9, "3", TextLeft},
    {1005, RadioButton, 107, 55, 17, 9, "4", TextLeft},
    {1006, RadioButton, 135, 55, 17, 9, "5", TextLeft},
    {IdOk, DefaultPushButton, 68, 79, 50, 14, "OK", StartsGroup | TabStop},
};

constexpr DialogTemplate SessionLost{IDD_SESSION_LOST, "Session Lost", 179, 111,
                                     SessionLostControls};

constexpr DialogControl GameDetailsControls[] = {
    {IDC_DETAILS_TEXT, Static, 34, 37, 84, 10, "Remote player is red"},
    {IdOk, DefaultPushButton, 45, 70, 50, 14, "OK", TabStop},
};

constexpr DialogTemplate GameDetails{IDD_GAME_DETAILS, "Game Details", 151, 98,
                                     GameDetailsControls};

constexpr std::string_view ColourChoices[] = {"Red", "Green"};

constexpr DialogControl NewNetGameControls[] = {
    {NoControlId, Static, 24, 9, 103, 10, "Choose Colour"},
    {IDC_COLOUR, DropDownList, 25, 25, 101, 39, {}, TabStop, ColourChoices},
    {IdOk, DefaultPushButton, 15, 66, 50, 14, "OK", StartsGroup | TabStop},
    {IdCancel, PushButton, 81, 66, 50, 14, "Cancel", TabStop},
};

constexpr DialogTemplate NewNetGame{IDD_NEW_NET_GAME, "New Network Game", 155, 95,
                                    NewNetGameControls};

constexpr DialogControl ChatControls[] = {
    {IDC_LOCAL_LABEL, Static, 7, 7, 88, 10, "Local Player :"},
    {IDC_LOCAL_CHAT, MultiLineEdit, 7, 19, 237, 57, {}, TabStop},
    {IDC_REMOTE_LABEL, Static, 7, 81, 88, 10, "Remote Player :"},
    {IDC_REMOTE_CHAT, MultiLineEdit, 7, 92, 237, 57, {}, ReadOnly | TabStop},
    {IdCancel, PushButton, 100, 157, 50, 14, "&Close", TabStop},
};

constexpr DialogTemplate Chat{IDD_CHAT, "Network Messages", 251, 178, ChatControls, true};

constexpr DialogControl ServiceListControls[] = {
    {NoControlId, Static, 7, 0, 267, 10, "Please choose one of the service providers :"},
    {IDC_SERVICES, ListBox, 7, 11, 267, 68, {}, TabStop},
};

constexpr DialogTemplate ServiceList{IDD_SERVICE_LIST, "Network Game", 281, 120,
                                     ServiceListControls};

constexpr DialogControl OpenSessionControls[] = {
    {NoControlId, GroupBox, 69, 7, 101, 63, "Action"},
    {IDC_CREATE_SESSION, RadioButton, 73, 25, 94, 11, "Create a new session.",
     StartsGroup | TabStop},
    {IDC_JOIN_SESSION, RadioButton, 73, 44, 95, 11, "Join an existing session."},
    {IDC_COLOUR, DropDownList, 69, 78, 101, 39, {}, StartsGroup | TabStop, ColourChoices},
    {IDC_SESSION_NAME_LABEL, Static, 69, 92, 77, 8, "Session name"},
    {IDC_SESSION_NAME, Edit, 69, 104, 101, 15, {}, TabStop},
};

constexpr DialogTemplate OpenSession{IDD_OPEN_SESSION, "New Network Game", 281, 120,
                                     OpenSessionControls};

constexpr DialogControl SessionListControls[] = {
    {NoControlId, Static, 7, 0, 267, 10, "Please choose one of the sessions :"},
    {IDC_SESSIONS, ListBox, 7, 11, 267, 68, {}, TabStop},
    {IDC_MORE_DETAILS, PushButton, 220, 99, 54, 15, "&More details", TabStop},
};

constexpr DialogTemplate SessionList{IDD_SESSION_LIST, "Network Game", 281, 120,
                                     SessionListControls};

}  // namespace

const DialogTemplate& ServiceListPage() { return ServiceList; }
const DialogTemplate& OpenSessionPage() { return OpenSession; }
const DialogTemplate& SessionListPage() { return SessionList; }
const DialogTemplate& ChatDialog() { return Chat; }
const DialogTemplate& WaitingDialog() { return Waiting; }
const DialogTemplate& SendingDialog() { return Sending; }
const DialogTemplate& SessionLostDialog() { return SessionLost; }
const DialogTemplate& GameDetailsDialog() { return GameDetails; }
const DialogTemplate& NewNetGameDialog() { return NewNetGame; }
const DialogTemplate& AboutDialog() { return About; }
const DialogTemplate& NewGameDialog() { return NewGame; }
const DialogTemplate& GameSettingsDialog() { return GameSettings; }
const DialogTemplate& SoundSettingsDialog() { return SoundSettings; }

}  // namespace qv
