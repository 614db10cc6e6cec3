// Milliseconds of a steady clock, and sleeping.
#pragma once

#include <cstdint>

namespace qv {

// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t milliseconds);

}  // namespace qv
