// The application object: one global instance, theApp, for the whole run. It holds the plain
// pointers to the board view, the document and the side panel, switches the registry profile,
// prompts for game files, blinks "Thinking" during a search, keeps the recent-file list, runs
// the message loop's two steps, and starts the program (app_start.cpp).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wx/command_dispatcher.h"
#include "platform/wx/instance_channel.h"
#include "shell/core/app_profile.h"
#include "shell/core/recent_files.h"
#include "shell/core/thinking_blink.h"

namespace qv {

class CMainFrame;
class CQorvathDoc;
class CQorvathStatsView;
class CQorvathView;
class SettingsStore;
class ShellUi;

class CQorvathApp final : public CommandTarget {
 public:
  CQorvathApp();
  ~CQorvathApp() override;

  // Start-up in its fixed order; false ends the program. arguments without the program name.
  bool InitInstance(const std::vector<std::string>& arguments);
  // The end of the run, whatever ended it: the main window (whose views point into the
  // document), the document (which writes the game settings), then the recent-file list.
  // Does nothing once the run has ended.
  void ExitInstance();

  // Settings go through this store, below the current profile; the application's own file
  // unless a test gives another before start-up.
  void AttachSettings(SettingsStore& store);
  AppProfile& Profile() { return *m_pProfile; }
  void UseProgramProfile();
  void UseFamilyProfile();
  void SetProfileName(std::string_view name);

  // The windows that the document and the prompt use.
  void SetUi(ShellUi* ui) { m_pUi = ui; }

  // The open or save dialog for a game file: the name comes back with the saved-game
  // extension. True when the user pressed OK, and for a save, agreed to replace an existing
  // file that the extension led to.
  bool PromptGameFileName(std::string& fileName, int titleId, bool open);
  // The extension rule turned the name the user confirmed into name: an existing file of that
  // name is replaced only when the user agrees. True when the save may go on.
  bool MayReplaceRenamedFile(std::string_view confirmed, const std::string& name);

  // Called by the search every 10000 nodes.
  void BlinkThinkingStatus();

  // The loop's two steps before each dispatched event: the network poll while a side is a
  // network player, then the pending turn step; then one kept open request.
  void RunLoopSteps();

  RecentFileList& RecentFiles() { return m_RecentFiles; }

  // Files that other launches (through the channel) and drops ask to open. They arrive
  // anywhere, also inside a dialog or the search's pump, but are opened only where the
  // program's own loop takes a command: while Load is disabled a request is refused at once,
  // otherwise kept for the loop's next step, which opens it if Load is still enabled. Each
  // sender is answered: opened, or refused and why.
  void SetOpenChannel(InstanceChannel* channel) { m_pChannel = channel; }
  // Reads the channel without waiting.
  void PollOpenRequests();
  // sender: the channel's request to answer, none for a drop.
  void RequestOpen(std::string path, std::optional<int> sender);
  bool OpenDocumentFile(std::string_view path);
  // The spare open handler of the deferred Load: asks for a file and opens it.
  void OnFileOpen();
  void OnAppAbout();

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CommandState& state) override;

  CQorvathView* m_pView = nullptr;
  CQorvathDoc* m_pDoc = nullptr;
  CQorvathStatsView* m_pStatsView = nullptr;
  CMainFrame* m_pMainWnd = nullptr;
  std::string m_strFilterExt;
  std::string m_strFilterName;

 private:
  std::unique_ptr<SettingsStore> m_pOwnStore;
  std::unique_ptr<AppProfile> m_pProfile;
  // After the settings it writes into, so that it goes first however the program ends.
  std::unique_ptr<CQorvathDoc> m_pOwnDoc;
  struct KeptRequest {
    std::string path;
    std::optional<int> sender;
  };
  // Why Load would be refused now; none while it is enabled.
  std::optional<std::string_view> OpenRefusal() const;
  void OpenKeptRequest();
  void AnswerSender(std::optional<int> sender, const OpenAnswer& answer);

  ShellUi* m_pUi = nullptr;
  InstanceChannel* m_pChannel = nullptr;
  std::deque<KeptRequest> m_KeptRequests;
  ThinkingBlink m_Blink;
  RecentFileList m_RecentFiles;
};

extern CQorvathApp theApp;

}  // namespace qv
