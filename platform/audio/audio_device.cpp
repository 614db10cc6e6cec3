#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/audio/mixer.h"

namespace qv {

bool IsPlayablePcm(const WaveFormat& format) {
  if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (format.nChannels != 1 && format.nChannels != 2) return false;
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
  if (format.nBlockAlign != format.nChannels * format.wBitsPerSample / 8) return false;
  if (format.nSamplesPerSec < DSBFREQUENCY_MIN || format.nSamplesPerSec > DSBFREQUENCY_MAX)
    return false;
  return format.nAvgBytesPerSec == format.nSamplesPerSec * format.nBlockAlign;
}

AudioOutput::AudioOutput(bool interpolating) : m_pMixer(std::make_unique<Mixer>(interpolating)) {}

AudioOutput::~AudioOutput() = default;

int AudioOutput::AddPullSource(PullSource source) { return m_pMixer->AddPullSource(std::move(source)); }

void AudioOutput::RemovePullSource(int id) { m_pMixer->RemovePullSource(id); }

ManualAudioOutput::ManualAudioOutput() : AudioOutput(false) {}

void ManualAudioOutput::Render(std::int16_t* out, std::size_t frames) {
  GetMixer().Render(out, frames);
}

std::vector<std::int16_t> ManualAudioOutput::Render(std::size_t frames) {
  std::vector<std::int16_t> out(frames * Channels);
  Render(out.data(), frames);
  return out;
}

namespace {

constexpr WaveFormat OutputFormat =
    MakePcmFormat(AudioOutput::Channels, AudioOutput::SampleRate, 16);

}  // namespace

// The device's output format: playing it only keeps what the mixer does.
class PrimaryBuffer final : public AudioBuffer {
 public:
  explicit PrimaryBuffer(AudioDevice& device) : m_Device(device) {}
  bool Lock(std::uint32_t, std::uint32_t, void**, std::uint32_t*, void**, std::uint32_t*) override {
    return false;
  }
  bool Unlock(void*, std::uint32_t, void*, std::uint32_t) override { return false; }
  bool Play(std::uint32_t, std::uint32_t, std::uint32_t) override { return true; }
  bool Stop() override { return true; }
  bool SetCurrentPosition(std::uint32_t) override { return false; }
  bool GetCurrentPosition(std::uint32_t*, std::uint32_t*) override { return false; }
  bool GetPlayedBytes(std::uint64_t*) override { return false; }
  bool GetStatus(std::uint32_t* status) override {
    *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
    return true;
  }
  bool Restore() override { return true; }
  bool SetVolume(std::int32_t) override { return false; }
  bool GetVolume(std::int32_t*) override { return false; }
  bool SetPan(std::int32_t) override { return false; }
  bool GetPan(std::int32_t*) override { return false; }
  bool SetFormat(const WaveFormat& format) override { return format == OutputFormat; }
  bool GetFormat(WaveFormat* format) override {
    *format = OutputFormat;
    return true;
  }
  std::uint32_t GetBufferBytes() override { return 0; }
  void Release() override;

 private:
  AudioDevice& m_Device;
};

// A secondary buffer: its voice in the output's mixer. Lock hands out a copy of the region,
// so what the caller writes outside the mixer's lock reaches the voice only at Unlock.
class DeviceBuffer final : public AudioBuffer {
 public:
  DeviceBuffer(AudioDevice& device, std::uint32_t flags, std::shared_ptr<MixVoice> voice)
      : m_Device(device),
        m_Mixer(device.Output().GetMixer()),
        m_nFlags(flags),
        m_pVoice(std::move(voice)) {}

