// The network dialogs on the display: the host's waiting dialog with the main window, menu and
// toolbar held, left with Esc or Abort Connection; the sending progress; Session Lost with the
// computer's level; New Network Game; the wizard hosting and joining; and two copies of the
// program, each walking its own wizard, playing and chatting until one quits.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "board/game/game_globals.h"
#include "network/chat_mirror.h"
#include "network/connection_wizard.h"
#include "platform/net/enet_play.h"
#include "shell/windows/network_wizard.h"
#include "network/net_messages.h"
#include "res/ui/commands.h"
#include "res/ui/dialogs.h"
#include "res/ui/strings.h"
#include "shell/windows/net_dialogs.h"
#include "shell/core/network_services.h"
#include "shell/core/view_rules.h"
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
    static_cast<wxChoice*>(dialog->FindWindow(IDC_COLOUR))->SetSelection(m_colour);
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
  // Clicks into the text and types there once it has the keyboard, as a user does.
  void TypeInto(wxTextCtrl& text, const std::string& typed) {
    ASSERT_TRUE(BringForward(text, {{8, 6}}));
    m_Input.MouseMove(text.ClientToScreen({8, 6}));
    Settle();
    m_Input.MouseClick();
    ASSERT_TRUE(Focus(text));
    m_Input.Text(typed.c_str());
  }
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
  ASSERT_TRUE(Focus(*Dialogs().Waiting()));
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

// The waiting and sending dialogs have no system menu: the window manager is asked for no
// close box and no window menu on them (openbox draws its close box all the same, by design).
// The chat window has both.
TEST_F(NetWindowTest, OnlyTheNetworkWindowsWithASystemMenuAskForACloseBox) {
  StartNetworkGame();
  const auto expectCloseBox = [&](const char* title, bool expected) {
    std::optional<MotifHints> hints;
    ASSERT_TRUE(PumpUntil([&] { return (hints = WindowManagerHints(title)).has_value(); }))
        << title;
    ASSERT_TRUE(hints->flags & MotifHints::HasFunctions) << title;
    EXPECT_EQ((hints->functions & MotifHints::CloseFunction) != 0, expected) << title;
    ASSERT_TRUE(hints->flags & MotifHints::HasDecorations) << title;
    EXPECT_EQ((hints->decorations & MotifHints::MenuDecoration) != 0, expected) << title;
  };
  Dialogs().OpenWaiting(std::string(LoadAppString(IdsWaitingToJoin)));
  expectCloseBox("Network Game", false);
  Dialogs().CloseWaiting();
  Dialogs().BeginSending(60);
  expectCloseBox("Network Game", false);
  Dialogs().EndSending();
  Dialogs().OpenChat();
  expectCloseBox("Network Messages", true);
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
  constexpr DPID Opponent = 7;
  Doc().m_pNetSession->m_RemotePlayer.id = Opponent;
  ASSERT_FALSE(Dialogs().IsChatOpen());
  for (const ChatFields& chat : ChatRunMessages("Good luck!", 0, 0)) {
    NetMessage message;
    message.type = NETMSG_CHAT;
    message.chat = chat;
    const auto bytes = BuildNetMessage(message);
    ASSERT_TRUE(
        Doc().m_pNetSession->OnNetMessage(bytes.data(), std::uint32_t(bytes.size()), Opponent));
  }
  Settle();
  CNMessages* chat = Dialogs().Chat();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->GetParent(), &Frame());
  auto* mirror = static_cast<wxTextCtrl*>(chat->FindWindow(IDC_REMOTE_CHAT));
  EXPECT_EQ(mirror->GetValue(), "Good luck!");

  auto* local = static_cast<wxTextCtrl*>(chat->FindWindow(IDC_LOCAL_CHAT));
  TypeInto(*local, "thanks");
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
  LoopbackJoiner() : m_platform(MakeEnetPlatform(MachineSessionConfig())) {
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

// While it lives, a lost session fails the test: the Session Lost box is answered at once
// instead of waiting for a user.
class SessionMustLast final : public wxModalDialogHook {
 public:
  SessionMustLast() { Register(); }
  ~SessionMustLast() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<CNSessionLost*>(dialog)) return wxID_NONE;
    ADD_FAILURE() << "the session was lost";
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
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
    ASSERT_TRUE(BringForward(*button, {{8, 6}}));
    m_Input.MouseMove(button->ClientToScreen({8, 6}));
    Settle();
    m_Input.MouseClick();
    Settle();
  }
  using Page = std::function<void(CNetworkWizard&)>;
  // Opens the wizard as the document does and walks it with Next through its three pages,
  // each given its turn before Next is clicked.
  void WalkWizard(const Page& services, const Page& open, const Page& sessions) {
    bool walked = false;
    wxTheApp->CallAfter([&] {
      ASSERT_TRUE(PumpUntil([&] { return Wizard() != nullptr; }));
      CNetworkWizard& wizard = *Wizard();
      Settle();
      services(wizard);
      Click(wizard.FindWindow(wxID_FORWARD));
      ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.OpenPage(); }));
      open(wizard);
      Click(wizard.FindWindow(wxID_FORWARD));
      ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.SessionPage(); }));
      sessions(wizard);
      walked = !HasFatalFailure();
      Click(wizard.FindWindow(wxID_FORWARD));
    });
    Doc().RunNetworkWizard();
    ASSERT_TRUE(walked);
  }
};

