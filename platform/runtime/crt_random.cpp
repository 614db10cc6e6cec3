#include "platform/runtime/crt_random.h"

namespace qv {

namespace {

std::uint32_t theHeldRandom = 1;

}  // namespace

void CrtSeedRandom(std::uint32_t seed) { theHeldRandom = seed; }

int CrtRandom() {
  theHeldRandom = theHeldRandom * 214013u + 2531011u;
  return int((theHeldRandom >> 16) & CrtRandMax);
}

}  // namespace qv
