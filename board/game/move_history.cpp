#include "board/game/move_history.h"

#include <algorithm>

#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

constexpr std::size_t CurrentOffset = 4;
constexpr std::size_t CountOffset = 8;
constexpr std::size_t MovesOffset = 12;
constexpr std::size_t PositionOffset = MovesOffset + 2 * CMoveHistory::MaxMoves;
static_assert(PositionOffset + PositionBytes + 2 == CMoveHistory::ImageSize);

bool IsBoardMove(Move move) { return MoveFrom(move) < BoardSquares && MoveTo(move) < BoardSquares; }

}  // namespace

void CMoveHistory::Clear() { m_nCurrent = m_nCount = 0; }

void CMoveHistory::AddMove(const Move& move) {
  if (m_nCurrent >= MaxMoves) return;
  m_moves[std::size_t(m_nCurrent++)] = move;
  m_nCount = m_nCurrent;
}

void CMoveHistory::StepBack(int mode) {
  const int steps = mode == 1 ? 2 : 1;
  if (m_nCurrent >= steps) m_nCurrent -= steps;
}

void CMoveHistory::StepForward(int mode) {
  const int steps = mode == 0 ? 1 : 2;
  if (m_nCurrent + steps <= m_nCount) m_nCurrent += steps;
}

void CMoveHistory::SetCurrent(int index) { m_nCurrent = std::clamp(index, 0, int(m_nCount)); }

void CMoveHistory::GoToEnd(int) { m_nCurrent = m_nCount; }

// Replays no more moves than the position's own lists hold.
const GamePosition& CMoveHistory::RebuildPosition() {
  ResetPosition(&m_replayPosition);
  const int replayed = std::min(int(m_nCurrent), MaxGameMoves);
  for (int i = 0; i < replayed; ++i) MakeMove(&m_replayPosition, m_moves[std::size_t(i)]);
  return m_replayPosition;
}

bool CMoveHistory::CanStepForward(int) const { return m_nCurrent < m_nCount; }

bool CMoveHistory::CanStepBack(int n) const { return m_nCurrent >= n + 1; }

CMoveHistory::Image CMoveHistory::WriteImage() const {
  Image image{};
  WriteLe32(ImageMarker, &image[0]);
  WriteLe32(std::uint32_t(m_nCurrent), &image[CurrentOffset]);
  WriteLe32(std::uint32_t(m_nCount), &image[CountOffset]);
  for (std::size_t i = 0; i < m_moves.size(); ++i) WriteLe16(m_moves[i], &image[MovesOffset + 2 * i]);
  WritePositionBytes(m_replayPosition, &image[PositionOffset]);
  return image;
}

bool CMoveHistory::ReadImage(std::span<const std::uint8_t> image) {
  if (image.size() < ImageSize) return false;
  const std::int32_t current = std::int32_t(ReadLe32(&image[CurrentOffset]));
  const std::int32_t count = std::int32_t(ReadLe32(&image[CountOffset]));
  if (count < 0 || count > MaxMoves || current < 0 || current > count) return false;
  std::array<Move, MaxMoves> moves;
  for (std::size_t i = 0; i < moves.size(); ++i) moves[i] = ReadLe16(&image[MovesOffset + 2 * i]);
  if (!std::all_of(moves.begin(), moves.begin() + count, IsBoardMove)) return false;
  const GamePosition replayPosition = ReadPositionBytes(&image[PositionOffset]);
  if (!IsWellFormedPosition(replayPosition)) return false;
  m_nCurrent = current;
  m_nCount = count;
  m_moves = moves;
  m_replayPosition = replayPosition;
  return true;
}

}  // namespace qv
