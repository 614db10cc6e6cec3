#include "shell/wx_app.h"

#include <string>
#include <vector>

#include <wx/apptrait.h>
#include <wx/image.h>
#include <wx/unix/apptrait.h>

#include "platform/wx/display_backend.h"
#include "shell/app.h"
#include "shell/main_frame.h"
#include "shell/splash_window.h"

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

}  // namespace

int RunApplication(int argc, char** argv) {
  PreferX11Backend();
  return wxEntry(argc, argv);
}

wxAppTraits* QorvathApplication::CreateTraits() { return new StepLoopTraits(*this); }

bool QorvathApplication::OnInit() {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
  return Start(arguments);
}

bool QorvathApplication::Start(const std::vector<std::string>& arguments) {
  wxInitAllImageHandlers();
  SetAppName("qorvath");
  SetAppDisplayName("Velmora Qorvath");
  SetEngineHost(&m_EngineHost);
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
