#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/engine.h"
#include "fake_host.h"
#include "test_positions.h"

namespace qv::test {
namespace {

// A small book file built from (move, nextSibling, firstChild) triples.
struct FixtureNode {
  const char* move;  // ICCS, ignored for node 0
  std::uint16_t nextSibling;
  std::uint16_t firstChild;
};

std::vector<unsigned char> BookBytes(const std::vector<FixtureNode>& nodes, int headerCount = -1) {
  std::vector<unsigned char> bytes(BookHeaderBytes, 0);
  const int count = headerCount < 0 ? int(nodes.size()) : headerCount;
  bytes[0] = std::uint8_t(count);
  bytes[1] = std::uint8_t(count >> 8);
  const auto put = [&bytes](std::uint16_t v) {
    bytes.push_back(std::uint8_t(v));
    bytes.push_back(std::uint8_t(v >> 8));
  };
  for (const FixtureNode& n : nodes) {
    put(n.move ? IccsMove(n.move) : 0);
    put(0);
    put(n.nextSibling);
    put(n.firstChild);
    put(0);
  }
  return bytes;
}

class BookTest : public testing::Test {
 protected:
  ~BookTest() override {
    FreeBook(theBook);
    std::filesystem::remove(path_);
  }

  BookTree* Load(const std::vector<unsigned char>& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
    FreeBook(theBook);
    theBook = LoadBook(path_.c_str());
    return theBook;
  }

  Move Reply(const std::string& game) {
    GamePosition pos = StartPosition();
    PlayMoves(&pos, game);
    MoveResult result{};
    ChooseMove(&pos, 0, true, &result);
    last_ = result;
    return result.move;
  }

  bool LastWasBook() const { return last_.nodeCount == 1 && last_.score == 0; }

  FakeHost host_;
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("book_test_" + std::to_string(::getpid()) + ".bok")).string();
  MoveResult last_{};
};

// 0: start; 1: h2e2 -> {2: h9g7, 3: b9c7}; 4: c3c4 -> 5: g6g5 (which ends the line).
const std::vector<FixtureNode> SmallBook = {
    {nullptr, NoNode, 1},
    {"h2e2", 4, 2},
    {"h9g7", 3, NoNode},
    {"b9c7", NoNode, NoNode},
    {"c3c4", NoNode, 5},
    {"g6g5", NoNode, NoNode},
};

TEST_F(BookTest, FirstMoveIsARandomChildOfTheRoot) {
  ASSERT_NE(Load(BookBytes(SmallBook)), nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    seen.insert(IccsText(Reply("")));
    EXPECT_TRUE(LastWasBook());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"h2e2", "c3c4"}));
  EXPECT_EQ(theBook->mirrored, 0u);
}

TEST_F(BookTest, RepliesFollowTheLine) {
  Load(BookBytes(SmallBook));
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) seen.insert(IccsText(Reply("h2e2")));
  EXPECT_EQ(seen, (std::set<std::string>{"h9g7", "b9c7"}));
}

TEST_F(BookTest, MirroredGameIsFollowedThroughTheMirroredBook) {
  Load(BookBytes(SmallBook));
  // b2e2 is the mirror image of h2e2; g3g4 of c3c4, and the reply comes back mirrored.
  const std::string reply = IccsText(Reply("b2e2"));
  EXPECT_TRUE(reply == "b9c7" || reply == "h9g7") << reply;  // each other's mirror
  EXPECT_EQ(theBook->mirrored, 1u);
  EXPECT_EQ(IccsText(Reply("g3g4")), "c6c5");
}

TEST_F(BookTest, MoveFoundBothWaysIsFollowedUnmirrored) {
  // The root holds both images of the first move; the unmirrored one wins.
  Load(BookBytes({{nullptr, NoNode, 1},
                  {"g3g4", 2, 3},
                  {"c3c4", NoNode, 4},
                  {"c6c5", NoNode, NoNode},
                  {"g6g5", NoNode, NoNode}}));
  EXPECT_EQ(IccsText(Reply("c3c4")), "g6g5");
  EXPECT_EQ(theBook->mirrored, 0u);
}

TEST_F(BookTest, EndOfLineOrLeftBookIsSearched) {
  Load(BookBytes(SmallBook));
  Reply("c3c4 g6g5");
  EXPECT_FALSE(LastWasBook());
  Reply("h2e2 h7e7");
  EXPECT_FALSE(LastWasBook());
}

