#include "platform/wx/posted_message.h"

#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace qv {
namespace {

wxDEFINE_EVENT(TEST_EVT_ENDED, wxThreadEvent);
constexpr std::uint32_t EndedMessage = WM_USER + 99;

struct Received {
  int count = 0;
  int id = 0;
  int wParam = 0;
  long lParam = 0;
};

class PostedMessageTest : public testing::Test {
 protected:
  PostedMessageTest() {
    m_Handler.Bind(TEST_EVT_ENDED, [this](wxThreadEvent& event) {
      ++m_Received.count;
      m_Received.id = event.GetId();
      m_Received.wParam = event.GetInt();
      m_Received.lParam = event.GetExtraLong();
    });
  }

  wxInitializer m_Wx;
  wxEvtHandler m_Handler;
  Received m_Received;
};

TEST_F(PostedMessageTest, PostFromAnotherThreadArrivesOnTheWindowsThread) {
  ASSERT_TRUE(m_Wx.IsOk());
  WindowHandle window = std::make_shared<WxMessageWindow>(
      m_Handler, std::initializer_list<MessageRoute>{{EndedMessage, TEST_EVT_ENDED}});
  std::thread([&] { window->PostMessage(EndedMessage, 7, 3); }).join();
  EXPECT_EQ(m_Received.count, 0);
  wxAppConsole::GetInstance()->ProcessPendingEvents();
  EXPECT_EQ(m_Received.count, 1);
  EXPECT_EQ(m_Received.id, int(EndedMessage));
  EXPECT_EQ(m_Received.wParam, 7);
  EXPECT_EQ(m_Received.lParam, 3);
}

TEST_F(PostedMessageTest, ALoopWithoutIdleWorkDeliversThePostsOnceInOrder) {
  ASSERT_TRUE(m_Wx.IsOk());
  std::vector<int> order;
  m_Handler.Bind(TEST_EVT_ENDED, [&](wxThreadEvent& event) {
    order.push_back(event.GetInt());
    event.Skip();
  });
  auto window = std::make_shared<WxMessageWindow>(
      m_Handler, std::initializer_list<MessageRoute>{{EndedMessage, TEST_EVT_ENDED}});
  std::thread([&] {
    window->PostMessage(EndedMessage, 1, 0);
    window->PostMessage(EndedMessage, 2, 0);
  }).join();
  DeliverPostedMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The loop's own delivery later finds nothing left.
  wxAppConsole::GetInstance()->ProcessPendingEvents();
  EXPECT_EQ(m_Received.count, 2);
  window->Detach();
}

TEST_F(PostedMessageTest, UnroutedAndDetachedPostsAreDropped) {
  ASSERT_TRUE(m_Wx.IsOk());
  auto window = std::make_shared<WxMessageWindow>(
      m_Handler, std::initializer_list<MessageRoute>{{EndedMessage, TEST_EVT_ENDED}});
  window->PostMessage(EndedMessage + 1, 0, 0);
  window->Detach();
  window->PostMessage(EndedMessage, 0, 0);
  wxAppConsole::GetInstance()->ProcessPendingEvents();
  EXPECT_EQ(m_Received.count, 0);
}

}  // namespace
}  // namespace qv
