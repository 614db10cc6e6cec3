// What the network session needs around it: the document's game and flags, and the windows
// of a network game (the host's waiting dialog, the chat window, the session-lost dialog and
// the progress of a long chat send). The document gives both; without windows nothing shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

class CGameBoard;

class NetSessionHost {
 public:
  virtual ~NetSessionHost() = default;
  virtual CGameBoard& Game() = 0;
  // The document's note that the peer holds the same game.
  virtual void SetPeerReady(std::uint8_t ready) = 0;
  virtual void UpdateAllViews() = 0;
  // The application's idle update of the commands' states.
  virtual void UpdateCommandStates() = 0;
};

class NetDialogs {
 public:
  virtual ~NetDialogs() = default;
  // The host's modeless waiting dialog, with its line.
  virtual void OpenWaiting(const std::string& /*text*/) {}
  virtual bool IsWaitingShown() const { return false; }
  virtual void CloseWaiting() {}
  // Modal: tells the user the opponent is gone and lets them choose the computer's level.
  virtual void RunSessionLost(std::int32_t& /*level*/) {}
  virtual bool IsChatOpen() const { return false; }
  virtual void OpenChat() {}
  virtual void CloseChat() {}
  // Replace removed characters at position of the peer's mirrored text with text.
  virtual void ApplyRemoteEdit(const std::string& /*text*/, std::size_t /*position*/,
                               std::size_t /*removed*/) {}
  // The progress of a long chat run.
  virtual void BeginSending(std::size_t /*length*/) {}
  virtual void StepSending() {}
  virtual void EndSending() {}
};

}  // namespace qv
