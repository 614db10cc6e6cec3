#include "board/game/game_board.h"

#include <utility>

#include "board/game/game_globals.h"
#include "engine/engine.h"

namespace qv {

namespace {

// The surroundings before the shell attaches its windows: nothing is shown or asked.
class NoSidePanel final : public SidePanel {
 public:
  void SetSideImage(int) override {}
  void SetPlayerImage(int) override {}
  void AppendMove(std::string_view, bool) override {}
  void ResetMoves() override {}
  void RedrawMoveList() override {}
  void SelectMove(int) override {}
};

class NoShell final : public GameShell {
 public:
  void SetModified(bool) override {}
  void ClearPeerReady() override {}
  void PlayStone() override {}
  void UpdateCommandStates() override {}
  void FocusMainWindow() override {}
  void RunPendingCommand(PendingCommand) override {}
  void ShowMessage(std::string_view, std::string_view) override {}
  // With no shell attached, a question counts as answered with no.
  bool AskYesNo(std::string_view, std::string_view) override { return false; }
};

NoSidePanel theNoSidePanel;
NoShell theNoShell;
NoWindow theNoWindow;
RealEngine theRealEngine;
ThreadSleeper theThreadSleeper;

}  // namespace

CGameBoard::CGameBoard(SettingsStore& settings)
    : m_settings(settings),
      m_pSidePanel(&theNoSidePanel),
      m_pShell(&theNoShell),
      m_pWindow(&theNoWindow),
      m_pDrawing(&m_Graphics),
      m_pEngine(&theRealEngine),
      m_pSleeper(&theThreadSleeper) {
  theGamePosition.sideToMove = Red;
  LoadSettings();
}

// The registry keeps no network player: such a side is stored as the computer.
CGameBoard::~CGameBoard() {
  for (int side : {Red, Green})
    if (m_nPlayerType[side] == NetworkPlayer) m_nPlayerType[side] = ComputerPlayer;
  SaveSettings();
  // This reaches the attached engine, which must therefore still exist when the controller is
  // destroyed.
  m_pEngine->Shutdown();
}

void CGameBoard::SetSidePanel(SidePanel* panel) {
  m_pSidePanel = panel ? panel : &theNoSidePanel;
}

void CGameBoard::SetShell(GameShell* shell) { m_pShell = shell ? shell : &theNoShell; }

void CGameBoard::SetWindow(BoardWindow* window) {
  m_pWindow = window ? window : &theNoWindow;
  m_Graphics.SetWindow(window);
}

void CGameBoard::SetDrawing(BoardDrawing* drawing) {
  m_pDrawing = drawing ? drawing : &m_Graphics;
}

void CGameBoard::SetEngine(GameEngine* engine) { m_pEngine = engine ? engine : &theRealEngine; }

void CGameBoard::SetSleeper(Sleeper* sleeper) {
  m_pSleeper = sleeper ? sleeper : &theThreadSleeper;
}

// This pointer may stay null, so it is tested before use.
void CGameBoard::SetNetSession(NetLink* session) { m_pNetSession = session; }

bool CGameBoard::IsNetworkGame() const {
  return m_nPlayerType[Red] == NetworkPlayer || m_nPlayerType[Green] == NetworkPlayer;
}

GamePosition& CGameBoard::GetPosition() { return theGamePosition; }

CMoveHistory& CGameBoard::GetHistory() { return theMoveHistory; }

bool CGameBoard::IsHintShowing() const { return theHintRunning; }

bool CGameBoard::IsNotAnimating() const { return !m_bAnimating; }

void CGameBoard::SetPendingCommand(int code) { m_nPendingCommand = code; }

void CGameBoard::UpdateOrientation() {
  const bool flipped =
      m_nPlayerType[Green] == HumanPlayer && m_nPlayerType[Red] != HumanPlayer;
  // Redrawn only when the drawing reports true for the new orientation.
  if (m_pDrawing->SetFlipped(flipped)) RedrawBoard();
}

void CGameBoard::Initialize() {
  m_pDrawing->LoadGraphics(m_nPieceSet);
  m_pEngine->Start();
  EngineResetBoard(&theGamePosition);
  // This fills the picture from the position and draws nothing, so it has to follow the reset.
  ShowBoardPosition();
  theMoveHistory.Clear();
}

// While a piece is held the view is composed without it, and the piece is drawn again where
// it stands, with its markers when the recomposition wiped them.
void CGameBoard::Paint() {
  // The flag is taken and cleared in one step, so one request recomposes the board once.
  const bool full = std::exchange(m_bFullRedraw, false);
  if (!theDragging) {
    m_pDrawing->Paint(m_nDisplayBoard, full);
    return;
  }
  // The held piece is removed from a copy; the controller's own picture keeps it on its square,
  // where a cancelled hold shows it again.
  DisplayBoard shown = m_nDisplayBoard;
  shown[std::size_t(SquareOf(theDragOriginRank, theDragOriginFile))] = Empty;
  m_pDrawing->Paint(shown, full);
  if (full) theMarkersPending = true;
  // The sprite's present position is passed back in, so a repaint leaves the piece where the
  // pointer last took it.
  DrawDragFrame(theDragSprite.m_nX, theDragSprite.m_nY);
}

// A held piece does not survive the change of scale.
void CGameBoard::OnSize(int width, int height) {
  if (!m_pDrawing->Resize(width, height)) return;
  // The hold ends before the redraw, because painting during a hold would leave the piece off its
  // square and draw it as a sprite.
  EndHold(true);
  RedrawBoard();
}

const CDibImage& CGameBoard::GetScreen() const { return m_Graphics.Screen(); }

const CDibImage& CGameBoard::GetBackgroundTile() const { return m_Graphics.BackgroundTile(); }

const ColorTable& CGameBoard::GetPalette() const { return m_Graphics.Colors(); }

// Any side value outside the two sides finds nobody, as the no-side slot does.
int CGameBoard::PlayerTypeOf(int side) const {
  // NoSide passes the test and reads the third slot; -1 or 3 would index outside the array and
  // yields 0 instead.
  return side >= Red && side <= NoSide ? m_nPlayerType[side] : 0;
}

void CGameBoard::ShowBoardPosition() { EngineGetBoard(&theGamePosition, m_nDisplayBoard.data()); }

void CGameBoard::RedrawBoard() {
  m_bFullRedraw = true;
  Paint();
}

}  // namespace qv
