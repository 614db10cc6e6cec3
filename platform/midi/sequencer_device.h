// One open sequencer: a MIDI file played by a FluidSynth synthesizer that renders into the
// caller's buffer whenever the audio output pulls frames. Its player is timed by the frames
// rendered, so it runs no thread of its own, and the song stands still while nothing renders.
#pragma once

#include <fluidsynth/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace qv {

enum class SequencerMode { Stopped, Playing, Paused };

class SequencerDevice {
 public:
  // None when the soundfont does not load or the song is refused by the synthesizer.
  static std::unique_ptr<SequencerDevice> Create(const std::filesystem::path& soundFont,
                                                 int sampleRate,
                                                 std::span<const std::uint8_t> song);
  ~SequencerDevice();
  SequencerDevice(const SequencerDevice&) = delete;
  SequencerDevice& operator=(const SequencerDevice&) = delete;

  // Playing from where the song stands; from its start once it has played out.
  void Play();
  void Pause();   // playing only
  void Resume();  // paused only
  void Stop();
  // Stopped also once the song has played out.
  SequencerMode Mode();

  // Fills frames (interleaved left and right) with the next stretch of the song, each channel
  // scaled by its half of the output volume word (left in the low 16 bits); silence unless
  // playing. Called on the audio thread.
  void Render(std::span<std::int16_t> frames, std::uint32_t volume);

 private:
  SequencerDevice() = default;
  void SettleEnd();

  std::mutex mutex_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  SequencerMode mode_ = SequencerMode::Stopped;
  bool playedOut_ = false;
  std::vector<float> scratch_;
};

}  // namespace qv
