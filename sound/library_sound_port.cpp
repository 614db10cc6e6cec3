/*
 * Puts one CKestroSound behind the SoundPort interface: calls pass straight through with their
 * slot ids, and the manager's result comes back unchanged. LoadSound and OpenStream differ in
 * turning the game's file name into a native path first.
 */
#include "platform/files/dos_path.h"
#include "sound/sound_port.h"

namespace qv {

namespace {

class LibrarySoundPort final : public SoundPort {
 public:
  bool Init(const WindowHandle& window, int maxSounds) override {
    return m_Sound.Init(window, maxSounds);
  }
  SoundId LoadSound(std::string_view fileName) override {
    const auto path = ToNativePath(fileName);
    // A name that ToNativePath cannot convert gives NoSound without reaching the manager, so its
    // last error text is not updated.
    return path ? m_Sound.LoadSound(*path) : NoSound;
  }
  bool Play(SoundId id, bool loop) override { return m_Sound.Play(id, loop); }
  bool Stop(SoundId id) override { return m_Sound.Stop(id); }
  bool Resume(SoundId id) override { return m_Sound.Resume(id); }
  bool FadeOutAndStop(SoundId id) override { return m_Sound.FadeOutAndStop(id); }
  SoundId OpenStream(std::string_view fileName, const WindowHandle& window,
                     std::uint32_t message) override {
    const auto path = ToNativePath(fileName);
    return path ? m_Sound.OpenStream(*path, window, message) : NoSound;
  }
  bool SetVolume(SoundId id, int volume, int rangeMin, int rangeMax) override {
    return m_Sound.SetVolume(id, volume, rangeMin, rangeMax);
  }
  int GetVolume(SoundId id, int rangeMin, int rangeMax) override {
    return m_Sound.GetVolume(id, rangeMin, rangeMax);
  }

 private:
  // Held by value, so it ends with the port, and its destructor then stops the sounds.
  CKestroSound m_Sound;
};

}  // namespace

std::unique_ptr<SoundPort> MakeLibrarySoundPort() { return std::make_unique<LibrarySoundPort>(); }

}  // namespace qv
