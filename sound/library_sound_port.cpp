#include "sound/sound_port.h"

namespace qv {

namespace {

// Until the sound library is in place no device starts, and the program runs silent.
class NoDevice final : public SoundPort {
 public:
  bool Init(NotifyWindow*, int) override { return false; }
  SoundId LoadSound(std::string_view) override { return NoSound; }
  bool Play(SoundId, bool) override { return false; }
  bool Stop(SoundId) override { return false; }
  bool Resume(SoundId) override { return false; }
  bool FadeOutAndStop(SoundId) override { return false; }
  SoundId OpenStream(std::string_view, NotifyWindow*, unsigned) override { return NoSound; }
  bool SetVolume(SoundId, int, int, int) override { return false; }
  int GetVolume(SoundId, int, int) override { return 0; }
};

}  // namespace

std::unique_ptr<SoundPort> MakeLibrarySoundPort() { return std::make_unique<NoDevice>(); }

}  // namespace qv
