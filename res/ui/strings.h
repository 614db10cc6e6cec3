// The shell's string table: the window texts, questions, registry names and command prompts,
// by their ids. The game controller's own texts are in res/ui/game_strings.h; LoadAppString
// finds either.
#pragma once

#include <string>
#include <string_view>

namespace qv {

enum AppStringId : int {
  IdsDocTemplate = 128,
  IdsWaitingToJoin = 186,
  IdsNetworkError = 187,
  IdsNoNetworkService = 188,
  IdsNoSession = 190,
  IdsRemotePlayerIs = 191,
  IdsCreateSession = 192,
  IdsThinking = 194,
  IdsAskDisconnect = 195,
  IdsAskStartNewGame = 196,
  IdsMoves = 197,
  IdsRandomMusic = 275,
  IdsNoMusic = 304,
  IdsRegSoundSettings = 356,
  IdsRegWindowSettings = 512,
  IdsRegFlags = 513,
  IdsRegShow = 515,
  IdsRegTop = 516,
  IdsRegLeft = 517,
  IdsRegBottom = 518,
  IdsRegRight = 519,
  IdsBarState = 527,
  IdsBackgroundMusicFormat = 528,
  IdsRegStoneOnOff = 529,
  IdsRegStoneVol = 530,
  IdsRegBgmTrack = 531,
  IdsRegBgmVolume = 532,
  IdsStoneSoundFile = 533,
  IdsMusicFiles = 534,
  IdsProgramProfile = 535,
  IdsCompanyKey = 536,
  IdsFamilyProfile = 537,
  IdsAboutVersion = 538,
  IdsInsertInstallationCd = 539,
  IdsAskQuit = 540,
  IdsScreenLarge = 12001,
  IdsScreenMedium = 12002,
  IdsScreenSmall = 12003,
  IdsIdleMessage = 57345,
  IdsOpenTitle = 61440,
  IdsSaveAsTitle = 61441,
  IdsUntitled = 61443,
};

// The texts the framework itself shows in its file and help roads.
constexpr std::string_view AskSaveChangesFormat = "Save changes to %1?";
constexpr std::string_view FailedToLaunchHelp = "Failed to launch help.";
constexpr std::string_view UnexpectedFileFormat = "Unexpected file format.";
constexpr std::string_view FailedToSaveDocument = "Failed to save document.";
constexpr std::string_view CannotFindFileFormat =
    "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";
constexpr std::string_view ReplaceExistingFileFormat =
    "%1 already exists.\nDo you want to replace it?";

// The text of an id of the shell's or the game controller's table; empty when neither has it.
std::string_view LoadAppString(int id);

// A command's prompt string split at its line break: the status-line text, then the tooltip
// (the whole text when there is no break).
std::string_view CommandPrompt(int commandId);
std::string_view CommandTooltip(int commandId);

// "%1" in format replaced by the argument, as the framework's message formatting does.
std::string FormatPercentOne(std::string_view format, std::string_view argument);

// One field of the document template string (window title, document name, new-file name,
// filter name, filter extension, file type id, file type name); empty past the last.
enum DocTemplateField : int {
  WindowTitleField,
  DocNameField,
  FileNewNameField,
  FilterNameField,
  FilterExtField,
  RegFileTypeIdField,
  RegFileTypeNameField,
};
std::string_view DocTemplateString(DocTemplateField field);

}  // namespace qv
