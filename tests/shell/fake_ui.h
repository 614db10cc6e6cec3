// The windows around the document replaced by a script: answers to the message boxes, the
// new-game dialog's result, the file name the prompt returns; and a record of what was asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/net_session_parts.h"
#include "shell/core/shell_ui.h"

namespace qv::test {

// Lets a test run code that talks to a ShellUi with no dialog shown and no user present. The test
// sets the result fields and hooks first, runs the code, then reads the counters and lists, which
// nothing here resets between calls. The hooks run inside the dialog calls, so a test can look at
// or change the program's state at the moment a dialog would be open.
class FakeUi final : public ShellUi {
 public:
  Answer MessageBox(std::string_view text, std::string_view, MessageKind,
                    MessageOwner) override {
    messages.emplace_back(text);
    // With one answer queued, the first box takes it and the second gets Ok; both texts are in
    // messages.
    if (answers.empty()) return Answer::Ok;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool RunNewGameDialog() override {
    ++newGameDialogs;
    // Runs before newGameAccepted is read, so the hook can still decide the result.
    if (onNewGameDialog) onNewGameDialog();
    return newGameAccepted;
  }
  void RunGameSettingsDialog() override { ++settingsDialogs; }
  std::optional<int> RunNewNetGameDialog() override {
    ++newNetGameDialogs;
    return netGameColour;
  }
  NetDialogs& NetworkDialogs() override { return netDialogs; }
  bool RunNetworkWizard(ConnectionWizard& wizard) override {
    ++wizardRuns;
    // Calling an empty std::function throws, so without a hook the result is plainly false.
    return onWizard ? onWizard(wizard) : false;
  }
  void RunAboutDialog() override { ++aboutDialogs; }
  void BeginWaitCursor() override { ++waitCursors; }
  void EndWaitCursor() override { --waitCursors; }
  bool RunSoundSettingsDialog(CSoundSettings&) override {
    ++soundDialogs;
    return false;
  }
  std::optional<std::string> AskFileName(std::string_view name, int, bool open) override {
    // Grows in step with openPrompts: the same index in both describes one prompt.
    proposedNames.emplace_back(name);
    openPrompts.push_back(open);
    // Not used up by the call: later prompts get the same name until the test changes it.
    return chosenFile;
  }
  bool ShowHelp() override { return helpShown; }
  void CloseMainWindow() override { ++closes; }
  void SetWindowSize(int mode) override { windowSizes.push_back(mode); }
  int ScreenSizeMode() override { return 0; }
  int ScreenWidth() override { return 1280; }
  void UpdateCommandStates() override { ++commandUpdates; }
  void FocusMainWindow() override {}
  void SetStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
  void UpdateTitle() override { ++titleUpdates; }
  void UpdateAllViews() override { ++viewUpdates; }

  std::deque<Answer> answers;
  std::vector<std::string> messages;
  bool newGameAccepted = false;
  std::optional<int> netGameColour;
  int newNetGameDialogs = 0;
  NetDialogs netDialogs;
  std::function<bool(ConnectionWizard&)> onWizard;
  int wizardRuns = 0;
  std::function<void()> onNewGameDialog;
  int newGameDialogs = 0, settingsDialogs = 0, aboutDialogs = 0, closes = 0;
  // waitCursors is a depth, not a count of calls: two begins and one end leave 1, and matched
  // pairs leave 0.
  int waitCursors = 0, soundDialogs = 0;
  int commandUpdates = 0, titleUpdates = 0, viewUpdates = 0;
  std::optional<std::string> chosenFile;
  std::vector<std::string> proposedNames;
  std::vector<bool> openPrompts;
  bool helpShown = false;
  std::vector<int> windowSizes;
  std::vector<std::string> statusTexts;
};

}  // namespace qv::test
