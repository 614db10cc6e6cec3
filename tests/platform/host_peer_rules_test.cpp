// The rules a host holds its peers to, without sockets: what a peer may say before and after
// it has introduced itself, the player limit, the set-up wait, the flood bound, and what a
// peer's leaving or dropping leaves in the program's queue and tells the other peers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/net/host_peer_rules.h"

namespace qv::test {
namespace {

using Clock = HostPeerRules::Clock;

constexpr Guid TestApplication{{3, 1, 4, 1, 5}};
constexpr Guid TestInstance{{2, 7, 1, 8, 2}};
constexpr Guid OtherGuid{{9, 9, 9}};
constexpr PeerId PeerA = 0x1000, PeerB = 0x2000;
// Ids are handed out in order of creation. The fixture makes the host's player first, so PlayerOfA
// is right only in tests where PeerA is the first to add another player.
constexpr DPID HostPlayer = 1, PlayerOfA = 2;

DpSessionDesc TestSession(std::uint32_t maxPlayers) {
  DpSessionDesc session;
  session.guidApplication = TestApplication;
  session.guidInstance = TestInstance;
  session.dwMaxPlayers = maxPlayers;
  return session;
}

Packet Hello(const Guid& application = TestApplication, const Guid& instance = TestInstance) {
  return {.kind = PacketKind::Hello, .application = application, .instance = instance};
}
// The id is sent as 0 because the host assigns it; Join reads the real one from the answer.
Packet MakePlayer(const char* name = "Green") {
  return {.kind = PacketKind::CreatePlayer, .players = {{0, {name, name}}}};
}
Packet Data(DPID from, DPID to, std::size_t bytes = 3) {
  return {.kind = PacketKind::Data, .from = from, .to = to,
          .payload = std::vector<std::uint8_t>(bytes, 0x5A)};
}

// The queue as the program would take it: system messages by type and player, data by sender.
std::vector<std::string> Taken(MessageQueue& queue) {
  // Empties the queue, so a test can also call this just to discard earlier messages. The front
  // message is read before Pop removes it.
  std::vector<std::string> taken;
  for (; !queue.Empty(); queue.Pop()) {
    const QueuedMessage& message = queue.Front();
    if (message.from == DPID_SYSMSG) {
      // The type is read from the first two bytes, low byte first. The player id is taken from
      // byte 4 alone, which is enough for ids below 256.
      const std::uint32_t type = message.bytes[0] | message.bytes[1] << 8;
      const std::uint32_t player = message.bytes.size() >= 8 ? message.bytes[4] : 0;
      const char* what = type == DPSYS_CREATEPLAYERORGROUP    ? "created "
                         : type == DPSYS_DESTROYPLAYERORGROUP ? "destroyed "
                                                              : "lost ";
      taken.push_back(what + std::to_string(player));
    } else {
      taken.push_back("data from " + std::to_string(message.from));
    }
  }
  return taken;
}

// Runs the rules with a recording callback in place of a network. The session allows three players
// and the host's own takes one place, leaving two for the tests.
class HostPeerRulesTest : public ::testing::Test {
 protected:
  HostPeerRulesTest()
      : rules(TestSession(3), queue, [this](PeerId peer, const Packet& packet) {
          // A packet is recorded even when the peer is unreachable; only the returned false tells
          // the rules that sending failed.
          sent[peer].push_back(packet);
          return !unreachable.contains(peer);
        }) {
    DPID host = 0;
    EXPECT_EQ(rules.CreateLocalPlayer(host, {"Red", "Red"}), DP_OK);
    EXPECT_EQ(host, HostPlayer);
  }

  // Connect and Say pass the fixed start time, so a slow test run cannot use up a peer's set-up
  // wait.
  void Connect(PeerId peer) { rules.OnConnect(peer, start); }
  bool Say(PeerId peer, const Packet& packet) { return rules.OnPacket(peer, packet, start); }

