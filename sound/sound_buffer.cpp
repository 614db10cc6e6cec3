/*
 * Holds one DirectSound buffer that carries either a whole static sound or the ring of a stream. A
 * static sound is copied in once; for a stream, ServiceStream tops up what the play cursor has
 * passed, first with file data and then with silence until the end is reached. Playing, stopping
 * and the volume and pan calls first go through RestoreIfLost, which brings back a lost buffer and
 * refills it. There is no thread lock here, so the owner must keep calls from overlapping.
 */
#include "sound/sound_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/thread/tick_count.h"

namespace qv {
namespace {

constexpr const char* NoSoundLoaded = "No sound loaded";
constexpr const char* CreateFailed = "CreateSoundBuffer FAILED";
constexpr const char* LockFailed = "Unable to lock sound buffer";
constexpr const char* UnlockFailed = "Unable to unlock sound buffer";
constexpr const char* PlayFailed = "Play of sound buffer FAILED";
constexpr const char* StopFailed = "Stop of sound buffer FAILED";
constexpr const char* RestoreFailed = "Buffer was lost and the restore FAILED";
constexpr const char* SetVolumeFailed = "Error setting volume";
constexpr const char* GetVolumeFailed = "Error getting volume";
constexpr const char* SetPanFailed = "Error setting pan";
constexpr const char* GetPanFailed = "Error getting pan";
constexpr const char* ResetFailed = "Could not reset current position";
constexpr const char* AllocFailed = "Failed to allocate memory";
constexpr const char* OpenFailed = "Could not open file";

constexpr std::uint32_t StaticFlags =
    DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
constexpr std::uint32_t StreamFlags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_STICKYFOCUS;

// 40 steps of 250 cover the 10000 units between full volume and silence, so a fade from the top
// ends exactly at the bottom.
constexpr int FadeSteps = 40;
constexpr std::int32_t FadeStep = 250;
constexpr std::uint32_t RestoreRetryMs = 50;

}  // namespace

// Worked out wide, so a header's absurd rate cannot wrap it.
std::uint32_t StreamRingBytes(const WaveFormat& format, std::uint32_t dataBytes) {
  std::uint64_t ring = std::uint64_t(StreamRingSeconds) * format.nAvgBytesPerSec;
  if (ring > dataBytes) ring = dataBytes;
  if (ring > DSBSIZE_MAX) ring = DSBSIZE_MAX;
  // Applied last so that it wins over a tiny data size, even 0; the later modulo by the ring size
  // therefore never divides by zero.
  if (ring < DSBSIZE_MIN) ring = DSBSIZE_MIN;
  return std::uint32_t(ring);
}

namespace {

// 8-bit PCM is unsigned with its middle at 0x80, while 16-bit samples are signed around 0.
std::uint8_t SilenceOf(const WaveFormat& format) { return format.wBitsPerSample == 8 ? 0x80 : 0; }

// The image's samples into the part; a data chunk cut short by the end of its file leaves
// the rest of the part silent. The count written.
std::uint32_t CopySamples(CWaveFile& reader, const WaveFormat& format, std::uint8_t* part,
                          std::uint32_t length) {
  // A negative count is taken as nothing read and leaves the whole part silent.
  const auto copied = std::uint32_t(std::max(reader.ReadData(part, length), 0));
  std::memset(part + copied, SilenceOf(format), length - copied);
  return length;
}

}  // namespace

// The device buffer is left to ReleaseBuffer or to the end of the device, which may already have
// happened.
CSoundBuffer::~CSoundBuffer() { CloseStream(); }

bool CSoundBuffer::Fail(const char* text) {
  m_pLastError = text;
  return false;
}

bool CSoundBuffer::LoadFromFile(const std::string& fileName, AudioDevice* device) {
  CWaveFile reader;
  // A file that cannot be read leaves the reader without an image, which the creation refuses.
  reader.LoadFile(fileName);
  // Kept because RefillStaticBuffer reads the sound again from here after a loss; an empty name
  // sends it to the resource instead.
  m_strFileName = fileName;
  return CreateStaticBuffer(reader, device);
}

bool CSoundBuffer::LoadFromResource(std::uint32_t resourceId, AudioDevice* device) {
  CWaveFile reader;
  reader.LoadWaveResource(resourceId);
  m_nResourceId = resourceId;
  m_strFileName.clear();
  return CreateStaticBuffer(reader, device);
}

bool CSoundBuffer::CreateStaticBuffer(CWaveFile& reader, AudioDevice* device) {
  WaveFormat format;
  const std::uint32_t size = reader.GetDataSize();
  if (!reader.GetFormat(format) || size == 0 || size > MaxStaticSoundBytes)
    return Fail(CreateFailed);
  SoundBufferDesc desc;
  desc.dwFlags = StaticFlags;
  desc.dwBufferBytes = size;
  desc.lpwfxFormat = &format;
  AudioBuffer* buffer = device->CreateSoundBuffer(desc);
  if (!buffer) return Fail(CreateFailed);
  void* part1 = nullptr;
  void* part2 = nullptr;
  std::uint32_t bytes1 = 0;
  std::uint32_t bytes2 = 0;
  // Locked from offset 0 for its full size, the buffer does not wrap, so the first part takes all
  // samples and the second stays unused.
  if (!buffer->Lock(0, size, &part1, &bytes1, &part2, &bytes2)) {
    buffer->Release();
    return Fail(LockFailed);
  }
  const std::uint32_t copied = CopySamples(reader, format, static_cast<std::uint8_t*>(part1), bytes1);
  if (!buffer->Unlock(part1, copied, nullptr, 0)) {
    buffer->Release();
    return Fail(UnlockFailed);
  }
  m_pBuffer = buffer;
  m_bFinished = false;
  m_bLoaded = true;
  return true;
}

bool CSoundBuffer::OpenStream(const std::string& fileName, AudioDevice* device) {
  auto reader = std::unique_ptr<CWaveFile>(new (std::nothrow) CWaveFile);
  if (!reader) return Fail(AllocFailed);
  if (!reader->OpenStream(fileName)) return Fail(OpenFailed);
  m_nDataBytes = reader->GetDataSize();
  WaveFormat format;
  reader->GetFormat(format);
  m_nRingSize = StreamRingBytes(format, m_nDataBytes);
  m_nSilence = SilenceOf(format);
  SoundBufferDesc desc;
  desc.dwFlags = StreamFlags;
  desc.dwBufferBytes = m_nRingSize;
  desc.lpwfxFormat = &format;
  m_pBuffer = device->CreateSoundBuffer(desc);
  if (!m_pBuffer) return Fail(CreateFailed);
  // Handed over before the first fill, because FillPart reads through m_pStream. The counters are
  // reset as the object may have served an earlier stream.
  m_pStream = std::move(reader);
  m_nWriteOffset = 0;
  m_nBytesRead = 0;
  m_nSilenceBytes = 0;
  m_bPlayRequested = false;
  m_pBuffer->SetCurrentPosition(0);
  if (!FillStream(true)) {
    AbandonStream();
    return false;
  }
  m_bLoaded = true;
  m_bFinished = false;
  return true;
}

// For a stream whose first fill failed: m_bLoaded is not yet set, so ReleaseBuffer would refuse
// it.
void CSoundBuffer::AbandonStream() {
  CloseStream();
  m_pBuffer->Release();
  m_pBuffer = nullptr;
}

bool CSoundBuffer::FillStream(bool initial) {
  std::uint32_t bytes = m_nRingSize;
  if (!RestoreIfLost()) return false;
  std::uint64_t played = 0;
  const bool counted = m_pBuffer->GetPlayedBytes(&played);
  // Finds how far the cursor is past the write offset. In a ring of 1000, offset 200 and cursor
  // 800 give 600; offset 800 and cursor 200 give 400. Equal positions give 0 unless the played
  // count shows a full lap.
  if (!initial) {
    std::uint32_t play = 0;
    if (!m_pBuffer->GetCurrentPosition(&play, nullptr))
      bytes = 0;
    else if (counted && played - m_nPlayedAtFill >= m_nRingSize)
      // The cursor has gone a whole lap (or more) since the last fill, back to where it
      // stood: the whole ring has been played.
      bytes = m_nRingSize;
    else
      bytes = m_nWriteOffset <= play ? play - m_nWriteOffset : play - m_nWriteOffset + m_nRingSize;
  }
  if (counted) m_nPlayedAtFill = played;
  return WriteRing(bytes);
}

bool CSoundBuffer::WriteRing(std::uint32_t bytes) {
  // With a ring of 1000, offset 800 and 400 bytes, the lock returns 200 at the end and 200 at the
  // start, and the offset becomes 1200 % 1000 = 200.
  if (bytes) {
    void* part1 = nullptr;
    void* part2 = nullptr;
    std::uint32_t bytes1 = 0;
    std::uint32_t bytes2 = 0;
    if (!m_pBuffer->Lock(m_nWriteOffset, bytes, &part1, &bytes1, &part2, &bytes2))
      return Fail(LockFailed);
    FillPart(static_cast<std::uint8_t*>(part1), bytes1);
    FillPart(static_cast<std::uint8_t*>(part2), bytes2);
    if (!m_pBuffer->Unlock(part1, bytes1, part2, bytes2)) return Fail(UnlockFailed);
    m_nWriteOffset = std::uint32_t((std::uint64_t(m_nWriteOffset) + bytes1 + bytes2) % m_nRingSize);
  }
  // More than a whole ring of silence behind the last sample: the cursor has passed it.
  if (m_nSilenceBytes > m_nRingSize) m_bFinished = true;
  return true;
}

void CSoundBuffer::FillPart(std::uint8_t* part, std::uint32_t length) {
  if (length == 0) return;
  std::uint32_t copied = 0;
  if (m_nBytesRead < m_nDataBytes) {
    // Asks for no more than the data chunk still holds. With 100 bytes left and a part of 400, 300
    // are silenced and counted towards the end of the stream.
    const std::int32_t got =
        m_pStream->ReadData(part, std::min(length, m_nDataBytes - m_nBytesRead));
    if (got > 0) {
      copied = std::uint32_t(got);
      m_nBytesRead += copied;
    }
  }
  std::memset(part + copied, m_nSilence, length - copied);
  m_nSilenceBytes += length - copied;
}

bool CSoundBuffer::ServiceStream() {
  // Applies the caller's volume again and restores a lost buffer.
  SetVolume(m_nAskedVolume);
  // Tested after SetVolume, whose restore may have started a lost stream again. A stopped stream
  // is not filled, so it keeps its samples for Resume.
  if (!IsPlaying()) return true;
  return FillStream(false);
}

bool CSoundBuffer::CloseStream() {
  if (!m_pStream) return false;
  m_pStream->CloseStream();
  m_pStream.reset();
  return true;
}

bool CSoundBuffer::Play(bool loop) {
  m_bFinished = false;
  // Set before RestoreIfLost, since RefillStream restarts a lost stream with this flag.
  m_bLooping = loop;
  if (!m_bLoaded) return Fail(NoSoundLoaded);
  if (!RestoreIfLost()) return false;
  if (!m_pBuffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0)) return Fail(PlayFailed);
  m_bPlayRequested = true;
  return true;
}

