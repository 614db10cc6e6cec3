// Messages posted to a wx window from any thread: each arrives on the window's thread as a
// wxThreadEvent of the type routed for its number, with the message number as the event's id,
// wParam as its int and lParam as its extra long. Posts after Detach are dropped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include <wx/event.h>

#include "platform/window/message_window.h"

namespace qv {

struct MessageRoute {
  std::uint32_t message;
  wxEventType eventType;
};

class WxMessageWindow final : public MessageWindow {
 public:
  WxMessageWindow(wxEvtHandler& window, std::initializer_list<MessageRoute> routes);
  // Messages without a route are dropped.
  void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // The window's destructor calls it; no post reaches the window afterwards.
  void Detach();

 private:
  std::mutex m_Lock;
  wxEvtHandler* m_pWindow;
  std::vector<MessageRoute> m_Routes;
};

}  // namespace qv
