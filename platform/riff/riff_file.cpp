#include "platform/riff/riff_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/bytes/little_endian.h"
#include "platform/files/regular_file.h"

namespace qv {

// Where the bytes come from: a named file or a memory block.
class RiffFile::Procedure {
 public:
  virtual ~Procedure() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads `count` bytes at `offset`, all of which lie in the file; false on error.
  virtual bool ReadAt(std::uint64_t offset, void* destination, std::size_t count) = 0;
  virtual bool Close() = 0;
};

namespace {

constexpr std::uint32_t ChunkHeaderBytes = 8;
constexpr std::uint32_t FormTypeBytes = 4;

class FileProcedure final : public RiffFile::Procedure {
 public:
  FileProcedure(std::FILE* file, std::uint64_t size) : m_pFile(file), m_nSize(size) {}
  ~FileProcedure() override { Close(); }

  std::uint64_t Size() const override { return m_nSize; }

  bool ReadAt(std::uint64_t offset, void* destination, std::size_t count) override {
    if (!m_pFile) return false;
    if (offset != m_nPosition && fseeko(m_pFile, off_t(offset), SEEK_SET) != 0) return false;
    const std::size_t got = std::fread(destination, 1, count, m_pFile);
    m_nPosition = offset + got;
    return got == count;
  }

  bool Close() override {
    if (!m_pFile) return true;
    const bool closed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    return closed;
  }

 private:
  std::FILE* m_pFile;
  const std::uint64_t m_nSize;
  std::uint64_t m_nPosition = 0;
};

class MemoryProcedure final : public RiffFile::Procedure {
 public:
  MemoryProcedure(const std::uint8_t* block, std::uint64_t size) : m_pBlock(block), m_nSize(size) {}

  std::uint64_t Size() const override { return m_nSize; }

  bool ReadAt(std::uint64_t offset, void* destination, std::size_t count) override {
    if (count) std::memcpy(destination, m_pBlock + offset, count);
    return true;
  }

  bool Close() override { return true; }

 private:
  const std::uint8_t* m_pBlock;
  const std::uint64_t m_nSize;
};

// The identifier a descent compares: the form type for a "RIFF" chunk.
bool Matches(const RiffChunk& found, const RiffChunk& sought, std::uint32_t flags) {
  if (flags & MMIO_FINDRIFF) return found.ckid == FOURCC_RIFF && found.fccType == sought.fccType;
  if (flags & MMIO_FINDCHUNK) return found.ckid == sought.ckid;
  return true;
}

}  // namespace

std::unique_ptr<RiffFile> RiffFile::Open(const std::string& fileName, std::uint32_t) {
  // A fifo, folder or device is refused like a missing file, and nothing waits on one.
  const RegularFileDescriptor opened = OpenRegularFile(fileName.c_str());
  if (opened.status != RegularFileDescriptor::Opened) return nullptr;
  std::FILE* file = fdopen(opened.fd, "rb");
  if (!file) {
    close(opened.fd);
    return nullptr;
  }
  // The size bounds every read and descent; the stdio buffer is the read buffer.
  off_t size = -1;
  if (fseeko(file, 0, SEEK_END) == 0) size = ftello(file);
  if (size < 0 || fseeko(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  return std::make_unique<RiffFile>(std::make_unique<FileProcedure>(file, std::uint64_t(size)));
}

std::unique_ptr<RiffFile> RiffFile::Open(const MemoryFileInfo& info, std::uint32_t) {
  if (info.fccIOProc != FOURCC_MEM || (!info.pchBuffer && info.cchBuffer)) return nullptr;
  return std::make_unique<RiffFile>(std::make_unique<MemoryProcedure>(info.pchBuffer, info.cchBuffer));
}

RiffFile::RiffFile(std::unique_ptr<Procedure> procedure) : m_pProcedure(std::move(procedure)) {}

RiffFile::~RiffFile() = default;

std::int32_t RiffFile::Read(void* destination, std::int32_t count) {
  if (!m_pProcedure || count < 0 || (!destination && count)) return -1;
  const std::uint64_t size = m_pProcedure->Size();
  if (m_nPosition >= size) return 0;
  const auto n = std::uint32_t(std::min<std::uint64_t>(std::uint64_t(count), size - m_nPosition));
  if (!m_pProcedure->ReadAt(m_nPosition, destination, n)) return -1;
  m_nPosition += n;
  return std::int32_t(n);
}

std::int64_t RiffFile::Seek(std::int64_t offset, int origin) {
  if (!m_pProcedure) return -1;
  const auto size = std::int64_t(m_pProcedure->Size());
  std::int64_t base = 0;
  if (origin == SEEK_CUR)
    base = std::int64_t(m_nPosition);
  else if (origin == SEEK_END)
    base = size;
  else if (origin != SEEK_SET)
    return -1;
  if ((offset > 0 && base > size - offset) || base + offset < 0) return -1;
  m_nPosition = std::uint64_t(base + offset);
  return std::int64_t(m_nPosition);
}

bool RiffFile::ReadHeader(RiffChunk& chunk, std::uint64_t end) {
  const std::uint64_t readable = std::min(end, m_pProcedure->Size());
  if (m_nPosition > readable || readable - m_nPosition < ChunkHeaderBytes) return false;
  std::uint8_t header[ChunkHeaderBytes];
  if (!m_pProcedure->ReadAt(m_nPosition, header, sizeof header)) return false;
  chunk.ckid = ReadLe32(header);
  chunk.cksize = ReadLe32(header + 4);
  chunk.fccType = 0;
  chunk.dwDataOffset = m_nPosition + ChunkHeaderBytes;
  // A chunk that claims more than its parent has room for is not a chunk of it; one that runs
  // past the end of a file cut short holds what the file still has.
  if (chunk.cksize > end - chunk.dwDataOffset) return false;
  m_nPosition = chunk.dwDataOffset;
  if (chunk.ckid == FOURCC_RIFF) {
    std::uint8_t type[FormTypeBytes];
    if (chunk.cksize < FormTypeBytes || readable - m_nPosition < FormTypeBytes ||
        !m_pProcedure->ReadAt(m_nPosition, type, sizeof type))
      return false;
    chunk.fccType = ReadLe32(type);
    m_nPosition += FormTypeBytes;
  }
  return true;
}

bool RiffFile::Descend(RiffChunk& chunk, const RiffChunk* parent, std::uint32_t flags) {
  if (!m_pProcedure) return false;
  const std::uint64_t end = parent ? parent->dwDataOffset + parent->cksize : UINT64_MAX;
  RiffChunk found;
  for (;;) {
    if (!ReadHeader(found, end)) return false;
    if (Matches(found, chunk, flags)) {
      chunk = found;
      return true;
    }
    m_nPosition = found.dwDataOffset + found.cksize + (found.cksize & 1);
  }
}

bool RiffFile::Ascend(const RiffChunk& chunk) {
  if (!m_pProcedure) return false;
  m_nPosition = chunk.dwDataOffset + chunk.cksize + (chunk.cksize & 1);
  return true;
}

bool RiffFile::Close() {
  if (!m_pProcedure) return false;
  const bool closed = m_pProcedure->Close();
  m_pProcedure.reset();
  return closed;
}

}  // namespace qv
