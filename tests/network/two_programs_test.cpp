// Two programs' game controllers, each in its own process with its own game, playing over real
// sockets on this computer: hosting and joining, moves both ways, moves out of turn and against
// the rules ignored, a loaded game mirrored, a new game, chat runs, and the loss of the session
// on either side handing the peer's side to the computer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "board/game/game_block.h"
#include "board/game/game_globals.h"
#include "engine/engine.h"
#include "platform/net/enet_play.h"
#include "tests/network/session_fixture.h"
#include "tests/platform/net_test_support.h"

namespace qv::test {
namespace {

// One copy of the program's game and network session, driven as its message loop drives them.
class NetProgram : public FakedController {
 public:
  explicit NetProgram(const EnetConfig& config) : m_platform(MakeEnetPlatform(config)) {
    ResetGameGlobals();
    MakeBoard();
    host.game = board.get();
    session = std::make_unique<CNetSession>(*m_platform, host, dialogs);
    board->SetNetSession(session.get());
  }
  ~NetProgram() {
    board->SetNetSession(nullptr);
    session.reset();
  }

  // The message loop's two steps.
  void Step() {
    if (board->IsNetworkGame() && session->Wrapper()) session->Wrapper()->ReceiveSome(1);
    board->OnIdleTurn();
  }

  // Runs the loop until done, for at most five seconds.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs the loop for a while whatever comes.
  void RunFor(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // What the connection wizard does for the user, as host playing Red.
  bool HostAsRed() {
    if (!session->Create() || !session->Wrapper()->EnumConnections(DPCONNECTION_DIRECTPLAY) ||
        !session->Wrapper()->InitializeConnection(0))
      return false;
    session->SetHost(true);
    board->m_nPlayerType[Red] = HumanPlayer;
    board->m_nPlayerType[Green] = NetworkPlayer;
    SessionEntry description;
    description.SetName("two programs");
    description.guidApplication = ApplicationGuid;
    description.dwMaxPlayers = SessionMaxPlayers;
    description.dwUser1 = HumanPlayer;
    description.dwUser2 = NetworkPlayer;
    board->NewGame();
    return session->Wrapper()->CreateSession(description) && session->CreateLocalPlayer(0, {});
  }

  // And as joiner: the session's one player is the host's.
  bool Join() {
    if (!session->Create() || !session->Wrapper()->EnumConnections(DPCONNECTION_DIRECTPLAY) ||
        !session->Wrapper()->InitializeConnection(0))
      return false;
    session->SetHost(false);
    SessionEntry filter;
    filter.guidApplication = ApplicationGuid;
    CDirectPlayWrapper& wrapper = *session->Wrapper();
    // Found, as the wizard lists it, once the host's player is there: the host makes its
    // session a moment before its player.
    const auto waiting = [&] {
      return wrapper.SessionCount() > 0 &&
             wrapper.EnumPlayers(wrapper.GetSession(0), DPENUMPLAYERS_SESSION) &&
             wrapper.PlayerCount() == 1;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!waiting() && std::chrono::steady_clock::now() < deadline)
      wrapper.EnumSessions(&filter, DPENUMSESSIONS_ALL);
    if (!waiting() || !session->TakeRemotePlayer(0) || !wrapper.JoinSession(0)) return false;
    board->NewGame();
    if (!session->TakeSessionPlayerTypes(*wrapper.GetSession(0))) return false;
    host.peerReady = 1;
    return session->CreateLocalPlayer(board->m_nPlayerType[Red] != HumanPlayer ? 1 : 0, {});
  }

  // The user drags a piece with the mouse.
  void Drag(Move move) {
    const int from = MoveFrom(move), to = MoveTo(move);
    board->OnLButtonDown(FakeDrawing::CellX(ColumnOf(from)) + 5, FakeDrawing::CellY(RowOf(from)) + 5);
    board->OnLButtonUp(FakeDrawing::CellX(ColumnOf(to)) + 5, FakeDrawing::CellY(RowOf(to)) + 5);
  }

  int Moves() const { return theMoveHistory.Count(); }

  FakeSessionHost host;
  FakeDialogs dialogs;
  std::unique_ptr<CNetSession> session;

 private:
  std::unique_ptr<NetPlatform> m_platform;
};

// A failed check of the other process: its line and text.
#define PEER_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) return std::string(__FILE__ ":") + std::to_string(__LINE__) + ": " #condition; \
  } while (0)

// Runs peer in a child process with the network layer started; its failure text, if any,
// comes back through a pipe when it ends. Made before this process starts any thread, so the
// child finds no lock held.
class PeerProcess {
 public:
  explicit PeerProcess(const std::function<std::string()>& peer) {
    if (pipe(m_pipe) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      close(m_pipe[0]);
      const std::string failure = peer();
      if (!failure.empty()) (void)!write(m_pipe[1], failure.data(), failure.size());
      close(m_pipe[1]);
      _exit(failure.empty() ? 0 : 1);
    }
    close(m_pipe[1]);
  }
  ~PeerProcess() {
    if (m_pid > 0) Kill();
    close(m_pipe[0]);
  }
  bool Started() const { return m_pid > 0; }

