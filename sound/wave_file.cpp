#include "sound/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "platform/audio/sound_player.h"
#include "platform/files/regular_file.h"

namespace qv {
namespace {

constexpr std::uint32_t FormWave = MakeFourCc('W', 'A', 'V', 'E');
constexpr std::uint32_t ChunkFmt = MakeFourCc('f', 'm', 't', ' ');
constexpr std::uint32_t ChunkData = MakeFourCc('d', 'a', 't', 'a');

// Into the "WAVE" form from the current position, then its chunk `id`.
bool DescendToChunk(RiffFile& file, std::uint32_t id, RiffChunk& chunk) {
  RiffChunk form;
  form.fccType = FormWave;
  if (!file.Descend(form, nullptr, MMIO_FINDRIFF)) return false;
  chunk.ckid = id;
  return file.Descend(chunk, &form, MMIO_FINDCHUNK);
}

// The record at the start of the "fmt " chunk: its first 18 bytes, or 16 with no extra-bytes
// count; a chunk too short for the PCM fields holds none.
bool ReadFormat(RiffFile& file, const RiffChunk& chunk, WaveFormat& format) {
  if (chunk.cksize < PcmFormatBytes) return false;
  std::uint8_t record[WaveFormatBytes] = {};
  const auto wanted = std::int32_t(std::min<std::uint32_t>(chunk.cksize, WaveFormatBytes));
  if (file.Read(record, wanted) != wanted) return false;
  format = ParseWaveFormat(record);
  return true;
}

}  // namespace

bool CMmioHandle::OpenMmioFile(const std::string& fileName, std::uint32_t openFlags) {
  m_hmmio = RiffFile::Open(fileName, openFlags);
  return m_hmmio != nullptr;
}

bool CMmioHandle::OpenMmioMemory(const MemoryFileInfo& info) {
  m_hmmio = RiffFile::Open(info, MMIO_READWRITE);
  return m_hmmio != nullptr;
}

CWaveFile::~CWaveFile() {
  FreeImage();
  CloseStream();
}

bool CWaveFile::LoadFile(const std::string& fileName) {
  FreeImage();
  RegularFileBytes file = ReadRegularFile(fileName.c_str(), MaxWaveImageBytes);
  if (file.status != RegularFileBytes::Read || !file.whole) return false;
  auto block = std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[file.bytes.size()]);
  if (!block) return false;
  std::copy(file.bytes.begin(), file.bytes.end(), block.get());
  m_pOwnImage = std::move(block);
  m_pImage = m_pOwnImage.get();
  m_nImageSize = std::uint32_t(file.bytes.size());
  return true;
}

bool CWaveFile::LoadWaveResource(std::uint32_t resourceId, const WaveModule* module) {
  FreeImage();
  if (!module) return false;
  const auto id = std::uint16_t(resourceId);
  const auto found = std::find_if(module->resources.begin(), module->resources.end(),
                                  [id](const WaveResource& r) { return r.id == id; });
  if (found == module->resources.end() ||
      found->image.size() > std::numeric_limits<std::uint32_t>::max())
    return false;
  m_pImage = found->image.data();
  m_nImageSize = std::uint32_t(found->image.size());
  return m_pImage != nullptr;
}

bool CWaveFile::FreeImage() {
  if (!m_pImage) return false;
  m_pOwnImage.reset();
  m_pImage = nullptr;
  m_nImageSize = 0;
  return true;
}

bool CWaveFile::OpenImageChunk(CMmioHandle& handle, std::uint32_t id, RiffChunk& chunk) {
  if (!m_pImage) return false;
  MemoryFileInfo info;
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = m_pImage;
  info.cchBuffer = m_nImageSize;
  info.growBy = 0;
  return handle.OpenMmioMemory(info) && DescendToChunk(*handle.m_hmmio, id, chunk);
}

bool CWaveFile::GetFormat(WaveFormat& format) {
  if (m_bStreaming) {
    format = m_StreamFormat;
    return true;
  }
  CMmioHandle handle;
  RiffChunk chunk;
  WaveFormat read;
  if (!OpenImageChunk(handle, ChunkFmt, chunk) || !ReadFormat(*handle.m_hmmio, chunk, read))
    return false;
  format = read;
  return true;
}

std::uint32_t CWaveFile::GetDataSize() {
  if (m_bStreaming) return m_nStreamDataSize;
  CMmioHandle handle;
  RiffChunk chunk;
  return OpenImageChunk(handle, ChunkData, chunk) ? chunk.cksize : 0;
}

std::int32_t CWaveFile::ReadData(std::uint8_t* destination, std::uint32_t count) {
  const auto wanted = std::int32_t(std::min<std::uint32_t>(count, std::numeric_limits<std::int32_t>::max()));
  if (m_bStreaming) return m_pStream->m_hmmio->Read(destination, wanted);
  CMmioHandle handle;
  RiffChunk chunk;
  if (!OpenImageChunk(handle, ChunkData, chunk)) return 0;
  const auto n = std::int32_t(std::min<std::uint32_t>(std::uint32_t(wanted), chunk.cksize));
  return std::max(handle.m_hmmio->Read(destination, n), 0);
}

std::int32_t CWaveFile::ReadData(std::unique_ptr<std::uint8_t[]>& block) {
  if (m_bStreaming) return -1;
  CMmioHandle handle;
  RiffChunk chunk;
  if (!OpenImageChunk(handle, ChunkData, chunk) ||
      chunk.cksize > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
    return 0;
  block.reset(new (std::nothrow) std::uint8_t[chunk.cksize]);
  if (!block) return 0;
  return std::max(handle.m_hmmio->Read(block.get(), std::int32_t(chunk.cksize)), 0);
}

bool CWaveFile::OpenStream(const std::string& fileName) {
  CloseStream();
  auto holder = std::unique_ptr<CMmioHandle>(new (std::nothrow) CMmioHandle);
  if (!holder || !holder->OpenMmioFile(fileName, MMIO_ALLOCBUF)) return false;
  RiffFile& file = *holder->m_hmmio;
  RiffChunk fmt;
  WaveFormat format;
  if (!DescendToChunk(file, ChunkFmt, fmt) || !ReadFormat(file, fmt, format) || !file.Ascend(fmt))
    return false;
  // The "data" chunk may stand before "fmt ".
  RiffChunk data;
  if (file.Seek(0, SEEK_SET) != 0 || !DescendToChunk(file, ChunkData, data)) return false;
  m_pStream = std::move(holder);
  m_StreamFormat = format;
  m_nStreamDataSize = data.cksize;
  m_bStreaming = true;
  return true;
}

bool CWaveFile::CloseStream() {
  if (!m_bStreaming) return false;
  bool closed = true;
  if (m_pStream) closed = m_pStream->m_hmmio->Close();
  m_pStream.reset();
  m_bStreaming = false;
  return closed;
}

bool CWaveFile::PlayImage(bool async, bool loop) {
  CMmioHandle fmtHandle;
  RiffChunk fmt;
  WaveFormat format;
  CMmioHandle dataHandle;
  RiffChunk data;
  if (!OpenImageChunk(fmtHandle, ChunkFmt, fmt) || !ReadFormat(*fmtHandle.m_hmmio, fmt, format) ||
      !OpenImageChunk(dataHandle, ChunkData, data))
    return false;
  std::uint32_t flags = SND_MEMORY | SND_NODEFAULT;
  if (async) flags |= SND_ASYNC;
  if (loop) flags |= SND_LOOP | SND_ASYNC;
  return PlaySound(format, {m_pImage + data.dwDataOffset, data.cksize}, flags);
}

}  // namespace qv