  bool Lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
            void** part2, std::uint32_t* bytes2) override {
    const auto size = GetBufferBytes();
    if (m_bLocked || offset >= size || bytes == 0 || bytes > size) return false;
    m_nLockOffset = offset;
    m_nLockBytes1 = std::min(bytes, size - offset);
    m_nLockBytes2 = bytes - m_nLockBytes1;
    m_Staging.resize(bytes);
    {
      std::lock_guard lock(m_Mixer.Lock());
      const auto& data = m_pVoice->data;
      std::memcpy(m_Staging.data(), data.data() + offset, m_nLockBytes1);
      std::memcpy(m_Staging.data() + m_nLockBytes1, data.data(), m_nLockBytes2);
    }
    m_bLocked = true;
    *part1 = m_Staging.data();
    *bytes1 = m_nLockBytes1;
    *part2 = m_nLockBytes2 ? m_Staging.data() + m_nLockBytes1 : nullptr;
    *bytes2 = m_nLockBytes2;
    return true;
  }

  bool Unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) override {
    if (!m_bLocked || part1 != m_Staging.data() || bytes1 > m_nLockBytes1 ||
        bytes2 > m_nLockBytes2 || (bytes2 && part2 != m_Staging.data() + m_nLockBytes1))
      return false;
    m_bLocked = false;
    std::lock_guard lock(m_Mixer.Lock());
    auto& data = m_pVoice->data;
    std::memcpy(data.data() + m_nLockOffset, m_Staging.data(), bytes1);
    std::memcpy(data.data(), m_Staging.data() + m_nLockBytes1, bytes2);
    return true;
  }

  bool Play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
    std::lock_guard lock(m_Mixer.Lock());
    if (!m_pVoice->playing) m_pVoice->mixedInLastRun = false;
    m_pVoice->playing = true;
    m_pVoice->looping = flags & DSBPLAY_LOOPING;
    return true;
  }

  bool Stop() override {
    std::lock_guard lock(m_Mixer.Lock());
    m_pVoice->playing = false;
    m_pVoice->mixedInLastRun = false;
    return true;
  }

  bool SetCurrentPosition(std::uint32_t offset) override {
    std::lock_guard lock(m_Mixer.Lock());
    if (offset >= m_pVoice->data.size()) return false;
    m_pVoice->position = std::uint64_t(offset / m_pVoice->format.nBlockAlign) << 32;
    m_pVoice->mixedInLastRun = false;
    return true;
  }

  bool GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) override {
    std::lock_guard lock(m_Mixer.Lock());
    if (play) *play = m_Mixer.CursorBytes(*m_pVoice);
    if (write) *write = std::uint32_t((m_pVoice->position >> 32) * m_pVoice->format.nBlockAlign);
    return true;
  }

  bool GetPlayedBytes(std::uint64_t* played) override {
    std::lock_guard lock(m_Mixer.Lock());
    *played = m_Mixer.PlayedBytes(*m_pVoice);
    return true;
  }

  bool GetStatus(std::uint32_t* status) override {
    std::lock_guard lock(m_Mixer.Lock());
    *status = m_pVoice->playing ? DSBSTATUS_PLAYING | (m_pVoice->looping ? DSBSTATUS_LOOPING : 0) : 0;
    return true;
  }

  // The mixer's memory is never taken away.
  bool Restore() override { return true; }

  bool SetVolume(std::int32_t volume) override { return SetControl(VolumeControl, volume); }
  bool GetVolume(std::int32_t* volume) override { return GetControl(VolumeControl, volume); }
  bool SetPan(std::int32_t pan) override { return SetControl(PanControl, pan); }
  bool GetPan(std::int32_t* pan) override { return GetControl(PanControl, pan); }

  bool SetFormat(const WaveFormat&) override { return false; }

  bool GetFormat(WaveFormat* format) override {
    *format = m_pVoice->format;
    return true;
  }

  std::uint32_t GetBufferBytes() override { return std::uint32_t(m_pVoice->data.size()); }

  void Release() override;

  ~DeviceBuffer() override {
    std::lock_guard lock(m_Mixer.Lock());
    m_Mixer.RemoveVoice(m_pVoice.get());
  }

 private:
  // A quantity of the voice's gains (volume, pan): the capability that allows it, its range
  // and the voice's field.
  struct Control {
    std::uint32_t capability;
    std::int32_t min;
    std::int32_t max;
    std::int32_t MixVoice::*field;
  };
  static constexpr Control VolumeControl = {DSBCAPS_CTRLVOLUME, DSBVOLUME_MIN, DSBVOLUME_MAX,
                                            &MixVoice::volume};
  static constexpr Control PanControl = {DSBCAPS_CTRLPAN, DSBPAN_LEFT, DSBPAN_RIGHT,
                                         &MixVoice::pan};

  // A value out of range is refused, not clamped.
  bool SetControl(const Control& control, std::int32_t value) {
    if (!(m_nFlags & control.capability) || value < control.min || value > control.max)
      return false;
    std::lock_guard lock(m_Mixer.Lock());
    m_pVoice.get()->*control.field = value;
    UpdateGains();
    return true;
  }

  bool GetControl(const Control& control, std::int32_t* value) {
    if (!(m_nFlags & control.capability)) return false;
    std::lock_guard lock(m_Mixer.Lock());
    *value = m_pVoice.get()->*control.field;
    return true;
  }

  // Pan attenuates the other side only.
  void UpdateGains() {
    const float gain = AttenuationGain(m_pVoice->volume);
    const std::int32_t pan = m_pVoice->pan;
    m_pVoice->gainLeft = gain * (pan > 0 ? AttenuationGain(-pan) : 1.0f);
    m_pVoice->gainRight = gain * (pan < 0 ? AttenuationGain(pan) : 1.0f);
  }

  AudioDevice& m_Device;
  Mixer& m_Mixer;
  const std::uint32_t m_nFlags;
  std::shared_ptr<MixVoice> m_pVoice;
  std::vector<std::uint8_t> m_Staging;
  bool m_bLocked = false;
  std::uint32_t m_nLockOffset = 0;
  std::uint32_t m_nLockBytes1 = 0;
  std::uint32_t m_nLockBytes2 = 0;
};

