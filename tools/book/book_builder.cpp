#include "tools/book/book_builder.h"

#include <stdexcept>

#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

constexpr int MiddleColumn = 4;

constexpr BookNode LeafNode(Move move) { return {move, 0, NoNode, NoNode, 0}; }

}  // namespace

std::vector<Move> StoredImage(std::vector<Move> line) {
  if (line.empty()) return line;
  const int from = ColumnOf(MoveFrom(line[0]));
  const int to = ColumnOf(MoveTo(line[0]));
  const bool onLeft = from < MiddleColumn || (from == MiddleColumn && to < MiddleColumn);
  if (onLeft)
    for (Move& move : line) move = MirrorMove(move);
  return line;
}

BookBuilder::BookBuilder() : nodes_{LeafNode(0)} {}

int BookBuilder::AddLine(const std::vector<Move>& line) {
  const std::size_t before = nodes_.size();
  std::uint16_t node = 0;
  for (Move move : StoredImage(line)) node = ChildWithMove(node, move);
  return int(nodes_.size() - before);
}

std::uint16_t BookBuilder::ChildWithMove(std::uint16_t parent, Move move) {
  std::uint16_t* link = &nodes_[parent].firstChild;
  while (*link != NoNode) {
    if (nodes_[*link].move == move) return *link;
    link = &nodes_[*link].nextSibling;
  }
  if (nodes_.size() >= std::size_t(MaxBookNodes))
    throw std::length_error("the book holds at most " + std::to_string(MaxBookNodes) + " nodes");
  const auto child = std::uint16_t(nodes_.size());
  *link = child;  // before the push_back, which may move the nodes
  nodes_.push_back(LeafNode(move));
  return child;
}

std::vector<unsigned char> BookFileBytes(const std::vector<BookNode>& nodes) {
  std::vector<unsigned char> bytes;
  bytes.reserve(BookHeaderBytes + nodes.size() * BookNodeBytes);
  AppendLe16(std::uint16_t(nodes.size()), bytes);
  bytes.resize(BookHeaderBytes, 0);
  for (const BookNode& node : nodes)
    for (std::uint16_t field :
         {node.move, node.unused1, node.nextSibling, node.firstChild, node.unused2})
      AppendLe16(field, bytes);
  return bytes;
}

}  // namespace qv
