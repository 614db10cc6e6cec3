#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int FractionBits = 32;
constexpr float FractionScale = 1.0f / 4294967296.0f;

template <int Bits>
float Sample(const std::uint8_t* at) {
  if constexpr (Bits == 8)
    return float((int(at[0]) - 128) * 256);
  else
    return float(std::int16_t(ReadLe16(at)));
}

// Adds `frames` output frames of the voice into `mix`; a one-shot voice that reaches its end
// stops with its position back at 0.
template <int Bits, int Channels>
void MixVoiceInto(MixVoice& voice, float* mix, std::size_t frames) {
  constexpr std::size_t SampleBytes = Bits / 8;
  // Kept in locals: the stores into the mix could otherwise be taken to change them.
  const std::size_t frameBytes = voice.format.nBlockAlign;
  const std::uint64_t count = voice.frames;
  const std::uint64_t end = count << FractionBits;
  const std::uint64_t step = voice.step;
  const bool looping = voice.looping;
  const float gainLeft = voice.gainLeft;
  const float gainRight = voice.gainRight;
  const std::uint8_t* data = voice.data.data();
  std::uint64_t position = voice.position;
  std::size_t i = 0;
  for (; i < frames; ++i) {
    const std::uint64_t index = position >> FractionBits;
    const float fraction = float(position & 0xFFFFFFFFu) * FractionScale;
    std::uint64_t next = index + 1;
    if (next == count) next = looping ? 0 : index;
    const std::uint8_t* at = data + index * frameBytes;
    const std::uint8_t* nextAt = data + next * frameBytes;
    float left = Sample<Bits>(at);
    left += (Sample<Bits>(nextAt) - left) * fraction;
    float right = left;
    if constexpr (Channels == 2) {
      right = Sample<Bits>(at + SampleBytes);
      right += (Sample<Bits>(nextAt + SampleBytes) - right) * fraction;
    }
    mix[2 * i] += left * gainLeft;
    mix[2 * i + 1] += right * gainRight;
    position += step;
    if (position >= end) {
      if (!looping) {
        ++i;
        voice.playing = false;
        break;
      }
      position %= end;
    }
  }
  voice.consumed += step * i;
  voice.position = voice.playing ? position : 0;
}

void MixInto(MixVoice& voice, float* mix, std::size_t frames) {
  const bool stereo = voice.format.nChannels == 2;
  if (voice.format.wBitsPerSample == 8)
    stereo ? MixVoiceInto<8, 2>(voice, mix, frames) : MixVoiceInto<8, 1>(voice, mix, frames);
  else
    stereo ? MixVoiceInto<16, 2>(voice, mix, frames) : MixVoiceInto<16, 1>(voice, mix, frames);
}

std::int16_t Clip(float value) {
  return std::int16_t(std::lrint(std::clamp(value, -32768.0f, 32767.0f)));
}

}  // namespace

float AttenuationGain(std::int32_t hundredthsOfDb) {
  if (hundredthsOfDb <= DSBVOLUME_MIN) return 0.0f;
  return float(std::pow(10.0, double(hundredthsOfDb) / 2000.0));
}

std::shared_ptr<MixVoice> MakeMixVoice(const WaveFormat& format, std::uint32_t bytes) {
  auto voice = std::make_shared<MixVoice>();
  voice->format = format;
  voice->data.assign(bytes, format.wBitsPerSample == 8 ? 0x80 : 0);
  voice->frames = bytes / format.nBlockAlign;
  voice->step = (std::uint64_t(format.nSamplesPerSec) << FractionBits) / AudioOutput::SampleRate;
  return voice;
}

void Mixer::RemoveVoice(const MixVoice* voice) {
  std::erase_if(m_Voices, [voice](const auto& v) { return v.get() == voice; });
}

std::uint64_t Mixer::PlayedFramesOfLastRun() const {
  if (!m_bInterpolating) return m_nLastRunFrames;
  const auto elapsed = std::chrono::steady_clock::now() - m_LastRunStart;
  const auto frames = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                      AudioOutput::SampleRate / 1000000;
  return std::min<std::uint64_t>(std::uint64_t(std::max<std::int64_t>(frames, 0)), m_nLastRunFrames);
}

std::uint32_t Mixer::CursorBytes(const MixVoice& voice) const {
  std::uint64_t position = voice.position;
  if (voice.mixedInLastRun) {
    // A voice that played through the last run unchanged: looping, or short of its end.
    position = voice.positionAtMix + PlayedFramesOfLastRun() * voice.step;
    if (voice.looping) position %= voice.frames << FractionBits;
  }
  return std::uint32_t((position >> FractionBits) * voice.format.nBlockAlign);
}

std::uint64_t Mixer::PlayedBytes(const MixVoice& voice) const {
  std::uint64_t consumed = voice.consumed;
  if (voice.mixedInLastRun) consumed = voice.consumedAtMix + PlayedFramesOfLastRun() * voice.step;
  return (consumed >> FractionBits) * voice.format.nBlockAlign;
}

int Mixer::AddPullSource(AudioOutput::PullSource source) {
  std::lock_guard lock(m_SourcesLock);
  m_Sources.emplace_back(m_nNextSourceId, std::move(source));
  return m_nNextSourceId++;
}

void Mixer::RemovePullSource(int id) {
  std::lock_guard lock(m_SourcesLock);
  std::erase_if(m_Sources, [id](const auto& source) { return source.first == id; });
}

void Mixer::Render(std::int16_t* out, std::size_t frames) {
  m_Mix.assign(frames * AudioOutput::Channels, 0.0f);
  MixVoices(frames);
  RenderPullSources(frames);
  std::transform(m_Mix.begin(), m_Mix.end(), out, Clip);
}

void Mixer::MixVoices(std::size_t frames) {
  std::lock_guard lock(m_Lock);
  m_LastRunStart = std::chrono::steady_clock::now();
  m_nLastRunFrames = frames;
  for (const auto& voice : m_Voices) {
    voice->positionAtMix = voice->position;
    voice->consumedAtMix = voice->consumed;
    if (voice->playing) MixInto(*voice, m_Mix.data(), frames);
    voice->mixedInLastRun = voice->playing;
  }
}

// Outside the voices' lock: a synthesizer that takes long over its frames holds up no call
// on a buffer.
void Mixer::RenderPullSources(std::size_t frames) {
  std::lock_guard lock(m_SourcesLock);
  if (!m_Sources.empty()) {
    m_SourceFrames.resize(m_Mix.size());
    for (const auto& [id, source] : m_Sources) {
      std::fill(m_SourceFrames.begin(), m_SourceFrames.end(), 0);
      source(m_SourceFrames.data(), frames);
      for (std::size_t i = 0; i < m_Mix.size(); ++i) m_Mix[i] += float(m_SourceFrames[i]);
    }
  }
}

}  // namespace qv
