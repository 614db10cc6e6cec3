#include "network/net_messages.h"

#include <algorithm>

#include "board/game/game_block.h"
#include "board/game/game_types.h"
#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

constexpr struct {
  std::uint32_t type;
  std::size_t length;
} MessageLengths[] = {
    {NETMSG_REFRESH, 4},   {NETMSG_MOVE, 8},     {NETMSG_TAKEBACK, 4},  {NETMSG_REPLAY, 4},
    {NETMSG_CHAT, 24},     {NETMSG_GOTOSTART, 4}, {NETMSG_GOTOEND, 4},  {NETMSG_50B, 4},
    {NETMSG_NEWGAME, 8},   {NETMSG_50F, 8},      {NETMSG_GOTOMOVE, 8},  {NETMSG_512, 8},
    {NETMSG_GAMESTATE, GameStateLength},          {NETMSG_RESTART, 4},
};

// Offsets of the game-state message.
constexpr std::size_t SideOffset = 4;
constexpr std::size_t RedTypeOffset = 8;
constexpr std::size_t GreenTypeOffset = 12;
constexpr std::size_t PositionOffset = 0x14;
constexpr std::size_t DisplayOffset = 0x6D0;
constexpr std::size_t HistoryOffset = 0x7D0;
static_assert(HistoryOffset + CMoveHistory::ImageSize == GameStateLength);
static_assert(PositionOffset + PositionBytes + 2 == DisplayOffset);

// Chat offsets.
constexpr std::size_t RunLengthOffset = 4;
constexpr std::size_t IndexOffset = 8;
constexpr std::size_t EditPositionOffset = 12;
constexpr std::size_t RemovedOffset = 16;
constexpr std::size_t CharacterOffset = 20;

bool IsSquare(int square) { return square >= 0 && square < BoardSquares; }

// A game both machines can play: one side here, the other the peer's.
bool IsOneLocalOneNetwork(std::int32_t red, std::int32_t green) {
  return (red == HumanPlayer && green == NetworkPlayer) ||
         (red == NetworkPlayer && green == HumanPlayer);
}

// A game that goes on from a position the rules reach, within the records' room: the ply
// count leaves the draw's ply to come, and the game is one a saved game could hold.
bool IsPlayableState(const GameStateFields& state) {
  return IsOneLocalOneNetwork(state.receiverRedType, state.receiverGreenType) &&
         state.position.plyCount < DrawPlyLimit &&
         IsPlayableGame(state.side, state.position, state.history);
}

GameStateFields ReadGameState(const std::uint8_t* in) {
  GameStateFields state;
  state.side = std::int32_t(ReadLe32(in + SideOffset));
  state.receiverRedType = std::int32_t(ReadLe32(in + RedTypeOffset));
  state.receiverGreenType = std::int32_t(ReadLe32(in + GreenTypeOffset));
  state.position = ReadPositionBytes(in + PositionOffset);
  for (std::size_t i = 0; i < SentDisplayEntries; ++i)
    state.displayEntries[i] = std::int32_t(ReadLe32(in + DisplayOffset + 4 * i));
  std::copy(in + HistoryOffset, in + GameStateLength, state.history.begin());
  return state;
}

void WriteGameState(const GameStateFields& state, std::uint8_t* out) {
  WriteLe32(std::uint32_t(state.side), out + SideOffset);
  WriteLe32(std::uint32_t(state.receiverRedType), out + RedTypeOffset);
  WriteLe32(std::uint32_t(state.receiverGreenType), out + GreenTypeOffset);
  WritePositionBytes(state.position, out + PositionOffset);
  for (std::size_t i = 0; i < SentDisplayEntries; ++i)
    WriteLe32(std::uint32_t(state.displayEntries[i]), out + DisplayOffset + 4 * i);
  std::copy(state.history.begin(), state.history.end(), out + HistoryOffset);
}

ChatFields ReadChat(const std::uint8_t* in) {
  return {ReadLe32(in + RunLengthOffset), ReadLe32(in + IndexOffset),
          ReadLe32(in + EditPositionOffset), ReadLe32(in + RemovedOffset), in[CharacterOffset]};
}

void WriteChat(const ChatFields& chat, std::uint8_t* out) {
  WriteLe32(chat.runLength, out + RunLengthOffset);
  WriteLe32(chat.index, out + IndexOffset);
  WriteLe32(chat.position, out + EditPositionOffset);
  WriteLe32(chat.removed, out + RemovedOffset);
  out[CharacterOffset] = chat.character;
}

// The edit position and count are only limited by the receiver's text, which clamps them.
bool IsChatCharacter(const ChatFields& chat) {
  return chat.runLength >= 1 && chat.runLength <= MaxChatRun && chat.index < chat.runLength;
}

}  // namespace

std::size_t NetMessageLength(std::uint32_t type) {
  for (const auto& entry : MessageLengths)
    if (entry.type == type) return entry.length;
  return 0;
}

std::vector<std::uint8_t> BuildNetMessage(const NetMessage& message) {
  std::vector<std::uint8_t> out(NetMessageLength(message.type), 0);
  if (out.empty()) return out;
  WriteLe32(message.type, out.data());
  switch (message.type) {
    case NETMSG_MOVE:
      WriteLe16(message.move, &out[4]);
      break;
    case NETMSG_NEWGAME:
    case NETMSG_50F:
    case NETMSG_GOTOMOVE:
    case NETMSG_512:
      WriteLe32(message.value, &out[4]);
      break;
    case NETMSG_CHAT:
      WriteChat(message.chat, out.data());
      break;
    case NETMSG_GAMESTATE:
      WriteGameState(message.state, out.data());
      break;
    default:
      break;
  }
  return out;
}

std::optional<NetMessage> ParseNetMessage(std::span<const std::uint8_t> bytes, int historyCount) {
  if (bytes.size() < 4) return std::nullopt;
  NetMessage message;
  message.type = ReadLe32(bytes.data());
  const std::size_t length = NetMessageLength(message.type);
  if (length == 0 || bytes.size() < length) return std::nullopt;
  const std::uint8_t* in = bytes.data();
  switch (message.type) {
    case NETMSG_MOVE:
      message.move = ReadLe16(in + 4);
      if (!IsSquare(MoveFrom(message.move)) || !IsSquare(MoveTo(message.move))) return std::nullopt;
      break;
    case NETMSG_NEWGAME:
    case NETMSG_50F:
    case NETMSG_512:
      message.value = ReadLe32(in + 4);
      break;
    case NETMSG_GOTOMOVE:
      message.value = ReadLe32(in + 4);
      if (message.value > std::uint32_t(std::max(historyCount, 0))) return std::nullopt;
      break;
    case NETMSG_CHAT:
      message.chat = ReadChat(in);
      if (!IsChatCharacter(message.chat)) return std::nullopt;
      break;
    case NETMSG_GAMESTATE:
      message.state = ReadGameState(in);
      if (!IsPlayableState(message.state)) return std::nullopt;
      break;
    default:
      break;
  }
  return message;
}

}  // namespace qv