// The wizard hosts as Green on this computer; a machine joins, plays its move, and leaves.
TEST_F(WizardTest, HostsAGameThatAPeerJoinsPlaysAndLeaves) {
  StartShown();
  ASSERT_NE(Doc().m_pNetSession, nullptr);
  WalkWizard([&](CNetworkWizard& wizard) { Screenshot("wizard_services", &wizard); },
             [&](CNetworkWizard& wizard) {
               static_cast<wxChoice*>(wizard.OpenPage()->FindWindow(IDC_COLOUR))->SetSelection(1);
               static_cast<wxTextCtrl*>(wizard.OpenPage()->FindWindow(IDC_SESSION_NAME))
                   ->SetValue("evening");
               Screenshot("wizard_open", &wizard);
             },
             [&](CNetworkWizard& wizard) { Screenshot("wizard_sessions", &wizard); });
  if (HasFatalFailure()) return;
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
// it is told and keeps the chat characters it receives. A session with more players than the
// host's one waits for nobody.
class LoopbackHost {
 public:
  explicit LoopbackHost(int players = 1)
      : m_platform(MakeEnetPlatform(MachineSessionConfig())), m_players(players) {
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
      hosting = play->Open(session, DPOPEN_CREATE) == DP_OK;
      for (int i = 0; i < m_players; ++i)
        hosting = hosting && play->CreatePlayer(me, {"Red", "Red"}, {}, 0) == DP_OK;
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
  int m_players;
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
  WalkWizard([](CNetworkWizard&) {},
             [&](CNetworkWizard& wizard) {
               Click(wizard.OpenPage()->FindWindow(IDC_JOIN_SESSION));
               Screenshot("wizard_join", &wizard);
             },
             [&](CNetworkWizard& wizard) {
               Screenshot("wizard_join_sessions", &wizard);
               auto* list =
                   static_cast<wxListBox*>(wizard.SessionPage()->FindWindow(IDC_SESSIONS));
               EXPECT_EQ(list->GetString(0), "evening -- Red");
             });
  if (HasFatalFailure()) return;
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
  Settle();  // the chat window's first paint
  Screenshot("wizard_join_chat", Dialogs().Chat());
}

// Sessions are found but none waits with its one player: the list is empty, Back and Finish
// are offered, and Finish stays on the page. Choosing the first row of the empty list asserted.
TEST_F(WizardTest, AJoinerWhoFindsNoWaitingSessionSeesAnEmptyListAndStays) {
  StartShown();
  ASSERT_NE(Doc().m_pNetSession, nullptr);
  LoopbackHost host(2);
  ASSERT_TRUE(PumpUntil([&] { return host.hosting.load(); }));
  bool walked = false;
  wxTheApp->CallAfter([&] {
    ASSERT_TRUE(PumpUntil([&] { return Wizard() != nullptr; }));
    CNetworkWizard& wizard = *Wizard();
    Settle();
    Click(wizard.FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.OpenPage(); }));
    Click(wizard.OpenPage()->FindWindow(IDC_JOIN_SESSION));
    Click(wizard.FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.SessionPage(); }));
    Settle();
    EXPECT_EQ(static_cast<wxListBox*>(wizard.SessionPage()->FindWindow(IDC_SESSIONS))->GetCount(),
              0u);
    EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
    EXPECT_TRUE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());
    Screenshot("wizard_no_waiting_session", &wizard);
    Click(wizard.FindWindow(wxID_FORWARD));
    EXPECT_EQ(wizard.GetCurrentPage(), wizard.SessionPage());
    walked = !HasFatalFailure();
    Click(wizard.FindWindow(wxID_CANCEL));
  });
  Doc().RunNetworkWizard();
  ASSERT_TRUE(walked);
  EXPECT_EQ(Doc().m_pNetSession->Wrapper(), nullptr);
}

