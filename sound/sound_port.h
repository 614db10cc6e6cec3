// The operations of the sound library that the sound settings use, as one interface: the
// program plays through the library itself, tests through a recording stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace qv {

using SoundId = std::int32_t;
constexpr SoundId NoSound = -1;

// The music-ended message: posted with the stream's id when a stream has played out or has
// been faded out and its slot is free again.
constexpr unsigned WM_USER = 0x400;
constexpr unsigned WM_MUSIC_TRACK_ENDED = WM_USER + 99;

// The window told of a stream's end; the library posts to it from any thread.
class NotifyWindow {
 public:
  virtual ~NotifyWindow() = default;
  virtual void PostNotice(unsigned message, std::intptr_t wParam, std::intptr_t lParam) = 0;
};

class SoundPort {
 public:
  virtual ~SoundPort() = default;
  virtual bool Init(NotifyWindow* window, int maxSounds) = 0;
  // File names are the program's own ("..\Sounds\stone.wav").
  virtual SoundId LoadSound(std::string_view fileName) = 0;
  virtual bool Play(SoundId id, bool loop) = 0;
  virtual bool Stop(SoundId id) = 0;
  virtual bool Resume(SoundId id) = 0;
  virtual bool FadeOutAndStop(SoundId id) = 0;
  virtual SoundId OpenStream(std::string_view fileName, NotifyWindow* window,
                             unsigned message) = 0;
  virtual bool SetVolume(SoundId id, int volume, int rangeMin, int rangeMax) = 0;
  virtual int GetVolume(SoundId id, int rangeMin, int rangeMax) = 0;
};

// The sound library itself behind the interface.
std::unique_ptr<SoundPort> MakeLibrarySoundPort();

// What the sound settings play through: the library unless a test put a maker of its own in
// place (null restores the library).
using SoundPortMaker = std::unique_ptr<SoundPort> (*)();
void SetSoundPortMaker(SoundPortMaker maker);
std::unique_ptr<SoundPort> MakeSoundPort();

}  // namespace qv
