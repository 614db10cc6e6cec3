#include "shell/windows/wx_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <wx/apptrait.h>
#include <wx/image.h>
#include <wx/msgout.h>
#include <wx/unix/apptrait.h>

#include "platform/wx/display_backend.h"
#include "shell/core/app.h"
#include "shell/core/network_services.h"
#include "shell/windows/command_line.h"
#include "shell/windows/main_frame.h"
#include "shell/windows/splash_window.h"

namespace qv {

namespace {

// The traits that make the application's main loop the one with the steps.
class StepLoopTraits final : public wxGUIAppTraits {
 public:
  explicit StepLoopTraits(LoopSteps& steps) : m_steps(steps) {}
  wxEventLoopBase* CreateEventLoop() override { return new StepEventLoop(m_steps); }

 private:
  LoopSteps& m_steps;
};

// The running copy answers once its own loop takes the request: after a dialog it has open,
// and after the save question or the error the file may bring.
constexpr std::chrono::seconds AnswerPatience{60};

// The exit status of a launch whose file went to a running copy; none when no copy runs.
std::optional<int> HandToRunningCopy(const std::string& file) {
  std::error_code error;
  const auto path = std::filesystem::absolute(file, error);
  if (error) return std::nullopt;
  OpenRequest request(DefaultChannelDirectory(), path.string());
  if (request.GetState() == OpenRequest::State::NoRunningCopy) return std::nullopt;
  if (request.GetState() == OpenRequest::State::Busy) {
    std::fprintf(stderr, "qorvath: %s was not opened: the running copy is busy\n", file.c_str());
    return 1;
  }
  const auto answer = request.Await(AnswerPatience);
  if (!answer) {
    std::fprintf(stderr, "qorvath: %s: the running copy gave no answer\n", file.c_str());
    return 1;
  }
  if (answer->opened) return 0;
  std::fprintf(stderr, "qorvath: %s was not opened: %s\n", file.c_str(), answer->reason.c_str());
  return 1;
}

}  // namespace

int RunApplication(int argc, char** argv) {
  PreferX11Backend();
  return wxEntry(argc, argv);
}

wxAppTraits* QorvathApplication::CreateTraits() { return new StepLoopTraits(*this); }

bool QorvathApplication::OnInit() {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
  // The parser tells what was wrong on standard error, as a command line's errors go.
  delete wxMessageOutput::Set(new wxMessageOutputStderr);
  const ShellCommand command = ParseCommandLine(arguments);
  if (command.kind == ShellCommand::Help || command.kind == ShellCommand::Invalid) {
    const bool help = command.kind == ShellCommand::Help;
    std::fputs(command.usage.c_str(), help ? stdout : stderr);
    m_EndStatus = help ? 0 : 2;
    return true;
  }
  if (command.kind == ShellCommand::FileOpen) {
    m_EndStatus = HandToRunningCopy(command.file);
    if (m_EndStatus) return true;
  }
  return Start(arguments);
}

int QorvathApplication::OnRun() { return m_EndStatus ? *m_EndStatus : wxApp::OnRun(); }

bool QorvathApplication::Start(const std::vector<std::string>& arguments) {
  wxInitAllImageHandlers();
  SetAppName("qorvath");
  SetAppDisplayName("Velmora Qorvath");
  SetEngineHost(&m_EngineHost);
  // A message of the network peer is taken at the next step, not when input next comes.
  SetNetworkWakeUp([] { wxWakeUpIdle(); });
  theApp.SetUi(&m_Ui);
  Bind(wxEVT_ACTIVATE_APP, &QorvathApplication::OnActivateApp, this);
  if (!theApp.InitInstance(arguments)) return false;
  // The shell's open requests: a second launch with a file hands it over here.
  if (m_Channel.Listen()) {
    theApp.SetOpenChannel(&m_Channel);
    m_OpenRequestTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &QorvathApplication::OnOpenRequestTimer, this);
    m_OpenRequestTimer.Start(OpenRequestPollMs);
  }
  return true;
}

QorvathApplication::~QorvathApplication() { EndRun(); }

int QorvathApplication::OnExit() {
  EndRun();
  return wxApp::OnExit();
}

void QorvathApplication::EndRun() {
  m_OpenRequestTimer.Stop();
  DeletePendingObjects();
  theApp.ExitInstance();
  theApp.SetOpenChannel(nullptr);
  theApp.SetUi(nullptr);
  SetEngineHost(nullptr);
}

bool QorvathApplication::ProcessIdle() {
  if (IsPumpingPendingEvents()) return false;
  return wxApp::ProcessIdle();
}

int QorvathApplication::FilterEvent(wxEvent& event) {
  return CSplashWindow::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
}

void QorvathApplication::BeforeDispatch() { theApp.RunLoopSteps(); }

void QorvathApplication::OnActivateApp(wxActivateEvent& event) {
  event.Skip();
  if (theApp.m_pMainWnd) theApp.m_pMainWnd->OnActivateApp(event.GetActive());
}

// The timer runs inside dialogs and the search's pump too: reading there never waits, and
// what is read is opened only at the loop's own step.
void QorvathApplication::OnOpenRequestTimer(wxTimerEvent&) { theApp.PollOpenRequests(); }

}  // namespace qv

wxIMPLEMENT_APP_NO_MAIN(qv::QorvathApplication);
