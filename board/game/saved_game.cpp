// The saved game's block and what loading does with it, the question before a load in a
// network game, and the network session's hooks into the game.
#include <span>
#include <vector>

#include "board/game/game_block.h"
#include "board/game/game_board.h"
#include "board/game/game_globals.h"
#include "board/game/move_text.h"
#include "engine/engine.h"
#include "res/ui/game_strings.h"

namespace qv {

namespace {

// 1 becomes 0 and any other value 1, so that the turn step requested next hands the move
// back to the stored side.
int OtherSideOf(int side) { return side == Green ? Red : Green; }

// A peer that cannot take the game leaves its side to the computer and the other to the
// human, at level 2.
void HandNetworkSideToComputer(std::int32_t playerType[], std::int32_t& level) {
  const bool redWasNetwork = playerType[Red] == NetworkPlayer;
  playerType[Red] = redWasNetwork ? ComputerPlayer : HumanPlayer;
  playerType[Green] = redWasNetwork ? HumanPlayer : ComputerPlayer;
  level = 1;
}

}  // namespace

// The side stored is the one the next turn step hands the move to (also between a move and
// that step), and the picture is the position's, not a piece held up or a frame of an
// animation: the loader takes nothing else.
bool CGameBoard::SaveGame(std::vector<std::uint8_t>& out) const {
  DisplayBoard shown;
  EngineGetBoard(&theGamePosition, shown.data());
  GameBlock block{theGamePosition.sideToMove,
                  {m_nPlayerType[Red], m_nPlayerType[Green]},
                  m_nLevel,
                  m_nAnimationSteps,
                  m_bGameOver,
                  IsNetworkGame(),
                  theGamePosition,
                  shown,
                  theMoveHistory.WriteImage()};
  AppendGameBlock(block, out);
  return true;
}

bool CGameBoard::LoadGame(std::span<const std::uint8_t> bytes) {
  const std::optional<GameBlock> block = ParseGameBlock(bytes);
  if (!block) return false;

  ResetGame();
  m_nSide = block->side;
  m_nPlayerType[Red] = block->playerType[Red];
  m_nPlayerType[Green] = block->playerType[Green];
  m_nLevel = block->level;
  m_nAnimationSteps = block->animationSteps;
  m_bGameOver = block->gameOver != 0;
  theGamePosition = block->position;
  m_nDisplayBoard = block->displayBoard;
  theMoveHistory.ReadImage(block->history);

  if (IsNetworkGame() && !(m_pNetSession && m_pNetSession->SendGameState())) {
    m_pShell->ShowMessage(LoadGameString(IdsLoadNotConnected), LoadGameString(IdsWarning));
    HandNetworkSideToComputer(m_nPlayerType, m_nLevel);
  }
  FillMoveList();
  if (!m_bGameOver) m_nSide = OtherSideOf(m_nSide);
  UpdateOrientation();
  if (m_bGameOver) m_bHumanMayAct = true;
  m_bFullRedraw = true;
  Paint();
  theNextTurnPending = true;
  m_bGameStarted = true;
  return true;
}

bool CGameBoard::ConfirmLoadInNetworkGame() {
  if (!IsNetworkGame()) return false;
  if (!m_pShell->AskYesNo(LoadGameString(IdsLoadDisconnects), LoadGameString(IdsWarning)))
    return true;
  EndGame();
  if (m_pNetSession) m_pNetSession->Close();
  return false;
}

// A finished game keeps its side, as a loaded one does: its turn step does not run, and the
// peer's next move is then taken on the side the received game has to move.
void CGameBoard::RebuildMoveList() {
  FillMoveList();
  if (!m_bGameOver) m_nSide = OtherSideOf(m_nSide);
  UpdateOrientation();
  m_bFullRedraw = true;
  Paint();
  theNextTurnPending = true;
}

bool CGameBoard::TakesRemoteMove(const Move& move, bool evenIfOver) const {
  if ((m_bGameOver && !evenIfOver) || MoverType() != NetworkPlayer || theNextTurnPending ||
      m_bAnimating || theHintRunning)
    return false;
  if (theMoveHistory.Current() >= CMoveHistory::MaxMoves ||
      theGamePosition.plyCount >= MaxGameMoves)
    return false;
  GamePosition position = theGamePosition;
  return EngineIsLegal(&position, move);
}

void CGameBoard::PlayRemoteMove(const Move& move) {
  if (!TakesRemoteMove(move, false)) return;
  m_pSleeper->Sleep(RemoteMoveDelayMs);
  RecordMove(move);
  PrepareAnimation(move);
  AnimateMove();
}

void CGameBoard::ResumeAfterSessionLost() {
  EndHold(true);  // a held piece does not survive the session
  m_pShell->ClearPeerReady();
  m_bFullRedraw = true;
  Paint();
  if (!m_bGameOver && MoverType() == ComputerPlayer) PlayComputerMove();
}

void CGameBoard::FillMoveList() {
  m_pSidePanel->ResetMoves();
  const int count = theMoveHistory.Count();
  for (int i = 0; i < count; ++i)
    m_pSidePanel->AppendMove(MoveText(theMoveHistory.MoveAt(i)), i == count - 1);
  m_pSidePanel->RedrawMoveList();
  m_pSidePanel->SelectMove(theMoveHistory.Current());
}

}  // namespace qv
