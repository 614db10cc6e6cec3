#include "shell/music_notice.h"

#include "shell/main_frame.h"

namespace qv {

MainWindowNotice theMainWindowNotice;

void MainWindowNotice::Attach(wxEvtHandler* frame) {
  const std::lock_guard hold(m_lock);
  m_pFrame = frame;
}

void MainWindowNotice::Detach() { Attach(nullptr); }

void MainWindowNotice::PostNotice(unsigned message, std::intptr_t wParam, std::intptr_t) {
  if (message != WM_MUSIC_TRACK_ENDED) return;
  const std::lock_guard hold(m_lock);
  if (!m_pFrame) return;
  auto* event = new wxThreadEvent(EVT_MUSIC_TRACK_ENDED);
  event->SetInt(int(wParam));
  wxQueueEvent(m_pFrame, event);  // safe from any thread
}

}  // namespace qv
