// A 64-bit key of a search board's pieces and side to move, kept by making and taking back
// moves, that finds a position's entry in the best-move table.
#pragma once

#include <array>

#include "engine/types.h"

namespace qv {

namespace detail {

constexpr std::uint64_t NextRandom(std::uint64_t& seed) {
  std::uint64_t z = (seed += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Empty squares and the border add nothing.
constexpr std::array<std::array<std::uint64_t, MailboxSquares>, 16> BuildPieceKeys() {
  std::array<std::array<std::uint64_t, MailboxSquares>, 16> keys{};
  std::uint64_t seed = 20261219;
  for (int code = 0; code < Empty; ++code)
    for (int square = 0; square < MailboxSquares; ++square) keys[code][square] = NextRandom(seed);
  return keys;
}

}  // namespace detail

constexpr std::array<std::array<std::uint64_t, MailboxSquares>, 16> PieceKeys =
    detail::BuildPieceKeys();
constexpr std::uint64_t GreenToMoveKey = 0x5D2B8E4F17C3A961u;

}  // namespace qv