bool CSoundBuffer::Stop() {
  if (!m_bLoaded) return Fail(NoSoundLoaded);
  if (!RestoreIfLost()) return false;
  if (!m_pBuffer->Stop()) return Fail(StopFailed);
  m_bPlayRequested = false;
  return true;
}

// Works as a resume because Stop leaves the cursor in place and a DirectSound Play starts from
// there.
bool CSoundBuffer::Resume() { return Play(m_bLooping); }

// A sound last played with looping is faded and keeps its position; another is stopped at once and
// rewound. m_bFinished is set on every way out, failures included.
bool CSoundBuffer::FadeOutAndStop() {
  if (!m_bLoaded) {
    m_bFinished = true;
    return Fail(NoSoundLoaded);
  }
  std::int32_t start = 0;
  if (m_bLooping) {
    start = GetVolume();
    std::int32_t volume = start;
    for (int step = 0; step < FadeSteps; ++step) {
      volume = std::max(volume - FadeStep, DSBVOLUME_MIN);
      SetVolume(volume);
      Sleep(1);
    }
  }
  if (!Stop()) {
    m_bFinished = true;
    return false;
  }
  // The volume goes back after the stop, or the sound would be heard again at its old level.
  if (m_bLooping) {
    SetVolume(start);
  } else if (!m_pBuffer->SetCurrentPosition(0)) {
    m_bFinished = true;
    return Fail(ResetFailed);
  }
  m_bFinished = true;
  return true;
}

