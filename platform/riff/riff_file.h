// RIFF files, read through their chunks: a named file read through a buffer of its own, or
// a memory file over a caller's block (the "MEM " procedure). Descents find a chunk by its
// identifier from the current position and never look past the end of the chunk they are in,
// nor accept a chunk that claims more bytes than it has room for there. A chunk may run past
// the end of a file that was cut short: reads then end where the file ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qv {

constexpr std::uint32_t MakeFourCc(char a, char b, char c, char d) {
  return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
         std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

constexpr std::uint32_t FOURCC_RIFF = MakeFourCc('R', 'I', 'F', 'F');
constexpr std::uint32_t FOURCC_MEM = MakeFourCc('M', 'E', 'M', ' ');

// Open flags.
constexpr std::uint32_t MMIO_READ = 0x0;
constexpr std::uint32_t MMIO_READWRITE = 0x2;
constexpr std::uint32_t MMIO_ALLOCBUF = 0x10000;
// Descent flags: the next chunk of the identifier given, or the next "RIFF" chunk of the form
// type given.
constexpr std::uint32_t MMIO_FINDCHUNK = 0x10;
constexpr std::uint32_t MMIO_FINDRIFF = 0x20;

// A chunk: its identifier, the size of its data, its form type ("RIFF" only) and
// where its data begin in the file.
struct RiffChunk {
  std::uint32_t ckid = 0;
  std::uint32_t cksize = 0;
  std::uint32_t fccType = 0;
  std::uint64_t dwDataOffset = 0;
};

// A memory file: the "MEM " procedure over `pchBuffer`; a growth step of 0 keeps it at its size.
struct MemoryFileInfo {
  std::uint32_t fccIOProc = 0;
  const std::uint8_t* pchBuffer = nullptr;
  std::uint64_t cchBuffer = 0;
  std::uint32_t growBy = 0;
};

class RiffFile {
 public:
  class Procedure;

  // Null when the file cannot be opened for reading or is no regular file (a fifo, a folder,
  // a device), which is never waited on.
  static std::unique_ptr<RiffFile> Open(const std::string& fileName, std::uint32_t flags);
  // Null unless `info` names the "MEM " procedure over a block.
  static std::unique_ptr<RiffFile> Open(const MemoryFileInfo& info, std::uint32_t flags);

  explicit RiffFile(std::unique_ptr<Procedure> procedure);
  // Closes the file if Close has not.
  ~RiffFile();
  RiffFile(const RiffFile&) = delete;
  RiffFile& operator=(const RiffFile&) = delete;

  // Up to `count` bytes from the current position: the count read, 0 at the end, -1 on error.
  std::int32_t Read(void* destination, std::int32_t count);
  // To `offset` from the start, the current position or the end (SEEK_SET, SEEK_CUR,
  // SEEK_END); the new position, or -1 when it would lie outside the file.
  std::int64_t Seek(std::int64_t offset, int origin);
  // From the current position, finds the next chunk the flags ask for (with no flag: the chunk
  // standing there) inside `parent` (null: the whole file) and positions at its first data
  // byte; `chunk` gives the identifier or form type sought and receives the chunk found.
  // False, the position then undefined, when there is none.
  bool Descend(RiffChunk& chunk, const RiffChunk* parent, std::uint32_t flags);
  // Positions after the chunk and its pad byte.
  bool Ascend(const RiffChunk& chunk);
  // True when the file closed cleanly; the file is closed either way.
  bool Close();

 private:
  bool ReadHeader(RiffChunk& chunk, std::uint64_t end);

  std::unique_ptr<Procedure> m_pProcedure;
  std::uint64_t m_nPosition = 0;
};

}  // namespace qv
