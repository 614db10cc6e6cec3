/*
 * Converts between stored player types and list entries, clamping on the way in and out, and
 * applies the rule against two computers.
 */
#include "shell/core/new_game_choices.h"

#include <algorithm>

#include "board/game/game_types.h"
#include "engine/search.h"

namespace qv {

namespace {

constexpr int HumanEntry = HumanPlayer - 1, ComputerEntry = ComputerPlayer - 1;

}  // namespace

NewGameChoices ShownNewGameChoices(int redType, int greenType, int level) {
  const int red = std::clamp(redType, int(HumanPlayer), int(ComputerPlayer));
  const int green = std::clamp(greenType, int(HumanPlayer), int(ComputerPlayer));
  NewGameChoices choices{red - 1, green - 1, std::clamp(level, 0, LevelCount - 1)};
  if (choices.redEntry == ComputerEntry && choices.greenEntry == ComputerEntry) {
    // Clamping turns a type above ComputerPlayer into Computer, so the altered side is the one to
    // give way. If both were altered, changing Red is enough.
    if (red != redType)
      choices.redEntry = HumanEntry;
    else if (green != greenType)
      choices.greenEntry = HumanEntry;
  }
  return choices;
}

bool LevelsEnabled(int redEntry, int greenEntry) {
  return redEntry == ComputerEntry || greenEntry == ComputerEntry;
}

PlayerListsAfterChange KeepOneHuman(int changedEntry, int otherEntry) {
  // The list just changed wins, and the levels are judged by the corrected pair.
  if (changedEntry == ComputerEntry && otherEntry == ComputerEntry) otherEntry = HumanEntry;
  return {otherEntry, LevelsEnabled(changedEntry, otherEntry)};
}

int PlayerTypeOfEntry(int entry) {
  // An entry of -1 gives HumanPlayer.
  return std::clamp(entry + 1, int(HumanPlayer), int(ComputerPlayer));
}

}  // namespace qv
