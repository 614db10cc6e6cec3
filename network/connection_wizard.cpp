#include "network/connection_wizard.h"

#include "board/game/game_board.h"
#include "network/net_session.h"
#include "res/ui/game_strings.h"
#include "res/ui/strings.h"

namespace qv {

namespace {

// A joining or hosting machine names its player after the colour its user plays.
int LocalColour(const CGameBoard& game) { return game.m_nPlayerType[Red] != HumanPlayer ? 1 : 0; }

}  // namespace

std::string GameDetailsText(std::uint32_t hostRedType) {
  std::string text(LoadAppString(IdsRemotePlayerIs));
  text.append(" ").append(LoadAppString(hostRedType == HumanPlayer ? IdsRed : IdsGreen));
  return text;
}

ConnectionWizard::ConnectionWizard(CNetSession& session, NetSessionHost& host)
    : m_session(session), m_host(host) {}

void ConnectionWizard::Begin() {
  CGameBoard& game = m_host.Game();
  m_savedTypes[Red] = game.m_nPlayerType[Red];
  m_savedTypes[Green] = game.m_nPlayerType[Green];
  game.m_nPlayerType[Red] = HumanPlayer;
  game.m_nPlayerType[Green] = ComputerPlayer;
}

void ConnectionWizard::Cancel() {
  CGameBoard& game = m_host.Game();
  game.m_nPlayerType[Red] = m_savedTypes[Red];
  game.m_nPlayerType[Green] = m_savedTypes[Green];
  m_session.Close();
}

ConnectionWizard::ServicePage ConnectionWizard::ActivateServices() {
  ServicePage page;
  m_session.Close();
  page.created = m_session.Create();
  if (!page.created) return page;
  CDirectPlayWrapper& wrapper = *m_session.Wrapper();
  wrapper.EnumConnections(DPCONNECTION_DIRECTPLAY);
  for (int i = 0; i < wrapper.ConnectionCount(); ++i) page.rows.push_back(wrapper.GetConnectionName(i));
  page.next = !page.rows.empty();
  if (page.rows.empty()) page.rows.emplace_back(LoadAppString(IdsNoNetworkService));
  return page;
}

bool ConnectionWizard::ServicesNext(int selectedRow) {
  if (!m_session.Wrapper() || !m_session.Wrapper()->InitializeConnection(selectedRow)) return false;
  m_nProviderRow = selectedRow;
  return true;
}

void ConnectionWizard::RenewConnection() {
  if (!m_session.Create()) return;
  m_session.Wrapper()->EnumConnections(DPCONNECTION_DIRECTPLAY);
  m_session.Wrapper()->InitializeConnection(m_nProviderRow);
  if (!IsHost()) FindSessions();
}

void ConnectionWizard::FindSessions() {
  SessionEntry filter;
  filter.guidApplication = ApplicationGuid;
  m_session.Wrapper()->EnumSessions(&filter, DPENUMSESSIONS_ALL);
}

void ConnectionWizard::OpenNext(bool create, int colour, const std::string& sessionName) {
  CGameBoard& game = m_host.Game();
  m_session.SetHost(create);
  if (create) {
    game.m_nPlayerType[Red] = colour == 0 ? HumanPlayer : NetworkPlayer;
    game.m_nPlayerType[Green] = colour == 0 ? NetworkPlayer : HumanPlayer;
  } else if (m_session.Wrapper()) {
    FindSessions();
  }
  game.m_strSessionName = sessionName;
}

bool ConnectionWizard::IsHost() const { return m_session.IsHost(); }

// A joiner lists only the sessions that wait with their one player, the host's.
ConnectionWizard::SessionsPage ConnectionWizard::ActivateSessions() {
  SessionsPage page;
  CDirectPlayWrapper* wrapper = m_session.Wrapper();
  if (IsHost()) {
    page.finish = true;
    page.rows.emplace_back(LoadAppString(IdsCreateSession));
    return page;
  }
  if (!wrapper || wrapper->SessionCount() == 0) {
    page.rows.emplace_back(LoadAppString(IdsNoSession));
    return page;
  }
  page.finish = page.moreDetails = true;
  m_session.SessionRowMap.assign(1, 0);
  for (int i = 0; i < wrapper->SessionCount(); ++i) {
    wrapper->EnumPlayers(wrapper->GetSession(i), DPENUMPLAYERS_SESSION);
    if (wrapper->PlayerCount() != 1) continue;
    page.rows.push_back(wrapper->GetSessionName(i) + " -- " + wrapper->GetPlayerName(0)->shortName);
    m_session.SessionRowMap.push_back(std::uint32_t(i));
  }
  return page;
}

int ConnectionWizard::SessionOfRow(int row) const {
  const auto& map = m_session.SessionRowMap;
  if (row < 0 || std::size_t(row) + 1 >= map.size()) return -1;
  return int(map[std::size_t(row) + 1]);
}

ConnectionWizard::FinishResult ConnectionWizard::Finish(int selectedRow) {
  return IsHost() ? FinishAsHost() : FinishAsJoiner(selectedRow);
}

// Creating the session or its player can fail: the user hears of it and may try again.
ConnectionWizard::FinishResult ConnectionWizard::FinishAsHost() {
  CGameBoard& game = m_host.Game();
  CDirectPlayWrapper* wrapper = m_session.Wrapper();
  if (!wrapper) return FinishResult::Failed;
  SessionEntry description;
  description.SetName(game.m_strSessionName);
  description.guidApplication = ApplicationGuid;
  description.dwMaxPlayers = SessionMaxPlayers;
  description.dwUser1 = std::uint32_t(game.m_nPlayerType[Red]);
  description.dwUser2 = std::uint32_t(game.m_nPlayerType[Green]);
  game.NewGame();
  if (!wrapper->CreateSession(description) || !m_session.CreateLocalPlayer(LocalColour(game), {})) {
    RenewConnection();
    return FinishResult::Failed;
  }
  game.UpdateOrientation();
  game.ShowSideToMove();
  return FinishResult::Finished;
}

ConnectionWizard::FinishResult ConnectionWizard::FinishAsJoiner(int selectedRow) {
  CGameBoard& game = m_host.Game();
  CDirectPlayWrapper* wrapper = m_session.Wrapper();
  const int index = SessionOfRow(selectedRow);
  if (!wrapper || index < 0) return FinishResult::Stay;
  SessionEntry* session = wrapper->GetSession(index);
  wrapper->EnumPlayers(session, DPENUMPLAYERS_SESSION);
  if (!session || !m_session.TakeRemotePlayer(0)) return FinishResult::Stay;
  // The host's types are its word: only a human against a network player is taken.
  if (!IsHumanAgainstPeer(*session)) return FinishResult::Failed;
  if (!wrapper->JoinSession(index)) return FinishResult::Stay;
  game.NewGame();
  m_session.TakeSessionPlayerTypes(*session);
  if (!m_session.CreateLocalPlayer(LocalColour(game), {})) {
    RenewConnection();
    return FinishResult::Failed;
  }
  game.UpdateOrientation();
  game.ShowSideToMove();
  m_host.SetPeerReady(1);
  return FinishResult::Finished;
}

std::string ConnectionWizard::MoreDetails(int selectedRow) const {
  CDirectPlayWrapper* wrapper = m_session.Wrapper();
  const int index = SessionOfRow(selectedRow);
  const SessionEntry* session = wrapper && index >= 0 ? wrapper->GetSession(index) : nullptr;
  return session ? GameDetailsText(session->dwUser1) : std::string();
}

}  // namespace qv
