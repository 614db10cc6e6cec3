// The main window as the sound library sees it: the end notice of a music stream, posted from
// the library's timer thread, reaches the main frame as its music-ended event, and is dropped
// once the frame is gone.
#pragma once

#include <mutex>

#include "sound/sound_port.h"

class wxEvtHandler;

namespace qv {

class MainWindowNotice final : public NotifyWindow {
 public:
  void Attach(wxEvtHandler* frame);
  void Detach();
  void PostNotice(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override;

 private:
  std::mutex m_lock;
  wxEvtHandler* m_pFrame = nullptr;
};

extern MainWindowNotice theMainWindowNotice;

}  // namespace qv
