// The program's sound output: one output at 44100 Hz, 16-bit stereo, whose mixer plays
// secondary buffers of PCM (8-bit unsigned or 16-bit signed, mono or stereo, at their own
// rate), each with its play cursor, loop flag, volume in hundredths of a decibel and pan, and
// adds in pull sources (a synthesizer rendering its own frames). The mixer's lock is held only
// while it mixes the buffers and while a call copies into or out of a buffer, never across
// file reads nor while a pull source renders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/wave_format.h"
#include "platform/window/message_window.h"

namespace qv {

class Mixer;

// Buffer description flags.
constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr std::uint32_t DSBCAPS_STATIC = 0x2;
constexpr std::uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr std::uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr std::uint32_t DSBCAPS_STICKYFOCUS = 0x4000;

// Play flag, and status bits.
constexpr std::uint32_t DSBPLAY_LOOPING = 0x1;
constexpr std::uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr std::uint32_t DSBSTATUS_BUFFERLOST = 0x2;
constexpr std::uint32_t DSBSTATUS_LOOPING = 0x4;

// Volume in hundredths of a decibel (-10000 is silence) and pan (-10000 left to 10000 right).
constexpr std::int32_t DSBVOLUME_MIN = -10000;
constexpr std::int32_t DSBVOLUME_MAX = 0;
constexpr std::int32_t DSBPAN_LEFT = -10000;
constexpr std::int32_t DSBPAN_RIGHT = 10000;

// Bytes a secondary buffer may hold, and the rates it may play at.
constexpr std::uint32_t DSBSIZE_MIN = 4;
constexpr std::uint32_t DSBSIZE_MAX = 0x0FFFFFFF;
constexpr std::uint32_t DSBFREQUENCY_MIN = 100;
constexpr std::uint32_t DSBFREQUENCY_MAX = 200000;

// Cooperative levels.
constexpr std::uint32_t DSSCL_NORMAL = 1;
constexpr std::uint32_t DSSCL_PRIORITY = 2;
constexpr std::uint32_t DSSCL_EXCLUSIVE = 3;
constexpr std::uint32_t DSSCL_WRITEPRIMARY = 4;

struct SoundBufferDesc {
  std::uint32_t dwSize = 20;
  std::uint32_t dwFlags = 0;
  std::uint32_t dwBufferBytes = 0;
  std::uint32_t dwReserved = 0;
  // None for the primary buffer.
  const WaveFormat* lpwfxFormat = nullptr;
};

// True for a format a secondary buffer can play: PCM, 8 or 16 bits, one or two channels, a
// block of channels x bytes per sample, bytes per second of rate x block, a rate in range. The
// extra-bytes count is not looked at: PCM has none.
bool IsPlayablePcm(const WaveFormat& format);

// One buffer of the device. Every call reports success by its result; `Release` ends it.
class AudioBuffer {
 public:
  // Locks `bytes` from `offset` for writing: the region comes back in two parts when it runs
  // past the end of the ring (the second part then starts at offset 0; else it is empty). The
  // parts hold the ring's bytes; what is written reaches the ring at `Unlock`.
  virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
                    void** part2, std::uint32_t* bytes2) = 0;
  // Hands back the first `bytes1` and `bytes2` bytes of the two parts of the last Lock.
  virtual bool Unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) = 0;
  // Plays from the current position; on a playing buffer only the loop flag changes. Without
  // DSBPLAY_LOOPING the buffer stops at its end with its position back at 0.
  virtual bool Play(std::uint32_t reserved1, std::uint32_t priority, std::uint32_t flags) = 0;
  // Stops, keeping the position.
  virtual bool Stop() = 0;
  virtual bool SetCurrentPosition(std::uint32_t offset) = 0;
  // The play cursor (the byte the mixer has reached, interpolated between its runs) and the
  // write cursor (the first byte that is safe to write).
  virtual bool GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) = 0;
  // Bytes the play cursor has advanced since the buffer was made, every lap of the ring
  // counted: a fill tells from it a whole lap from none.
  virtual bool GetPlayedBytes(std::uint64_t* played) = 0;
  virtual bool GetStatus(std::uint32_t* status) = 0;
  // Gives a lost buffer its memory back; its content must then be written again.
  virtual bool Restore() = 0;
  virtual bool SetVolume(std::int32_t volume) = 0;
  virtual bool GetVolume(std::int32_t* volume) = 0;
  virtual bool SetPan(std::int32_t pan) = 0;
  virtual bool GetPan(std::int32_t* pan) = 0;
  // The buffer's format; the primary buffer takes only the output's.
  virtual bool SetFormat(const WaveFormat& format) = 0;
  virtual bool GetFormat(WaveFormat* format) = 0;
  // The buffer's size in bytes.
  virtual std::uint32_t GetBufferBytes() = 0;
  // Ends the buffer; it must not be used afterwards.
  virtual void Release() = 0;

 protected:
  virtual ~AudioBuffer() = default;
};

// Where the mixed sound goes. The mixer runs in the output's own time: SDL's callback, or a
// test's call to render.
class AudioOutput {
 public:
  static constexpr std::uint32_t SampleRate = 44100;
  static constexpr std::uint32_t Channels = 2;
  // Renders `frames` interleaved 16-bit stereo frames at SampleRate into its first argument;
  // they are added into the mix. It runs on the output's thread outside the buffers' lock.
  using PullSource = std::function<void(std::int16_t* out, std::size_t frames)>;

  virtual ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // A number for RemovePullSource.
  int AddPullSource(PullSource source);
  // Once it returns, the source is not running and will not run again.
  void RemovePullSource(int id);

  Mixer& GetMixer() { return *m_pMixer; }

 protected:
  // Interpolating: the play cursors move on in real time between two runs of the mixer;
  // otherwise everything mixed counts as played at once.
  explicit AudioOutput(bool interpolating);

 private:
  std::unique_ptr<Mixer> m_pMixer;
};

// The output that mixes on demand with no device, for tests: what it renders is what a
// listener would hear, and everything rendered counts as played.
class ManualAudioOutput final : public AudioOutput {
 public:
  ManualAudioOutput();
  // Mixes the next `frames` frames into `out` (interleaved stereo).
  void Render(std::int16_t* out, std::size_t frames);
  std::vector<std::int16_t> Render(std::size_t frames);
};

// The process's one output on SDL's audio device, shared by all its users while any holds it.
// Null when no sound device can be opened; the program then runs silently.
std::shared_ptr<AudioOutput> SharedAudioOutput();

// The sound device the sound library talks to: its buffers on one output. Destroying it ends
// every buffer made from it.
class AudioDevice {
 public:
  explicit AudioDevice(std::shared_ptr<AudioOutput> output);
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The window that owns the device and how it shares it; a null window or an unknown level
  // fails.
  virtual bool SetCooperativeLevel(const WindowHandle& window, std::uint32_t level);
  // The primary buffer (DSBCAPS_PRIMARYBUFFER, no bytes, no format) or a secondary buffer of
  // the described PCM; null when the description is refused.
  virtual AudioBuffer* CreateSoundBuffer(const SoundBufferDesc& desc);

  AudioOutput& Output() { return *m_pOutput; }

 private:
  friend class DeviceBuffer;
  friend class PrimaryBuffer;
  void Forget(AudioBuffer* buffer);

  std::shared_ptr<AudioOutput> m_pOutput;
  std::vector<AudioBuffer*> m_Buffers;
};

using AudioDeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;

// A device on the shared output; null when there is no sound device.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace qv
