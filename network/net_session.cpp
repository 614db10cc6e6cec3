#include "network/net_session.h"

#include <algorithm>

#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

constexpr const char* RedName = "Red";
constexpr const char* GreenName = "Green";

NetMessage MessageOf(std::uint32_t type, std::uint32_t value = 0) {
  NetMessage message;
  message.type = type;
  message.value = value;
  return message;
}

}  // namespace

CNetSession::CNetSession(NetPlatform& platform, NetSessionHost& host, NetDialogs& dialogs)
    : m_platform(platform), m_host(host), m_dialogs(dialogs) {}

CNetSession::~CNetSession() { Close(); }

bool CNetSession::Create() {
  m_pWrapper = std::make_unique<CDirectPlayWrapper>(m_platform);
  m_RemotePlayer = PlayerEntry{};
  ++m_nWrapperGeneration;
  const bool created = m_pWrapper->CreateDirectPlay();
  m_pWrapper->SetReceiveCallback(&CNetSession::ReceiveCallback, this);
  return created;
}

void CNetSession::Close() {
  m_pWrapper.reset();
  m_RemotePlayer = PlayerEntry{};
  ++m_nWrapperGeneration;
  HandNetworkSidesToComputer();
  m_dialogs.CloseChat();
}

void CNetSession::HandNetworkSidesToComputer() {
  CGameBoard& game = m_host.Game();
  for (int side : {Red, Green})
    if (game.m_nPlayerType[side] == NetworkPlayer) game.m_nPlayerType[side] = ComputerPlayer;
}

void CNetSession::SetHost(bool host) {
  m_nFlags = host ? m_nFlags | SessionHost : m_nFlags & ~std::uint32_t(SessionHost);
}

bool CNetSession::CreateLocalPlayer(int colour, std::span<const std::uint8_t> data) {
  const char* name = colour == 1 ? GreenName : RedName;
  m_LocalPlayer.SetShortName(name);
  m_LocalPlayer.SetLongName(name);
  m_nFlags |= LocalPlayerCreated;
  return m_pWrapper && m_pWrapper->CreatePlayer(m_LocalPlayer, data);
}

bool CNetSession::TakeRemotePlayer(int index) {
  const PlayerEntry* player = m_pWrapper ? m_pWrapper->GetPlayer(index) : nullptr;
  if (!player) return false;
  m_RemotePlayer.id = player->id;
  m_RemotePlayer.CopyNames(&player->name);
  return true;
}

bool IsHumanAgainstPeer(const SessionEntry& session) {
  const std::uint32_t red = session.dwUser1, green = session.dwUser2;
  return (red == HumanPlayer && green == NetworkPlayer) ||
         (red == NetworkPlayer && green == HumanPlayer);
}

// The host's Green type is this machine's Red type and the other way round.
bool CNetSession::TakeSessionPlayerTypes(const SessionEntry& session) {
  if (!IsHumanAgainstPeer(session)) return false;
  CGameBoard& game = m_host.Game();
  game.m_nPlayerType[Red] = std::int32_t(session.dwUser2);
  game.m_nPlayerType[Green] = std::int32_t(session.dwUser1);
  return true;
}

bool CNetSession::Send(const NetMessage& message) {
  return m_pWrapper &&
         m_pWrapper->SendData(m_LocalPlayer.id, DPID_ALLPLAYERS, BuildNetMessage(message));
}

bool CNetSession::SendType(std::uint32_t type) { return Send(MessageOf(type)); }

void CNetSession::SendMove(Move move) {
  NetMessage message = MessageOf(NETMSG_MOVE);
  message.move = move;
  Send(message);
}

bool CNetSession::SendGameState() {
  if (!m_pWrapper) return false;
  const CGameBoard& game = m_host.Game();
  NetMessage message = MessageOf(NETMSG_GAMESTATE);
  GameStateFields& state = message.state;
  state.side = game.m_nSide;
  state.receiverRedType = game.m_nPlayerType[Green];
  state.receiverGreenType = game.m_nPlayerType[Red];
  state.position = theGamePosition;
  std::copy_n(game.m_nDisplayBoard.begin(), SentDisplayEntries, state.displayEntries.begin());
  state.history = theMoveHistory.WriteImage();
  return Send(message);
}

bool CNetSession::SendNewGame(std::uint32_t colourIndex) {
  return Send(MessageOf(NETMSG_NEWGAME, colourIndex));
}

bool CNetSession::SendText(const std::string& run, std::uint32_t position,
                           std::uint32_t removed) {
  const bool progress = run.size() > ChatProgressThreshold;
  if (progress) m_dialogs.BeginSending(run.size());
  bool sent = true;
  for (const ChatFields& chat : ChatRunMessages(run, position, removed)) {
    NetMessage message = MessageOf(NETMSG_CHAT);
    message.chat = chat;
    if (!Send(message)) {
      sent = false;
      break;
    }
    if (progress) m_dialogs.StepSending();
  }
  if (progress) m_dialogs.EndSending();
  return sent;
}

bool CNetSession::SendGoToMove(std::uint32_t index) {
  return Send(MessageOf(NETMSG_GOTOMOVE, index));
}
bool CNetSession::SendTakeBack() { return SendType(NETMSG_TAKEBACK); }
bool CNetSession::SendReplay() { return SendType(NETMSG_REPLAY); }
bool CNetSession::SendGoToStart() { return SendType(NETMSG_GOTOSTART); }
bool CNetSession::SendGoToEnd() { return SendType(NETMSG_GOTOEND); }
bool CNetSession::SendRefresh() { return SendType(NETMSG_REFRESH); }
bool CNetSession::Send50F() { return Send(MessageOf(NETMSG_50F, 1)); }