const CSoundBuffer::Control CSoundBuffer::VolumeControl = {
    DSBVOLUME_MIN, DSBVOLUME_MAX, &AudioBuffer::SetVolume, &AudioBuffer::GetVolume,
    SetVolumeFailed, GetVolumeFailed};
const CSoundBuffer::Control CSoundBuffer::PanControl = {
    DSBPAN_LEFT, DSBPAN_RIGHT, &AudioBuffer::SetPan, &AudioBuffer::GetPan,
    SetPanFailed, GetPanFailed};

bool CSoundBuffer::SetControl(const Control& control, std::int32_t value) {
  if (!m_bLoaded) return Fail(NoSoundLoaded);
  if (!RestoreIfLost()) return false;
  if (!(m_pBuffer->*control.set)(std::clamp(value, control.min, control.max)))
    return Fail(control.setFailed);
  return true;
}

std::int32_t CSoundBuffer::GetControl(const Control& control) {
  if (!m_bLoaded) {
    Fail(NoSoundLoaded);
    return 0;
  }
  if (!RestoreIfLost()) return 0;
  std::int32_t value = 0;
  if (!(m_pBuffer->*control.get)(&value)) {
    Fail(control.getFailed);
    return 0;
  }
  return value;
}

bool CSoundBuffer::SetVolume(std::int32_t volume) {
  if (m_bLoaded) m_nAskedVolume = volume;
  // Set once: a silent step before it would be heard as a drop-out by a mixer running
  // between the two settings.
  return SetControl(VolumeControl, volume);
}

