// The board scales: 83 square sizes from 111 down to 29 pixels, of which every sixth and the
// last are the fifteen the program chooses from, each with its own piece-disc bitmap.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

struct BoardScale {
  std::int32_t squareSize;
  std::int32_t boardWidth;   // the board bitmap is 11 squares wide and high
  std::int32_t boardHeight;
  std::int32_t fitWidth;     // a client area fits when it is wider and higher than these
  std::int32_t fitHeight;
  std::int32_t discIndex;    // which of the 15 disc bitmaps pieces are drawn with
  std::int32_t selectable;   // 1 for the fifteen scales in use
};

constexpr int BoardScaleCount = 83;
constexpr int LargestScale = 0;
constexpr int SmallestScale = BoardScaleCount - 1;

constexpr BoardScale MakeBoardScale(int k) {
  const std::int32_t s = 111 - k;
  const std::int32_t board = 11 * s;
  // The smallest scale has no 29-pixel disc of its own and uses the last, 27-pixel one.
  const std::int32_t disc = k == SmallestScale ? 14 : k / 6;
  const std::int32_t selectable = k % 6 == 0 || k == SmallestScale ? 1 : 0;
  return {s, board, board, board, board, disc, selectable};
}

constexpr std::array<BoardScale, BoardScaleCount> MakeBoardScales() {
  std::array<BoardScale, BoardScaleCount> table{};
  for (int k = 0; k < BoardScaleCount; ++k) table[k] = MakeBoardScale(k);
  return table;
}

inline constexpr std::array<BoardScale, BoardScaleCount> BoardScales = MakeBoardScales();

}  // namespace qv
