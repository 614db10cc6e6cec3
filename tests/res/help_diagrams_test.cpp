// The board pictures of the help book show what the rules allow: each definition's marked
// squares are exactly the legal destinations of its pieces, a "lost" position leaves the side
// to move without a legal move, and the plain one is the start position.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/game/move_text.h"
#include "engine/engine.h"
#include "test_positions.h"

namespace qv {
namespace {

struct Diagram {
  std::string name, fen;
  std::vector<std::string> pieces, marks;  // square names as the board labels them
  bool lost = false;
};

void PrintTo(const Diagram& diagram, std::ostream* out) { *out << diagram.name; }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "name size FEN side [| pieces | marks]" or "name size FEN side | lost".
Diagram Parse(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  const std::vector<std::string> head = Words(fields.at(0));
  Diagram diagram;
  diagram.name = head.at(0);
  diagram.fen = head.at(2) + " " + head.at(3);
  if (fields.size() == 2) diagram.lost = Words(fields[1]) == std::vector<std::string>{"lost"};
  if (fields.size() == 3) {
    diagram.pieces = Words(fields[1]);
    diagram.marks = Words(fields[2]);
  }
  return diagram;
}

std::vector<Diagram> Definitions() {
  std::ifstream in(QV_HELP_DIAGRAMS);
  std::vector<Diagram> diagrams;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') diagrams.push_back(Parse(line));
  return diagrams;
}

// The square's name as the move list writes it: the first half of a move's text.
std::string SquareName(int square) { return MoveText(MoveOf(square, square)).substr(0, 2); }

int SquareNamed(const std::string& name) {
  for (int square = 0; square < BoardSquares; ++square)
    if (SquareName(square) == name) return square;
  ADD_FAILURE() << "no square " << name;
  return 0;
}

std::set<std::string> LegalDestinations(GamePosition pos, const std::vector<std::string>& pieces) {
  std::set<std::string> names;
  for (const std::string& piece : pieces) {
    std::uint8_t targets[MaxMoves];
    const int count = EngineLegalTargets(&pos, std::uint8_t(SquareNamed(piece)), targets);
    for (int i = 0; i < count; ++i) names.insert(SquareName(targets[i]));
  }
  return names;
}

class HelpDiagram : public testing::TestWithParam<Diagram> {};

TEST_P(HelpDiagram, ShowsWhatTheRulesAllow) {
  const Diagram& diagram = GetParam();
  GamePosition pos = test::FromFen(diagram.fen);
  ASSERT_TRUE(IsValidPosition(pos)) << diagram.fen;
  if (diagram.lost) {
    EXPECT_EQ(EngineGameState(&pos, Side(pos.sideToMove)), GameLost);
  } else if (diagram.pieces.empty()) {
    const GamePosition start = test::StartPosition();
    EXPECT_TRUE(std::equal(std::begin(pos.board), std::end(pos.board), std::begin(start.board)));
    EXPECT_EQ(pos.sideToMove, start.sideToMove);
  } else {
    const std::set<std::string> marks(diagram.marks.begin(), diagram.marks.end());
    EXPECT_EQ(marks.size(), diagram.marks.size()) << "a square is marked twice";
    EXPECT_EQ(LegalDestinations(pos, diagram.pieces), marks);
  }
}

TEST_P(HelpDiagram, HasItsPictureInTheBook) {
  const std::filesystem::path book = std::filesystem::path(QV_HELP_BOOK).parent_path();
  EXPECT_TRUE(std::filesystem::is_regular_file(book / "qorvath-help" / "pictures" /
                                               (GetParam().name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Book, HelpDiagram, testing::ValuesIn(Definitions()),
                         [](const testing::TestParamInfo<Diagram>& info) {
                           return info.param.name;
                         });

TEST(HelpDiagrams, AreReadFromTheirDefinitions) { EXPECT_FALSE(Definitions().empty()); }

}  // namespace
}  // namespace qv
