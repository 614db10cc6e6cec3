// The network dialogs on the display: the host's waiting dialog with the main window, menu and
// toolbar held, left with Esc or Abort Connection; the sending progress; Session Lost with the
// computer's level; New Network Game.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "board/game_globals.h"
#include "network/chat_mirror.h"
#include "network/connection_wizard.h"
#include "platform/net/enet_play.h"
#include "shell/network_wizard.h"
#include "network/net_messages.h"
#include "res/ui/commands.h"
#include "res/ui/dialogs.h"
#include "res/ui/strings.h"
#include "shell/net_dialogs.h"
#include "shell/view_rules.h"
#include "tests/shell/window_fixture.h"

namespace qv::test {
namespace {

class SessionLostAnswer final : public wxExpectModalBase<CNSessionLost, SessionLostAnswer> {
 public:
  SessionLostAnswer(int choose, int* checkedAtOpen) : m_choose(choose), m_checked(checkedAtOpen) {}

 protected:
  int OnInvoked(CNSessionLost* dialog) const override {
    for (int id = IDC_LEVEL_1; id <= IDC_LEVEL_5; ++id)
      if (static_cast<wxRadioButton*>(dialog->FindWindow(id))->GetValue())
        *m_checked = id - IDC_LEVEL_1;
    static_cast<wxRadioButton*>(dialog->FindWindow(IDC_LEVEL_1 + m_choose))->SetValue(true);
    dialog->ApplyChoice();
    return wxID_OK;
  }

 private:
  int m_choose;
  int* m_checked;
};

class NewNetGameAnswer final : public wxExpectModalBase<CNewNetGameDlg, NewNetGameAnswer> {
 public:
  explicit NewNetGameAnswer(int colour) : m_colour(colour) {}

 protected:
  int OnInvoked(CNewNetGameDlg* dialog) const override {
    static_cast<wxComboBox*>(dialog->FindWindow(IDC_COLOUR))->SetSelection(m_colour);
    return wxID_OK;
  }

 private:
  int m_colour;
};

class NetWindowTest : public WindowTest {
 protected:
  // The program with its network session, in a network game against a peer playing Green.
  void StartNetworkGame() {
    StartShown();
    ASSERT_NE(Doc().m_pNetSession, nullptr) << "the session layer's self-test failed";
    CGameBoard& game = Doc().m_Game;
    game.m_nPlayerType[Red] = HumanPlayer;
    game.m_nPlayerType[Green] = NetworkPlayer;
    game.NewGame();
    Settle();
  }
  WindowNetDialogs& Dialogs() {
    return static_cast<WindowNetDialogs&>(Doc().m_pNetSession->Dialogs());
  }
  bool MenuEnabled() { return Frame().GetMenuBar()->IsEnabledTop(0); }
};

TEST_F(NetWindowTest, TheWaitingDialogHoldsTheMainWindowUntilEsc) {
  StartNetworkGame();
  Dialogs().OpenWaiting(std::string(LoadAppString(IdsWaitingToJoin)));
  Settle();
  ASSERT_TRUE(Dialogs().IsWaitingShown());
  EXPECT_EQ(Doc().m_pNetSession->WaitingForOpponent, 1);
  EXPECT_FALSE(Frame().IsEnabled());
  EXPECT_FALSE(MenuEnabled());
  EXPECT_FALSE(Frame().GetToolBar()->IsEnabled());
  EXPECT_FALSE(Enabled(ID_FILE_NEW));
  Screenshot("net_waiting", Dialogs().Waiting());
  Focus(*Dialogs().Waiting());
  m_Input.Char(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return !Dialogs().IsWaitingShown(); }));
  EXPECT_EQ(Doc().m_pNetSession->WaitingForOpponent, 0);
  EXPECT_TRUE(Frame().IsEnabled());
  EXPECT_TRUE(MenuEnabled());
  EXPECT_TRUE(Frame().GetToolBar()->IsEnabled());
  EXPECT_TRUE(Enabled(ID_FILE_NEW));
  EXPECT_TRUE(Doc().m_Game.IsNetworkGame());  // the session still waits for its opponent
}

TEST_F(NetWindowTest, AbortConnectionEndsTheGameAndTheSession) {
  StartNetworkGame();
  ASSERT_TRUE(Doc().m_pNetSession->Create());
  Dialogs().OpenWaiting(std::string(LoadAppString(IdsWaitingToJoin)));
  Settle();
  wxWindow* abort = Dialogs().Waiting()->FindWindow(IDC_ABORT_CONNECTION);
  ASSERT_NE(abort, nullptr);
  m_Input.MouseMove(abort->GetScreenRect().GetPosition() + wxPoint(10, 5));
  Settle();
  m_Input.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return !Dialogs().IsWaitingShown(); }));
  EXPECT_TRUE(Doc().m_Game.m_bGameOver);
  EXPECT_EQ(Doc().m_pNetSession->Wrapper(), nullptr);
  EXPECT_FALSE(Doc().m_Game.IsNetworkGame());
  EXPECT_TRUE(Frame().IsEnabled());
  EXPECT_TRUE(MenuEnabled());
}

