// The program's side of a two-player game over the session layer: it owns the wrapper and the
// player records, offers one sending operation per game message, and its receive callback is
// the one place where the peer's messages and the layer's system messages reach the game.
// Each machine keeps its own game: this user's side is the human player, the peer's side the
// network player.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/game/net_link.h"
#include "network/chat_mirror.h"
#include "network/direct_play_wrapper.h"
#include "network/net_messages.h"
#include "network/net_session_parts.h"

namespace qv {

// The application identifier of every session of this program.
constexpr Guid ApplicationGuid{{0x75, 0xE9, 0x86, 0x00, 0x45, 0xD7, 0x11, 0xD3, 0xBE, 0xBE, 0x00,
                                0xC0, 0xF0, 0x24, 0x48, 0xEF}};
// One more than the two players a game needs.
constexpr std::uint32_t SessionMaxPlayers = 3;
// A longer chat run shows its progress.
constexpr std::size_t ChatProgressThreshold = 50;

// The host's player types in a session are a human against a network player.
bool IsHumanAgainstPeer(const SessionEntry& session);

enum SessionFlags : std::uint32_t { SessionHost = 1, LocalPlayerCreated = 2 };

class CNetSession final : public NetLink {
 public:
  CNetSession(NetPlatform& platform, NetSessionHost& host, NetDialogs& dialogs);
  ~CNetSession() override;
  CNetSession(const CNetSession&) = delete;
  CNetSession& operator=(const CNetSession&) = delete;

  // A fresh wrapper; false when the session object cannot be made (the wrapper stays).
  bool Create();
  // Leaves the session: the wrapper goes, every network player becomes the computer, the
  // chat window closes.
  void Close() override;
  CDirectPlayWrapper* Wrapper() const { return m_pWrapper.get(); }
  NetDialogs& Dialogs() const { return m_dialogs; }

  // colour 1 names the player "Green", anything else "Red".
  bool CreateLocalPlayer(int colour, std::span<const std::uint8_t> data);
  // The opponent: on a joining machine the host's player, taken before joining; the host
  // takes the first player that joins it.
  bool TakeRemotePlayer(int index);
  // The host's player types that a joiner takes from the session, mirrored; false, with the
  // game untouched, unless they are a human against a network player.
  bool TakeSessionPlayerTypes(const SessionEntry& session);

  void SendMove(Move move) override;
  bool SendGameState() override;
  bool SendNewGame(std::uint32_t colourIndex);
  bool SendText(const std::string& run, std::uint32_t position, std::uint32_t removed);
  bool SendGoToMove(std::uint32_t index);
  bool SendTakeBack();
  bool SendReplay();
  bool SendGoToStart();
  bool SendGoToEnd();
  bool SendRefresh();
  bool Send50F();
  bool StartNewGame();
  bool SendRestart();
  void ShowSessionLost();

  // The receive callback: false to stop receiving, after which this session's wrapper is
  // gone. Only the opponent's messages reach the game.
  bool OnNetMessage(const std::uint8_t* message, std::uint32_t size, DPID from);

  bool IsHost() const { return (m_nFlags & SessionHost) != 0; }
  void SetHost(bool host);

  PlayerEntry m_LocalPlayer;
  PlayerEntry m_RemotePlayer;
  std::uint32_t m_nFlags = 0;
  // Element r + 1 holds the enumerated session that row r of the wizard's list stands for.
  std::vector<std::uint32_t> SessionRowMap = std::vector<std::uint32_t>(20);
  std::int32_t WaitingForOpponent = 0;

 private:
  static bool ReceiveCallback(void* session, const std::uint8_t* message, std::uint32_t size,
                              DPID from);
  bool Send(const NetMessage& message);
  bool SendType(std::uint32_t type);
  bool IsOpponent(DPID player) const;
  bool OnSystemMessage(std::span<const std::uint8_t> message);
  bool OnSessionLost();
  void Dispatch(const NetMessage& message);
  void TakeGameState(const GameStateFields& state);
  void OnChat(const ChatFields& chat);
  void HandNetworkSidesToComputer();

  NetPlatform& m_platform;
  NetSessionHost& m_host;
  NetDialogs& m_dialogs;
  std::unique_ptr<CDirectPlayWrapper> m_pWrapper;
  // Counts the wrappers, so a callback can tell that its own has gone.
  std::uint32_t m_nWrapperGeneration = 0;
  RemoteChatMirror m_RemoteChat;
};

}  // namespace qv
