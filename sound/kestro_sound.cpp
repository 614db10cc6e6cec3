#include "sound/kestro_sound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "platform/thread/tick_count.h"

namespace qv {
namespace {

constexpr const char* NullWindow = "CKestroSound::Init() Can not accept NULL HWND";
constexpr const char* AlreadyInitialised =
    "CKestroSound::Init() has already been calles and it was sucessful!";
constexpr const char* CreateFailed = "DirectSoundCreate FAILED";
constexpr const char* CooperativeFailed = "DirectSoundSetCoop FAILED";
constexpr const char* PrimaryFailed = "Failed to create primary buffer";
constexpr const char* PrimaryFormatFailed = "Failed to set primary format";
constexpr const char* NeedInit = "Need a successful Init()";
constexpr const char* MaxSounds = "Max sounds reached, increase max_sounds in call to Init()";
constexpr const char* InvalidId = "Invalid Sound ID";

constexpr const char* MutexName = "MutexToProtectSound";
constexpr WaveFormat PrimaryFormat = MakePcmFormat(2, 44100, 16);

// A sound played once, with no timer to release it, is waited for a little past its length.
constexpr std::uint32_t PlayOnceWaitStepMs = 50;
constexpr std::uint32_t PlayOnceWaitMarginMs = 500;

// Toward zero, and to the nearest end of the range when out of it.
std::int32_t TruncateSaturated(double value) {
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  return std::int32_t(std::clamp(std::trunc(value), low, high));
}

// Device units per unit of the caller's range; the range's minimum is not an offset.
double ScaleFactor(std::int32_t deviceMin, std::int32_t deviceMax, std::int32_t rangeMin,
                   std::int32_t rangeMax) {
  return (double(deviceMax) - double(deviceMin)) / (double(rangeMax) - double(rangeMin));
}

}  // namespace

const CKestroSound::DeviceRange CKestroSound::VolumeRange = {
    DSBVOLUME_MIN, DSBVOLUME_MAX, &CSoundBuffer::SetVolume, &CSoundBuffer::GetVolume};
const CKestroSound::DeviceRange CKestroSound::PanRange = {DSBPAN_LEFT, DSBPAN_RIGHT,
                                                          &CSoundBuffer::SetPan, &CSoundBuffer::GetPan};

CKestroSound::CKestroSound(AudioDeviceFactory openDevice, TimerStarter startTimer)
    : m_OpenDevice(std::move(openDevice)), m_StartTimer(std::move(startTimer)), m_Mutex(MutexName) {}

CKestroSound::~CKestroSound() {
  {
    NamedMutexLock lock(m_Mutex);
    StopAllSounds();
    StopServiceTimer();
    ServiceSounds();
  }
  // Ends the primary buffer and every slot's device buffer; the slots then close their streams.
  m_pPrimary = nullptr;
  m_pDevice.reset();
  m_pSlots.reset();
}

bool CKestroSound::Slot::Release() {
  use = {};
  return buffer.ReleaseBuffer();
}

bool CKestroSound::Fail(const char* text) {
  m_pLastError = text;
  return false;
}

bool CKestroSound::SlotResult(SoundId id, bool succeeded) {
  if (!succeeded) m_pLastError = m_pSlots[id].buffer.GetErrorString();
  return succeeded;
}

bool CKestroSound::Init(const WindowHandle& window, std::int32_t maxSounds) {
  if (!window) return Fail(NullWindow);
  if (m_bInitialised) return Fail(AlreadyInitialised);
  m_pDevice = m_OpenDevice();
  if (!m_pDevice) return Fail(CreateFailed);
  if (!m_pDevice->SetCooperativeLevel(window, DSSCL_EXCLUSIVE)) return Fail(CooperativeFailed);
  SoundBufferDesc primary;
  primary.dwFlags = DSBCAPS_PRIMARYBUFFER;
  m_pPrimary = m_pDevice->CreateSoundBuffer(primary);
  if (!m_pPrimary)
    Fail(PrimaryFailed);
  else if (!m_pPrimary->SetFormat(PrimaryFormat))
    Fail(PrimaryFormatFailed);
  m_nMaxSounds = maxSounds;
  m_pSlots = std::make_unique<Slot[]>(std::size_t(std::max(maxSounds, 0)));
  m_bInitialised = true;
  return true;
}

SoundId CKestroSound::FreeSlot() {
  if (!m_bInitialised) {
    Fail(NeedInit);
    return NoSound;
  }
  for (SoundId id = 0; id < m_nMaxSounds; ++id)
    if (!m_pSlots[id].use.inUse) return id;
  Fail(MaxSounds);
  return NoSound;
}

SoundId CKestroSound::LoadIntoFreeSlot(const std::string* fileName, std::uint32_t resourceId) {
  NamedMutexLock lock(m_Mutex);
  const SoundId id = FreeSlot();
  if (id == NoSound) return NoSound;
  Slot& slot = m_pSlots[id];
  const bool loaded = fileName ? slot.buffer.LoadFromFile(*fileName, m_pDevice.get())
                               : slot.buffer.LoadFromResource(resourceId, m_pDevice.get());
  if (!SlotResult(id, loaded)) return NoSound;
  slot.use.inUse = true;
  return id;
}

SoundId CKestroSound::LoadSound(const std::string& fileName) {
  return LoadIntoFreeSlot(&fileName, 0);
}

SoundId CKestroSound::LoadSound(std::uint32_t resourceId) {
  return LoadIntoFreeSlot(nullptr, resourceId);
}

SoundId CKestroSound::LoadAndPlayOnce(const std::string* fileName, std::uint32_t resourceId) {
  NamedMutexLock lock(m_Mutex);
  const SoundId id = LoadIntoFreeSlot(fileName, resourceId);
  if (id == NoSound) return NoSound;
  Slot& slot = m_pSlots[id];
  if (!Play(id, false)) {
    // The slot is not left loaded with nothing to free it.
    slot.Release();
    return NoSound;
  }
  if (StartServiceTimer()) {
    slot.use.autoRelease = true;
    return id;
  }
  // With no timer to release it, wait for its end; a device that has stopped playing does not
  // hold the caller for ever.
  CSoundBuffer& buffer = slot.buffer;
  const std::uint32_t limit = buffer.PlayLengthMs() + PlayOnceWaitMarginMs;
  for (std::uint32_t waited = 0; buffer.IsPlaying() && waited < limit; waited += PlayOnceWaitStepMs)
    Sleep(PlayOnceWaitStepMs);
  if (buffer.IsPlaying()) buffer.Stop();
  return ReleaseSound(id) ? id : NoSound;
}

SoundId CKestroSound::PlayOnce(const std::string& fileName) { return LoadAndPlayOnce(&fileName, 0); }

SoundId CKestroSound::PlayOnce(std::uint32_t resourceId) {
  return LoadAndPlayOnce(nullptr, resourceId);
}

bool CKestroSound::Play(SoundId id, bool loop) {
  NamedMutexLock lock(m_Mutex);
  if (!IsValidSound(id)) return false;
  // A stream's ring must loop; its fill ends it.
  Slot& slot = m_pSlots[id];
  return SlotResult(id, slot.buffer.Play(loop || slot.use.isStream));
}

bool CKestroSound::Stop(SoundId id) {
  NamedMutexLock lock(m_Mutex);
  return IsValidSound(id) && SlotResult(id, m_pSlots[id].buffer.Stop());
}

bool CKestroSound::Resume(SoundId id) {
  NamedMutexLock lock(m_Mutex);
  return IsValidSound(id) && SlotResult(id, m_pSlots[id].buffer.Resume());
}

bool CKestroSound::FadeOutAndStop(SoundId id) {
  {
    // Not had within the wait: nothing is faded, and the result is still success.
    NamedMutexLock lock(m_Mutex, std::chrono::milliseconds(LockWaitMs));
    if (lock.Owned() && !(IsValidSound(id) && SlotResult(id, m_pSlots[id].buffer.FadeOutAndStop())))
      return false;
  }
  ServiceSounds();
  return true;
}

SoundId CKestroSound::OpenStream(const std::string& fileName, const WindowHandle& window,
                                 std::uint32_t message) {
  NamedMutexLock lock(m_Mutex);
  const SoundId id = FreeSlot();
  if (id == NoSound) return NoSound;
  Slot& slot = m_pSlots[id];
  if (!SlotResult(id, slot.buffer.OpenStream(fileName, m_pDevice.get()))) return NoSound;
  slot.use = {.inUse = true,
              .autoRelease = true,
              .isStream = true,
              .notifyWindow = window,
              .notifyMessage = message};
  if (StartServiceTimer()) return id;
  slot.buffer.Stop();
  slot.Release();
  return NoSound;
}

bool CKestroSound::SetScaled(SoundId id, std::int32_t value, std::int32_t rangeMin,
                             std::int32_t rangeMax, const DeviceRange& device) {
  NamedMutexLock lock(m_Mutex);
  if (!IsValidSound(id)) return false;
  std::int32_t scaled = value;
  if (rangeMin != device.min || rangeMax != device.max) {
    if (rangeMax == rangeMin) return false;
    scaled = TruncateSaturated(value * ScaleFactor(device.min, device.max, rangeMin, rangeMax));
  }
  return SlotResult(id, (m_pSlots[id].buffer.*device.set)(scaled));
}

std::int32_t CKestroSound::GetScaled(SoundId id, std::int32_t rangeMin, std::int32_t rangeMax,
                                     const DeviceRange& device) {
  NamedMutexLock lock(m_Mutex);
  if (!IsValidSound(id) || rangeMax == rangeMin) return 0;
  const std::int32_t value = SlotValue(id, device.get);
  if (rangeMin == device.min && rangeMax == device.max) return value;
  return TruncateSaturated(value / ScaleFactor(device.min, device.max, rangeMin, rangeMax));
}

bool CKestroSound::SetVolume(SoundId id, std::int32_t volume, std::int32_t rangeMin,
                             std::int32_t rangeMax) {
  return SetScaled(id, volume, rangeMin, rangeMax, VolumeRange);
}

std::int32_t CKestroSound::GetVolume(SoundId id, std::int32_t rangeMin, std::int32_t rangeMax) {
  return GetScaled(id, rangeMin, rangeMax, VolumeRange);
}

bool CKestroSound::SetPan(SoundId id, std::int32_t pan, std::int32_t rangeMin,
                          std::int32_t rangeMax) {
  return SetScaled(id, pan, rangeMin, rangeMax, PanRange);
}

std::int32_t CKestroSound::GetPan(SoundId id, std::int32_t rangeMin, std::int32_t rangeMax) {
  return GetScaled(id, rangeMin, rangeMax, PanRange);
}

std::int32_t CKestroSound::SlotValue(SoundId id, std::int32_t (CSoundBuffer::*query)()) {
  CSoundBuffer& slot = m_pSlots[id].buffer;
  // The query reports failure only by its text.
  const char* before = slot.GetErrorString();
  const std::int32_t value = (slot.*query)();
  if (slot.GetErrorString() != before) m_pLastError = slot.GetErrorString();
  return value;
}

bool CKestroSound::IsValidSound(SoundId id) {
  NamedMutexLock lock(m_Mutex);
  if (!m_bInitialised) return Fail(NeedInit);
  if (id < 0 || id >= m_nMaxSounds || !m_pSlots[id].use.inUse) return Fail(InvalidId);
  return true;
}

bool CKestroSound::IsSoundLoaded(SoundId id) {
  NamedMutexLock lock(m_Mutex);
  return m_bInitialised && id >= 0 && id < m_nMaxSounds && m_pSlots[id].use.inUse;
}

bool CKestroSound::ReleaseSound(SoundId id) {
  NamedMutexLock lock(m_Mutex);
  if (!IsValidSound(id)) return false;
  return SlotResult(id, m_pSlots[id].Release());
}

bool CKestroSound::StopAllSounds() {
  NamedMutexLock lock(m_Mutex);
  bool all = true;
  for (SoundId id = 0; id < m_nMaxSounds; ++id)
    if (m_pSlots[id].use.inUse && !FadeOutAndStop(id)) all = false;
  return all;
}

bool CKestroSound::StartServiceTimer() {
  NamedMutexLock lock(m_Mutex);
  if (m_pServiceTimer) return true;
  auto timer = std::unique_ptr<CMultimediaTimer>(new (std::nothrow) CMultimediaTimer(m_StartTimer));
  if (!timer ||
      !timer->StartTimer(ServicePeriodMs, ServiceResolutionMs, this, &ServiceTimerCallback))
    return false;
  m_pServiceTimer = std::move(timer);
  return true;
}

void CKestroSound::StopServiceTimer() {
  if (!m_pServiceTimer) return;
  m_pServiceTimer->StopTimer();
  m_pServiceTimer.reset();
}

void CKestroSound::ServiceSounds() {
  NamedMutexLock lock(m_Mutex, std::chrono::milliseconds(LockWaitMs));
  if (!lock.Owned()) return;
  bool idle = true;
  for (SoundId id = 0; id < m_nMaxSounds; ++id) {
    Slot& slot = m_pSlots[id];
    if (slot.use.autoRelease) {
      const bool ended =
          slot.use.isStream ? slot.buffer.IsStreamFinished() : !slot.buffer.IsPlaying();
      if (ended) {
        const WindowHandle window = std::move(slot.use.notifyWindow);
        const std::uint32_t message = slot.use.notifyMessage;
        slot.Release();
        if (window) window->PostMessage(message, std::uintptr_t(id), 0);
      } else {
        idle = false;
      }
    }
    if (slot.use.isStream) {
      slot.buffer.ServiceStream();
      idle = false;
    }
  }
  // Also from the timer's own thread: stopping it there returns at once.
  if (idle) StopServiceTimer();
}

std::int32_t CKestroSound::ServiceTimerCallback(void* context) {
  static_cast<CKestroSound*>(context)->ServiceSounds();
  return 1;
}

}  // namespace qv