TEST_F(NetWindowTest, ALongChatSendShowsItsProgressAndGivesTheWindowBack) {
  StartNetworkGame();
  Dialogs().BeginSending(60);
  for (int i = 0; i < 30; ++i) Dialogs().StepSending();
  Settle();
  EXPECT_FALSE(Frame().IsEnabled());
  Screenshot("net_sending");
  Dialogs().EndSending();
  Settle();
  EXPECT_TRUE(Frame().IsEnabled());
}

TEST_F(NetWindowTest, SessionLostOpensAtTheLevelAndSetsTheChosenOne) {
  StartNetworkGame();
  std::int32_t level = 1;
  int checked = -1;
  wxTEST_DIALOG(Dialogs().RunSessionLost(level), SessionLostAnswer(3, &checked));
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(level, 3);
  level = 9;  // a level out of range opens at the nearest
  wxTEST_DIALOG(Dialogs().RunSessionLost(level), SessionLostAnswer(0, &checked));
  EXPECT_EQ(checked, 4);
  EXPECT_EQ(level, 0);
}

TEST_F(NetWindowTest, NewNetworkGameWithGreenGivesThePeerRed) {
  StartNetworkGame();
  ASSERT_TRUE(Enabled(ID_NEW_NETWORK_GAME));
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_NEW_NETWORK_GAME), NewNetGameAnswer(1));
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Green], HumanPlayer);
  EXPECT_FALSE(Doc().m_Game.m_bGameOver);
  Doc().m_Game.m_nPlayerType[Red] = ComputerPlayer;
  Settle();
  EXPECT_FALSE(Enabled(ID_NEW_NETWORK_GAME));
}

TEST_F(NetWindowTest, AChatRunFromThePeerOpensTheChatWindowAndIsMirrored) {
  StartNetworkGame();
  ASSERT_TRUE(Doc().m_pNetSession->Create());
  ASSERT_FALSE(Dialogs().IsChatOpen());
  for (const ChatFields& chat : ChatRunMessages("Good luck!", 0, 0)) {
    NetMessage message;
    message.type = NETMSG_CHAT;
    message.chat = chat;
    const auto bytes = BuildNetMessage(message);
    ASSERT_TRUE(Doc().m_pNetSession->OnNetMessage(bytes.data(), std::uint32_t(bytes.size()), false));
  }
  Settle();
  CNMessages* chat = Dialogs().Chat();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->GetParent(), &Frame());
  auto* mirror = static_cast<wxTextCtrl*>(chat->FindWindow(IDC_REMOTE_CHAT));
  EXPECT_EQ(mirror->GetValue(), "Good luck!");

  auto* local = static_cast<wxTextCtrl*>(chat->FindWindow(IDC_LOCAL_CHAT));
  m_Input.MouseMove(local->GetScreenRect().GetPosition() + wxPoint(8, 6));
  Settle();
  m_Input.MouseClick();  // the display's keyboard follows the pointer
  Focus(*local);
  m_Input.Text("thanks");
  ASSERT_TRUE(PumpUntil([&] { return local->GetValue() == "thanks"; }));

  chat->SetClientSize(400, 400);
  Settle();
  EXPECT_EQ(local->GetSize().y, 140);
  EXPECT_EQ(mirror->GetSize().y, 140);
  Screenshot("net_chat", chat);
  chat->SetSize(50, 50);
  Settle();
  EXPECT_GE(chat->GetSize().x, 200);
  EXPECT_GE(chat->GetSize().y, 200);

  wxWindow* close = chat->FindWindow(wxID_CANCEL);
  m_Input.MouseMove(close->GetScreenRect().GetPosition() + wxPoint(10, 5));
  Settle();
  m_Input.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return !Dialogs().IsChatOpen(); }));
}

TEST_F(NetWindowTest, ClosingTheSessionClosesTheChatWindow) {
  StartNetworkGame();
  Dialogs().OpenChat();
  Settle();
  ASSERT_TRUE(Dialogs().IsChatOpen());
  Doc().m_pNetSession->Close();
  Settle();
  EXPECT_FALSE(Dialogs().IsChatOpen());
}

// A session object of this computer's provider.
std::unique_ptr<DirectPlay> ThisComputerPlay(NetPlatform& platform) {
  auto play = platform.CreateInstance();
  std::vector<std::uint8_t> blob;
  play->EnumConnections([&](const Guid&, std::span<const std::uint8_t> data, const DpName& name) {
    if (name.shortName == ThisComputerProviderName) blob.assign(data.begin(), data.end());
    return true;
  }, 0);
  play->InitializeConnection(blob, 0);
  return play;
}

