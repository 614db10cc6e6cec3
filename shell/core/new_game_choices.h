// What the new-game dialog shows when it opens and what its OK may write. Its lists hold
// Human and Computer (entry = PlayerType - 1) and its buttons the five levels; a stored value
// outside them (a hand-edited setting, a network player) is brought into them, so the dialog
// always opens with an entry and a level chosen and never writes a value outside the ranges.
#pragma once

namespace qv {

struct NewGameChoices {
  int redEntry = 0;
  int greenEntry = 1;
  int level = 0;
};

// Each value clamped into its range; when that left the computer on both sides, a side whose
// value was out of range (Red first) shows Human. Two computers that were both in range are
// shown as they are: only a change in either list corrects them.
NewGameChoices ShownNewGameChoices(int redType, int greenType, int level);

// The level buttons can be chosen while the computer plays a side.
bool LevelsEnabled(int redEntry, int greenEntry);

// After a change in one players' list: the other list's entry, which leaves Computer for Human
// when the changed one shows Computer too, and whether the levels can then be chosen.
struct PlayerListsAfterChange {
  int otherEntry = 0;
  bool levelsEnabled = false;
};
PlayerListsAfterChange KeepOneHuman(int changedEntry, int otherEntry);

// The PlayerType of a list entry; an entry outside the list counts as the nearest.
int PlayerTypeOfEntry(int entry);

}  // namespace qv
