// The game block of a saved game: the controller's state, the position, the board picture and
// the move history, little-endian, as the document writes it after its archive header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/game/game_types.h"
#include "board/game/move_history.h"
#include "engine/position.h"

namespace qv {

struct GameBlock {
  std::int32_t side;
  std::int32_t playerType[2];  // Red, Green
  std::int32_t level;
  std::int32_t animationSteps;
  std::int32_t gameOver;
  std::int32_t networkGame;  // written for the peer's sake; loading ignores it
  GamePosition position;
  DisplayBoard displayBoard;
  CMoveHistory::Image history;
};

constexpr std::size_t GameBlockIntegers = 7;
constexpr std::size_t GameBlockSize = GameBlockIntegers * 4 + PositionBytes +
                                      sizeof(DisplayBoard) + CMoveHistory::ImageSize;
static_assert(GameBlockSize == 5846);

void AppendGameBlock(const GameBlock& block, std::vector<std::uint8_t>& out);

// Every recorded move is legal in turn from the start position (navigation replays them all),
// and the position, its side to move included, is the one the history's current move leads to.
bool HistoryLeadsToPosition(const CMoveHistory::Image& image, const GamePosition& position);

// A game from outside (a saved game, the peer's game state) that the program could have
// played: the side the turn step hands the move to is the position's side to move (another
// would end the game at once or let one side move twice), the position keeps the engine's
// rules, and the history leads to it.
bool IsPlayableGame(std::int32_t side, const GamePosition& position,
                    const CMoveHistory::Image& history);

// A saved game is outside input: the block is taken only when it is whole and describes a
// game the program could have played: the stored side is the position's side to move, the
// position is the history's, and the picture shows it. Values the player could have set by
// hand in the settings (the animation steps, both sides to the computer) are brought into
// range instead, as the settings reader does.
std::optional<GameBlock> ParseGameBlock(std::span<const std::uint8_t> bytes);

}  // namespace qv
