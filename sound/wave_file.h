// The wave file reader: the format record and the sample bytes of a RIFF "WAVE" sound, from a
// whole image in memory (a file read at once, or a wave resource) or from a file opened for
// streaming. It knows nothing of sound output; its owner serialises access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/wave_format.h"
#include "platform/riff/riff_file.h"

namespace qv {

// The most sample data a static sound may hold, far more than any real effect (about 95
// seconds of 44100 Hz 16-bit stereo): a header that claims more is not loaded.
constexpr std::uint32_t MaxStaticSoundBytes = 16u << 20;
// The largest file read whole as an image: that much data and room for the file's other
// chunks.
constexpr std::size_t MaxWaveImageBytes = MaxStaticSoundBytes + (1u << 20);

// The holder of an open RIFF file; its owner closes it.
class CMmioHandle {
 public:
  bool OpenMmioFile(const std::string& fileName, std::uint32_t openFlags);
  bool OpenMmioMemory(const MemoryFileInfo& info);

  std::unique_ptr<RiffFile> m_hmmio;
};

// A module's wave resources by id; the program carries none.
struct WaveResource {
  std::uint16_t id;
  std::span<const std::uint8_t> image;
};
struct WaveModule {
  std::span<const WaveResource> resources;
};

class CWaveFile {
 public:
  CWaveFile() = default;
  // Frees the image, then closes the stream.
  virtual ~CWaveFile();
  CWaveFile(const CWaveFile&) = delete;
  CWaveFile& operator=(const CWaveFile&) = delete;

  // Replaces the image with the whole file, read without waiting on it; false, with no image,
  // when it cannot be read, is no regular file or is larger than MaxWaveImageBytes.
  bool LoadFile(const std::string& fileName);
  // Replaces the image with the module's wave resource of that id (the low 16 bits; a null
  // module is the program's own).
  bool LoadWaveResource(std::uint32_t resourceId, const WaveModule* module = nullptr);
  // False when there was no image.
  bool FreeImage();

  // The format record: the stream's, else the first bytes of the image's "fmt " chunk. False,
  // the destination untouched, when there is none.
  bool GetFormat(WaveFormat& format);
  // The size of the "data" chunk; 0 when there is none.
  std::uint32_t GetDataSize();
  // Streaming: the next `count` bytes of the file (the count read, 0 at the end, -1 on error).
  // Else the first bytes of the image's "data" chunk, at most `count`: the count copied.
  std::int32_t ReadData(std::uint8_t* destination, std::uint32_t count);
  // The whole "data" chunk of the image into a new block of its size: the count copied, 0 when
  // there is none. Not while streaming.
  std::int32_t ReadData(std::unique_ptr<std::uint8_t[]>& block);

  // Replaces the stream with the file, positioned at its first sample byte.
  bool OpenStream(const std::string& fileName);
  // False, changing nothing, when not streaming; else true when the file closed cleanly.
  bool CloseStream();
  bool IsStreaming() const { return m_bStreaming; }

  // Plays the image through the simple sound player: at once or to its end, looping (and so
  // at once) or not. False without an image or when it does not play.
  bool PlayImage(bool async, bool loop);

 private:
  // The image as a memory file, descended into its "WAVE" form and then the chunk `id`.
  bool OpenImageChunk(CMmioHandle& handle, std::uint32_t id, RiffChunk& chunk);

  // The image: a block of the reader's own, or a resource it only points at.
  std::unique_ptr<std::uint8_t[]> m_pOwnImage;
  const std::uint8_t* m_pImage = nullptr;
  std::uint32_t m_nImageSize = 0;
  bool m_bStreaming = false;
  std::unique_ptr<CMmioHandle> m_pStream;
  WaveFormat m_StreamFormat;
  std::uint32_t m_nStreamDataSize = 0;
};

}  // namespace qv
