// The shared output on SDL's audio device: opened by its first user, closed with its last.
#include <mutex>

#include <SDL.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"

namespace qv {
namespace {

// About 12 ms a callback: a buffer's volume is taken once a callback, and a fade lasts
// about 40 ms, so it must be heard in several steps rather than as a cut.
constexpr Uint16 CallbackFrames = 512;

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput() : AudioOutput(true) {}

  ~SdlAudioOutput() override {
    if (m_nDevice) SDL_CloseAudioDevice(m_nDevice);
    if (m_bStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // False when SDL has no device for it; SDL converts to whatever the device takes.
  bool Open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_bStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_bStarted) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = int(SampleRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(Channels);
    wanted.samples = CallbackFrames;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    m_nDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!m_nDevice) return false;
    SDL_PauseAudioDevice(m_nDevice, 0);
    return true;
  }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->GetMixer().Render(
        reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / (Channels * 2));
  }

  bool m_bStarted = false;
  SDL_AudioDeviceID m_nDevice = 0;
};

}  // namespace

std::shared_ptr<AudioOutput> SharedAudioOutput() {
  static std::mutex lock;
  static std::weak_ptr<AudioOutput> shared;
  std::lock_guard guard(lock);
  auto output = shared.lock();
  if (output) return output;
  auto opened = std::make_shared<SdlAudioOutput>();
  if (!opened->Open()) return nullptr;
  shared = opened;
  return opened;
}

}  // namespace qv
