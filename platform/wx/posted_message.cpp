#include "platform/wx/posted_message.h"

#include <algorithm>

namespace qv {

WxMessageWindow::WxMessageWindow(wxEvtHandler& window, std::initializer_list<MessageRoute> routes)
    : m_pWindow(&window), m_Routes(routes) {}

void WxMessageWindow::PostMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  const auto route = std::find_if(m_Routes.begin(), m_Routes.end(),
                                  [message](const MessageRoute& r) { return r.message == message; });
  if (route == m_Routes.end()) return;
  auto* event = new wxThreadEvent(route->eventType, int(message));
  event->SetInt(int(wParam));
  event->SetExtraLong(long(lParam));
  // Under the lock, so Detach cannot finish while the event is being queued.
  std::lock_guard lock(m_Lock);
  if (m_pWindow)
    wxQueueEvent(m_pWindow, event);
  else
    delete event;
}

void WxMessageWindow::Detach() {
  std::lock_guard lock(m_Lock);
  m_pWindow = nullptr;
}

}  // namespace qv