  // The peer's failure, "" when it ended well.
  std::string Wait() {
    std::string failure;
    char buffer[256];
    for (ssize_t got; (got = read(m_pipe[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, std::size_t(got));
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      failure = "the peer ended abnormally";
    return failure;
  }
  // Ends it at once, with no word to the session.
  void Kill() {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

 private:
  int m_pipe[2] = {-1, -1};
  pid_t m_pid = -1;
};

std::vector<std::uint8_t> SavedGameAfter(int moves) {
  GameBlock block{};
  block.side = moves % 2;
  block.playerType[Red] = HumanPlayer;
  block.playerType[Green] = NetworkPlayer;
  block.level = 1;
  block.animationSteps = 4;
  block.position = PositionAfter(moves);
  CMoveHistory history;
  for (int i = 0; i < moves; ++i) history.AddMove(OpeningMoves[i]);
  block.history = history.WriteImage();
  std::copy(std::begin(block.position.board), std::end(block.position.board),
            block.displayBoard.begin());
  std::vector<std::uint8_t> bytes;
  AppendGameBlock(block, bytes);
  return bytes;
}

bool IsChatEdit(const FakeDialogs& dialogs, const std::string& text) {
  return !dialogs.edits.empty() && dialogs.edits.back().text == text;
}

// The joiner plays Green.
std::string JoinerPlays(const EnetConfig& config) {
  NetProgram me(config);
  PEER_CHECK(me.Join());
  PEER_CHECK(me.board->m_nPlayerType[Red] == NetworkPlayer);
  PEER_CHECK(me.board->m_nPlayerType[Green] == HumanPlayer);
  PEER_CHECK(me.session->m_RemotePlayer.name.shortName == "Red");

  // The host's first move, then an illegal one, the reply, and a move out of turn.
  PEER_CHECK(me.RunUntil([&] { return me.Moves() == 1; }));
  me.session->SendMove(MoveOf(0, 80));
  me.Drag(OpeningMoves[1]);
  PEER_CHECK(me.Moves() == 2);
  me.session->SendMove(OpeningMoves[3]);
  me.session->SendRefresh();  // the host has dealt with all of the above once this arrives

  // The host loads a game of four moves and plays the fifth.
  PEER_CHECK(me.RunUntil([&] { return me.Moves() == 5; }));
  PEER_CHECK(SameBoard(theGamePosition, PositionAfter(5)));
  me.Drag(OpeningMoves[5]);

  // A new game, then a chat both ways.
  PEER_CHECK(me.RunUntil([&] { return me.Moves() == 0; }));
  PEER_CHECK(me.board->m_nPlayerType[Red] == NetworkPlayer);
  PEER_CHECK(me.RunUntil([&] { return IsChatEdit(me.dialogs, "hello"); }));
  PEER_CHECK(me.dialogs.chatOpen);
  PEER_CHECK(me.session->SendText("hi", 0, 0));

  // The host moves; this program leaves on its own turn.
  PEER_CHECK(me.RunUntil([&] { return me.Moves() == 1; }));
  me.session->Close();
  PEER_CHECK(me.board->m_nPlayerType[Red] == ComputerPlayer);
  return "";
}

TEST(TwoProgramsTest, PlayOverLoopbackUntilTheJoinerLeaves) {
  const EnetConfig config = TestConfig();
  NetProgram me(config);
  // Forked while this process has one thread: the session layer's threads come after. The
  // joiner looks for the session until it is hosted.
  PeerProcess peer([&] { return JoinerPlays(config); });
  ASSERT_TRUE(peer.Started());
  ASSERT_TRUE(me.HostAsRed());

  ASSERT_TRUE(me.RunUntil([&] { return me.host.peerReady == 1; }));
  const int refreshes = me.host.viewUpdates;
  me.Drag(OpeningMoves[0]);
  ASSERT_TRUE(me.RunUntil([&] { return me.Moves() == 2; }));
  // The illegal and the out-of-turn moves come too, before the refresh that follows them.
  ASSERT_TRUE(me.RunUntil([&] { return me.host.viewUpdates > refreshes; }));
  EXPECT_EQ(me.Moves(), 2);
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(2)));
  EXPECT_EQ(me.board->m_nSide, Red);

  ASSERT_TRUE(me.board->LoadGame(SavedGameAfter(4)));
  me.Step();
  EXPECT_EQ(me.board->m_nSide, Red);
  me.Drag(OpeningMoves[4]);
  ASSERT_TRUE(me.RunUntil([&] { return me.Moves() == 6; }));
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(6)));

