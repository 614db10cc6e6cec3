// The connection wizard's steps as plain logic over the network session: choosing a service
// provider, creating a session (with a colour) or joining one, and on the last page creating
// it or joining the chosen one. The wizard's windows show what each step gives and pass on
// what the user chose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CGameBoard;
class CNetSession;
class NetSessionHost;

// The Game Details line: the host plays Red exactly when the session's first user value, the
// host's Red player type, is a human.
std::string GameDetailsText(std::uint32_t hostRedType);

class ConnectionWizard {
 public:
  ConnectionWizard(CNetSession& session, NetSessionHost& host);

  // For the time of the wizard Red is human and Green the computer; Cancel gives the types
  // back.
  void Begin();
  void Cancel();

  struct ServicePage {
    bool created = false;  // false: string 187 is shown and the page refuses
    std::vector<std::string> rows;
    bool next = false;
  };
  // A fresh session object every time the first page becomes active.
  ServicePage ActivateServices();
  // False, with the page kept and string 187 shown, when the provider cannot be initialised.
  bool ServicesNext(int selectedRow);

  // The second page's choice: create with the colour (0 Red, 1 Green) or join.
  void OpenNext(bool create, int colour, const std::string& sessionName);

  struct SessionsPage {
    std::vector<std::string> rows;
    bool finish = false;
    bool moreDetails = false;
  };
  SessionsPage ActivateSessions();

  // Failed: stay after string 187, with the page's list to be made again; Finish may be tried
  // once more.
  enum class FinishResult { Finished, Stay, Failed };
  FinishResult Finish(int selectedRow);
  bool IsHost() const;

  // The Game Details line of the chosen row's session; empty without a row.
  std::string MoreDetails(int selectedRow) const;

 private:
  FinishResult FinishAsHost();
  FinishResult FinishAsJoiner(int selectedRow);
  // A fresh session object on the provider chosen before, with the sessions found again when
  // joining: the object that opened a session can open no other.
  void RenewConnection();
  void FindSessions();
  // The enumerated session a listed row stands for; -1 for none.
  int SessionOfRow(int row) const;

  CNetSession& m_session;
  NetSessionHost& m_host;
  std::int32_t m_savedTypes[2] = {0, 0};
  int m_nProviderRow = -1;
};

}  // namespace qv
