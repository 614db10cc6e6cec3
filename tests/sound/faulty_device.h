// A sound device over the deterministic output whose calls fail on demand and whose buffers
// can lose their memory, as a real device's may, for the failure roads of the sound library.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

namespace qv::test {

struct DeviceFaults {
  bool cooperativeLevel = false;
  bool primary = false;
  bool primaryFormat = false;
  bool create = false;
  bool lock = false;
  bool unlock = false;
  bool play = false;
  bool stop = false;
  bool setPosition = false;
  bool getPosition = false;
  bool setVolume = false;
  bool getVolume = false;
  bool setPan = false;
  bool getPan = false;
  // Restores that fail before one succeeds.
  int failingRestores = 0;
};

class FaultyDevice;

class FaultyBuffer final : public AudioBuffer {
 public:
  FaultyBuffer(FaultyDevice& device, AudioBuffer* inner);
  ~FaultyBuffer() override = default;

  // The memory is taken away: the buffer stops, its bytes are gone, and it refuses to play or
  // be locked until restored.
  void Lose();
  // Every device volume set, in order.
  const std::vector<std::int32_t>& VolumesSet() const { return m_Volumes; }
  std::uint32_t InnerStatus();

  bool Lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
            void** part2, std::uint32_t* bytes2) override;
  bool Unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) override;
  bool Play(std::uint32_t reserved1, std::uint32_t priority, std::uint32_t flags) override;
  bool Stop() override;
  bool SetCurrentPosition(std::uint32_t offset) override;
  bool GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) override;
  bool GetPlayedBytes(std::uint64_t* played) override;
  bool GetStatus(std::uint32_t* status) override;
  bool Restore() override;
  bool SetVolume(std::int32_t volume) override;
  bool GetVolume(std::int32_t* volume) override;
  bool SetPan(std::int32_t pan) override;
  bool GetPan(std::int32_t* pan) override;
  bool SetFormat(const WaveFormat& format) override;
  bool GetFormat(WaveFormat* format) override;
  std::uint32_t GetBufferBytes() override;
  void Release() override;

 private:
  FaultyDevice& m_Device;
  DeviceFaults& m_Faults;
  AudioBuffer* m_pInner;
  bool m_bLost = false;
  std::vector<std::int32_t> m_Volumes;
};

class FaultyDevice final : public AudioDevice {
 public:
  FaultyDevice(std::shared_ptr<AudioOutput> output, DeviceFaults& faults)
      : AudioDevice(std::move(output)), m_Faults(faults) {}
  ~FaultyDevice() override;

  bool SetCooperativeLevel(const WindowHandle& window, std::uint32_t level) override;
  AudioBuffer* CreateSoundBuffer(const SoundBufferDesc& desc) override;

  DeviceFaults& Faults() { return m_Faults; }
  // The secondary buffers alive, oldest first.
  const std::vector<FaultyBuffer*>& Buffers() const { return m_Buffers; }

 private:
  friend class FaultyBuffer;

  DeviceFaults& m_Faults;
  std::vector<FaultyBuffer*> m_Buffers;
  std::vector<FaultyBuffer*> m_Primaries;
};

}  // namespace qv::test
