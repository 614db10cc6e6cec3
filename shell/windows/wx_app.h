// The toolkit's application object: it starts the program through theApp, runs the loop with
// the application's steps, lets the splash see every event first, answers the running copy's
// open requests and ends the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "platform/wx/instance_channel.h"
#include "platform/wx/main_loop.h"
#include "shell/windows/engine_host.h"
#include "shell/windows/window_ui.h"

namespace qv {

// Starts the toolkit on X11 with this application and runs it; the exit code.
int RunApplication(int argc, char** argv);

class QorvathApplication final : public wxApp, public LoopSteps {
 public:
  // How often the running copy looks for open requests of a second launch.
  static constexpr int OpenRequestPollMs = 100;

  ~QorvathApplication() override;

  // The command line, read once the toolkit has taken its own options: help, a bad option,
  // or a file that a running copy takes end the launch; anything else starts the program.
  bool OnInit() override;
  int OnRun() override;
  // What OnInit does with the program's arguments (without its name): the engine host, the
  // windows, start-up, and the running copy's open requests.
  bool Start(const std::vector<std::string>& arguments);
  int OnExit() override;
  bool ProcessIdle() override;
  int FilterEvent(wxEvent& event) override;
  void BeforeDispatch() override;

 protected:
  wxAppTraits* CreateTraits() override;

 private:
  // The end of the run, also when start-up or the loop ended by an exception: the windows
  // waiting to be deleted, then the application object's end. Runs once.
  void EndRun();
  void OnActivateApp(wxActivateEvent& event);
  void OnOpenRequestTimer(wxTimerEvent& event);

  // The exit status of a launch that ends without running the program.
  std::optional<int> m_EndStatus;
  WindowUi m_Ui;
  ShellEngineHost m_EngineHost;
  InstanceChannel m_Channel;
  wxTimer m_OpenRequestTimer;
};

}  // namespace qv
