// The one document of the program: it owns the game controller, the sound settings and (when
// the platform can play over the network) the network session, keeps the title, path and
// modified mark of the game file, and handles nearly every command with its enable rule.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/game/game_board.h"
#include "board/game/game_shell.h"
#include "network/net_session.h"
#include "network/net_session_parts.h"
#include "platform/wx/command_dispatcher.h"
#include "shell/core/app_profile.h"
#include "shell/core/archive.h"
#include "shell/core/command_rules.h"
#include "shell/core/network_services.h"
#include "sound/sound_settings.h"

namespace qv {

class SettingsStore;
class ShellUi;

class CQorvathDoc final : public CommandTarget, public GameShell, public NetSessionHost {
 public:
  // Builds the game controller (which reads the game settings), then the sound settings
  // (which read theirs from the product family's profile of the application), becomes the
  // application's document, and makes the network session when the platform probe allows
  // network play.
  CQorvathDoc(SettingsStore& profile, ShellUi& ui,
              NetworkServices& network = MachineNetworkServices());
  ~CQorvathDoc() override;
  CQorvathDoc(const CQorvathDoc&) = delete;
  CQorvathDoc& operator=(const CQorvathDoc&) = delete;

  // The document layer: "Untitled" and no path after a new document.
  bool OnNewDocument();
  const std::string& GetTitle() const { return m_strTitle; }
  const std::string& GetPathName() const { return m_strPathName; }
  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool modified);
  // Takes the path of a file just opened or saved: the title becomes its name, and it heads
  // the recent-file list.
  void SetPathName(std::string_view path);
  // "Save changes to %1?" for a modified game; false when the user cancelled.
  bool SaveModified();

  // Opens a saved game after the save question. A file that cannot be read, or holds no game
  // of this program, is reported and leaves the game, the path, the title and the modified
  // mark as they were. False when nothing was opened.
  bool OpenDocumentFile(std::string_view path);
  // Saves to path, or asks for a name when there is none; replace gives the document the name.
  // A failed save leaves any earlier file of that name as it was.
  bool DoSaveGame(std::optional<std::string> path, bool replace);

  // The saved-game file: the archive header naming this class, then the game's block. Loading
  // replaces the game only with a whole, valid block of this schema; false otherwise.
  bool Serialize(CArchive& ar);
  bool StoreDocument(CArchive& ar);
  bool LoadDocument(CArchive& ar);

  // Commands.
  void OnNewGame();
  void OnFileSave();
  void OnFileSaveAs();
  // The New Network Game command: the colour chosen here goes to the peer, and a new game
  // starts.
  void OnNewNetworkGame();
  // The connection wizard; no command opens it. Nothing happens without a network session.
  void RunNetworkWizard();
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CommandState& state) override;

  // The facts the enable rules read; a missing session never waits.
  GameFacts Facts() const;

  // GameShell.
  void SetModified(bool modified) override { SetModifiedFlag(modified); }
  void ClearPeerReady() override { PeerReady = 0; }
  void PlayStone() override { m_SoundSettings.PlayStone(); }
  void UpdateCommandStates() override;
  void FocusMainWindow() override;
  void RunPendingCommand(PendingCommand command) override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  bool AskYesNo(std::string_view text, std::string_view caption) override;

  // NetSessionHost.
  CGameBoard& Game() override { return m_Game; }
  void SetPeerReady(std::uint8_t ready) override { PeerReady = ready; }
  void UpdateAllViews() override;

  CGameBoard m_Game;
  FamilyProfileView m_FamilyProfile;  // where the sound settings keep their choices
  CSoundSettings m_SoundSettings;
  std::unique_ptr<CNetSession> m_pNetSession;
  std::uint8_t PeerReady = 0;

 private:
  // The framework's own save road of the save question.
  bool DoSave();
  bool WriteGameFile(const std::string& path);
  // The file's game read into the controller; false, with the game untouched, when it is
  // none, after the message.
  bool ReadGameFile(const std::string& path);
  void ShowError(std::string_view text);

  ShellUi& m_ui;
  std::string m_strTitle;
  std::string m_strPathName;
  bool m_bModified = false;
};

}  // namespace qv