bool CNetSession::StartNewGame() {
  CGameBoard& game = m_host.Game();
  game.NewGame();
  return SendNewGame(game.m_nPlayerType[Green] == NetworkPlayer ? 0 : 1);
}

bool CNetSession::SendRestart() {
  m_host.Game().NewGame();
  return SendType(NETMSG_RESTART);
}

void CNetSession::ShowSessionLost() { m_dialogs.RunSessionLost(m_host.Game().m_nLevel); }

bool CNetSession::ReceiveCallback(void* session, const std::uint8_t* message, std::uint32_t size,
                                  DPID from) {
  return static_cast<CNetSession*>(session)->OnNetMessage(message, size, from);
}

// Only the layer's own messages are system messages, whatever a peer's first word says. A
// message that is short or out of range, or comes from a player other than the opponent (a
// third machine may join the session), does nothing but the idle update.
bool CNetSession::OnNetMessage(const std::uint8_t* message, std::uint32_t size, DPID from) {
  const std::uint32_t generation = m_nWrapperGeneration;
  if (from == DPID_SYSMSG) {
    if (size >= 4 && !OnSystemMessage({message, size})) return false;
  } else if (IsOpponent(from)) {
    if (const auto parsed = ParseNetMessage({message, size}, theMoveHistory.Count()))
      Dispatch(*parsed);
  }
  m_host.UpdateCommandStates();
  // A command run inside the game's handling may have closed the session.
  return m_pWrapper && generation == m_nWrapperGeneration;
}

bool CNetSession::IsOpponent(DPID player) const {
  return player != DPID_SYSMSG && player == m_RemotePlayer.id;
}

// The players' messages name the player after the type. The first player that joins a host
// is its opponent; any other player's arrival and leaving are nothing to the game.
bool CNetSession::OnSystemMessage(std::span<const std::uint8_t> message) {
  const DPID player = message.size() >= 8 ? ReadLe32(&message[4]) : DPID_SYSMSG;
  switch (ReadLe32(message.data())) {
    case DPSYS_CREATEPLAYERORGROUP:
      if (m_RemotePlayer.id == DPID_SYSMSG) m_RemotePlayer.id = player;
      if (!IsOpponent(player)) return true;
      if (m_dialogs.IsWaitingShown()) m_dialogs.CloseWaiting();
      m_host.SetPeerReady(1);
      return true;
    case DPSYS_DESTROYPLAYERORGROUP:
      return IsOpponent(player) ? OnSessionLost() : true;
    case DPSYS_SESSIONLOST:
      return OnSessionLost();
    default:
      return true;
  }
}

// The wrapper that called is destroyed here: false tells it to touch nothing more.
bool CNetSession::OnSessionLost() {
  Close();
  ShowSessionLost();
  HandNetworkSidesToComputer();
  m_host.Game().ResumeAfterSessionLost();
  return false;
}

void CNetSession::Dispatch(const NetMessage& message) {
  CGameBoard& game = m_host.Game();
  switch (message.type) {
    case NETMSG_REFRESH:
      m_host.UpdateAllViews();
      m_host.SetPeerReady(1);
      break;
    case NETMSG_MOVE:
      // The turn step that is due runs first, as the message loop would run it next, so that a
      // move right after a new or received game is judged on its turn. A finished game goes on
      // only with a move the game takes.
      game.OnIdleTurn();
      if (game.m_bGameOver && game.TakesRemoteMove(message.move, true)) game.m_bGameOver = false;
      game.PlayRemoteMove(message.move);
      m_host.SetPeerReady(1);
      break;
    case NETMSG_TAKEBACK:
      game.TakeBack();
      break;
    case NETMSG_REPLAY:
      game.Replay();
      break;
    case NETMSG_CHAT:
      OnChat(message.chat);
      break;
    case NETMSG_GOTOSTART:
      game.GoToFirstMove();
      break;
    case NETMSG_GOTOEND:
      game.GoToLastMove();
      break;
    case NETMSG_50B:
      m_host.SetPeerReady(1);
      break;
    case NETMSG_NEWGAME:
      game.m_nPlayerType[Red] = message.value == 1 ? HumanPlayer : NetworkPlayer;
      game.m_nPlayerType[Green] =
          game.m_nPlayerType[Red] == NetworkPlayer ? HumanPlayer : NetworkPlayer;
      game.NewGame();
      m_host.SetPeerReady(1);
      break;
    case NETMSG_GOTOMOVE:
      game.GoToMove(int(message.value));
      break;
    case NETMSG_GAMESTATE:
      TakeGameState(message.state);
      m_host.SetPeerReady(1);
      break;
    case NETMSG_RESTART:
      game.NewGame();
      m_host.UpdateAllViews();
      m_host.SetPeerReady(1);
      break;
    default:  // NETMSG_50F and NETMSG_512 do nothing
      break;
  }
}

void CNetSession::TakeGameState(const GameStateFields& state) {
  CGameBoard& game = m_host.Game();
  game.m_nPlayerType[Red] = state.receiverRedType;
  game.m_nPlayerType[Green] = state.receiverGreenType;
  game.m_nSide = state.side;
  theGamePosition = state.position;
  theMoveHistory.ReadImage(state.history);
  std::copy(std::begin(theGamePosition.board), std::end(theGamePosition.board),
            game.m_nDisplayBoard.begin());
  game.RebuildMoveList();
}

void CNetSession::OnChat(const ChatFields& chat) {
  if (!m_dialogs.IsChatOpen()) m_dialogs.OpenChat();
  if (const auto edit = m_RemoteChat.Receive(chat))
    m_dialogs.ApplyRemoteEdit(edit->text, edit->position, edit->removed);
}

}  // namespace qv
