// Wave files for the tests: RIFF images built chunk by chunk, samples, and scratch files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/wave_format.h"

namespace qv::test {

struct Chunk {
  std::string id;
  std::vector<std::uint8_t> data;
  // An odd-sized chunk is followed by its pad byte.
  bool pad = true;
  // The size written in its header, when not that of its data.
  std::optional<std::uint32_t> declaredSize = std::nullopt;
};

// A "RIFF" chunk of the form type holding the chunks, its size counted unless given.
std::vector<std::uint8_t> RiffImage(const std::string& formType, const std::vector<Chunk>& chunks,
                                    std::optional<std::uint32_t> riffSize = std::nullopt);
// The first `bytes` bytes of the record (16 is the plain PCM form, 18 counts extra bytes).
std::vector<std::uint8_t> FormatData(const WaveFormat& format, std::size_t bytes = 16);
// "fmt " then "data".
std::vector<std::uint8_t> WaveImage(const WaveFormat& format, const std::vector<std::uint8_t>& samples);

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples);
// Interleaved 16-bit stereo of a test sound: loud, never silent, with no stretch repeated.
std::vector<std::int16_t> ToneSamples(std::size_t frames, int seed = 1);

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes the bytes to a file of that name in the folder and returns its path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string Path(const std::string& name) const { return (m_Path / name).string(); }

 private:
  std::filesystem::path m_Path;
};

}  // namespace qv::test
