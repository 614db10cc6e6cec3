#include <cstring>

#include "engine/position.h"
#include "platform/bytes/little_endian.h"

namespace qv {

void WritePositionBytes(const GamePosition& pos, std::uint8_t* out) {
  for (std::uint16_t code : pos.board) WriteLe16(code, out), out += 2;
  WriteLe16(pos.sideToMove, out);
  WriteLe16(std::uint16_t(pos.plyCount), out + 2);
  WriteLe16(std::uint16_t(pos.lastCapturePly), out + 4);
  out += 6;
  for (std::uint16_t move : pos.moves) WriteLe16(move, out), out += 2;
  std::memcpy(out, pos.captured, sizeof pos.captured);
}

GamePosition ReadPositionBytes(const std::uint8_t* in) {
  GamePosition pos;
  for (std::uint16_t& code : pos.board) code = ReadLe16(in), in += 2;
  pos.sideToMove = ReadLe16(in);
  pos.plyCount = std::int16_t(ReadLe16(in + 2));
  pos.lastCapturePly = std::int16_t(ReadLe16(in + 4));
  in += 6;
  for (std::uint16_t& move : pos.moves) move = ReadLe16(in), in += 2;
  std::memcpy(pos.captured, in, sizeof pos.captured);
  return pos;
}

}  // namespace qv
