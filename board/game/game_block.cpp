/*
 * Writes a game as a flat run of little-endian bytes and reads one back only when its parts agree
 * with each other. The writer and the parser take the fields in the same order, so a change to one
 * needs the same change in the other. After reading, the parser replays the history from the start
 * position and compares the outcome with the stored position before it gives out a block.
 */
#include "board/game/game_block.h"

#include <algorithm>

#include "board/game/game_board.h"
#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

bool IsPlayerType(std::int32_t type) { return type >= HumanPlayer && type <= NetworkPlayer; }

}  // namespace

bool HistoryLeadsToPosition(const CMoveHistory::Image& image, const GamePosition& saved) {
  CMoveHistory history;
  if (!history.ReadImage(image) || history.Count() > MaxGameMoves) return false;
  GamePosition pos{};
  ResetPosition(&pos);
  GamePosition atCurrent = pos;
  for (int i = 0; i < history.Count(); ++i) {
    // Copied before move i is made: with five moves and the current index at 3, the copy holds
    // moves 0, 1 and 2. The replay still runs on, so the moves that could be replayed later are
    // checked too.
    if (i == history.Current()) atCurrent = pos;
    if (!IsLegalMove(&pos, history.MoveAt(i))) return false;
    MakeMove(&pos, history.MoveAt(i));
  }
  // The loop stops short of the count, so a history standing at its end is copied here.
  if (history.Current() == history.Count()) atCurrent = pos;

  const auto plies = std::size_t(saved.plyCount);
  // The ply counts are compared first, because the ranges below run to the saved count, which is
  // bounded only once it equals the replayed one.
  return atCurrent.plyCount == saved.plyCount && atCurrent.sideToMove == saved.sideToMove &&
         atCurrent.lastCapturePly == saved.lastCapturePly &&
         std::equal(std::begin(saved.board), std::end(saved.board), atCurrent.board) &&
         std::equal(saved.moves, saved.moves + plies, atCurrent.moves) &&
         std::equal(saved.captured, saved.captured + plies, atCurrent.captured);
}

bool IsPlayableGame(std::int32_t side, const GamePosition& position,
                    const CMoveHistory::Image& history) {
  return side == position.sideToMove && IsValidPosition(position) &&
         HistoryLeadsToPosition(history, position);
}

void AppendGameBlock(const GameBlock& block, std::vector<std::uint8_t>& out) {
  for (std::int32_t value : {block.side, block.playerType[Red], block.playerType[Green],
                             block.level, block.animationSteps, block.gameOver, block.networkGame})
    AppendLe32(std::uint32_t(value), out);
  // An offset is kept, since the resize may move the buffer and leave an earlier pointer dangling.
  const std::size_t at = out.size();
  out.resize(at + PositionBytes);
  WritePositionBytes(block.position, &out[at]);
  for (std::int32_t code : block.displayBoard) AppendLe32(std::uint32_t(code), out);
  out.insert(out.end(), block.history.begin(), block.history.end());
}

std::optional<GameBlock> ParseGameBlock(std::span<const std::uint8_t> bytes) {
  // Bytes beyond the block's size are ignored.
  if (bytes.size() < GameBlockSize) return std::nullopt;
  const std::uint8_t* at = bytes.data();
  GameBlock block;
  std::int32_t* integers[GameBlockIntegers] = {&block.side,  &block.playerType[Red],
                                               &block.playerType[Green], &block.level,
                                               &block.animationSteps, &block.gameOver,
                                               &block.networkGame};
  for (std::int32_t* value : integers) {
    *value = std::int32_t(ReadLe32(at));
    at += 4;
  }
  block.position = ReadPositionBytes(at);
  at += PositionBytes;
  for (std::int32_t& code : block.displayBoard) {
    code = std::int32_t(ReadLe32(at));
    at += 4;
  }
  std::copy(at, at + CMoveHistory::ImageSize, block.history.begin());

  if (!IsPlayableGame(block.side, block.position, block.history)) return std::nullopt;
  if (!IsPlayerType(block.playerType[Red]) || !IsPlayerType(block.playerType[Green]))
    return std::nullopt;
  if (block.level < 0 || block.level > 4) return std::nullopt;
  // Pick-up reads the picture: it must show the position's pieces.
  if (!std::equal(block.displayBoard.begin(), block.displayBoard.end(),
                  std::begin(block.position.board)))
    return std::nullopt;
  KeepAHumanPlayer(block.playerType[Red], block.playerType[Green]);
  // Clamped to the nearest bound: 250 steps become 100 and -3 become 0.
  block.animationSteps = std::clamp<std::int32_t>(block.animationSteps, 0, MaxAnimationSteps);
  block.gameOver = block.gameOver != 0;
  return block;
}

}  // namespace qv
