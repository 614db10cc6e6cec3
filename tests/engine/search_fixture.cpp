#include "search_fixture.h"

#include <sstream>
#include <stdexcept>

#include "fake_host.h"
#include "test_positions.h"

namespace qv::test {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(Trimmed(field));
  if (!text.empty() && text.back() == '|') fields.push_back("");
  return fields;
}

}  // namespace

std::string PositionText(const FixturePosition& position) {
  return position.kind + " | " + position.fen + " | " + position.moves;
}

FixturePosition ParsePosition(const std::string& text) {
  const std::vector<std::string> fields = Fields(text);
  if (fields.size() != 3) throw std::invalid_argument("not a position: " + text);
  return {fields[0], fields[1], fields[2]};
}

std::string RowText(const FixtureRow& row) {
  return std::to_string(row.level) + " " + row.move + " " + std::to_string(row.score) + " | " +
         PositionText(row.position);
}

FixtureRow ParseRow(const std::string& text) {
  const auto bar = text.find('|');
  if (bar == std::string::npos) throw std::invalid_argument("not a row: " + text);
  FixtureRow row;
  std::istringstream head(text.substr(0, bar));
  if (!(head >> row.level >> row.move >> row.score))
    throw std::invalid_argument("not a row: " + text);
  row.position = ParsePosition(text.substr(bar + 1));
  return row;
}

std::vector<FixtureRow> ReadFixture(std::istream& in) {
  std::vector<FixtureRow> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rows.push_back(ParseRow(line));
  return rows;
}

GamePosition GameOf(const FixturePosition& position) {
  GamePosition pos = FromFen(position.fen);
  PlayMoves(&pos, position.moves);
  return pos;
}

MoveResult FullSearch(const FixturePosition& position, int level) {
  FakeHost host;
  GamePosition pos = GameOf(position);
  theSearchState.pvTable[0][0] = EndOfLine;
  MoveResult result{};
  ChooseMove(&pos, level, false, &result);
  return result;
}

}  // namespace qv::test