// Where the joining program below and the host that started it leave each other word.
constexpr const char* JoinerFolder = "QV_JOINER_FOLDER";

// Two copies of the program on the one display, each with its own settings and its own wizard:
// this process hosts as Red, a second copy of this test program joins as Green.
class TwoProgramsTest : public WizardTest {
 protected:
  // For what waits on the other program: under the sanitizers on a loaded machine.
  static constexpr int PeerPatienceMs = 30000;
  static constexpr int TimeoutPatienceMs = 20000;  // the session's silent-peer timeout and more

  // The main window at its small size at the screen's left or right edge, so the two
  // programs never overlap.
  void PlaceFrame(bool right) {
    Frame().Dispatcher().Execute(ID_SCREEN_SMALL);
    const wxSize small(SizeOfMode(SmallScreen).width, SizeOfMode(SmallScreen).height);
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == small; }));
    const wxRect screen = wxGetClientDisplayRect();
    wxRect rect = Frame().GetRect();
    ASSERT_LE(2 * rect.width, screen.width) << "the two main windows do not fit side by side";
    rect.SetPosition({right ? screen.GetRight() + 1 - rect.width : screen.x, screen.y});
    const int middle = screen.x + screen.width / 2;
    Frame().Move(rect.GetPosition());
    // Asked again while the window manager has it elsewhere.
    ASSERT_TRUE(PumpUntil([&] {
      const wxRect at = Frame().GetRect();
      if (at.GetSize() == small && (right ? at.x >= middle : at.GetRight() < middle)) return true;
      if (at.GetPosition() != rect.GetPosition()) Frame().Move(rect.GetPosition());
      return false;
    })) << "the main window is at " << Frame().GetRect().x;
  }

  // Waits for this program's human turn, then drags the piece from one cell to the other on
  // the board as the user sees it (Green at the bottom when the human plays Green).
  void DragOnBoard(int from, int to) {
    const int side = Doc().m_Game.m_nPlayerType[Red] == HumanPlayer ? Red : Green;
    ASSERT_TRUE(PumpUntil([&] { return Doc().m_Game.m_nSide == side && !theInputBlocked; },
                          PeerPatienceMs));
    CQorvathView& view = *Frame().BoardView();
    const auto cell = [&](int square) {
      return CellInView(view, side == Green ? 89 - square : square);
    };
    ASSERT_TRUE(BringForward(view, {cell(from), cell(to)}));
    const int before = theMoveHistory.Count();
    m_Input.MouseMove(view.ClientToScreen(cell(from)));
    Settle();
    m_Input.MouseDown();
    Settle();
    m_Input.MouseMove(view.ClientToScreen(cell(to)));
    Settle();
    m_Input.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == before + 1; }));
  }

  // Walks the wizard: hosting as Red a session of this name, or joining the one listed.
  void RunWizard(bool join) {
    WalkWizard([](CNetworkWizard&) {},
               [&](CNetworkWizard& wizard) {
                 if (join) {
                   Click(wizard.OpenPage()->FindWindow(IDC_JOIN_SESSION));
                   return;
                 }
                 static_cast<wxChoice*>(wizard.OpenPage()->FindWindow(IDC_COLOUR))
                     ->SetSelection(0);
                 static_cast<wxTextCtrl*>(wizard.OpenPage()->FindWindow(IDC_SESSION_NAME))
                     ->SetValue("two programs");
               },
               [&](CNetworkWizard& wizard) {
                 if (!join) return;
                 auto* list =
                     static_cast<wxListBox*>(wizard.SessionPage()->FindWindow(IDC_SESSIONS));
                 ASSERT_EQ(list->GetCount(), 1u);
                 EXPECT_EQ(list->GetString(0), "two programs -- Red");
               });
  }

  // The program shown, at its side of the screen, in the network game its wizard opened: the
  // host plays Red, the joiner Green.
  void StartByWizard(bool join) {
    StartShown();
    ASSERT_NE(Doc().m_pNetSession, nullptr);
    PlaceFrame(join);
    RunWizard(join);
    EXPECT_EQ(Doc().m_pNetSession->IsHost(), !join);
    EXPECT_EQ(Doc().m_Game.m_nPlayerType[Red], join ? NetworkPlayer : HumanPlayer);
    EXPECT_EQ(Doc().m_Game.m_nPlayerType[Green], join ? HumanPlayer : NetworkPlayer);
  }

  wxTextCtrl& ChatText(int id) {
    return *static_cast<wxTextCtrl*>(Dialogs().Chat()->FindWindow(id));
  }

  // The joining program's word to the host that started it, in the folder the host named.
  using Report = std::function<void(const char* word)>;
  // Plays the joining program's part: it reports "joined" once its wizard is gone (the host
  // may use the pointer then), what the part reports, then "ok" or "failed". It quits only
  // when the host is ready for the lost session (and after a failure never, until the host
  // gives up and ends it), so the host meets Session Lost where it expects it.
  void PlayJoinersPart(const std::function<void(const Report&)>& part, int quitPatienceMs) {
    const char* named = std::getenv(JoinerFolder);
    ASSERT_NE(named, nullptr) << "run by a test of the hosting program";
    const std::filesystem::path folder(named);
    const Report report = [&](const char* word) {
      std::ofstream(folder / "joiner.tmp") << word;
      std::filesystem::rename(folder / "joiner.tmp", folder / "joiner");
    };
    [&] {
      StartByWizard(true);
      ASSERT_FALSE(HasFailure());
      ASSERT_TRUE(PumpUntil([&] { return Wizard() == nullptr; }));
      report("joined");
      part(report);
    }();
    report(HasFailure() ? "failed" : "ok");
    PumpUntil([&] { return std::filesystem::exists(folder / "quit"); }, quitPatienceMs);
  }

  // The user keeps the About box open for a while: the toolkit's modal loop runs, and none
  // of the program's steps.
  void HoldAboutBox(std::chrono::seconds time) {
    wxTimer closer;
    bool closed = false;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
          dialog->EndModal(wxID_OK);
          closed = true;
        }
    });
    closer.StartOnce(int(std::chrono::milliseconds(time).count()));
    Frame().Dispatcher().Execute(ID_APP_ABOUT);
    EXPECT_TRUE(closed);
  }

  // Runs the program's own main loop, its steps and its wake-ups, until done holds (looked at
  // every 50 ms) or the patience is over.
  bool RunMainLoopUntil(const std::function<bool()>& done, int patienceMs) {
    const auto start = std::chrono::steady_clock::now();
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (done() || std::chrono::steady_clock::now() - start > std::chrono::milliseconds(patienceMs))
        wxTheApp->GetMainLoop()->ScheduleExit();
    });
    watch.Start(50);
    wxTheApp->MainLoop();
    return done();
  }
};

