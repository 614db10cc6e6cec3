/*
 * Wraps a working audio device and its buffers so that tests can make chosen calls fail. The
 * device hands out a wrapper for each inner buffer it creates and keeps it in one of two lists,
 * primary or ordinary, until release or its own end. Wrapper calls consult the fault switches and
 * otherwise pass to the inner buffer. Loss is simulated on top: a lost buffer refuses to lock or
 * play until a restore succeeds.
 */
#include "tests/sound/faulty_device.h"

#include <algorithm>
#include <cstring>

namespace qv::test {

FaultyBuffer::FaultyBuffer(FaultyDevice& device, AudioBuffer* inner)
    : m_Device(device), m_Faults(device.Faults()), m_pInner(inner) {}

// Works on the inner buffer directly, so the fault switches can't block it. The old sound is
// overwritten with a non-zero fill, so a caller that restores without writing its samples again is
// left with neither the old sound nor silence.
void FaultyBuffer::Lose() {
  m_pInner->Stop();
  void* part1 = nullptr;
  void* part2 = nullptr;
  std::uint32_t bytes1 = 0;
  std::uint32_t bytes2 = 0;
  if (m_pInner->Lock(0, m_pInner->GetBufferBytes(), &part1, &bytes1, &part2, &bytes2)) {
    std::memset(part1, 0x55, bytes1);
    m_pInner->Unlock(part1, bytes1, part2, bytes2);
  }
  m_bLost = true;
}

std::uint32_t FaultyBuffer::InnerStatus() {
  std::uint32_t status = 0;
  m_pInner->GetStatus(&status);
  return status;
}

bool FaultyBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, void** part1,
                        std::uint32_t* bytes1, void** part2, std::uint32_t* bytes2) {
  // A refusal here returns before the inner call, so the output pointers and sizes stay unwritten.
  return !m_Faults.lock && !m_bLost && m_pInner->Lock(offset, bytes, part1, bytes1, part2, bytes2);
}

bool FaultyBuffer::Unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) {
  // A refused unlock still hands the region back, so the next lock can be had.
  const bool unlocked = m_pInner->Unlock(part1, bytes1, part2, bytes2);
  return !m_Faults.unlock && unlocked;
}

bool FaultyBuffer::Play(std::uint32_t reserved1, std::uint32_t priority, std::uint32_t flags) {
  return !m_Faults.play && !m_bLost && m_pInner->Play(reserved1, priority, flags);
}

bool FaultyBuffer::Stop() { return !m_Faults.stop && m_pInner->Stop(); }

bool FaultyBuffer::SetCurrentPosition(std::uint32_t offset) {
  return !m_Faults.setPosition && m_pInner->SetCurrentPosition(offset);
}

bool FaultyBuffer::GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) {
  return !m_Faults.getPosition && m_pInner->GetCurrentPosition(play, write);
}

bool FaultyBuffer::GetPlayedBytes(std::uint64_t* played) {
  return !m_Faults.getPosition && m_pInner->GetPlayedBytes(played);
}

bool FaultyBuffer::GetStatus(std::uint32_t* status) {
  if (!m_pInner->GetStatus(status)) return false;
  // Adds the lost bit to the inner status, whose other bits stay as they were.
  if (m_bLost) *status |= DSBSTATUS_BUFFERLOST;
  return true;
}

bool FaultyBuffer::Restore() {
  // Counts down the refusals: with failingRestores at 2, two calls fail and the third clears the
  // loss.
  if (m_Faults.failingRestores > 0) {
    --m_Faults.failingRestores;
    return false;
  }
  m_bLost = false;
  return true;
}

bool FaultyBuffer::SetVolume(std::int32_t volume) {
  // Recorded before the switch is consulted, so refused volumes are in the list too.
  m_Volumes.push_back(volume);
  return !m_Faults.setVolume && m_pInner->SetVolume(volume);
}

bool FaultyBuffer::GetVolume(std::int32_t* volume) {
  return !m_Faults.getVolume && m_pInner->GetVolume(volume);
}

bool FaultyBuffer::SetPan(std::int32_t pan) { return !m_Faults.setPan && m_pInner->SetPan(pan); }

bool FaultyBuffer::GetPan(std::int32_t* pan) { return !m_Faults.getPan && m_pInner->GetPan(pan); }

bool FaultyBuffer::SetFormat(const WaveFormat& format) {
  return !m_Faults.primaryFormat && m_pInner->SetFormat(format);
}

bool FaultyBuffer::GetFormat(WaveFormat* format) { return m_pInner->GetFormat(format); }

std::uint32_t FaultyBuffer::GetBufferBytes() { return m_pInner->GetBufferBytes(); }

void FaultyBuffer::Release() {
  m_pInner->Release();
  // The wrapper is in one list only, so the other erase does nothing. Both must precede the
  // delete, or the device's destructor would delete it again.
  std::erase(m_Device.m_Buffers, this);
  std::erase(m_Device.m_Primaries, this);
  delete this;
}

FaultyDevice::~FaultyDevice() {
  // The device ends the inner buffers itself.
  for (FaultyBuffer* buffer : m_Buffers) delete buffer;
  for (FaultyBuffer* buffer : m_Primaries) delete buffer;
}

bool FaultyDevice::SetCooperativeLevel(const WindowHandle& window, std::uint32_t level) {
  return !m_Faults.cooperativeLevel && AudioDevice::SetCooperativeLevel(window, level);
}

AudioBuffer* FaultyDevice::CreateSoundBuffer(const SoundBufferDesc& desc) {
  const bool primary = desc.dwFlags & DSBCAPS_PRIMARYBUFFER;
  // Refusing before the inner buffer exists leaves nothing to undo.
  if (primary ? m_Faults.primary : m_Faults.create) return nullptr;
  AudioBuffer* inner = AudioDevice::CreateSoundBuffer(desc);
  if (!inner) return nullptr;
  auto* buffer = new FaultyBuffer(*this, inner);
  (primary ? m_Primaries : m_Buffers).push_back(buffer);
  return buffer;
}

}  // namespace qv::test
