#include "platform/wx/posted_message.h"

#include <algorithm>

namespace qv {

namespace {

wxDEFINE_EVENT(EVT_DELIVER_POSTED_MESSAGE, wxThreadEvent);

// Every message window, for the loops that deliver what waits outside the toolkit's queue. A
// window may be destroyed on the thread that dropped the last handle to it.
std::mutex theWindowsLock;
std::vector<WxMessageWindow*> theWindows;

constexpr int MaxDeliveriesAtOnce = 64;

}  // namespace

WxMessageWindow::WxMessageWindow(wxEvtHandler& window, std::initializer_list<MessageRoute> routes)
    : m_pWindow(&window), m_Routes(routes) {
  window.Bind(EVT_DELIVER_POSTED_MESSAGE, &WxMessageWindow::OnDeliverOne, this);
  std::lock_guard lock(theWindowsLock);
  theWindows.push_back(this);
}

WxMessageWindow::~WxMessageWindow() {
  Detach();
  std::lock_guard lock(theWindowsLock);
  std::erase(theWindows, this);
}

void WxMessageWindow::PostMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  const auto route = std::find_if(m_Routes.begin(), m_Routes.end(),
                                  [message](const MessageRoute& r) { return r.message == message; });
  if (route == m_Routes.end()) return;
  // Under the lock, so Detach cannot finish while the message is being queued.
  std::lock_guard lock(m_Lock);
  if (!m_pWindow) return;
  m_Posted.push_back({route->eventType, message, wParam, lParam});
  wxQueueEvent(m_pWindow, new wxThreadEvent(EVT_DELIVER_POSTED_MESSAGE));
}

void WxMessageWindow::Detach() {
  std::lock_guard lock(m_Lock);
  if (m_pWindow) m_pWindow->Unbind(EVT_DELIVER_POSTED_MESSAGE, &WxMessageWindow::OnDeliverOne, this);
  m_pWindow = nullptr;
  m_Posted.clear();
}

bool WxMessageWindow::TakePosted(wxEvtHandler*& window, wxThreadEvent& event) {
  std::lock_guard lock(m_Lock);
  if (!m_pWindow || m_Posted.empty()) return false;
  const Posted posted = m_Posted.front();
  m_Posted.pop_front();
  window = m_pWindow;
  event.SetEventType(posted.eventType);
  event.SetId(int(posted.message));
  event.SetInt(int(posted.wParam));
  event.SetExtraLong(long(posted.lParam));
  return true;
}

// A message delivered earlier by a pump leaves its request with nothing to take.
void WxMessageWindow::OnDeliverOne(wxThreadEvent&) {
  wxEvtHandler* window = nullptr;
  wxThreadEvent event;
  // The handler may destroy the window and this object with it: nothing is touched after.
  if (TakePosted(window, event)) window->SafelyProcessEvent(event);
}

void DeliverPostedMessages() {
  // A handler that posts again each time cannot hold the caller for ever.
  for (int i = 0; i < MaxDeliveriesAtOnce; ++i) {
    wxEvtHandler* window = nullptr;
    wxThreadEvent event;
    {
      std::lock_guard lock(theWindowsLock);
      const auto waiting = std::find_if(theWindows.begin(), theWindows.end(),
                                        [&](WxMessageWindow* w) { return w->TakePosted(window, event); });
      if (waiting == theWindows.end()) return;
    }
    window->SafelyProcessEvent(event);
  }
}

}  // namespace qv
