#include "platform/wx/main_loop.h"

#include <wx/app.h>

#include "platform/wx/posted_message.h"

namespace qv {

namespace {

bool thePumping = false;

// A stream of events (the pointer moving all the time) must not hold the search for ever.
constexpr int MaxEventsPerPump = 64;

}  // namespace

void StepEventLoop::ScheduleExit(int exitCode) {
  m_nExitCode = exitCode;
  m_shouldExit = true;
  WakeUp();
}

// Dispatch waits for the next event when none is queued; the application's timer makes sure
// one comes at least twice a second.
int StepEventLoop::DoRun() {
  while (!m_shouldExit) {
    if (wxTheApp && wxTheApp->GetMainLoop() == this) m_steps.BeforeDispatch();
    if (m_shouldExit) break;
    Dispatch();
  }
  OnExit();
  return m_nExitCode;
}

bool PumpPendingEvents() {
  wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
  if (!loop || thePumping) return false;
  thePumping = true;
  for (int i = 0; i < MaxEventsPerPump && loop->Pending(); ++i) loop->Dispatch();
  // Posted messages wait for idle work, which the pump leaves undone.
  DeliverPostedMessages();
  thePumping = false;
  wxWakeUpIdle();  // idle work left undone inside runs once the search is over
  const auto* main = wxTheApp ? dynamic_cast<const StepEventLoop*>(wxTheApp->GetMainLoop()) : nullptr;
  return main && main->ExitRequested();
}

bool IsPumpingPendingEvents() { return thePumping; }

}  // namespace qv