// The longest chat run the game lets a user paste.
std::string LongestPaste() {
  std::string text(65536, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i * 7 % 26);
  return text;
}

// The second programs started by the hosts below, never on their own.
TEST_F(TwoProgramsTest, DISABLED_JoinerOfTheHostingProgram) {
  PlayJoinersPart([&](const Report&) {
    ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 1; }, PeerPatienceMs));
    DragOnBoard(19, 37);
    ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 3; }, PeerPatienceMs));
    DragOnBoard(25, 22);
    Screenshot("two_programs_joiner");

    ASSERT_TRUE(PumpUntil([&] { return Dialogs().IsChatOpen(); }, PeerPatienceMs));
    EXPECT_EQ(Dialogs().Chat()->GetParent(), &Frame());
    ASSERT_TRUE(PumpUntil([&] { return ChatText(IDC_REMOTE_CHAT).GetValue() == "good luck"; },
                          PeerPatienceMs));
    TypeInto(ChatText(IDC_LOCAL_CHAT), "thanks");
    ASSERT_TRUE(PumpUntil([&] { return ChatText(IDC_LOCAL_CHAT).GetValue() == "thanks"; }));
  }, 2 * PeerPatienceMs);
}  // the program ends: its windows, then its document and session, as when the user quits

TEST_F(TwoProgramsTest, DISABLED_JoinerThroughLongDialogs) {
  PlayJoinersPart([&](const Report& report) {
    const SessionMustLast lasting;
    // The host holds its About box first, then moves.
    ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 1; }, 3 * PeerPatienceMs));
    HoldAboutBox(std::chrono::seconds(20));
    DragOnBoard(19, 37);
    ASSERT_TRUE(PumpUntil([&] { return Dialogs().IsChatOpen(); }, PeerPatienceMs));
    ASSERT_TRUE(PumpUntil([&] { return ChatText(IDC_REMOTE_CHAT).GetValue() == "good luck"; },
                          PeerPatienceMs));
    report("pasting");
    ChatText(IDC_LOCAL_CHAT).WriteText(LongestPaste());  // one change, sent as one run
  }, 4 * PeerPatienceMs);
}

