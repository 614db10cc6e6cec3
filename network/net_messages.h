// The game's messages between two copies of the program: little-endian records whose first
// 32-bit word is the type. What arrives is outside input: a message is taken only when it is
// long enough for its type and every value lies in its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <array>
#include "board/game/move_history.h"
#include "engine/position.h"

namespace qv {

enum NetMessageType : std::uint32_t {
  NETMSG_REFRESH = 0x501,
  NETMSG_MOVE = 0x502,
  NETMSG_TAKEBACK = 0x503,
  NETMSG_REPLAY = 0x504,
  NETMSG_CHAT = 0x506,
  NETMSG_GOTOSTART = 0x507,
  NETMSG_GOTOEND = 0x508,
  NETMSG_50B = 0x50B,
  NETMSG_NEWGAME = 0x50E,
  NETMSG_50F = 0x50F,
  NETMSG_GOTOMOVE = 0x511,
  NETMSG_512 = 0x512,
  NETMSG_GAMESTATE = 0x516,
  NETMSG_RESTART = 0x518,
};

// The length of a message of that type; 0 for a type the program does not send.
std::size_t NetMessageLength(std::uint32_t type);

constexpr std::size_t GameStateLength = 5736;
// Only this many squares of the sender's board picture travel; the receiver rebuilds its own.
constexpr std::size_t SentDisplayEntries = 64;

// One character of a chat run: the run's length, this character's index in it, where the run
// goes in the peer's text, and how many characters it replaces there.
struct ChatFields {
  std::uint32_t runLength = 0;
  std::uint32_t index = 0;
  std::uint32_t position = 0;
  std::uint32_t removed = 0;
  std::uint8_t character = 0;
};
// A longer run is no edit of a chat text.
constexpr std::uint32_t MaxChatRun = 65536;

// The sender's game: its side to move, the player types as the receiver takes them, its
// position and move history.
struct GameStateFields {
  std::int32_t side = 0;
  std::int32_t receiverRedType = 0;    // the sender's Green player type
  std::int32_t receiverGreenType = 0;  // the sender's Red player type
  GamePosition position{};
  std::array<std::int32_t, SentDisplayEntries> displayEntries{};
  CMoveHistory::Image history{};
};

struct NetMessage {
  std::uint32_t type = 0;
  Move move = 0;             // NETMSG_MOVE
  std::uint32_t value = 0;   // NETMSG_NEWGAME, NETMSG_50F, NETMSG_GOTOMOVE, NETMSG_512
  ChatFields chat;           // NETMSG_CHAT
  GameStateFields state;     // NETMSG_GAMESTATE
};

std::vector<std::uint8_t> BuildNetMessage(const NetMessage& message);

// The message when its type is one of the game's, it is long enough and its values are in
// range; historyCount is the receiver's, which bounds a history index.
std::optional<NetMessage> ParseNetMessage(std::span<const std::uint8_t> bytes, int historyCount);

}  // namespace qv
