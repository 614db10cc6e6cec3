// Failures of the bitmap classes: a bitmap that is missing, malformed or cannot be made, and
// pixel memory that cannot be had. Callers that load artwork catch these.
#pragma once

#include <stdexcept>

namespace qv {

struct BitmapResourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct BitmapMemoryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace qv
