#include "sound/sound_port.h"

namespace qv {

namespace {

SoundPortMaker theSoundPortMaker = nullptr;

}  // namespace

void SetSoundPortMaker(SoundPortMaker maker) { theSoundPortMaker = maker; }

std::unique_ptr<SoundPort> MakeSoundPort() {
  return theSoundPortMaker ? theSoundPortMaker() : MakeLibrarySoundPort();
}

}  // namespace qv
