// Messages posted to a wx window from any thread: each arrives on the window's thread as a
// wxThreadEvent of the type routed for its number, with the message number as the event's id,
// wParam as its int and lParam as its extra long. Posts after Detach are dropped.
//
// The window's own loop delivers them one by one, as it does any queued event; a loop that
// does no idle work (the pump inside the computer's search) delivers them through
// DeliverPostedMessages, so a message posted while the computer thinks is not held back.
#pragma once

#include <cstdint>
#include <deque>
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
  ~WxMessageWindow() override;
  WxMessageWindow(const WxMessageWindow&) = delete;
  WxMessageWindow& operator=(const WxMessageWindow&) = delete;

  // Messages without a route are dropped.
  void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // The window's destructor calls it; no post reaches the window afterwards.
  void Detach();

  // Takes the oldest message waiting for the window as its event, and the window; false when
  // none waits.
  bool TakePosted(wxEvtHandler*& window, wxThreadEvent& event);

 private:
  struct Posted {
    wxEventType eventType;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };

  // The window's loop asks for one message per post.
  void OnDeliverOne(wxThreadEvent&);

  std::mutex m_Lock;
  wxEvtHandler* m_pWindow;
  std::vector<MessageRoute> m_Routes;
  std::deque<Posted> m_Posted;
};

// Delivers every message already posted to any message window, in the order posted to each,
// on the calling (the windows') thread.
void DeliverPostedMessages();

}  // namespace qv
