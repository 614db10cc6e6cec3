#include "board/game/move_text.h"

namespace qv {

namespace {

void AppendSquare(std::string& text, int square) {
  text += char('A' + RowOf(square));
  text += std::to_string(ColumnOf(square) + 1);
}

}  // namespace

std::string MoveText(Move move) {
  std::string text;
  AppendSquare(text, MoveFrom(move));
  text += '-';
  AppendSquare(text, MoveTo(move));
  return text;
}

}  // namespace qv
