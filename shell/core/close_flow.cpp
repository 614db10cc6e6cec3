/*
 * Walks a close through the quit question, the wait for a running search and the save question;
 * the flags carry the Yes over to the second OnClose call, which then skips the quit question.
 */
#include "shell/core/close_flow.h"

namespace qv {

CloseFlow theCloseFlow;

void CloseFlow::OnClose(CloseSurroundings& surroundings) {
  if (!m_bQuitAsked) {
    m_bQuitAnswerYes = surroundings.AskQuit();
    m_bQuitAsked = true;
  }
  if (!m_bQuitAnswerYes) {
    m_bQuitAsked = false;
    return;
  }
  if (surroundings.IsThinking()) {
    m_bClosePending = true;
    surroundings.DeferClose();
    return;
  }
  m_bQuitAsked = false;
  if (!surroundings.SaveModified()) {
    // Only a deferred close gave up a search, so only then is there one to resume.
    if (m_bClosePending) {
      m_bClosePending = false;
      surroundings.ResumeInterruptedSearch();
    }
    return;
  }
  m_bClosePending = false;
  surroundings.FinishClose();
}

void CloseFlow::DropPendingClose() {
  m_bQuitAsked = false;
  m_bQuitAnswerYes = false;
  m_bClosePending = false;
}

}  // namespace qv