  ASSERT_TRUE(me.session->StartNewGame());
  ASSERT_TRUE(me.session->SendText("hello", 0, 0));
  ASSERT_TRUE(me.RunUntil([&] { return IsChatEdit(me.dialogs, "hi"); }));

  me.Step();
  me.Drag(OpeningMoves[0]);
  me.engine.answers.push_back(OpeningMoves[1]);
  ASSERT_TRUE(me.RunUntil([&] { return me.dialogs.sessionLost == 1; }));
  EXPECT_EQ(me.board->m_nPlayerType[Green], ComputerPlayer);
  EXPECT_EQ(me.session->Wrapper(), nullptr);
  EXPECT_EQ(me.engine.calls.size(), 1u);
  EXPECT_EQ(me.Moves(), 2);
  EXPECT_EQ(peer.Wait(), "");
}

// The host vanishes without a word; the joiner notices when the connection times out.
std::string HostThatVanishes(const EnetConfig& config) {
  NetProgram me(config);
  PEER_CHECK(me.HostAsRed());
  PEER_CHECK(me.RunUntil([&] { return me.host.peerReady == 1; }));
  me.Drag(OpeningMoves[0]);
  me.RunFor(std::chrono::seconds(30));  // until it is killed
  return "";
}

TEST(TwoProgramsTest, AHostThatVanishesLeavesItsSideToTheJoinersComputer) {
  const EnetConfig config = TestConfig();
  PeerProcess peer([&] { return HostThatVanishes(config); });
  ASSERT_TRUE(peer.Started());
  NetProgram me(config);
  ASSERT_TRUE(me.Join());
  ASSERT_TRUE(me.RunUntil([&] { return me.Moves() == 1; }));
  me.Drag(OpeningMoves[1]);
  peer.Kill();
  me.engine.answers.push_back(OpeningMoves[2]);
  ASSERT_TRUE(me.RunUntil([&] { return me.dialogs.sessionLost == 1; }));
  EXPECT_EQ(me.board->m_nPlayerType[Red], ComputerPlayer);
  EXPECT_EQ(me.board->m_nPlayerType[Green], HumanPlayer);
  EXPECT_EQ(me.engine.calls.size(), 1u);
  EXPECT_EQ(me.Moves(), 3);
}


// A machine on this computer that joins the first session it finds with a player of its own,
// runs its script on the session layer as a hostile or careless program might, then serves its
// connection until it goes out of scope, when it leaves.
class RawPeer {
 public:
  using Script = std::function<void(DirectPlay& play, DPID me)>;
  RawPeer(const EnetConfig& config, Script script) : m_platform(MakeEnetPlatform(config)) {
    m_thread = std::thread([this, script] { Run(script); });
  }
  ~RawPeer() {
    m_leave = true;
    m_thread.join();
  }
  // Set once it has joined with its player, and once its script has run or joining failed.
  std::atomic<bool> joined = false, scripted = false;
  // The session it joined, once it has.
  Guid Instance() const {
    const std::lock_guard lock(m_mutex);
    return m_instance;
  }

