// The operations of the sound library that the sound settings use, as one interface: the
// program plays through the library itself, tests through a recording stand-in.
#pragma once

#include <memory>
#include <string_view>

#include "platform/window/message_window.h"
#include "sound/kestro_sound.h"

namespace qv {

class SoundPort {
 public:
  virtual ~SoundPort() = default;
  virtual bool Init(const WindowHandle& window, int maxSounds) = 0;
  // File names are the program's own ("..\Sounds\stone.wav").
  virtual SoundId LoadSound(std::string_view fileName) = 0;
  virtual bool Play(SoundId id, bool loop) = 0;
  virtual bool Stop(SoundId id) = 0;
  virtual bool Resume(SoundId id) = 0;
  virtual bool FadeOutAndStop(SoundId id) = 0;
  virtual SoundId OpenStream(std::string_view fileName, const WindowHandle& window,
                             std::uint32_t message) = 0;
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
