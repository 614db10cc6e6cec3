// Little-endian integers in byte buffers: the form of every file and message the program
// reads and writes, whatever the host's byte order.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

constexpr std::uint16_t ReadLe16(const std::uint8_t* in) { return std::uint16_t(in[0] | in[1] << 8); }

constexpr std::uint32_t ReadLe32(const std::uint8_t* in) {
  return std::uint32_t(ReadLe16(in)) | std::uint32_t(ReadLe16(in + 2)) << 16;
}

constexpr void WriteLe16(std::uint16_t value, std::uint8_t* out) {
  out[0] = std::uint8_t(value);
  out[1] = std::uint8_t(value >> 8);
}

constexpr void WriteLe32(std::uint32_t value, std::uint8_t* out) {
  WriteLe16(std::uint16_t(value), out);
  WriteLe16(std::uint16_t(value >> 16), out + 2);
}

inline void AppendLe16(std::uint16_t value, std::vector<std::uint8_t>& out) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

inline void AppendLe32(std::uint32_t value, std::vector<std::uint8_t>& out) {
  AppendLe16(std::uint16_t(value), out);
  AppendLe16(std::uint16_t(value >> 16), out);
}

}  // namespace qv
