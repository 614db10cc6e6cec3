#include "tests/sound/wave_builder.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "platform/bytes/little_endian.h"

namespace qv::test {
namespace {

void AppendId(const std::string& id, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < 4; ++i) out.push_back(std::uint8_t(i < id.size() ? id[i] : ' '));
}

}  // namespace

std::vector<std::uint8_t> RiffImage(const std::string& formType, const std::vector<Chunk>& chunks,
                                    std::optional<std::uint32_t> riffSize) {
  std::vector<std::uint8_t> body;
  AppendId(formType, body);
  for (const Chunk& chunk : chunks) {
    AppendId(chunk.id, body);
    AppendLe32(chunk.declaredSize.value_or(std::uint32_t(chunk.data.size())), body);
    body.insert(body.end(), chunk.data.begin(), chunk.data.end());
    if (chunk.pad && chunk.data.size() % 2) body.push_back(0);
  }
  std::vector<std::uint8_t> image;
  AppendId("RIFF", image);
  AppendLe32(riffSize.value_or(std::uint32_t(body.size())), image);
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

std::vector<std::uint8_t> FormatData(const WaveFormat& format, std::size_t bytes) {
  std::vector<std::uint8_t> record(WaveFormatBytes);
  WriteWaveFormat(format, record.data());
  record.resize(bytes);
  return record;
}

std::vector<std::uint8_t> WaveImage(const WaveFormat& format, const std::vector<std::uint8_t>& samples) {
  return RiffImage("WAVE", {{"fmt ", FormatData(format)}, {"data", samples}});
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t s : samples) AppendLe16(std::uint16_t(s), bytes);
  return bytes;
}

std::vector<std::int16_t> ToneSamples(std::size_t frames, int seed) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    // Hashed, so no stretch of it repeats; never near 0, different on the two sides.
    std::uint32_t x = std::uint32_t(i) * 0x9E3779B1u + std::uint32_t(seed) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    const int value = int(x % 20000) + 1000;
    samples.push_back(std::int16_t(value));
    samples.push_back(std::int16_t(-value / 2));
  }
  return samples;
}

ScratchFolder::ScratchFolder() {
  static std::atomic<int> serial{0};
  m_Path = std::filesystem::temp_directory_path() /
           ("qv-sound-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(m_Path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(m_Path, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::string path = Path(name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
  return path;
}

}  // namespace qv::test
