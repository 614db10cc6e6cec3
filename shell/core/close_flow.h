// The main window's close: the quit question, the deferral while the computer searches, the
// save question, and what a deferred close that is cancelled or dropped leaves behind.
#pragma once

namespace qv {

// What the close asks of the frame and the game around it.
class CloseSurroundings {
 public:
  virtual ~CloseSurroundings() = default;
  // "Do you really want to quit?"; true for Yes.
  virtual bool AskQuit() = 0;
  virtual bool IsThinking() = 0;
  // Records the close as the game's pending command and asks the search to stop for it.
  virtual void DeferClose() = 0;
  // The document's save question for a modified game; false when the user cancelled.
  virtual bool SaveModified() = 0;
  // Searches the computer's move again where it was given up for the close.
  virtual void ResumeInterruptedSearch() = 0;
  // Saves the bars and the placement and destroys the window, which ends the program.
  virtual void FinishClose() = 0;
};

// The process-wide flags of the quit question, with their state machine.
class CloseFlow {
 public:
  // The close message, and the game controller's second call that carries out a deferred
  // close (whose question is not asked again).
  void OnClose(CloseSurroundings& surroundings);

  // The deferred close will not run after all (another command took its place): the next
  // close attempt asks again.
  void DropPendingClose();

  bool QuitAsked() const { return m_bQuitAsked; }
  bool ClosePending() const { return m_bClosePending; }

 private:
  bool m_bQuitAsked = false;
  bool m_bQuitAnswerYes = false;
  bool m_bClosePending = false;
};

extern CloseFlow theCloseFlow;

}  // namespace qv
