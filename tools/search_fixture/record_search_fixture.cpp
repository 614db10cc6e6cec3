// record_search_fixture positions <openings.txt>: writes the fixture's positions, one
//   "kind | fen | moves" a line, played out from the opening lines by a seeded random game.
// record_search_fixture record <level>: reads such lines and writes each one's fixture row, the
//   move and score of today's full search at that level.
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/movegen.h"
#include "fake_host.h"
#include "search_fixture.h"
#include "test_positions.h"
#include "tools/book/opening_lines.h"

namespace qv::test {
namespace {

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// Endgames and sharp positions written by hand: heavy pieces against bare or broken palaces,
// where checks and the check extension make long lines.
constexpr const char* HandFens[] = {
    "3k5/9/9/9/9/9/9/9/9/R3K4 w",
    "4k4/4a4/4b4/9/9/9/9/9/4C4/3RK4 w",
    "3ak4/4a4/9/9/9/9/9/9/4r4/4K4 w",
    "2bak4/4a4/4b4/9/2R6/9/9/9/4C4/4K4 w",
    "3k5/4P4/9/9/9/9/9/9/9/4K4 w",
    "4k4/3P1P3/9/9/9/9/9/9/9/4K4 w",
    "2b1ka3/4a4/9/9/9/9/9/4B4/4A4/2BAK4 b",
    "3k5/9/9/9/2n6/9/9/9/4C4/4K4 w",
    "4k4/9/9/9/9/9/9/9/3r5/4K4 b",
    "3k1a3/4a4/9/9/9/9/9/9/9/3RKR3 w",
    "5k3/9/9/9/9/9/9/9/5C3/4K4 w",
    "4ka3/9/9/9/9/9/9/9/9/2C1K1N2 w",
    "3ak4/9/9/9/9/9/9/9/4A4/3r1K3 w",
    "2bk5/4a4/9/9/9/6R2/9/9/9/3K5 b",
    "1R7/4k4/9/9/9/9/9/9/9/3K1r3 w",
    "4k4/9/9/9/4p4/9/9/9/9/4K4 w",
    "r3k3r/9/9/9/9/9/9/9/9/R3K3R w",
    "3k5/9/9/9/9/9/9/9/1c7/3K5 w",
    "4k4/4a4/9/9/9/9/9/9/4A4/4K4 w",
    "3a1k3/4a4/9/9/4N4/9/9/9/4A4/4K4 w",
};

std::string Join(const std::vector<Move>& moves) {
  std::string text;
  for (Move move : moves) {
    if (!text.empty()) text += ' ';
    text += IccsText(move);
  }
  return text;
}

std::vector<Move> LegalMoves(GamePosition* pos) {
  Move list[MaxMoves];
  const int count = GenerateGameMoves(PrepareSearch(pos), pos->sideToMove, list);
  std::vector<Move> legal;
  for (int i = 0; i < count; ++i)
    if (IsLegalMove(pos, list[i])) legal.push_back(list[i]);
  return legal;
}

bool InCheck(const GamePosition& pos) {
  return IsInCheck(PrepareSearch(&pos), pos.sideToMove) != 0;
}

// A game in progress: the position and the moves that led to it from the fen.
struct Game {
  std::string fen;
  GamePosition pos;
  std::vector<Move> moves;

  explicit Game(std::string startFen) : fen(std::move(startFen)), pos(FromFen(fen)) {}
  void Play(Move move) {
    MakeMove(&pos, move);
    moves.push_back(move);
  }
  FixturePosition Position(const std::string& kind) const { return {kind, fen, Join(moves)}; }
};

class Generator {
 public:
  explicit Generator(std::vector<OpeningLine> lines) : lines_(std::move(lines)) {}

  // Kinds in this order, each drawing on the one random sequence.
  std::vector<FixturePosition> Positions() {
    std::vector<FixturePosition> out;
    AddOpenings(out);
    AddMiddlegames(out);
    AddEndgamesAndChecks(out);
    for (const char* fen : HandFens) out.push_back(Game(fen).Position("endgame"));
    AddRepetitions(out);
    AddLongGames(out);
    return out;
  }

 private:
  void AddOpenings(std::vector<FixturePosition>& out) {
    out.push_back(Game(StartFen).Position("opening"));
    for (int i = 0; i < 39; ++i)
      out.push_back(OpeningGame(1 + int(random_() % 20)).Position("opening"));
  }

  void AddMiddlegames(std::vector<FixturePosition>& out) {
    for (int i = 0; i < 80; ++i) {
      Game game = OpeningGame(8 + int(random_() % 10));
      for (int sample = 0; sample < 2; ++sample) {
        if (!PlayOn(game, 6 + int(random_() % 20))) break;
        out.push_back(game.Position("middlegame"));
      }
    }
  }

