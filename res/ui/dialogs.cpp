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

}  // namespace

const DialogTemplate& AboutDialog() { return About; }
const DialogTemplate& NewGameDialog() { return NewGame; }
const DialogTemplate& GameSettingsDialog() { return GameSettings; }
const DialogTemplate& SoundSettingsDialog() { return SoundSettings; }

}  // namespace qv
