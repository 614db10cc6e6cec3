// The game controller of the document: the game's state and settings, the turn flow with the
// computer's move, its animation and the hint, the navigation through the move history, the
// board's picture and the mouse and keyboard moves on it. It reaches the windows, the engine's
// search and the clock through small interfaces that the shell attaches; until then nothing is
// shown and the real engine and clock serve.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/game/board_drawing.h"
#include "board/game/board_graphics.h"
#include "board/game/board_window.h"
#include "board/game/game_engine.h"
#include "board/game/game_shell.h"
#include "board/game/game_types.h"
#include "board/game/net_link.h"
#include "board/game/side_panel.h"
#include "board/game/sleeper.h"
#include "engine/position.h"

namespace qv {

class CMoveHistory;
class SettingsStore;

// The pause before each animation frame and the hint's hold on its target.
constexpr int AnimationFrameMs = 13;
constexpr int HintHoldMs = 500;
// A peer's move is shown a moment after it arrives.
constexpr int RemoteMoveDelayMs = 1000;

constexpr int DefaultAnimationSteps = 30;
// More steps than this would hold the window for seconds at every move.
constexpr int MaxAnimationSteps = 100;

class CGameBoard {
 public:
  // Reads the game settings from the profile's "Settings" section; the destructor writes
  // them back. The store must outlive the controller.
  explicit CGameBoard(SettingsStore& settings);
  virtual ~CGameBoard();
  CGameBoard(const CGameBoard&) = delete;
  CGameBoard& operator=(const CGameBoard&) = delete;

  // Attach the surroundings; null restores the stand-in (nothing shown, the board's own
  // graphics, the real engine, real sleeping, no network session). The board view attaches
  // its window before Initialize and detaches it (null) before it is destroyed.
  void SetSidePanel(SidePanel* panel);
  void SetShell(GameShell* shell);
  void SetWindow(BoardWindow* window);
  void SetDrawing(BoardDrawing* drawing);
  void SetEngine(GameEngine* engine);
  void SetSleeper(Sleeper* sleeper);
  void SetNetSession(NetLink* session);
  NetLink* GetNetSession() const { return m_pNetSession; }

  // Game settings.
  bool LoadSettings();
  bool SaveSettings();

  bool IsNetworkGame() const;
  GamePosition& GetPosition();
  CMoveHistory& GetHistory();
  bool IsHintShowing() const;
  bool IsNotAnimating() const;
  void SetPendingCommand(int code);
  // Green at the bottom exactly when Green is human and Red is not.
  void UpdateOrientation();

  // At the board view's creation: loads the graphics (BitmapResourceError when a bitmap is
  // missing), starts the engine and shows the start position.
  void Initialize();
  // Shows the board, recomposed first when m_bFullRedraw is set.
  void Paint();
  // The board view's new client size: the board scale follows it and the board is redrawn.
  void OnSize(int width, int height);
  // What the board view shows, in the game's colours, and the move list's background.
  const CDibImage& GetScreen() const;
  const CDibImage& GetBackgroundTile() const;
  const ColorTable& GetPalette() const;

  // Board input, in client coordinates of the board view. A press picks up a piece of the
  // human side to move; a release on another square drops it there, one on its own square
  // keeps it held until the next release.
  void OnLButtonDown(int x, int y);
  void OnMouseMove(int x, int y);
  void OnLButtonUp(int x, int y);
  // The window lost the mouse capture: a held piece goes back.
  void OnCaptureLost();
  // The arrow keys move the pointer from cell to cell of the screen, with wrap-around; Enter
  // stands for a click, or for the drop of a held piece.
  void MoveKeyboardCursor(int key);
  // Piece set and legal-destination markers of the game settings.
  void SetPieceSet(int pieceSet, bool redraw);
  void SetShowLegalTargets(bool show);
  bool GetShowLegalTargets() const;
  // A held piece goes back to its square, the capture is released and the board redrawn.
  void CancelHold();

