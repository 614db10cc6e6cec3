// A move as the move list shows it: row letter and column number of each square, "H2-F2".
#pragma once

#include <string>

#include "engine/types.h"

namespace qv {

std::string MoveText(Move move);

}  // namespace qv