 private:
  void Run(const Script& script) {
    m_platform->Initialize();
    {
      auto play = m_platform->CreateInstance();
      play->InitializeConnection(Connection(*play, ThisComputerProviderName), 0);
      std::vector<DpSessionDesc> found;
      for (int i = 0; i < 20 && found.empty(); ++i) found = FindSessions(*play, ApplicationGuid);
      DPID me = 0;
      if (!found.empty() && play->Open(found[0], DPOPEN_JOIN) == DP_OK &&
          play->CreatePlayer(me, {"Green", "Green"}, {}, 0) == DP_OK) {
        {
          const std::lock_guard lock(m_mutex);
          m_instance = found[0].guidInstance;
        }
        joined = true;
        script(*play, me);
      }
      scripted = true;
      while (!m_leave) {
        Drain(*play);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    m_platform->Uninitialize();
  }

  std::unique_ptr<NetPlatform> m_platform;
  std::atomic<bool> m_leave = false;
  mutable std::mutex m_mutex;
  Guid m_instance;
  std::thread m_thread;
};

void SendTo(DirectPlay& play, DPID me, const NetMessage& message) {
  play.Send(me, DPID_ALLPLAYERS, DPSEND_GUARANTEED, BuildNetMessage(message));
}

NetMessage MoveMessage(Move move) {
  NetMessage message;
  message.type = NETMSG_MOVE;
  message.move = move;
  return message;
}

// The players the session layer of this program counts in the session, -1 when it is in none.
int PlayersIn(NetProgram& program, const Guid& instance) {
  SessionEntry session;
  session.guidInstance = instance;
  CDirectPlayWrapper* wrapper = program.session->Wrapper();
  return wrapper && wrapper->EnumPlayers(&session, DPENUMPLAYERS_SESSION) ? wrapper->PlayerCount()
                                                                          : -1;
}

// After Red's first move the peer says Red is to move in the position where Green is, then
// moves one of Red's pieces: the game took both and was over at once.
TEST(HostilePeerSessionTest, AGameStateWhoseSideIsNotTheOneToMoveIsRefused) {
  const EnetConfig config = TestConfig();
  NetProgram me(config);
  ASSERT_TRUE(me.HostAsRed());
  RawPeer peer(config, [](DirectPlay& play, DPID self) {
    PollUntil(play, [](const std::vector<Received>& got) {
      return std::any_of(got.begin(), got.end(),
                         [](const Received& r) { return r.type() == NETMSG_MOVE; });
    });
    NetMessage state;
    state.type = NETMSG_GAMESTATE;
    state.state.side = Red;
    state.state.receiverRedType = HumanPlayer;
    state.state.receiverGreenType = NetworkPlayer;
    state.state.position = PositionAfter(1);
    CMoveHistory history;
    history.AddMove(OpeningMoves[0]);
    state.state.history = history.WriteImage();
    SendTo(play, self, state);
    SendTo(play, self, MoveMessage(OpeningMoves[2]));  // Red's
    SendTo(play, self, MoveMessage(OpeningMoves[1]));  // Green's, on its turn
  });
  ASSERT_TRUE(me.RunUntil([&] { return me.host.peerReady == 1; }));
  me.Drag(OpeningMoves[0]);
  ASSERT_TRUE(me.RunUntil([&] { return me.Moves() == 2; }));
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(2)));
  EXPECT_EQ(theMoveHistory.MoveAt(1), OpeningMoves[1]);
  EXPECT_FALSE(me.board->m_bGameOver);
  EXPECT_TRUE(me.shell.messages.empty()) << me.shell.messages.front().first;
  me.Step();
  EXPECT_EQ(me.board->m_nSide, Red);
  EXPECT_TRUE(me.board->m_bHumanMayAct);
}

// The joiner beside a third machine: what the intruder sends and its leaving leave the game as
// it was; the host's word "go" comes after all of it.
std::string JoinerBesideAnIntruder(const EnetConfig& config) {
  NetProgram me(config);
  PEER_CHECK(me.Join());
  PEER_CHECK(me.RunUntil([&] { return me.Moves() == 1; }));
  PEER_CHECK(me.RunUntil([&] { return IsChatEdit(me.dialogs, "go"); }));
  PEER_CHECK(me.session->Wrapper() != nullptr);
  PEER_CHECK(me.dialogs.sessionLost == 0);
  PEER_CHECK(me.dialogs.edits.size() == 1);
  PEER_CHECK(me.Moves() == 1);
  PEER_CHECK(me.board->m_nPlayerType[Red] == NetworkPlayer);
  me.Drag(OpeningMoves[1]);
  PEER_CHECK(me.Moves() == 2);
  PEER_CHECK(me.RunUntil([&] { return me.Moves() == 3; }));
  PEER_CHECK(SameBoard(theGamePosition, PositionAfter(3)));
  me.session->Close();
  return "";
}

// An intruder given the third player played a Green move, reset the game with a new-game
// message, and its leaving ended the real game on both sides.
TEST(HostilePeerSessionTest, AThirdMachineNeitherPlaysNorEndsTheGame) {
  const EnetConfig config = TestConfig();
  NetProgram me(config);
  // Forked before the session layer's threads start, as above.
  PeerProcess joiner([&] { return JoinerBesideAnIntruder(config); });
  ASSERT_TRUE(joiner.Started());
  ASSERT_TRUE(me.HostAsRed());
  ASSERT_TRUE(me.RunUntil([&] { return me.host.peerReady == 1; }));
  me.Drag(OpeningMoves[0]);
  Guid instance;
  {
    RawPeer intruder(config, [](DirectPlay& play, DPID self) {
      SendTo(play, self, MoveMessage(MoveOf(1, 20)));  // a Green horse, on Green's turn
      NetMessage newGame;
      newGame.type = NETMSG_NEWGAME;
      SendTo(play, self, newGame);
      for (const ChatFields& chat : ChatRunMessages("x", 0, 0)) {
        NetMessage message;
        message.type = NETMSG_CHAT;
        message.chat = chat;
        SendTo(play, self, message);
      }
    });
    ASSERT_TRUE(me.RunUntil([&] { return intruder.scripted.load(); }));
    ASSERT_TRUE(intruder.joined);
    instance = intruder.Instance();
  }  // it leaves
  // Once the layer here has seen it go, everything it sent is queued before the word "go".
  ASSERT_TRUE(me.RunUntil([&] { return PlayersIn(me, instance) <= 2; }));
  ASSERT_NE(me.session->Wrapper(), nullptr);
  ASSERT_TRUE(me.session->SendText("go", 0, 0));
  ASSERT_TRUE(me.RunUntil([&] { return me.Moves() == 2 || !me.session->Wrapper(); }));
  EXPECT_TRUE(SameBoard(theGamePosition, PositionAfter(2)));
  EXPECT_EQ(me.dialogs.sessionLost, 0);
  EXPECT_EQ(me.dialogs.chatOpens, 0);
  EXPECT_TRUE(me.dialogs.edits.empty());
  me.Step();
  me.Drag(OpeningMoves[2]);
  me.engine.answers.push_back(OpeningMoves[3]);
  ASSERT_TRUE(me.RunUntil([&] { return me.dialogs.sessionLost == 1; }));
  EXPECT_EQ(me.board->m_nPlayerType[Green], ComputerPlayer);
  EXPECT_EQ(joiner.Wait(), "");
}
}  // namespace
}  // namespace qv::test
