// What the synthesizer costs: opening a sequencer (the soundfont loads at every open, on the
// caller's thread) and mixing a second of an eight-note organ chord into the sound output, as
// its thread does.
#include "midi_songs.h"
#include "platform/midi/midi_system.h"
#include "platform/midi/sequencer_device.h"
#include "platform/midi/sound_font.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <string>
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
void BM_MixSecondOfChord(benchmark::State& state) {
  ScratchFolder scratch("qv midi bench");
  WriteFileBytes("chord.mid", ChordSong(Chord, 600, ChurchOrgan));
  const auto output = std::make_shared<ManualAudioOutput>();
  MidiSystem midi(FindSoundFont(SystemSoundFontFolder), [&output] { return output; });
  std::string answer;
  midi.SendCommand("open " + (scratch.Path() / "chord.mid").string() +
                       " type sequencer alias MIDI_PLAYER ",
                   answer);
  midi.SendCommand("play MIDI_PLAYER", answer);
  std::vector<std::int16_t> block(2 * BlockFrames);
  for (auto _ : state) {
    for (int frames = 0; frames < Rate; frames += BlockFrames) {
      output->Render(block.data(), BlockFrames);
      benchmark::DoNotOptimize(block.data());
    }
  }
  if (Peak(block) == 0) state.SkipWithError("the chord was not heard");
}
BENCHMARK(BM_MixSecondOfChord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