  // Turn flow.
  void ResetGame();
  void NewGame();
  void EndGame();
  void OnIdleTurn();
  void NextTurn();
  void ShowGameOver(int result);
  void ShowSideToMove();
  void PlayComputerMove();
  void AnimateMove();
  void DrawAnimationFrame();
  void EndAnimation();
  void ResumeInterruptedSearch();
  void ShowHint();

  // History navigation.
  void TakeBack();
  void Replay();
  void GoToFirstMove();
  void GoToLastMove();
  void GoToMove(int index);
  bool CanTakeBack() const;
  bool CanReplay() const;

  // Saved games and the network session's hooks.
  bool SaveGame(std::vector<std::uint8_t>& out) const;
  // False, with the game untouched, when the block is short or is no game this program
  // could have played.
  bool LoadGame(std::span<const std::uint8_t> block);
  // True when the user cancels a load that would end the network game.
  bool ConfirmLoadInNetworkGame();
  void RebuildMoveList();
  // The peer's move is outside input: it is taken only on the peer's turn, with nothing else
  // under way, when the rules and the records accept it; evenIfOver asks whether it would be
  // taken were the game not over.
  bool TakesRemoteMove(const Move& move, bool evenIfOver) const;
  void PlayRemoteMove(const Move& move);
  void ResumeAfterSessionLost();

  // Side to move: 0 Red, 1 Green, NoSide before the first game.
  std::int32_t m_nSide = NoSide;
  // PlayerType of Red and Green; the third slot answers for NoSide and holds 0.
  std::int32_t m_nPlayerType[3] = {HumanPlayer, ComputerPlayer, 0};
  std::int32_t m_nLevel = 0;
  DisplayBoard m_nDisplayBoard{};
  bool m_bFullRedraw = false;
  bool m_bShowLegalTargets = true;
  std::int32_t m_nAnimationSteps = DefaultAnimationSteps;
  std::int32_t m_nAnimationStep = 0;
  std::int32_t m_nPieceSet = SymbolPieces;
  bool m_bAnimating = false;
  std::int32_t m_nPendingCommand = NoPendingCommand;
  std::int32_t m_nPickUpColumn = -1;
  std::int32_t m_nPickUpRow = -1;
  // No game is in progress: it has ended, was abandoned, or none was started.
  bool m_bGameOver = true;
  // A game was started and not ended since; saving needs it.
  bool m_bGameStarted = false;
  std::string m_strSessionName;
  // Take back, replay, jumps and move-list choices are allowed.
  bool m_bHumanMayAct = false;

 private:
  int PlayerTypeOf(int side) const;
  int MoverType() const { return PlayerTypeOf(m_nSide); }
  int OtherSideType() const { return PlayerTypeOf(m_nSide == Red ? Green : Red); }
  void ShowBoardPosition();
  void RedrawBoard();

  // The computer's move, tested against the rules; false when it has none or it is illegal.
  bool ChooseComputerMove(GamePosition& pos, int level, Move& move);
  bool HasPendingCommand() const;
  // Runs the command deferred during a search; a close may destroy this object inside it.
  void RunPendingCommand();
  void RecordMove(Move move);
  void PrepareAnimation(Move move);
  void DrawAnimationFrames(int frames);

  bool NavigationRefused() const;
  void ShowNavigatedPosition();
  bool MovesInPairs() const;

  // Empties the move list and lists the recorded moves, the current one selected.
  void FillMoveList();

  // A release is judged only while a human is to move in a game in progress and no search runs.
  bool MayJudgeHold() const;
  // Ends a hold without drawing; false when none was held.
  bool EndHold(bool releaseCapture);
  void DrawDragFrame(int x, int y);
  void ShowLegalTargets();
  void DropHeldPiece(int x, int y);

  SettingsStore& m_settings;
  CBoardGraphics m_Graphics;
  SidePanel* m_pSidePanel;
  GameShell* m_pShell;
  BoardWindow* m_pWindow;
  BoardDrawing* m_pDrawing;
  GameEngine* m_pEngine;
  Sleeper* m_pSleeper;
  NetLink* m_pNetSession = nullptr;
  // The engine is choosing a move; its search may run the message pump.
  bool m_bSearching = false;
};

}  // namespace qv