  // Connects, introduces and makes a player; its id.
  DPID Join(PeerId peer) {
    Connect(peer);
    EXPECT_TRUE(Say(peer, Hello()));
    EXPECT_TRUE(Say(peer, MakePlayer()));
    // The reference points into the peer's list of sent packets, so it must be read before
    // anything more is sent to that peer.
    const Packet& answer = sent[peer].back();
    EXPECT_EQ(answer.kind, PacketKind::PlayerCreated);
    EXPECT_TRUE(answer.yours);
    return answer.players.front().id;
  }

  std::vector<PacketKind> KindsSentTo(PeerId peer) {
    std::vector<PacketKind> kinds;
    for (const Packet& packet : sent[peer]) kinds.push_back(packet.kind);
    return kinds;
  }

  const Clock::time_point start = Clock::now();
  MessageQueue queue;
  std::map<PeerId, std::vector<Packet>> sent;
  std::set<PeerId> unreachable;
  // Declared last because members are built in order, and the rules are given the queue and a
  // callback that uses sent and unreachable.
  HostPeerRules rules;
};

// What one peer says in order, after connecting: everything but the last must be accepted.
struct SayCase {
  const char* name;
  std::vector<Packet> said;
  bool lastAccepted;
};
// Makes the test framework print the case's name in failures instead of its raw bytes.
void PrintTo(const SayCase& c, std::ostream* out) { *out << c.name; }

class PeerSaysTest : public HostPeerRulesTest, public ::testing::WithParamInterface<SayCase> {};

TEST_P(PeerSaysTest, TheLastPacketIsAcceptedOrTheRulesAreBroken) {
  Connect(PeerA);
  const auto& said = GetParam().said;
  // Writing the bound as i + 1 leaves out the last packet without an unsigned subtraction. With a
  // single packet the loop does not run; an empty list is not allowed, since back() follows.
  for (std::size_t i = 0; i + 1 < said.size(); ++i) ASSERT_TRUE(Say(PeerA, said[i])) << i;
  EXPECT_EQ(Say(PeerA, said.back()), GetParam().lastAccepted);
}

// With the host's player counted, two more players reach the limit of three and a further one
// breaks it. Id 9 belongs to nobody, and before a player is made neither does id 2, so those data
// packets are refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, PeerSaysTest,
    ::testing::Values(
        SayCase{"HelloOfThisSession", {Hello()}, true},
        SayCase{"HelloOfAnotherApplication", {Hello(OtherGuid)}, false},
        SayCase{"HelloOfAnotherSession", {Hello(TestApplication, OtherGuid)}, false},
        SayCase{"DataBeforeHello", {Data(PlayerOfA, DPID_ALLPLAYERS)}, false},
        SayCase{"PlayerBeforeHello", {MakePlayer()}, false},
        SayCase{"HelloTwice", {Hello(), Hello()}, false},
        SayCase{"HostsWelcome", {Hello(), Packet{.kind = PacketKind::Welcome}}, false},
        SayCase{"PlayerAfterHello", {Hello(), MakePlayer()}, true},
        SayCase{"DataWithoutAPlayer", {Hello(), Data(PlayerOfA, DPID_ALLPLAYERS)}, false},
        SayCase{"DataToAll", {Hello(), MakePlayer(), Data(PlayerOfA, DPID_ALLPLAYERS)}, true},
        SayCase{"DataToTheHostsPlayer", {Hello(), MakePlayer(), Data(PlayerOfA, HostPlayer)},
                true},
        SayCase{"DataToNoSuchPlayer", {Hello(), MakePlayer(), Data(PlayerOfA, 9)}, false},
        SayCase{"DataAsTheHostsPlayer", {Hello(), MakePlayer(), Data(HostPlayer, HostPlayer)},
                false},
        SayCase{"PlayersUpToTheLimit", {Hello(), MakePlayer(), MakePlayer()}, true},
        SayCase{"APlayerPastTheLimit", {Hello(), MakePlayer(), MakePlayer(), MakePlayer()},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerLimitTest, IsWhatTheSessionAsksWithinWhatAHostHolds) {
  // Asking for 0 means no limit of its own and gives the host's maximum, and a larger request is
  // cut down to that maximum.
  const struct {
    std::uint32_t asked, limit;
  } cases[] = {{0, MaxSessionPlayers}, {1, 1}, {2, 2}, {MaxSessionPlayers, MaxSessionPlayers},
               {MaxSessionPlayers + 1, MaxSessionPlayers}, {1000, MaxSessionPlayers}};
  for (const auto& c : cases) EXPECT_EQ(PlayerLimitOf(TestSession(c.asked)), c.limit) << c.asked;
}

TEST_F(HostPeerRulesTest, TheHostsOwnPlayerCountsAgainstTheLimit) {
  DPID second = 0, third = 0, fourth = 0;
  EXPECT_EQ(rules.CreateLocalPlayer(second, {"2", "2"}), DP_OK);
  EXPECT_EQ(rules.CreateLocalPlayer(third, {"3", "3"}), DP_OK);
  EXPECT_EQ(rules.CreateLocalPlayer(fourth, {"4", "4"}), DPERR_CANTCREATEPLAYER);
  Connect(PeerA);
  // A full session still accepts the hello; it is making the player that gets refused.
  ASSERT_TRUE(Say(PeerA, Hello()));
  EXPECT_FALSE(Say(PeerA, MakePlayer()));
}

TEST_F(HostPeerRulesTest, APeerThatDoesNotMakeItsPlayerInTimeStalls) {
  Connect(PeerA);  // says nothing
  Connect(PeerB);
  // The hello restarts PeerB's wait. It connected at the same moment as PeerA, yet its time runs
  // from two seconds later, so it is not in the first list of stalled peers.
  EXPECT_TRUE(rules.OnPacket(PeerB, Hello(), start + std::chrono::seconds(2)));  // hello only
  const DPID joined = Join(0x3000);
  EXPECT_NE(joined, 0u);

  const auto wait = HostPeerRules::SetUpWait;
  // The bound is exclusive: at exactly the wait nobody has stalled, and one millisecond later
  // PeerA has.
  EXPECT_TRUE(rules.StalledPeers(start + wait).empty());
  EXPECT_EQ(rules.StalledPeers(start + wait + std::chrono::milliseconds(1)),
            std::vector<PeerId>{PeerA});
  // PeerA appears again because asking for stalled peers does not remove them; that takes a call
  // to Forget.
  EXPECT_EQ(rules.StalledPeers(start + std::chrono::seconds(2) + wait + std::chrono::seconds(1)),
            (std::vector<PeerId>{PeerA, PeerB}));
}

TEST_F(HostPeerRulesTest, APeerThatFloodsIsRefusedAtTheQueuesBound) {
  Join(PeerA);
  std::size_t accepted = 0;
  // Nothing empties the queue here. Allowing one packet more than should fit means a missing
  // refusal ends the loop with a count one too high instead of running forever.
  while (accepted <= MessageQueue::MaxDataBytes / MaxPayloadBytes &&
         Say(PeerA, Data(PlayerOfA, DPID_ALLPLAYERS, MaxPayloadBytes)))
    ++accepted;
  EXPECT_EQ(accepted, MessageQueue::MaxDataBytes / MaxPayloadBytes);
}

TEST_F(HostPeerRulesTest, APeersMessagesGoOnlyToThePeersTheyReach) {
  const DPID playerOfA = Join(PeerA);
  const DPID playerOfB = Join(PeerB);
  // Clears the packets of the two joins, so the counts below start from zero.
  sent.clear();

  ASSERT_TRUE(Say(PeerA, Data(playerOfA, DPID_ALLPLAYERS)));
  // Data for the host's own player stays with the host, which is why PeerB's count is two and not
  // three.
  ASSERT_TRUE(Say(PeerA, Data(playerOfA, HostPlayer)));
  ASSERT_TRUE(Say(PeerA, Data(playerOfA, playerOfB)));
  EXPECT_EQ(sent[PeerB].size(), 2u);  // to all, and to its own player
  EXPECT_TRUE(sent[PeerA].empty());
  Taken(queue);

  EXPECT_TRUE(rules.SendData(Data(HostPlayer, playerOfA)));
  EXPECT_EQ(sent[PeerA].size(), 1u);
  EXPECT_EQ(sent[PeerB].size(), 2u);
  unreachable.insert(PeerB);
  // PeerA can still be reached, but one failed send is enough to make the whole call report
  // failure.
  EXPECT_FALSE(rules.SendData(Data(HostPlayer, DPID_ALLPLAYERS)));
}

TEST_F(HostPeerRulesTest, ALateJoinerIsWelcomedWithThePlayersSoFar) {
  const DPID playerOfA = Join(PeerA);
  Connect(PeerB);
  ASSERT_TRUE(Say(PeerB, Hello()));
  const Packet& welcome = sent[PeerB].back();
  ASSERT_EQ(welcome.kind, PacketKind::Welcome);
  // The list holds the host's player and PeerA's, in order of creation. PeerB has none yet, and it
  // is read before PeerB's next packet can move the list it refers to.
  ASSERT_EQ(welcome.players.size(), 2u);
  EXPECT_EQ(welcome.players[0].id, HostPlayer);
  EXPECT_EQ(welcome.players[1].id, playerOfA);
  ASSERT_TRUE(Say(PeerB, MakePlayer()));
  EXPECT_EQ(KindsSentTo(PeerA).back(), PacketKind::PlayerCreated);
}

// What the program hears, and the other peer is told, when a peer leaves or is dropped.
struct LeaveCase {
  const char* name;
  // Whether the queue was emptied between the player's creation and its departure, so that the
  // program already knows of the player.
  bool programTookTheCreation;
  bool dropped;
  std::vector<std::string> programHears;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class PeerLeavesTest : public HostPeerRulesTest,
                       public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PeerLeavesTest, TheProgramHearsOnlyOfPlayersItKnew) {
  const LeaveCase& c = GetParam();
  // PeerB joins first as the witness for what other peers are told, and its own messages are
  // drained so that they do not appear in the result. PeerA's player therefore has id 3 here.
  Join(PeerB);
  Taken(queue);
  const DPID playerOfA = Join(PeerA);
  if (c.programTookTheCreation) Taken(queue);
  ASSERT_TRUE(Say(PeerA, Data(playerOfA, DPID_ALLPLAYERS)));
  rules.Forget(PeerA, c.dropped);

  auto expected = c.programHears;
  for (auto& line : expected)
    if (line.ends_with(" A")) line = line.substr(0, line.size() - 1) + std::to_string(playerOfA);
  EXPECT_EQ(Taken(queue), expected);
  // The other peer is told in every case, even when the program hears nothing, because it learned
  // of the player when it was made.
  EXPECT_EQ(KindsSentTo(PeerB).back(), PacketKind::PlayerDestroyed);
  EXPECT_EQ(sent[PeerB].back().from, playerOfA);
  EXPECT_EQ(rules.Players().Find(playerOfA), nullptr);
  EXPECT_TRUE(rules.StalledPeers(start + std::chrono::hours(1)).empty());
}

// A peer that leaves keeps its queued data, delivered before its destruction. A dropped peer loses
// it, and if the program had not yet taken the creation, that is withdrawn too and nothing remains
// to hear.
INSTANTIATE_TEST_SUITE_P(
    Rules, PeerLeavesTest,
    ::testing::Values(
        LeaveCase{"LeavesAfterTheProgramHeardOfIt", true, false, {"data from A", "destroyed A"}},
        LeaveCase{"LeavesBeforeTheProgramHeardOfIt", false, false,
                  {"created A", "data from A", "destroyed A"}},
        LeaveCase{"DroppedAfterTheProgramHeardOfIt", true, true, {"destroyed A"}},
        LeaveCase{"DroppedBeforeTheProgramHeardOfIt", false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
