// One slot of the sound library: a device buffer holding a static sound, copied in whole at its
// load, or a stream, a looping ring of at most three seconds refilled from its wave file while
// it plays. Failures store a fixed text. The library holds its lock around every call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "sound/wave_file.h"

namespace qv {

// A stream's ring: three seconds of sound, no more than its data and what a device buffer
// holds, no less than a buffer needs.
constexpr std::uint32_t StreamRingSeconds = 3;
std::uint32_t StreamRingBytes(const WaveFormat& format, std::uint32_t dataBytes);

class CSoundBuffer {
 public:
  CSoundBuffer() = default;
  // Closes the stream; the device buffer ends with its device.
  virtual ~CSoundBuffer();
  CSoundBuffer(const CSoundBuffer&) = delete;
  CSoundBuffer& operator=(const CSoundBuffer&) = delete;

  bool LoadFromFile(const std::string& fileName, AudioDevice* device);
  bool LoadFromResource(std::uint32_t resourceId, AudioDevice* device);
  bool CreateStaticBuffer(CWaveFile& reader, AudioDevice* device);

  // Opens the file as a stream, its ring filled; it plays only when played.
  bool OpenStream(const std::string& fileName, AudioDevice* device);
  // Writes the ring from the write offset up to the play cursor (the whole ring when initial,
  // or when the cursor has gone a whole lap since the last fill), silence after the data.
  bool FillStream(bool initial);
  // The pass's step: the asked volume again, then a fill while it plays.
  bool ServiceStream();
  // False, with no text, when there is no stream.
  bool CloseStream();

  bool Play(bool loop);
  bool Stop();
  // Plays with the loop flag of the last Play.
  bool Resume();
  // A looping sound fades out in 40 steps and stops where it is, its volume set back; a
  // one-shot stops and rewinds. Either way it is finished.
  bool FadeOutAndStop();

  // Hundredths of a decibel; stored as asked, clamped to -10000..0 on the device.
  bool SetVolume(std::int32_t volume);
  // 0 on failure.
  std::int32_t GetVolume();
  // -10000 (left) to 10000 (right).
  bool SetPan(std::int32_t pan);
  std::int32_t GetPan();

  // Gives a lost buffer its memory and its sound back.
  bool RestoreIfLost();
  // Writes the static sound again from where it was loaded.
  bool RefillStaticBuffer();
  bool ReleaseBuffer();

  bool IsPlaying();
  bool IsStreamFinished() const { return m_bFinished; }
  // How long the whole buffer plays, in milliseconds; 0 without one.
  std::uint32_t PlayLengthMs();
  const char* GetErrorString() const { return m_pLastError; }

 private:
  // A quantity of the device buffer (volume, pan): its range, its calls and their failures'
  // texts.
  struct Control {
    std::int32_t min;
    std::int32_t max;
    bool (AudioBuffer::*set)(std::int32_t);
    bool (AudioBuffer::*get)(std::int32_t*);
    const char* setFailed;
    const char* getFailed;
  };
  static const Control VolumeControl;
  static const Control PanControl;

  bool Fail(const char* text);
  // Clamped to the control's range.
  bool SetControl(const Control& control, std::int32_t value);
  // 0 on failure.
  std::int32_t GetControl(const Control& control);
  // Writes `bytes` of the ring from the write offset, from the reader then silence.
  bool WriteRing(std::uint32_t bytes);
  void FillPart(std::uint8_t* part, std::uint32_t length);
  // A lost stream gets a whole ring from its reader, from where its play cursor stands.
  bool RefillStream();
  // Ends what a failed stream open made.
  void AbandonStream();

  const char* m_pLastError = nullptr;
  std::string m_strFileName;
  std::uint32_t m_nResourceId = 0;
  AudioBuffer* m_pBuffer = nullptr;
  bool m_bLoaded = false;
  std::unique_ptr<CWaveFile> m_pStream;
  std::uint32_t m_nWriteOffset = 0;
  std::uint32_t m_nRingSize = 0;
  std::uint32_t m_nDataBytes = 0;
  std::uint32_t m_nBytesRead = 0;
  std::uint8_t m_nSilence = 0;
  std::uint32_t m_nSilenceBytes = 0;
  // The played count at the last fill.
  std::uint64_t m_nPlayedAtFill = 0;
  std::int32_t m_nAskedVolume = 0;
  bool m_bFinished = false;
  bool m_bLooping = false;
  // Played and not stopped since: what a restored stream goes back to.
  bool m_bPlayRequested = false;
};

}  // namespace qv
