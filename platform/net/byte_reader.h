// Reading a record from outside, field by field: every read checks that the bytes are there,
// and once one fails the reader stays failed, so a parser tests the outcome once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes/little_endian.h"

namespace qv {

// Names travel as a length byte and the bytes, so none is longer than this.
constexpr std::size_t MaxNameBytes = 255;

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  std::uint8_t U8() { return Have(1) ? m_bytes[m_at++] : 0; }
  std::uint16_t U16() {
    if (!Have(2)) return 0;
    m_at += 2;
    return ReadLe16(&m_bytes[m_at - 2]);
  }
  std::uint32_t U32() {
    if (!Have(4)) return 0;
    m_at += 4;
    return ReadLe32(&m_bytes[m_at - 4]);
  }
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    if (!Have(count)) return {};
    m_at += count;
    return m_bytes.subspan(m_at - count, count);
  }
  // A length byte, then that many bytes.
  std::string Name() {
    const auto text = Bytes(U8());
    return std::string(text.begin(), text.end());
  }
  std::span<const std::uint8_t> Rest() { return Bytes(m_bytes.size() - m_at); }

  bool Ok() const { return m_ok; }
  // Every byte was read and none was missing.
  bool Done() const { return m_ok && m_at == m_bytes.size(); }

 private:
  bool Have(std::size_t count) {
    if (m_ok && count <= m_bytes.size() - m_at) return true;
    m_ok = false;
    return false;
  }

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_at = 0;
  bool m_ok = true;
};

inline void AppendU8(std::uint8_t value, std::vector<std::uint8_t>& out) { out.push_back(value); }

inline void AppendBytes(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
  for (std::uint8_t byte : bytes) out.push_back(byte);
}

// Longer names are cut to what the length byte can say.
inline void AppendName(const std::string& name, std::vector<std::uint8_t>& out) {
  const std::size_t length = name.size() < MaxNameBytes ? name.size() : MaxNameBytes;
  out.push_back(std::uint8_t(length));
  out.insert(out.end(), name.begin(), name.begin() + std::ptrdiff_t(length));
}

}  // namespace qv