TEST_F(BookTest, NotConsultedFromPly40) {
  Load(BookBytes(SmallBook));
  GamePosition pos = StartPosition();
  pos.plyCount = 40;
  MoveResult result{};
  ASSERT_EQ(BookLookup(theBook, 0, 0, pos.moves, &result), 1);  // the book would answer ply 0
  ChooseMove(&pos, 0, true, &result);
  EXPECT_GT(result.nodeCount, 1u);
}

TEST_F(BookTest, IllegalBookReplyIsSearchedInstead) {
  // The book answers the start position with a chariot jumping its own horse.
  Load(BookBytes({{nullptr, NoNode, 1}, {"a0c0", NoNode, NoNode}}));
  const Move reply = Reply("");
  EXPECT_FALSE(LastWasBook());
  GamePosition pos = StartPosition();
  EXPECT_TRUE(IsLegalMove(&pos, reply));
}

TEST_F(BookTest, BrokenFilesMeanNoBook) {
  const std::vector<unsigned char> good = BookBytes(SmallBook);
  std::vector<std::vector<unsigned char>> broken = {
      {},
      std::vector<unsigned char>(good.begin(), good.begin() + 40),    // short header
      std::vector<unsigned char>(good.begin(), good.end() - 1),       // short node block
      BookBytes(SmallBook, 0),                                        // no nodes
      BookBytes({{nullptr, NoNode, 1}, {"h2e2", 7, NoNode}}),         // link past the end
      BookBytes({{nullptr, NoNode, 1}, {"h2e2", 1, NoNode}}),         // sibling loop
      BookBytes({{nullptr, NoNode, 1}, {"h2e2", NoNode, 0}}),         // back to the root
      BookBytes({{nullptr, NoNode, 1}, {"h2e2", 2, 2}, {"h9g7", NoNode, NoNode}}),  // shared
  };
  for (std::size_t i = 0; i < broken.size(); ++i) EXPECT_EQ(Load(broken[i]), nullptr) << i;
  EXPECT_EQ(Load(std::vector<unsigned char>(good)), theBook);
  EXPECT_NE(theBook, nullptr);
}

TEST_F(BookTest, MissingFileMeansNoBook) {
  FreeBook(theBook);
  EXPECT_EQ(LoadBook("no-such-book.bok"), nullptr);
}

// A fifo of that name would wait for a writer for ever; a folder is no book either.
TEST_F(BookTest, ABookThatIsNoRegularFileMeansNoBookAtOnce) {
  FreeBook(theBook);
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  EXPECT_EQ(LoadBook(path_.c_str()), nullptr);
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  EXPECT_EQ(LoadBook(path_.c_str()), nullptr);
  std::filesystem::remove(path_);
}

// A book with more after its node block is read up to the block's end.
TEST_F(BookTest, BytesAfterTheNodesAreNotRead) {
  std::vector<unsigned char> bytes = BookBytes(SmallBook);
  bytes.resize(bytes.size() + 700000, 0xEE);
  EXPECT_NE(Load(bytes), nullptr);
  EXPECT_EQ(theBook->nodeCount, SmallBook.size());
}

TEST_F(BookTest, FreeBookForgetsTheBook) {
  Load(BookBytes(SmallBook));
  BookTree* book = theBook;
  FreeBook(book);
  EXPECT_EQ(theBook, nullptr);
  EXPECT_EQ(book->nodes, nullptr);
  EXPECT_EQ(book->nodeCount, 0);
  Reply("");
  EXPECT_FALSE(LastWasBook());
}

TEST(MirrorMoveTest, TurnsColumnsAndKeepsRows) {
  EXPECT_EQ(MirrorMove(IccsMove("h2e2")), IccsMove("b2e2"));
  EXPECT_EQ(MirrorMove(IccsMove("e3e4")), IccsMove("e3e4"));
  EXPECT_EQ(MirrorMove(MirrorMove(IccsMove("b0c2"))), IccsMove("b0c2"));
}

TEST(RandomTest, IsTheLinearCongruentialSequence) {
  FakeHost host;  // the first clock reading is 0
  SeedRandom();
  EXPECT_EQ(Random16(), 0);  // 12345 >> 16
  EXPECT_EQ(Random16(), std::uint16_t((12345u * 1103515245u + 12345u) >> 16));
}

}  // namespace
}  // namespace qv::test
