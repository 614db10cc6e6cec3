#include "res/ui/strings.h"

#include "res/ui/game_strings.h"

namespace qv {

namespace {

struct AppString {
  int id;
  std::string_view text;
};

constexpr AppString AppStrings[] = {
    {IdsDocTemplate,
     "Velmora Qorvath\n\nVelmora Qorvath\nVelmora Qorvath (*.vqorvath)\n.vqorvath\n"
     "VelmoraQorvath.Document\nVelmora Qorvath Save"},
    {IdsWaitingToJoin, "Waiting for opponent to join."},
    {IdsNetworkError, "A network error has occured"},
    {IdsNoNetworkService, "There is no network service available"},
    {IdsNoSession, "No Session"},
    {IdsRemotePlayerIs, "Remote player is:"},
    {IdsCreateSession, "Create Session"},
    {IdsThinking, "Thinking"},
    {IdsAskDisconnect, "Are you sure you want to disconnect from the remote game?"},
    {IdsAskStartNewGame, "There is no game in progress. Do you want to start a new game?"},
    {IdsMoves, "Moves"},
    {IdsRandomMusic, "Random"},
    {IdsNoMusic, "No Music (Refresh List)"},
    {IdsRegSoundSettings, "Sound Settings "},
    {IdsRegWindowSettings, "IDS_REG_WINDOW_SETTINGS"},
    {IdsRegFlags, "IDS_REG_FLAGS"},
    {IdsRegShow, "IDS_REG_SHOW"},
    {IdsRegTop, "IDS_REG_TOP"},
    {IdsRegLeft, "IDS_REG_LEFT"},
    {IdsRegBottom, "IDS_REG_BOTTOM"},
    {IdsRegRight, "IDS_REG_RIGHT"},
    {IdsBarState, "Corvane Software"},
    {IdsBackgroundMusicFormat, "Background Music %d"},
    {IdsRegStoneOnOff, "StoneOnOff"},
    {IdsRegStoneVol, "StoneVol"},
    {IdsRegBgmTrack, "BGMTrack"},
    {IdsRegBgmVolume, "BGMVolume"},
    {IdsStoneSoundFile, "..\\Sounds\\stone.wav"},
    {IdsMusicFiles, "..\\Sounds\\BGM*.wav"},
    {IdsProgramProfile, "Velmora1\\Qorvath"},
    {IdsCompanyKey, "Corvane Software"},
    {IdsFamilyProfile, "Velmora1"},
    {IdsAboutVersion,
     "Velmora Qorvath v%s\rA game of xiangqi by Corvane Software Limited"},
    {IdsInsertInstallationCd, "Insert installation CD"},
    {IdsAskQuit, "Do you really want to quit?"},
    {IdsIdleMessage, "Ready"},
    {IdsOpenTitle, "Open"},
    {IdsSaveAsTitle, "Save As"},
    {IdsUntitled, "Untitled"},
    // Command prompts: the status-line text, a line break, the tooltip.
    {57600, "Start a new game\nStart a new game"},
    {57601, "Load a saved game\nLoad a saved game"},
    {57603, "Save the current game\nSave the current game"},
    {57604, "Save the current game with a new name\nSave the current game with a new name"},
    {57664, "About Velmora Qorvath\nAbout"},
    {57665, "Quit Velmora Qorvath\nQuit"},
    {59392, "Show or hide the toolbar\nShow or hide the toolbar"},
    {59393, "Show or hide the status bar\nShow or hide the status bar"},
    {32771, "Game settings\nGame settings"},
    {32772, "Take back a move\nTake back a move"},
    {32773, "Replay a move\nReplay a move"},
    {32774, "Go to the first move\nGo to the first move"},
    {32775, "Go to the last move\nGo to the last move"},
    {32776, "Ask for a hint\nAsk for a hint"},
    {32777, "Force a move now\nMove now"},
    {32778, "Sound settings\nSound settings"},
    {32780, "Start a new network game when connected\nNew network game"},
    {32781, "Disconnect from remote game.\nDisconnect"},
    {32782, "Show or hide Message Window during network game\nToggle Message Window"},
    {32783, "Online Help regarding Velmora Qorvath"},
    {IdsScreenLarge, "Large screen size 1024 by 768"},
    {IdsScreenMedium, "Medium screen size 800 by 600"},
    {IdsScreenSmall, "Small screen size 640 by 480"},
};

std::string_view Field(std::string_view text, int index) {
  for (; index > 0; --index) {
    const auto lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos) return {};
    text.remove_prefix(lineBreak + 1);
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

std::string_view LoadAppString(int id) {
  for (const AppString& entry : AppStrings)
    if (entry.id == id) return entry.text;
  return LoadGameString(id);
}

std::string_view CommandPrompt(int commandId) { return Field(LoadAppString(commandId), 0); }

std::string_view CommandTooltip(int commandId) {
  const std::string_view text = LoadAppString(commandId);
  return text.find('\n') == std::string_view::npos ? text : Field(text, 1);
}

std::string FormatPercentOne(std::string_view format, std::string_view argument) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '1') {
      text.append(argument);
      ++i;
    } else {
      text.push_back(format[i]);
    }
  }
  return text;
}

std::string_view DocTemplateString(DocTemplateField field) {
  return Field(LoadAppString(IdsDocTemplate), field);
}

}  // namespace qv