std::int32_t CSoundBuffer::GetVolume() { return GetControl(VolumeControl); }

bool CSoundBuffer::SetPan(std::int32_t pan) { return SetControl(PanControl, pan); }

std::int32_t CSoundBuffer::GetPan() { return GetControl(PanControl); }

bool CSoundBuffer::RestoreIfLost() {
  std::uint32_t status = 0;
  // Needs a buffer, so callers test m_bLoaded first or have just created it. A status that cannot
  // be read counts as not lost.
  if (!m_pBuffer->GetStatus(&status) || !(status & DSBSTATUS_BUFFERLOST)) return true;
  if (!m_pBuffer->Restore()) {
    Sleep(RestoreRetryMs);
    if (!m_pBuffer->Restore()) return Fail(RestoreFailed);
  }
  // Restore gives back the memory but not the samples. The refills use the device buffer directly,
  // since Play or SetVolume would lead back here.
  const bool refilled = m_pStream ? RefillStream() : RefillStaticBuffer();
  if (!refilled) return Fail(RestoreFailed);
  return true;
}

bool CSoundBuffer::RefillStaticBuffer() {
  CWaveFile reader;
  if (!m_strFileName.empty())
    reader.LoadFile(m_strFileName);
  else
    reader.LoadWaveResource(m_nResourceId);
  void* part1 = nullptr;
  void* part2 = nullptr;
  std::uint32_t bytes1 = 0;
  std::uint32_t bytes2 = 0;
  WaveFormat format;
  reader.GetFormat(format);
  if (!m_pBuffer->Lock(0, reader.GetDataSize(), &part1, &bytes1, &part2, &bytes2))
    return Fail(LockFailed);
  const std::uint32_t copied = CopySamples(reader, format, static_cast<std::uint8_t*>(part1), bytes1);
  if (!m_pBuffer->Unlock(part1, copied, nullptr, 0))
    return Fail(UnlockFailed);
  return true;
}

bool CSoundBuffer::RefillStream() {
  std::uint32_t play = 0;
  m_pBuffer->GetCurrentPosition(&play, nullptr);
  // The whole ring is rewritten from the cursor on, so the next sample read is the next one heard.
  // The reader is not moved back: what the lost ring still held is skipped.
  m_nWriteOffset = play % m_nRingSize;
  // Taken anew, so FillStream does not count bytes played before the loss as a lap.
  m_pBuffer->GetPlayedBytes(&m_nPlayedAtFill);
  if (!WriteRing(m_nRingSize)) return false;
  // The buffer came back stopped; a stream that was playing plays on.
  return !m_bPlayRequested || m_pBuffer->Play(0, 0, m_bLooping ? DSBPLAY_LOOPING : 0);
}

bool CSoundBuffer::ReleaseBuffer() {
  if (!m_bLoaded) return Fail(NoSoundLoaded);
  CloseStream();
  m_pBuffer->Release();
  m_pBuffer = nullptr;
  m_bLoaded = false;
  m_bPlayRequested = false;
  return true;
}

bool CSoundBuffer::IsPlaying() {
  std::uint32_t status = 0;
  return m_pBuffer && m_pBuffer->GetStatus(&status) && (status & DSBSTATUS_PLAYING);
}

std::uint32_t CSoundBuffer::PlayLengthMs() {
  WaveFormat format;
  if (!m_pBuffer || !m_pBuffer->GetFormat(&format) || format.nAvgBytesPerSec == 0) return 0;
  // 88200 bytes at 176400 per second give 500 ms. The product is 64 bits wide, as 32 would
  // overflow from about 4.3 million bytes. For a stream this measures the ring, not the file.
  return std::uint32_t(std::uint64_t(m_pBuffer->GetBufferBytes()) * 1000 / format.nAvgBytesPerSec);
}

}  // namespace qv