  // A few samples a game, so that the samples come from many games.
  void AddEndgamesAndChecks(std::vector<FixturePosition>& out) {
    int endgames = 0, checks = 0;
    while (endgames < 50 || checks < 30) {
      Game game = OpeningGame(6 + int(random_() % 10));
      int samples = 0;
      for (int ply = 0; ply < 300 && samples < 3 && !LegalMoves(&game.pos).empty(); ++ply) {
        if (checks < 30 && ply > 10 && InCheck(game.pos) && random_() % 3 == 0) {
          out.push_back(game.Position("check"));
          ++checks, ++samples;
        }
        if (endgames < 50 && AttackingPieces(game.pos) <= 7 && random_() % 8 == 0) {
          out.push_back(game.Position("endgame"));
          ++endgames, ++samples;
        }
        if (!PlayOn(game, 1)) break;
      }
    }
  }

  void AddRepetitions(std::vector<FixturePosition>& out) {
    for (int i = 0; i < 30; ++i) {
      Game game = OpeningGame(8 + int(random_() % 10));
      PlayOn(game, 2 + int(random_() % 30));
      const int plies = 4 + int(random_() % 6);
      if (Shuffle(game, plies)) out.push_back(game.Position("repetition"));
    }
  }

  // Games padded with repeating moves up to the record's 512 moves.
  void AddLongGames(std::vector<FixturePosition>& out) {
    for (int i = 0; i < 15; ++i) {
      Game game = OpeningGame(8 + int(random_() % 10));
      PlayOn(game, 20 + int(random_() % 40));
      const int target = 470 + int(random_() % 43);
      while (int(game.moves.size()) < target)
        if (!Shuffle(game, std::min<int>(8, target - int(game.moves.size())))) break;
      if (int(game.moves.size()) == target) out.push_back(game.Position("long-game"));
    }
  }

  Game OpeningGame(int plies) {
    const OpeningLine& line = lines_[random_() % lines_.size()];
    Game game(StartFen);
    for (int i = 0; i < plies && i < int(line.moves.size()); ++i) game.Play(line.moves[i]);
    return game;
  }

  // Plays on with the first level's move, or now and then a random legal one; false when the
  // game ends first.
  bool PlayOn(Game& game, int plies) {
    for (int i = 0; i < plies; ++i) {
      const std::vector<Move> legal = LegalMoves(&game.pos);
      if (legal.empty() || game.moves.size() >= MaxGameMoves - 1) return false;
      Move move = legal[random_() % legal.size()];
      if (random_() % 4 != 0) {
        FakeHost host;
        MoveResult result{};
        GamePosition copy = game.pos;
        ChooseMove(&copy, 0, false, &result);
        move = result.move;
      }
      game.Play(move);
    }
    return !LegalMoves(&game.pos).empty();
  }

  static int AttackingPieces(const GamePosition& pos) {
    int count = 0;
    for (std::uint16_t code : pos.board)
      if (code < Empty && code % 7 >= Horse) ++count;
    return count;
  }

  // Both sides move a piece away and back, so that the game's history repeats; plies of the
  // cycle are played. False when no such cycle is found.
  bool Shuffle(Game& game, int plies) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      Game trial = game;
      std::vector<Move> cycle;
      bool ok = true;
      for (int side = 0; side < 2 && ok; ++side) {
        std::vector<Move> quiet;
        for (Move move : LegalMoves(&trial.pos))
          if (trial.pos.board[MoveTo(move)] == Empty) quiet.push_back(move);
        if (quiet.empty()) ok = false;
        else {
          cycle.push_back(quiet[random_() % quiet.size()]);
          trial.Play(cycle.back());
        }
      }
      if (!ok) continue;
      cycle.push_back(MoveOf(MoveTo(cycle[0]), MoveFrom(cycle[0])));
      cycle.push_back(MoveOf(MoveTo(cycle[1]), MoveFrom(cycle[1])));
      trial = game;
      for (int i = 0; i < plies && ok; ++i) {
        const Move move = cycle[i % 4];
        if (!IsLegalMove(&trial.pos, move)) ok = false;
        else trial.Play(move);
      }
      if (ok && !LegalMoves(&trial.pos).empty()) {
        game = trial;
        return true;
      }
    }
    return false;
  }

  std::vector<OpeningLine> lines_;
  std::mt19937 random_{20261219};
};

int WritePositions(const char* openingsName) {
  std::ifstream text(openingsName);
  if (!text) throw std::runtime_error(std::string("cannot read ") + openingsName);
  Generator generator(ReadOpeningLines(text, openingsName));
  for (const FixturePosition& position : generator.Positions())
    std::cout << PositionText(position) << "\n";
  return 0;
}

int Record(int level) {
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    FixtureRow row;
    row.level = level;
    row.position = ParsePosition(line);
    const MoveResult result = FullSearch(row.position, level);
    row.move = IccsText(result.move);
    row.score = result.score;
    std::cout << RowText(row) << std::endl;
    std::cerr << "nodes " << result.nodeCount << " ms " << result.elapsedMs << "\n";
  }
  return 0;
}

}  // namespace
}  // namespace qv::test

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (argc == 3 && command == "positions") return qv::test::WritePositions(argv[2]);
    if (argc == 3 && command == "record") return qv::test::Record(std::stoi(argv[2]));
  } catch (const std::exception& error) {
    std::cerr << "record_search_fixture: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: record_search_fixture positions <openings.txt> | record <level>\n";
  return 2;
}
