// The application's outermost event loop: before each dispatched event it runs the
// application's steps. Nested loops (modal dialogs, message boxes) are the toolkit's own and
// run no steps; neither does the pump that the engine's search calls.
#pragma once

#include <wx/evtloop.h>

namespace qv {

class LoopSteps {
 public:
  virtual ~LoopSteps() = default;
  virtual void BeforeDispatch() = 0;
};

class StepEventLoop final : public wxGUIEventLoop {
 public:
  explicit StepEventLoop(LoopSteps& steps) : m_steps(steps) {}

  void ScheduleExit(int exitCode = 0) override;
  bool ExitRequested() const { return m_shouldExit; }

 protected:
  int DoRun() override;

 private:
  LoopSteps& m_steps;
  int m_nExitCode = 0;
};

// Dispatches the events already waiting and delivers the messages posted to message windows,
// with no other idle processing and none of the steps; true when the application has been
// asked to quit. For the pump inside the computer's search.
bool PumpPendingEvents();

// True while PumpPendingEvents runs: the application then does no idle work.
bool IsPumpingPendingEvents();

}  // namespace qv