// A second copy of this test program playing the joiner above, with its output kept; ended at
// once when it goes out of scope.
class JoinerProgram {
 public:
  explicit JoinerProgram(const std::string& test = "DISABLED_JoinerOfTheHostingProgram")
      : m_folder(std::filesystem::temp_directory_path() /
                             ("qv_joiner_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(m_folder);
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, 1, (m_folder / "output").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&output, 1, 2);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = "--gtest_filter=TwoProgramsTest." + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = {const_cast<char*>(self.c_str()), filter.data(), disabled.data(), nullptr};
    setenv(JoinerFolder, m_folder.c_str(), 1);
    if (posix_spawn(&m_pid, self.c_str(), &output, nullptr, arguments, environ) != 0) m_pid = -1;
    unsetenv(JoinerFolder);
    posix_spawn_file_actions_destroy(&output);
  }
  ~JoinerProgram() {
    Kill();
    std::filesystem::remove_all(m_folder);
  }
  bool Started() const { return m_pid > 0; }
  void TellToQuit() { std::ofstream(m_folder / "quit"); }
  // What it reported on its part: "" before it has, "joined" once its wizard is gone, then
  // "ok" or "failed".
  std::string Report() const { return Read("joiner"); }
  std::string Output() const { return Read("output"); }
  // Its exit status once it has ended on its own.
  int Wait() {
    int status = -1;
    if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid) m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

 private:
  std::string Read(const char* name) const {
    std::ifstream file(m_folder / name);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  std::filesystem::path m_folder;
  pid_t m_pid = -1;
};

TEST_F(TwoProgramsTest, HostAndJoinerPlayChatAndTheJoinerQuits) {
  StartByWizard(false);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Dialogs().IsWaitingShown());