// A machine on this computer that joins the first session it finds and plays Red's first move.
class LoopbackJoiner {
 public:
  LoopbackJoiner() : m_platform(MakeEnetPlatform()) {
    m_thread = std::thread([this] { Play(); });
  }
  ~LoopbackJoiner() {
    m_leave = true;
    m_thread.join();
  }
  std::atomic<bool> joined = false, moved = false;

 private:
  void Play() {
    m_platform->Initialize();
    {
      auto play = ThisComputerPlay(*m_platform);
      std::vector<DpSessionDesc> found;
      DpSessionDesc filter;
      filter.guidApplication = ApplicationGuid;
      for (int i = 0; i < 20 && found.empty(); ++i)
        play->EnumSessions(filter, 0, [&](const DpSessionDesc* s) {
          if (s) found.push_back(*s);
          return s != nullptr;
        }, 0);
      DPID me = 0;
      if (!found.empty() && play->Open(found[0], DPOPEN_JOIN) == DP_OK &&
          play->CreatePlayer(me, {"Red", "Red"}, {}, 0) == DP_OK) {
        joined = true;
        NetMessage move;
        move.type = NETMSG_MOVE;
        move.move = MoveOf(64, 46);
        moved = play->Send(me, 0, DPSEND_GUARANTEED, BuildNetMessage(move)) == DP_OK;
      }
      while (!m_leave) {
        std::uint8_t buffer[64];
        std::uint32_t size = sizeof buffer;
        DPID from = 0, to = 0;
        play->Receive(from, to, 0, buffer, size);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    m_platform->Uninitialize();
  }

  std::unique_ptr<NetPlatform> m_platform;
  std::atomic<bool> m_leave = false;
  std::thread m_thread;
};

class SessionLostOk final : public wxExpectModalBase<CNSessionLost, SessionLostOk> {
 protected:
  int OnInvoked(CNSessionLost*) const override { return wxID_OK; }
};

class WizardTest : public NetWindowTest {
 protected:
  CNetworkWizard* Wizard() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* wizard = dynamic_cast<CNetworkWizard*>(window); wizard && wizard->IsShown())
        return wizard;
    return nullptr;
  }
  // Clicks a button of the wizard as a user does.
  void Click(wxWindow* button) {
    m_Input.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(8, 6));
    Settle();
    m_Input.MouseClick();
    Settle();
  }
};

// The wizard hosts as Green on this computer; a machine joins, plays its move, and leaves.
TEST_F(WizardTest, HostsAGameThatAPeerJoinsPlaysAndLeaves) {
  StartShown();
  ASSERT_NE(Doc().m_pNetSession, nullptr);
  bool walked = false;
  wxTheApp->CallAfter([&] {
    ASSERT_TRUE(PumpUntil([&] { return Wizard() != nullptr; }));
    CNetworkWizard& wizard = *Wizard();
    Settle();
    Screenshot("wizard_services", &wizard);
    Click(wizard.FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.OpenPage(); }));
    static_cast<wxComboBox*>(wizard.OpenPage()->FindWindow(IDC_COLOUR))->SetSelection(1);
    static_cast<wxTextCtrl*>(wizard.OpenPage()->FindWindow(IDC_SESSION_NAME))->SetValue("evening");
    Screenshot("wizard_open", &wizard);
    Click(wizard.FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.SessionPage(); }));
    Screenshot("wizard_sessions", &wizard);
    walked = true;
    Click(wizard.FindWindow(wxID_FORWARD));
  });
  Doc().RunNetworkWizard();
  ASSERT_TRUE(walked);
  EXPECT_TRUE(Doc().m_pNetSession->IsHost());
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Green], HumanPlayer);
  ASSERT_TRUE(Dialogs().IsWaitingShown());
  Screenshot("wizard_waiting");
  EXPECT_EQ(GateClick(Doc()), ClickGate::Ignore);

  {
    LoopbackJoiner joiner;
    ASSERT_TRUE(PumpUntil([&] { return Doc().PeerReady == 1; }));
    EXPECT_FALSE(Dialogs().IsWaitingShown());
    EXPECT_TRUE(Frame().IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 1; }));
    EXPECT_EQ(GateClick(Doc()), ClickGate::PassToGame);
    Screenshot("wizard_peer_moved");
  }
  wxTEST_DIALOG(ASSERT_TRUE(PumpUntil([&] { return Doc().m_pNetSession->Wrapper() == nullptr; })),
                SessionLostOk());
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Red], ComputerPlayer);
}

