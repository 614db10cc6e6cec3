// The mixer's cost per second of audio: ten buffers playing at once, rendered in the device's
// 1024-frame callbacks, as the output's callback runs it; once with every buffer in the
// output's own format and once with a mix of rates, widths and channel counts to convert.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio_device.h"

namespace qv {
namespace {

constexpr std::size_t Slots = 10;
constexpr std::size_t CallbackFrames = 1024;

void BM_MixSecond(benchmark::State& state, std::vector<WaveFormat> formats) {
  auto output = std::make_shared<ManualAudioOutput>();
  AudioDevice device(output);
  for (std::size_t slot = 0; slot < Slots; ++slot) {
    const WaveFormat& format = formats[slot % formats.size()];
    SoundBufferDesc desc;
    desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    desc.dwBufferBytes = 3 * format.nAvgBytesPerSec;
    desc.lpwfxFormat = &format;
    AudioBuffer* buffer = device.CreateSoundBuffer(desc);
    buffer->SetVolume(-600);
    buffer->SetPan(std::int32_t(slot) * 1000 - 5000);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
  }
  std::vector<std::int16_t> out(CallbackFrames * AudioOutput::Channels);
  for (auto _ : state) {
    for (std::size_t frames = 0; frames < AudioOutput::SampleRate; frames += CallbackFrames)
      output->Render(out.data(), CallbackFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * AudioOutput::SampleRate);
  state.SetLabel("per second of audio, 10 buffers");
}

BENCHMARK_CAPTURE(BM_MixSecond, OutputFormat, {MakePcmFormat(2, 44100, 16)})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MixSecond, Converted,
                  {MakePcmFormat(2, 44100, 16), MakePcmFormat(1, 22050, 16), MakePcmFormat(1, 11025, 8),
                   MakePcmFormat(2, 48000, 16), MakePcmFormat(2, 8000, 8)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
