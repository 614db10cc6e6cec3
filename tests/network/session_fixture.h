// A network session over the scripted layer, beside a game controller whose surroundings are
// fakes: what the document and the network windows were asked is recorded.
#pragma once

#include <memory>

#include "network/net_session.h"
#include "tests/board/controller_fixture.h"
#include "tests/network/fake_direct_play.h"

namespace qv::test {

class FakeSessionHost final : public NetSessionHost {
 public:
  CGameBoard& Game() override { return *game; }
  void SetPeerReady(std::uint8_t ready) override { peerReady = ready; }
  void UpdateAllViews() override { ++viewUpdates; }
  void UpdateCommandStates() override { ++commandUpdates; }

  CGameBoard* game = nullptr;
  std::uint8_t peerReady = 0;
  int viewUpdates = 0, commandUpdates = 0;
};

class FakeDialogs final : public NetDialogs {
 public:
  bool IsWaitingShown() const override { return waiting; }
  void CloseWaiting() override {
    waiting = false;
    ++waitingClosed;
  }
  void RunSessionLost(std::int32_t& level) override {
    ++sessionLost;
    if (chosenLevel >= 0) level = chosenLevel;
  }
  bool IsChatOpen() const override { return chatOpen; }
  void OpenChat() override {
    chatOpen = true;
    ++chatOpens;
  }
  void CloseChat() override {
    chatOpen = false;
    ++chatCloses;
  }
  void ApplyRemoteEdit(const std::string& text, std::size_t position,
                       std::size_t removed) override {
    edits.push_back({text, position, removed});
  }
  void BeginSending(std::size_t length) override { sendingLengths.push_back(length); }
  void StepSending() override { ++sendingSteps; }
  void EndSending() override { ++sendingEnds; }

  bool waiting = false, chatOpen = false;
  int waitingClosed = 0, sessionLost = 0, chatOpens = 0, chatCloses = 0;
  int chosenLevel = -1;
  std::vector<ChatEdit> edits;
  std::vector<std::size_t> sendingLengths;
  int sendingSteps = 0, sendingEnds = 0;
};

class SessionTest : public ControllerTest {
 protected:
  SessionTest() {
    host.game = board.get();
    session = std::make_unique<CNetSession>(platform, host, dialogs);
    EXPECT_TRUE(session->Create());
    play = platform.last;
    play->nextPlayerId = LocalId;
    EXPECT_TRUE(session->CreateLocalPlayer(0, {}));
    session->m_RemotePlayer.id = PeerId;  // the opponent, as joining takes it
    board->SetNetSession(session.get());
  }
  ~SessionTest() override {
    board->SetNetSession(nullptr);
    session.reset();
  }

  // One message from the peer through the message loop's poll; false when receiving stopped.
  bool Deliver(std::vector<std::uint8_t> bytes, DPID from = PeerId) {
    play->QueueData(std::move(bytes), from);
    return session->Wrapper()->ReceiveSome(1);
  }
  bool Deliver(const NetMessage& message, DPID from = PeerId) {
    return Deliver(BuildNetMessage(message), from);
  }
  bool DeliverSystem(std::uint32_t type, DPID player = PeerId) {
    play->QueueSystem(type, player);
    return session->Wrapper()->ReceiveSome(1);
  }
  static NetMessage Of(std::uint32_t type, std::uint32_t value = 0) {
    NetMessage message;
    message.type = type;
    message.value = value;
    return message;
  }
  static NetMessage MoveMessage(Move move) {
    NetMessage message = Of(NETMSG_MOVE);
    message.move = move;
    return message;
  }

  static constexpr DPID LocalId = 5, PeerId = 9, ThirdId = 12;
  FakeNetPlatform platform;
  FakeSessionHost host;
  FakeDialogs dialogs;
  std::unique_ptr<CNetSession> session;
  FakeDirectPlay* play = nullptr;
};

}  // namespace qv::test
