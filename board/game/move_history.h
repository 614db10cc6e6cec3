// The moves of the game in playing order and how many of them lead to the shown position.
// Taking back and replaying only move that index; a move made before the end cuts off the
// moves that followed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/position.h"

namespace qv {

class CMoveHistory {
 public:
  static constexpr int MaxMoves = 1000;
  // The stored form carried by saved games and the network's game-state message.
  static constexpr std::size_t ImageSize = 3736;
  static constexpr std::uint32_t ImageMarker = 0x0048382C;
  using Image = std::array<std::uint8_t, ImageSize>;

  CMoveHistory() = default;
  virtual ~CMoveHistory() = default;

  void Clear();
  // Records the move at the current index and drops the moves after it. A full record
  // ignores further moves.
  void AddMove(const Move& move);
  // Mode 0: one move; mode 1: two moves or none.
  void StepBack(int mode);
  // Mode 0: one move; any other: two moves or none.
  void StepForward(int mode);
  // Clamped to the recorded moves.
  void SetCurrent(int index);
  void GoToEnd(int ignored = 0);
  // The start position with the first m_nCurrent moves played on it.
  const GamePosition& RebuildPosition();
  bool CanStepForward(int ignored = 0) const;
  // True when at least n + 1 moves lie before the current index.
  bool CanStepBack(int n) const;

  int Current() const { return m_nCurrent; }
  int Count() const { return m_nCount; }
  Move MoveAt(int index) const { return m_moves[std::size_t(index)]; }

  Image WriteImage() const;
  // Takes index, count, moves and the replay position from an image, so that the next image
  // carries what this one did; false, with the history unchanged, when the image is short or
  // breaks the record's invariant (index within count, count within the room, every recorded
  // move made of board squares, the replay position's fields in their ranges).
  bool ReadImage(std::span<const std::uint8_t> image);

 private:
  std::int32_t m_nCurrent = 0;
  std::int32_t m_nCount = 0;
  std::array<Move, MaxMoves> m_moves{};
  GamePosition m_replayPosition{};
};

}  // namespace qv
