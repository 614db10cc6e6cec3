// The wave reader over any bytes, in both modes: the whole image in memory, and the same bytes
// as a file opened for streaming; then a static and a streamed sound made from them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_device.h"
#include "sound/sound_buffer.h"
#include "sound/wave_file.h"

namespace {

void ReadAll(qv::CWaveFile& reader) {
  qv::WaveFormat format;
  reader.GetFormat(format);
  const std::uint32_t size = reader.GetDataSize();
  std::vector<std::uint8_t> bytes(std::min<std::uint32_t>(size, 1 << 16) + 16);
  reader.ReadData(bytes.data(), std::uint32_t(bytes.size()));
  reader.ReadData(bytes.data(), std::uint32_t(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "wave_reader_fuzz." + std::to_string(getpid()) + ".wav";
  static auto output = std::make_shared<qv::ManualAudioOutput>();
  static qv::AudioDevice device(output);

  const qv::WaveResource resources[] = {{1, {data, size}}};
  const qv::WaveModule module{resources};
  qv::CWaveFile image;
  if (image.LoadWaveResource(1, &module)) {
    ReadAll(image);
    std::unique_ptr<std::uint8_t[]> block;
    image.ReadData(block);
  }

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  qv::CWaveFile stream;
  if (stream.OpenStream(path)) ReadAll(stream);

  qv::CSoundBuffer still;
  if (still.LoadFromFile(path, &device)) still.ReleaseBuffer();
  qv::CSoundBuffer streamed;
  if (streamed.OpenStream(path, &device)) {
    streamed.Play(true);
    output->Render(256);
    streamed.ServiceStream();
    streamed.ReleaseBuffer();
  }
  std::remove(path.c_str());
  return 0;
}
