// The run-time library's pseudo-random generator as the program has always had it: one
// sequence for the program, seeded once, drawing numbers from 0 to 32767 with the classic
// linear congruential step, so a given seed draws the same numbers everywhere. The engine's
// own generator is separate.
#pragma once

#include <cstdint>

namespace qv {

constexpr int CrtRandMax = 0x7FFF;

void CrtSeedRandom(std::uint32_t seed);
int CrtRandom();

}  // namespace qv
