#include "engine/book.h"

#include <memory>
#include <vector>

#include "engine/host.h"
#include "platform/bytes/little_endian.h"
#include "platform/files/regular_file.h"

namespace qv {

BookTree* theBook = nullptr;

namespace {

BookTree theBookTree;
std::uint32_t theRandomSeed;

// The node count is 16 bits, so no book is longer than this; what follows is never read.
constexpr std::size_t MaxBookBytes = BookHeaderBytes + std::size_t(0xFFFF) * BookNodeBytes;

BookNode ParseNode(const unsigned char* bytes) {
  return {ReadLe16(bytes), ReadLe16(bytes + 2), ReadLe16(bytes + 4), ReadLe16(bytes + 6),
          ReadLe16(bytes + 8)};
}

// Every link names a node or none, no node is linked twice and the root never: then every
// walk from the root ends.
bool FormsTree(const BookNode* nodes, int count) {
  std::vector<bool> linked(count, false);
  linked[0] = true;
  for (int i = 0; i < count; ++i)
    for (std::uint16_t link : {nodes[i].nextSibling, nodes[i].firstChild}) {
      if (link == NoNode) continue;
      if (link >= count || linked[link]) return false;
      linked[link] = true;
    }
  return true;
}

}  // namespace

BookTree* LoadBook(const char* name) {
  const RegularFileBytes file = ReadRegularFile(name, MaxBookBytes);
  if (file.status != RegularFileBytes::Read || file.bytes.size() < BookHeaderBytes)
    return nullptr;
  const int count = ReadLe16(file.bytes.data());
  if (count == 0) return nullptr;
  const std::size_t blockBytes = std::size_t(count) * BookNodeBytes;
  if (file.bytes.size() < BookHeaderBytes + blockBytes) return nullptr;
  const unsigned char* block = file.bytes.data() + BookHeaderBytes;
  auto nodes = std::make_unique<BookNode[]>(count);
  for (int i = 0; i < count; ++i) nodes[i] = ParseNode(block + std::size_t(i) * BookNodeBytes);
  if (!FormsTree(nodes.get(), count)) return nullptr;

  FreeBook(&theBookTree);
  theBookTree = {std::uint16_t(count), 0, 0, nodes.release()};
  return &theBookTree;
}

int FreeBook(BookTree* book) {
  if (book && book->nodes) {
    delete[] book->nodes;
    *book = {};
  }
  if (book == theBook) theBook = nullptr;
  return 1;
}

std::uint16_t BookFindChild(const BookTree* book, std::uint16_t node, Move move, bool mirror) {
  const Move wanted = mirror ? MirrorMove(move) : move;
  for (std::uint16_t child = book->nodes[node].firstChild; child != NoNode;
       child = book->nodes[child].nextSibling)
    if (book->nodes[child].move == wanted) return child;
  return NoNode;
}

int BookRandomChild(BookTree* book, Move* out) {
  const BookNode* nodes = book->nodes;
  int children = 0;
  for (std::uint16_t c = nodes[book->currentNode].firstChild; c != NoNode; c = nodes[c].nextSibling)
    ++children;
  if (children == 0) return 0;
  std::uint16_t child = nodes[book->currentNode].firstChild;
  for (int r = Random16() % children; r > 0; --r) child = nodes[child].nextSibling;
  *out = nodes[child].move;
  return 1;
}

int BookLookup(BookTree* book, int /*level*/, int plyCount, const Move* moves, MoveResult* result) {
  const std::uint32_t startTick = TickCount();
  book->currentNode = 0;
  if (plyCount == 0) {
    book->mirrored = 0;
  } else {
    std::uint16_t node = BookFindChild(book, 0, moves[0], false);
    book->mirrored = 0;
    if (node == NoNode) {
      node = BookFindChild(book, 0, moves[0], true);
      book->mirrored = 1;
    }
    if (node == NoNode) return 0;
    for (int i = 1; i < plyCount; ++i) {
      node = BookFindChild(book, node, moves[i], book->mirrored);
      if (node == NoNode) return 0;
    }
    book->currentNode = node;
  }
  Move reply;
  if (!BookRandomChild(book, &reply)) return 0;
  if (book->mirrored) reply = MirrorMove(reply);

  *result = {};
  result->move = reply;
  result->elapsedMs = ElapsedMs(startTick);
  result->nodeCount = 1;
  result->pvLength = 1;
  result->pv[0] = reply;
  return 1;
}

Move MirrorMove(Move move) {
  const auto mirror = [](int s) { return (s / 9) * 9 + 8 - (s % 9); };
  return MoveOf(mirror(MoveFrom(move)), mirror(MoveTo(move)));
}

std::uint16_t Random16() {
  theRandomSeed = theRandomSeed * 1103515245u + 12345u;
  return std::uint16_t(theRandomSeed >> 16);
}

void SeedRandom() { theRandomSeed = TickCount(); }

}  // namespace qv
