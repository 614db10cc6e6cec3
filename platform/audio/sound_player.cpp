#include "platform/audio/sound_player.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/audio/audio_device.h"
#include "platform/thread/tick_count.h"

namespace qv {
namespace {

constexpr std::uint32_t WaitStepMs = 10;
// A sound waited for is given this long past its length, should the device fall behind.
constexpr std::uint32_t WaitMarginMs = 500;

struct Player {
  std::mutex lock;
  std::unique_ptr<AudioDevice> device;
  AudioBuffer* buffer = nullptr;

  void End() {
    if (buffer) buffer->Release();
    buffer = nullptr;
  }

  bool Start(const WaveFormat& format, std::span<const std::uint8_t> samples, bool loop) {
    if (!device) device = OpenAudioDevice();
    if (!device) return false;
    SoundBufferDesc desc;
    desc.dwFlags = DSBCAPS_STATIC;
    desc.dwBufferBytes = std::uint32_t(samples.size());
    desc.lpwfxFormat = &format;
    buffer = device->CreateSoundBuffer(desc);
    void* part1 = nullptr;
    void* part2 = nullptr;
    std::uint32_t bytes1 = 0;
    std::uint32_t bytes2 = 0;
    if (!buffer || !buffer->Lock(0, desc.dwBufferBytes, &part1, &bytes1, &part2, &bytes2)) {
      End();
      return false;
    }
    std::memcpy(part1, samples.data(), bytes1);
    if (!buffer->Unlock(part1, bytes1, part2, bytes2) ||
        !buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0)) {
      End();
      return false;
    }
    return true;
  }

  bool Playing() {
    std::uint32_t status = 0;
    return buffer && buffer->GetStatus(&status) && (status & DSBSTATUS_PLAYING);
  }
};

Player& ThePlayer() {
  static Player player;
  return player;
}

}  // namespace

bool PlaySound(const WaveFormat& format, std::span<const std::uint8_t> samples, std::uint32_t flags) {
  Player& player = ThePlayer();
  std::lock_guard lock(player.lock);
  player.End();
  if (samples.empty() || !(flags & SND_MEMORY) || samples.size() > DSBSIZE_MAX) {
    player.device.reset();
    return false;
  }
  const bool async = flags & SND_ASYNC;
  if (!player.Start(format, samples, async && (flags & SND_LOOP))) return false;
  if (async) return true;
  const auto lengthMs = std::uint64_t(samples.size()) * 1000 / format.nAvgBytesPerSec;
  for (std::uint64_t waited = 0; player.Playing() && waited < lengthMs + WaitMarginMs;
       waited += WaitStepMs)
    Sleep(WaitStepMs);
  player.End();
  return true;
}

}  // namespace qv
