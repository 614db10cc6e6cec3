// The saved-game loader on any bytes: the file's header, then the game block with every check
// a loaded game must pass. Nothing may crash, and a block taken must describe a game whose
// picture is its position and whose side to move is the position's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "board/game/game_block.h"
#include "shell/core/saved_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto contents = qv::ReadSavedFile(std::span<const std::uint8_t>(data, size));
  if (!contents) return 0;
  const auto block = qv::ParseGameBlock(contents->block);
  if (!block) return 0;
  if (block->side != block->position.sideToMove) std::abort();
  for (std::size_t square = 0; square < block->displayBoard.size(); ++square)
    if (block->displayBoard[square] != block->position.board[square]) std::abort();
  return 0;
}
