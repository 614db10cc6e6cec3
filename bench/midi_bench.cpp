// What the synthesizer costs: opening a sequencer (the soundfont loads at every open, on the
// caller's thread) and rendering a second of an eight-note organ chord on the audio thread.
#include "midi_songs.h"
#include "platform/midi/sequencer_device.h"
#include "platform/midi/sound_font.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace qv {
namespace {

constexpr int Rate = 44100;
constexpr int BlockFrames = 1024;
const int Chord[] = {48, 52, 55, 60, 64, 67, 72, 76};
constexpr int ChurchOrgan = 19;  // sounds for as long as it is held

void BM_OpenSequencer(benchmark::State& state) {
  const auto font = FindSoundFont(SystemSoundFontFolder);
  const std::vector<std::uint8_t> song = ChordSong(Chord, 60);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SequencerDevice::Create(*font, Rate, song));
  }
}
BENCHMARK(BM_OpenSequencer)->Unit(benchmark::kMillisecond);

// Reported per second of sound: under 1 s of work means faster than real time.
void BM_RenderSecondOfChord(benchmark::State& state) {
  const auto font = FindSoundFont(SystemSoundFontFolder);
  const auto device = SequencerDevice::Create(*font, Rate, ChordSong(Chord, 600, ChurchOrgan));
  device->Play();
  std::vector<std::int16_t> block(2 * BlockFrames);
  for (auto _ : state) {
    for (int frames = 0; frames < Rate; frames += BlockFrames) {
      device->Render(block, 0xFFFFFFFF);
      benchmark::DoNotOptimize(block.data());
    }
  }
}
BENCHMARK(BM_RenderSecondOfChord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
