// The mixer of an audio output: every playing voice, converted to 44100 Hz 16-bit stereo with
// its gains, plus the pull sources, summed and clipped. Voices are read and changed only under
// its lock, which it holds while it mixes them; the pull sources render under a lock of their
// own, so however long one takes, no call on a buffer waits for it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.h"

namespace qv {

// One buffer's sound as the mixer plays it. Positions are in frames of the buffer's own
// format, with 32 bits of fraction.
struct MixVoice {
  WaveFormat format;
  std::vector<std::uint8_t> data;
  std::uint64_t frames = 0;
  std::uint64_t position = 0;
  // Position advance per output frame.
  std::uint64_t step = 0;
  // Total advance since the voice was made, every lap counted.
  std::uint64_t consumed = 0;
  bool playing = false;
  bool looping = false;
  std::int32_t volume = 0;
  std::int32_t pan = 0;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  // Where the last run of the mixer began for this voice; its cursor moves on from there in
  // real time while `mixedInLastRun` holds (the voice played through that run unchanged).
  std::uint64_t positionAtMix = 0;
  std::uint64_t consumedAtMix = 0;
  bool mixedInLastRun = false;
};

// A stopped voice of `bytes` bytes of silence in the format.
std::shared_ptr<MixVoice> MakeMixVoice(const WaveFormat& format, std::uint32_t bytes);

// The gain of an attenuation in hundredths of a decibel; -10000 and below are silence.
float AttenuationGain(std::int32_t hundredthsOfDb);

class Mixer {
 public:
  explicit Mixer(bool interpolating) : m_bInterpolating(interpolating) {}

  std::mutex& Lock() { return m_Lock; }

  // Under the lock.
  void AddVoice(std::shared_ptr<MixVoice> voice) { m_Voices.push_back(std::move(voice)); }
  void RemoveVoice(const MixVoice* voice);
  // The voice's play cursor in bytes and its played count, interpolated.
  std::uint32_t CursorBytes(const MixVoice& voice) const;
  std::uint64_t PlayedBytes(const MixVoice& voice) const;

  // Take the sources' lock themselves; a removal waits for a render of the source under way.
  int AddPullSource(AudioOutput::PullSource source);
  void RemovePullSource(int id);
  // Mixes the next `frames` frames into `out`, interleaved stereo. One thread at a time.
  void Render(std::int16_t* out, std::size_t frames);

 private:
  void MixVoices(std::size_t frames);
  void RenderPullSources(std::size_t frames);
  // Output frames of the last run that count as played by now.
  std::uint64_t PlayedFramesOfLastRun() const;

  std::mutex m_Lock;
  const bool m_bInterpolating;
  std::vector<std::shared_ptr<MixVoice>> m_Voices;
  std::mutex m_SourcesLock;
  std::vector<std::pair<int, AudioOutput::PullSource>> m_Sources;
  int m_nNextSourceId = 1;
  std::vector<float> m_Mix;
  std::vector<std::int16_t> m_SourceFrames;
  std::chrono::steady_clock::time_point m_LastRunStart;
  std::uint64_t m_nLastRunFrames = 0;
};

}  // namespace qv
