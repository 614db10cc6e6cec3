// The game controller's texts, by their string-table ids.
#pragma once

#include <string_view>

namespace qv {

enum GameStringId : int {
  IdsWarning = 177,
  IdsRed = 178,
  IdsGreen = 179,
  IdsGameOver = 183,
  IdsWinnerIs = 184,
  IdsDraw = 185,
  IdsLoadNotConnected = 193,
  IdsLoadDisconnects = 199,
  IdsRegFirstPlayer = 520,
  IdsRegSecondPlayer = 521,
  IdsRegAnimationSteps = 522,
  IdsRegLevel = 523,
  IdsRegSettings = 524,
  IdsRegPieceSet = 525,
  IdsRegShowLegalTargets = 526,
  IdsAppTitle = 57344,
};

struct GameString {
  int id;
  std::string_view text;
};

constexpr GameString GameStrings[] = {
    {IdsWarning, "Warning"},
    {IdsRed, "Red"},
    {IdsGreen, "Green"},
    {IdsGameOver, "Game over"},
    {IdsWinnerIs, "Winner is"},
    {IdsDraw, "Draw"},
    {IdsLoadNotConnected,
     "You tried to load a network saved game but you are not connetced. Please connect first "
     "and try again.\nFor now your opponent is will be the Computer"},
    {IdsLoadDisconnects,
     "If you load a saved game you will be\ndisconnected from the network.\n\nContinue ?"},
    {IdsRegFirstPlayer, "First player"},
    {IdsRegSecondPlayer, "Second player"},
    {IdsRegAnimationSteps, "Animation steps"},
    {IdsRegLevel, "Level"},
    {IdsRegSettings, "Settings"},
    {IdsRegPieceSet, "Piece set"},
    {IdsRegShowLegalTargets, "Indicate legal destinations"},
    {IdsAppTitle, "Velmora Qorvath"},
};

// The text of a string id; empty for an id the table lacks, as a missing resource string.
constexpr std::string_view LoadGameString(int id) {
  for (const GameString& entry : GameStrings)
    if (entry.id == id) return entry.text;
  return {};
}

}  // namespace qv
