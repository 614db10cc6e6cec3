// The recorded answers of the search: for each position (a start position and the game's moves
// from it) and level, the move and score of a search that runs to its full depth. One row a
// line: "level move score | kind | fen | moves".
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/search.h"

namespace qv::test {

struct FixturePosition {
  std::string kind;   // opening, middlegame, endgame, check, repetition, long-game
  std::string fen;    // where the game's moves start
  std::string moves;  // space-separated ICCS moves, the game's history
};

struct FixtureRow {
  int level = 0;
  std::string move;  // ICCS
  int score = 0;
  FixturePosition position;
};

// "kind | fen | moves" text.
std::string PositionText(const FixturePosition& position);
FixturePosition ParsePosition(const std::string& text);
std::string RowText(const FixtureRow& row);
FixtureRow ParseRow(const std::string& text);
std::vector<FixtureRow> ReadFixture(std::istream& in);

GamePosition GameOf(const FixturePosition& position);

// Searches without the book under a clock that never advances, so every iteration runs to
// its end, from a principal-variation table that holds no line from an earlier search.
MoveResult FullSearch(const FixturePosition& position, int level);

}  // namespace qv::test
