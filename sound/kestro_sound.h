// The sound manager through which the game makes every sound: one device, a fixed number of
// slots each holding a static sound or a stream, addressed by their index. Streams and sounds
// played once release themselves: a service pass every 200 ms refills the streams, frees the
// slots whose sound has ended and posts the notice the opener of a stream asked for. A named
// lock keeps the pass and every other operation apart. Failures are reported by the result and
// leave a fixed text as the last error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/thread/named_mutex.h"
#include "platform/window/message_window.h"
#include "sound/multimedia_timer.h"
#include "sound/sound_buffer.h"

namespace qv {

// A slot index, or -1 for failure or none.
using SoundId = std::int32_t;
constexpr SoundId NoSound = -1;

class CKestroSound {
 public:
  // The service pass's period and resolution, and the longest the pass and a fade wait for the
  // lock.
  static constexpr std::uint32_t ServicePeriodMs = 200;
  static constexpr std::uint32_t ServiceResolutionMs = 10;
  static constexpr std::uint32_t LockWaitMs = 250;

  explicit CKestroSound(AudioDeviceFactory openDevice = OpenAudioDevice,
                        TimerStarter startTimer = StartPeriodicTimer);
  // Stops every sound (posting the streams' notices), the timer, then ends the device.
  virtual ~CKestroSound();
  CKestroSound(const CKestroSound&) = delete;
  CKestroSound& operator=(const CKestroSound&) = delete;

  // Opens the device for the window with `maxSounds` slots. Also true when the primary
  // buffer could not be made or set up (its text is then the last error).
  bool Init(const WindowHandle& window, std::int32_t maxSounds);

  // A static sound in the lowest free slot; -1 on failure.
  SoundId LoadSound(const std::string& fileName);
  SoundId LoadSound(std::uint32_t resourceId);
  // Loads and plays a sound once; its slot frees itself when it has ended.
  SoundId PlayOnce(const std::string& fileName);
  SoundId PlayOnce(std::uint32_t resourceId);

  // A stream slot always loops: its fill makes it one pass through the file.
  bool Play(SoundId id, bool loop);
  // Stops where it is.
  bool Stop(SoundId id);
  // Plays on with the loop flag of the last Play.
  bool Resume(SoundId id);
  // Fades out and stops, then runs the service pass: a faded stream is released and its
  // notice posted before this returns. True also when the lock stayed busy (nothing faded).
  bool FadeOutAndStop(SoundId id);

  // A stream in the lowest free slot, not yet playing; when it has played out or been faded
  // out, its slot is released and `message` posted to `window` with the id as wParam.
  SoundId OpenStream(const std::string& fileName, const WindowHandle& window,
                     std::uint32_t message);

  // Volume and pan on the caller's range; (-10000, 0) and (-10000, 10000) are device units.
  bool SetVolume(SoundId id, std::int32_t volume, std::int32_t rangeMin, std::int32_t rangeMax);
  // 0 on failure.
  std::int32_t GetVolume(SoundId id, std::int32_t rangeMin, std::int32_t rangeMax);
  bool SetPan(SoundId id, std::int32_t pan, std::int32_t rangeMin, std::int32_t rangeMax);
  std::int32_t GetPan(SoundId id, std::int32_t rangeMin, std::int32_t rangeMax);

  // Initialised, and the id names a slot in use; else the text says which.
  bool IsValidSound(SoundId id);
  // The same without a text.
  bool IsSoundLoaded(SoundId id);
  // Frees the slot; no notice is posted.
  bool ReleaseSound(SoundId id);
  // Fades out every slot in use; true when every fade did.
  bool StopAllSounds();

  // The last failure's text; null before the first.
  const char* GetErrorString() const { return m_pLastError; }

  // Starts the service timer unless it runs; false when it cannot.
  bool StartServiceTimer();
  // The service pass.
  void ServiceSounds();
  static std::int32_t ServiceTimerCallback(void* context);

 private:
  // A quantity of the device's (volume, pan): its range in device units and its slot calls.
  struct DeviceRange {
    std::int32_t min;
    std::int32_t max;
    bool (CSoundBuffer::*set)(std::int32_t);
    std::int32_t (CSoundBuffer::*get)();
  };
  static const DeviceRange VolumeRange;
  static const DeviceRange PanRange;

  // The message a free slot holds.
  static constexpr std::uint32_t FreeSlotMessage = WM_USER;
  // How a slot is held; a free slot holds the defaults.
  struct SlotUse {
    bool inUse = false;
    // The pass releases the slot once its sound has ended.
    bool autoRelease = false;
    bool isStream = false;
    // Told when the pass releases the slot; none when null.
    WindowHandle notifyWindow;
    std::uint32_t notifyMessage = FreeSlotMessage;
  };
  struct Slot {
    CSoundBuffer buffer;
    SlotUse use;
    // Frees the slot and its buffer; false, with the buffer's text, when it held nothing.
    bool Release();
  };

  bool Fail(const char* text);
  // A slot operation's result; its failure makes the slot's text the last error.
  bool SlotResult(SoundId id, bool succeeded);
  bool SetScaled(SoundId id, std::int32_t value, std::int32_t rangeMin, std::int32_t rangeMax,
                 const DeviceRange& device);
  std::int32_t GetScaled(SoundId id, std::int32_t rangeMin, std::int32_t rangeMax,
                         const DeviceRange& device);
  // A slot query, which reports failure only by its text.
  std::int32_t SlotValue(SoundId id, std::int32_t (CSoundBuffer::*query)());
  SoundId LoadIntoFreeSlot(const std::string* fileName, std::uint32_t resourceId);
  SoundId LoadAndPlayOnce(const std::string* fileName, std::uint32_t resourceId);
  // After a successful Init, the lowest slot not in use; else -1 with its text.
  SoundId FreeSlot();
  void StopServiceTimer();

  AudioDeviceFactory m_OpenDevice;
  TimerStarter m_StartTimer;
  std::int32_t m_nMaxSounds = 0;
  const char* m_pLastError = nullptr;
  bool m_bInitialised = false;
  std::unique_ptr<AudioDevice> m_pDevice;
  std::unique_ptr<Slot[]> m_pSlots;
  std::unique_ptr<CMultimediaTimer> m_pServiceTimer;
  AudioBuffer* m_pPrimary = nullptr;
  NamedMutex m_Mutex;
};

}  // namespace qv