  JoinerProgram joiner;
  ASSERT_TRUE(joiner.Started());
  const auto joinerSays = [&] { return "the joining program:\n" + joiner.Output(); };
  ASSERT_TRUE(PumpUntil([&] { return Doc().PeerReady == 1; }, PeerPatienceMs)) << joinerSays();
  EXPECT_FALSE(Dialogs().IsWaitingShown());
  // Both programs share the one pointer.
  ASSERT_TRUE(PumpUntil([&] { return !joiner.Report().empty(); }, PeerPatienceMs));
  ASSERT_EQ(joiner.Report(), "joined") << joinerSays();
  DragOnBoard(64, 46);
  ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 2; }, PeerPatienceMs))
      << joinerSays();
  DragOnBoard(70, 67);
  ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 4; }, PeerPatienceMs))
      << joinerSays();
  Screenshot("two_programs_host");

  // Nothing in the program opens it before a message arrives: the test does, as with the wizard.
  Dialogs().OpenChat();
  ASSERT_TRUE(PumpUntil([&] { return Dialogs().IsChatOpen(); }));
  TypeInto(ChatText(IDC_LOCAL_CHAT), "good luck");
  ASSERT_TRUE(PumpUntil([&] { return ChatText(IDC_REMOTE_CHAT).GetValue() == "thanks"; },
                        PeerPatienceMs))
      << joinerSays();
  Settle();
  SaveScreenArea("two_programs_chat", wxRect(wxGetDisplaySize()));
  ASSERT_TRUE(PumpUntil([&] { return joiner.Report() != "joined"; }, PeerPatienceMs));
  EXPECT_EQ(joiner.Report(), "ok") << joinerSays();

  wxTEST_DIALOG(joiner.TellToQuit();
                ASSERT_TRUE(PumpUntil([&] { return Doc().m_pNetSession->Wrapper() == nullptr; },
                                      TimeoutPatienceMs)),
                SessionLostOk());
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Green], ComputerPlayer);
  EXPECT_EQ(Doc().m_Game.m_nPlayerType[Red], HumanPlayer);
  EXPECT_FALSE(Dialogs().IsChatOpen());
  EXPECT_EQ(joiner.Wait(), 0) << joinerSays();
}

// Each program holds a modal dialog for 20 s, longer than the session's silent-peer timeout;
// the game goes on both ways, and the longest paste the game allows arrives whole.
TEST_F(TwoProgramsTest, LongModalDialogsOnEachSideAndTheLongestPaste) {
  StartByWizard(false);
  ASSERT_FALSE(HasFatalFailure());
  const SessionMustLast lasting;
  JoinerProgram joiner("DISABLED_JoinerThroughLongDialogs");
  ASSERT_TRUE(joiner.Started());
  const auto joinerSays = [&] { return "the joining program:\n" + joiner.Output(); };
  ASSERT_TRUE(PumpUntil([&] { return Doc().PeerReady == 1; }, PeerPatienceMs)) << joinerSays();
  ASSERT_TRUE(PumpUntil([&] { return !joiner.Report().empty(); }, PeerPatienceMs));
  ASSERT_EQ(joiner.Report(), "joined") << joinerSays();

  HoldAboutBox(std::chrono::seconds(20));
  DragOnBoard(64, 46);
  ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Count() == 2; }, 3 * PeerPatienceMs))
      << joinerSays();  // after the joiner's own 20 s in its About box
  EXPECT_TRUE(Doc().m_Game.IsNetworkGame());

  Dialogs().OpenChat();
  ASSERT_TRUE(PumpUntil([&] { return Dialogs().IsChatOpen(); }));
  TypeInto(ChatText(IDC_LOCAL_CHAT), "good luck");
  ASSERT_TRUE(PumpUntil([&] { return joiner.Report() == "pasting"; }, PeerPatienceMs))
      << joinerSays();
  const auto pasted = std::chrono::steady_clock::now();
  const std::string paste = LongestPaste();
  const auto mirrored = [&] { return ChatText(IDC_REMOTE_CHAT).GetValue() == paste; };
  // A session that ends closes the chat window.
  ASSERT_TRUE(RunMainLoopUntil([&] { return !Dialogs().IsChatOpen() || mirrored(); },
                               10 * PeerPatienceMs));
  ASSERT_TRUE(Dialogs().IsChatOpen()) << "the session ended; " << joinerSays();
  ASSERT_TRUE(mirrored()) << "the mirror holds "
                          << ChatText(IDC_REMOTE_CHAT).GetValue().length() << " characters; "
                          << joinerSays();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - pasted).count();
  RecordProperty("paste_characters_per_second", std::to_string(int(paste.size() / seconds)));
  std::printf("the paste of %zu characters showed after %.1f s: %.0f characters a second\n",
              paste.size(), seconds, paste.size() / seconds);
  EXPECT_TRUE(Doc().m_Game.IsNetworkGame());
  ASSERT_TRUE(PumpUntil([&] { return joiner.Report() != "pasting"; }, PeerPatienceMs));
  EXPECT_EQ(joiner.Report(), "ok") << joinerSays();
}

}  // namespace
}  // namespace qv::test