void PrimaryBuffer::Release() {
  m_Device.Forget(this);
  delete this;
}

void DeviceBuffer::Release() {
  m_Device.Forget(this);
  delete this;
}

AudioDevice::AudioDevice(std::shared_ptr<AudioOutput> output) : m_pOutput(std::move(output)) {}

AudioDevice::~AudioDevice() {
  for (AudioBuffer* buffer : std::vector(m_Buffers)) buffer->Release();
}

bool AudioDevice::SetCooperativeLevel(const WindowHandle& window, std::uint32_t level) {
  return window && level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY;
}

AudioBuffer* AudioDevice::CreateSoundBuffer(const SoundBufferDesc& desc) {
  if (desc.dwSize != SoundBufferDesc{}.dwSize) return nullptr;
  if (desc.dwFlags & DSBCAPS_PRIMARYBUFFER) {
    if (desc.dwBufferBytes != 0 || desc.lpwfxFormat) return nullptr;
    auto primary = std::make_unique<PrimaryBuffer>(*this);
    m_Buffers.push_back(primary.get());
    return primary.release();
  }
  const WaveFormat* format = desc.lpwfxFormat;
  if (!format || !IsPlayablePcm(*format) || desc.dwBufferBytes < DSBSIZE_MIN ||
      desc.dwBufferBytes > DSBSIZE_MAX || desc.dwBufferBytes < format->nBlockAlign)
    return nullptr;
  try {
    auto voice = MakeMixVoice(*format, desc.dwBufferBytes);
    // Its destructor takes the voice out of the mixer again should a later step fail.
    auto buffer = std::make_unique<DeviceBuffer>(*this, desc.dwFlags, voice);
    {
      std::lock_guard lock(m_pOutput->GetMixer().Lock());
      m_pOutput->GetMixer().AddVoice(std::move(voice));
    }
    m_Buffers.push_back(buffer.get());
    return buffer.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void AudioDevice::Forget(AudioBuffer* buffer) { std::erase(m_Buffers, buffer); }

std::unique_ptr<AudioDevice> OpenAudioDevice() {
  auto output = SharedAudioOutput();
  if (!output) return nullptr;
  return std::make_unique<AudioDevice>(std::move(output));
}

}  // namespace qv
