// The bytes of a game file on their way to or from the disk: the document stores itself into
// an archive that is then written, or loads itself from one holding the file's bytes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

class CArchive {
 public:
  // An empty archive to store into.
  CArchive() : m_bStoring(true) {}
  // An archive that loads from a file's bytes.
  explicit CArchive(std::vector<std::uint8_t> bytes)
      : m_bStoring(false), m_Bytes(std::move(bytes)) {}

  bool IsStoring() const { return m_bStoring; }
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
  std::vector<std::uint8_t>& Bytes() { return m_Bytes; }

 private:
  bool m_bStoring;
  std::vector<std::uint8_t> m_Bytes;
};

}  // namespace qv