// A machine on this computer hosting a session as Red, answering finds and joins; it sends what
// it is told and keeps the chat characters it receives.
class LoopbackHost {
 public:
  LoopbackHost() : m_platform(MakeEnetPlatform()) {
    m_thread = std::thread([this] { Serve(); });
  }
  ~LoopbackHost() {
    m_leave = true;
    m_thread.join();
  }
  void Send(const NetMessage& message) {
    const std::lock_guard lock(m_mutex);
    m_outgoing.push_back(BuildNetMessage(message));
  }
  std::string ChatReceived() {
    const std::lock_guard lock(m_mutex);
    return m_chat;
  }
  std::atomic<bool> hosting = false, peerJoined = false;

 private:
  void Serve() {
    m_platform->Initialize();
    {
      auto play = ThisComputerPlay(*m_platform);
      DpSessionDesc session;
      session.guidApplication = ApplicationGuid;
      session.dwMaxPlayers = SessionMaxPlayers;
      session.sessionName = "evening";
      session.dwUser1 = HumanPlayer;
      session.dwUser2 = NetworkPlayer;
      DPID me = 0;
      hosting = play->Open(session, DPOPEN_CREATE) == DP_OK &&
                play->CreatePlayer(me, {"Red", "Red"}, {}, 0) == DP_OK;
      while (!m_leave) {
        std::uint8_t buffer[8192];
        std::uint32_t size = sizeof buffer;
        DPID from = 0, to = 0;
        if (play->Receive(from, to, 0, buffer, size) == DP_OK) {
          if (from == DPID_SYSMSG) peerJoined = true;
          const auto message = ParseNetMessage({buffer, size}, 0);
          const std::lock_guard lock(m_mutex);
          if (message && message->type == NETMSG_CHAT && message->chat.character)
            m_chat.push_back(char(message->chat.character));
          continue;
        }
        {
          const std::lock_guard lock(m_mutex);
          for (const auto& bytes : m_outgoing) play->Send(me, 0, DPSEND_GUARANTEED, bytes);
          m_outgoing.clear();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    m_platform->Uninitialize();
  }

  std::unique_ptr<NetPlatform> m_platform;
  std::atomic<bool> m_leave = false;
  std::mutex m_mutex;
  std::vector<std::vector<std::uint8_t>> m_outgoing;
  std::string m_chat;
  std::thread m_thread;
};

// The wizard joins a session on this computer; the host moves, chats and reads what is typed.
TEST_F(WizardTest, JoinsASessionPlaysItsHostsMoveAndChats) {
  StartShown();
  ASSERT_NE(Doc().m_pNetSession, nullptr);
  LoopbackHost host;
  ASSERT_TRUE(PumpUntil([&] { return host.hosting.load(); }));
  bool walked = false;
  wxTheApp->CallAfter([&] {
    ASSERT_TRUE(PumpUntil([&] { return Wizard() != nullptr; }));
    CNetworkWizard& wizard = *Wizard();
    Settle();
    Click(wizard.FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.OpenPage(); }));
    Click(wizard.OpenPage()->FindWindow(IDC_JOIN_SESSION));
    Screenshot("wizard_join", &wizard);
    Click(wizard.FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.SessionPage(); }));
    Screenshot("wizard_join_sessions", &wizard);
    auto* list = static_cast<wxListBox*>(wizard.SessionPage()->FindWindow(IDC_SESSIONS));
    EXPECT_EQ(list->GetString(0), "evening -- Red");
    walked = true;
    Click(wizard.FindWindow(wxID_FORWARD));
  });
  Doc().RunNetworkWizard();
  ASSERT_TRUE(walked);
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Red], NetworkPlayer);
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Green], HumanPlayer);
  ASSERT_TRUE(PumpUntil([&] { return host.peerJoined.load(); }));

  NetMessage move;
  move.type = NETMSG_MOVE;
  move.move = MoveOf(64, 46);
  host.Send(move);
  ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 1; }));
  for (const ChatFields& chat : ChatRunMessages("hi", 0, 0)) {
    NetMessage message;
    message.type = NETMSG_CHAT;
    message.chat = chat;
    host.Send(message);
  }
  ASSERT_TRUE(PumpUntil([&] { return Dialogs().IsChatOpen(); }));
  auto* mirror = static_cast<wxTextCtrl*>(Dialogs().Chat()->FindWindow(IDC_REMOTE_CHAT));
  ASSERT_TRUE(PumpUntil([&] { return mirror->GetValue() == "hi"; }));
  auto* local = static_cast<wxTextCtrl*>(Dialogs().Chat()->FindWindow(IDC_LOCAL_CHAT));
  local->WriteText("hello");  // as a paste: one change, sent as one run
  ASSERT_TRUE(PumpUntil([&] { return host.ChatReceived() == "hello"; }));
  Screenshot("wizard_join_chat", Dialogs().Chat());
}

}  // namespace
}  // namespace qv::test
