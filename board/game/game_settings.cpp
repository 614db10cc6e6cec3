/*
 * Moves the controller's settings between its members and the settings store. Both directions use
 * the same section and value names, taken from the string table, so a value written at the end of
 * one run is found by the next. Reading checks each number against its range, while writing stores
 * the members as they stand.
 */
#include "board/game/game_board.h"
#include "engine/search.h"
#include "platform/config/settings_store.h"
#include "res/ui/game_strings.h"

namespace qv {

namespace {

constexpr std::int32_t DefaultLevel = 0;
constexpr std::int32_t DefaultRedPlayer = HumanPlayer;
constexpr std::int32_t DefaultGreenPlayer = ComputerPlayer;
constexpr std::int32_t DefaultPieceSet = SymbolPieces;
constexpr std::int32_t DefaultShowLegalTargets = 1;

// Both bounds are included, and a value outside them is replaced, not clamped: for the animation
// steps 100 stays 100, but 101 gives the default 30.
std::int32_t InRangeOr(std::int32_t value, std::int32_t low, std::int32_t high,
                       std::int32_t fallback) {
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

// A hand-edited value outside its range falls back to its default, so it can neither stall the
// turns nor hold the window in an endless animation.
bool CGameBoard::LoadSettings() {
  const std::string_view section = LoadGameString(IdsRegSettings);
  const auto read = [&](int nameId, std::int32_t fallback) {
    return m_settings.GetInt(section, LoadGameString(nameId), fallback);
  };
  m_nLevel = InRangeOr(read(IdsRegLevel, DefaultLevel), 0, LevelCount - 1, DefaultLevel);
  m_nPlayerType[Red] = InRangeOr(read(IdsRegFirstPlayer, DefaultRedPlayer), HumanPlayer,
                                 NetworkPlayer, DefaultRedPlayer);
  m_nPlayerType[Green] = InRangeOr(read(IdsRegSecondPlayer, DefaultGreenPlayer), HumanPlayer,
                                   NetworkPlayer, DefaultGreenPlayer);
  // No network session exists at start, and the computer never plays itself.
  for (int side : {Red, Green})
    if (m_nPlayerType[side] == NetworkPlayer) m_nPlayerType[side] = ComputerPlayer;
  // This has to follow the replacement above: a stored computer for Red and network player for
  // Green have just become two computers.
  KeepAHumanPlayer(m_nPlayerType[Red], m_nPlayerType[Green]);
  m_nAnimationSteps = InRangeOr(read(IdsRegAnimationSteps, DefaultAnimationSteps), 0,
                                MaxAnimationSteps, DefaultAnimationSteps);
  // The piece set constants serve as bounds here, so a new set must lie between them or the range
  // must be widened.
  m_nPieceSet = InRangeOr(read(IdsRegPieceSet, DefaultPieceSet), CharacterPieces, SymbolPieces,
                          DefaultPieceSet);
  m_bShowLegalTargets =
      InRangeOr(read(IdsRegShowLegalTargets, DefaultShowLegalTargets), 0, 1,
                DefaultShowLegalTargets) != 0;
  return true;
}

bool CGameBoard::SaveSettings() {
  const std::string_view section = LoadGameString(IdsRegSettings);
  const auto write = [&](int nameId, std::int32_t value) {
    m_settings.WriteInt(section, LoadGameString(nameId), value);
  };
  write(IdsRegLevel, m_nLevel);
  // The player types are written unchanged, so the destructor replaces a network player before it
  // calls this.
  write(IdsRegFirstPlayer, m_nPlayerType[Red]);
  write(IdsRegSecondPlayer, m_nPlayerType[Green]);
  write(IdsRegAnimationSteps, m_nAnimationSteps);
  write(IdsRegPieceSet, m_nPieceSet);
  write(IdsRegShowLegalTargets, m_bShowLegalTargets ? 1 : 0);
  return true;
}

}  // namespace qv
