// The small windows around a network game: the host's modeless waiting dialog, the progress of
// a long chat send, Session Lost with the computer's level, Game Details and New Network Game;
// and the network session's windows as the session asks for them.
#pragma once

#include <optional>
#include <string>

#include <wx/dialog.h>

#include "network/chat_mirror.h"
#include "network/net_session_parts.h"

namespace qv {

class CGameBoard;
class WindowNetDialogs;

// Every top-level menu of the main window enabled or greyed; false when there is no main
// window or no menu.
bool EnableMenuBar(bool enable);

class CNWaiting final : public wxDialog {
 public:
  ~CNWaiting() override;
  // Made with the main window as its owner, which it disables with the menu and toolbar.
  bool Create(WindowNetDialogs& owner);
  void SetStatus(const std::string& text);
  // Gives the main window, menu and toolbar back.
  void Close();
  void OnAbortConnection();

 private:
  void OnInitDialog();
  WindowNetDialogs* m_pOwner = nullptr;
};

class CNSending final : public wxDialog {
 public:
  bool Create(std::size_t length);
  void Step();
  // Re-enables the main window and goes.
  void Close();
};

class CNSessionLost final : public wxDialog {
 public:
  bool Create(std::int32_t& level);
  // What OK writes: the level of the first checked radio, unchanged when none is.
  void ApplyChoice();

 private:
  void OnOK(wxCommandEvent& event);
  std::int32_t* m_pLevel = nullptr;
};

class CNGameDetails final : public wxDialog {
 public:
  bool Create(wxWindow* parent, const std::string& text);
};

class CNewNetGameDlg final : public wxDialog {
 public:
  bool Create();
  int Selection() const;
};

// The modeless chat window: the local user's text above, the peer's mirrored below.
class CNMessages final : public wxDialog {
 public:
  ~CNMessages() override;
  // With the main window as parent, when there is one; shown at once.
  bool Open(WindowNetDialogs& owner, LocalChatTracker& tracker);
  void CloseWindow();
  void ApplyRemoteEdit(const std::string& text, std::size_t position, std::size_t removed);
  void OnChangeLocalEdit();
  void OnSize(int width, int height);

 private:
  WindowNetDialogs* m_pOwner = nullptr;
  LocalChatTracker* m_pTracker = nullptr;
};

// The network session's windows on the display.
class WindowNetDialogs final : public NetDialogs {
 public:
  void OpenWaiting(const std::string& text) override;
  bool IsWaitingShown() const override { return m_pWaiting != nullptr; }
  void CloseWaiting() override;
  void RunSessionLost(std::int32_t& level) override;
  bool IsChatOpen() const override { return m_pChat != nullptr; }
  void OpenChat() override;
  void CloseChat() override;
  void ApplyRemoteEdit(const std::string& text, std::size_t position,
                       std::size_t removed) override;
  CNMessages* Chat() const { return m_pChat; }
  void ChatClosed() { m_pChat = nullptr; }
  void BeginSending(std::size_t length) override;
  void StepSending() override;
  void EndSending() override;

  CNWaiting* Waiting() const { return m_pWaiting; }
  // The waiting dialog's window has gone by itself (Esc, Abort).
  void WaitingClosed() { m_pWaiting = nullptr; }

 private:
  CNWaiting* m_pWaiting = nullptr;
  CNSending* m_pSending = nullptr;
  CNMessages* m_pChat = nullptr;
  // The local text's length lives as long as the program, across openings of the window.
  LocalChatTracker m_LocalChat;
};

}  // namespace qv
