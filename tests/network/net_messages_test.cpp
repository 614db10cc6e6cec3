// The game's messages as they arrive: each type short, whole and out of range, and the game
// states that would overrun the game or describe no game both machines can play.
#include <gtest/gtest.h>

#include "board/game/game_types.h"
#include "network/net_messages.h"
#include "platform/bytes/little_endian.h"
#include "tests/board/controller_fixture.h"

namespace qv::test {
namespace {

std::vector<std::uint8_t> Message(std::uint32_t type, std::size_t length) {
  std::vector<std::uint8_t> bytes(length, 0);
  if (length >= 4) WriteLe32(type, bytes.data());
  return bytes;
}

// Every message of the game when the fields that follow its type are zero, except the chat
// character's run, which must hold it.
std::vector<std::uint8_t> Whole(std::uint32_t type) {
  auto bytes = Message(type, NetMessageLength(type));
  if (type == NETMSG_CHAT) WriteLe32(1, &bytes[4]);
  return bytes;
}

// A game state of the start position: the sender plays Red, the receiver's Red is the peer.
GameStateFields StartState() {
  GameStateFields state;
  state.side = Red;
  state.receiverRedType = NetworkPlayer;
  state.receiverGreenType = HumanPlayer;
  ResetPosition(&state.position);
  state.history = CMoveHistory().WriteImage();
  return state;
}

std::vector<std::uint8_t> StateBytes(const GameStateFields& state) {
  NetMessage message;
  message.type = NETMSG_GAMESTATE;
  message.state = state;
  return BuildNetMessage(message);
}

// Both sides' horses going out and back: legal in turn for as long as it goes on.
constexpr Move Shuttle[] = {MoveOf(82, 65), MoveOf(1, 20), MoveOf(65, 82), MoveOf(20, 1)};

// A game of plies moves.
GameStateFields LongGame(int plies) {
  GameStateFields state = StartState();
  CMoveHistory history;
  for (int ply = 0; ply < plies; ++ply) {
    const Move move = Shuttle[ply % 4];
    EXPECT_TRUE(IsLegalMove(&state.position, move));
    MakeMove(&state.position, move);
    history.AddMove(move);
  }
  state.history = history.WriteImage();
  state.side = state.position.sideToMove;
  return state;
}

const std::uint32_t AllTypes[] = {NETMSG_REFRESH, NETMSG_MOVE,     NETMSG_TAKEBACK, NETMSG_REPLAY,
                                  NETMSG_CHAT,    NETMSG_GOTOSTART, NETMSG_GOTOEND, NETMSG_50B,
                                  NETMSG_NEWGAME, NETMSG_50F,      NETMSG_GOTOMOVE, NETMSG_512,
                                  NETMSG_GAMESTATE, NETMSG_RESTART};

class EveryTypeTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EveryTypeTest, IsTakenWholeAndNotOneByteShort) {
  const std::uint32_t type = GetParam();
  auto bytes = type == NETMSG_GAMESTATE ? StateBytes(StartState()) : Whole(type);
  ASSERT_EQ(bytes.size(), NetMessageLength(type));
  const auto whole = ParseNetMessage(bytes, 0);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->type, type);
  bytes.push_back(0);  // a longer message keeps its fields
  EXPECT_TRUE(ParseNetMessage(bytes, 0));
  bytes.resize(NetMessageLength(type) - 1);
  EXPECT_FALSE(ParseNetMessage(bytes, 0));
}

INSTANTIATE_TEST_SUITE_P(Types, EveryTypeTest, ::testing::ValuesIn(AllTypes));

TEST(NetMessageTest, TheLengthsAreThoseTheProgramSends) {
  EXPECT_EQ(NetMessageLength(NETMSG_MOVE), 8u);
  EXPECT_EQ(NetMessageLength(NETMSG_CHAT), 24u);
  EXPECT_EQ(NetMessageLength(NETMSG_GAMESTATE), 5736u);
  EXPECT_EQ(NetMessageLength(NETMSG_RESTART), 4u);
}

TEST(NetMessageTest, UnknownTypesAndShortWordsAreNoMessage) {
  for (std::uint32_t type : {0x505u, 0x513u, 0x3u, 0x31u, 0x500u, 0x519u})
    EXPECT_FALSE(ParseNetMessage(Message(type, 5736), 0)) << type;
  EXPECT_FALSE(ParseNetMessage(std::vector<std::uint8_t>{0x01, 0x05, 0}, 0));
  EXPECT_FALSE(ParseNetMessage({}, 0));
}

struct FieldCase {
  const char* name;
  std::uint32_t type;
  std::size_t offset;
  std::uint32_t value;
  int historyCount;
  bool taken;
};

const FieldCase FieldCases[] = {
    {"MoveLastSquares", NETMSG_MOVE, 4, 89 | 89 << 8, 0, true},
    {"MoveToSquare90", NETMSG_MOVE, 4, 3 | 90 << 8, 0, false},
    {"MoveFromSquare90", NETMSG_MOVE, 4, 90 | 3 << 8, 0, false},
    {"MoveReservedIgnored", NETMSG_MOVE, 6, 0xFFFF, 0, true},
    {"GoToMoveAtTheCount", NETMSG_GOTOMOVE, 4, 12, 12, true},
    {"GoToMovePastTheCount", NETMSG_GOTOMOVE, 4, 13, 12, false},
    {"GoToMoveNegative", NETMSG_GOTOMOVE, 4, 0xFFFFFFFF, 12, false},
    {"ChatEmptyRun", NETMSG_CHAT, 4, 0, 0, false},
    {"ChatLongestRun", NETMSG_CHAT, 4, MaxChatRun, 0, true},
    {"ChatHugeRun", NETMSG_CHAT, 4, MaxChatRun + 1, 0, false},
    {"ChatIndexPastTheRun", NETMSG_CHAT, 8, 1, 0, false},
    {"ChatFarPosition", NETMSG_CHAT, 12, 0xFFFFFFFF, 0, true},  // clamped by the text
    {"NewGameAnyColour", NETMSG_NEWGAME, 4, 7, 0, true},
};

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, KeepsItsRange) {
  const FieldCase& c = GetParam();
  auto bytes = Whole(c.type);
  if (c.offset == 6)
    WriteLe16(std::uint16_t(c.value), &bytes[6]);
  else if (c.type == NETMSG_MOVE)
    WriteLe16(std::uint16_t(c.value), &bytes[4]);
  else
    WriteLe32(c.value, &bytes[c.offset]);
  EXPECT_EQ(ParseNetMessage(bytes, c.historyCount).has_value(), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTest, ::testing::ValuesIn(FieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetMessageTest, AMoveAndAChatCharacterComeBackAsSent) {
  NetMessage move;
  move.type = NETMSG_MOVE;
  move.move = MoveOf(64, 46);
  EXPECT_EQ(ParseNetMessage(BuildNetMessage(move), 0)->move, move.move);
  NetMessage chat;
  chat.type = NETMSG_CHAT;
  chat.chat = {3, 2, 5, 1, 'x'};
  const auto got = ParseNetMessage(BuildNetMessage(chat), 0)->chat;
  EXPECT_EQ(got.runLength, 3u);
  EXPECT_EQ(got.index, 2u);
  EXPECT_EQ(got.position, 5u);
  EXPECT_EQ(got.removed, 1u);
  EXPECT_EQ(got.character, 'x');
}

TEST(GameStateTest, AGameInProgressComesBackWhole) {
  GameStateFields state = StartState();
  CMoveHistory history;
  for (int i = 0; i < 6; ++i) {
    MakeMove(&state.position, OpeningMoves[i]);
    history.AddMove(OpeningMoves[i]);
  }
  state.history = history.WriteImage();
  state.displayEntries[5] = 4;
  const auto got = ParseNetMessage(StateBytes(state), 0);
  ASSERT_TRUE(got);
  EXPECT_TRUE(SameBoard(got->state.position, state.position));
  EXPECT_EQ(got->state.history, state.history);
  EXPECT_EQ(got->state.displayEntries[5], 4);
}

// The game-state faults: what the receiver must not take into its game.
struct StateCase {
  const char* name;
  void (*spoil)(GameStateFields&);
};

const StateCase SpoiltStates[] = {
    {"SideTwo", [](GameStateFields& s) { s.side = 2; }},
    {"SideNotToMove", [](GameStateFields& s) { s.side = Green; }},
    {"TwoHumans", [](GameStateFields& s) { s.receiverRedType = HumanPlayer; }},
    {"TwoNetworkSides", [](GameStateFields& s) { s.receiverGreenType = NetworkPlayer; }},
    {"ComputerAgainstNetwork", [](GameStateFields& s) { s.receiverGreenType = ComputerPlayer; }},
    {"PlayerTypeZero", [](GameStateFields& s) { s.receiverRedType = 0; }},
    {"PieceCode15", [](GameStateFields& s) { s.position.board[40] = 15; }},
    {"GeneralOutsideItsPalace",
     [](GameStateFields& s) {
       s.position.board[85] = Empty;
       s.position.board[49] = MakePiece(Red, General);
     }},
    {"ThirdChariot", [](GameStateFields& s) { s.position.board[40] = MakePiece(Red, Chariot); }},
    {"SixthSoldier", [](GameStateFields& s) { s.position.board[40] = MakePiece(Green, Soldier); }},
    {"NoGreenGeneral", [](GameStateFields& s) { s.position.board[4] = Empty; }},
    {"PlyCountPastTheRecord", [](GameStateFields& s) { s.position.plyCount = 600; }},
    {"LastCaptureAfterThePlies", [](GameStateFields& s) { s.position.lastCapturePly = 1; }},
    {"HistoryCountPastTheRoom", [](GameStateFields& s) { WriteLe32(1001, &s.history[8]); }},
    {"HistoryIndexPastTheCount", [](GameStateFields& s) { WriteLe32(1, &s.history[4]); }},
    {"HistoryWithAMoveThePositionLacks",
     [](GameStateFields& s) {
       WriteLe32(1, &s.history[4]);
       WriteLe32(1, &s.history[8]);
       WriteLe16(MoveOf(64, 46), &s.history[12]);
     }},
};

class SpoiltStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(SpoiltStateTest, IsRefused) {
  GameStateFields state = StartState();
  GetParam().spoil(state);
  EXPECT_FALSE(ParseNetMessage(StateBytes(state), 0));
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoiltStateTest, ::testing::ValuesIn(SpoiltStates),
                         [](const auto& info) { return std::string(info.param.name); });

// 492 plies leave the draw's ply to come; a game at 493 is already over, and longer ones would
// overrun the position's record of moves.
TEST(GameStateTest, APositionPastThePlyBeforeTheDrawIsRefused) {
  const GameStateFields playable = LongGame(DrawPlyLimit - 1);
  ASSERT_EQ(playable.position.plyCount, DrawPlyLimit - 1);
  EXPECT_TRUE(ParseNetMessage(StateBytes(playable), 0));
  const GameStateFields drawn = LongGame(DrawPlyLimit);
  ASSERT_EQ(drawn.position.plyCount, DrawPlyLimit);
  EXPECT_FALSE(ParseNetMessage(StateBytes(drawn), 0));
}

// The history holds 1000 moves, the position only 512: a longer history would be replayed past
// the position's room.
TEST(GameStateTest, AHistoryLongerThanThePositionsRecordIsRefused) {
  GameStateFields state = LongGame(100);
  EXPECT_TRUE(ParseNetMessage(StateBytes(state), 0));
  CMoveHistory history;
  for (int i = 0; i <= MaxGameMoves; ++i) history.AddMove(Shuttle[i % 4]);
  history.SetCurrent(100);
  state.history = history.WriteImage();
  EXPECT_FALSE(ParseNetMessage(StateBytes(state), 0));
}

}  // namespace
}  // namespace qv::test
