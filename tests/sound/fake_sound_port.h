// A sound library that records what it is asked: slots are handed out from 0 as the library
// does, a stream ends when the test says so or when it is faded (freeing its slot and posting
// the end notice as the library does), and each answer can be set to fail.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sound/sound_port.h"

namespace qv::test {

class FakeSoundPort final : public SoundPort {
 public:
  bool Init(const WindowHandle&, int maxSounds) override {
    Log("init " + std::to_string(maxSounds));
    return initWorks;
  }
  SoundId LoadSound(std::string_view fileName) override {
    Log("load " + std::string(fileName));
    return stoneLoads ? Take() : NoSound;
  }
  bool Play(SoundId id, bool loop) override {
    Log("play " + std::to_string(id) + (loop ? " looping" : ""));
    return true;
  }
  bool Stop(SoundId id) override {
    Log("stop " + std::to_string(id));
    return true;
  }
  bool Resume(SoundId id) override {
    Log("resume " + std::to_string(id));
    return true;
  }
  // A faded stream is released and its notice posted before the fade returns, as the library
  // does; a stream that had played out is gone already.
  bool FadeOutAndStop(SoundId id) override {
    Log("fade " + std::to_string(id));
    if (id != stream) return false;
    EndStream();
    return true;
  }
  SoundId OpenStream(std::string_view fileName, const WindowHandle& window,
                     std::uint32_t message) override {
    Log("open " + std::string(fileName));
    if (!streamsOpen) return NoSound;
    notifyWindow = window;
    notifyMessage = message;
    stream = Take();
    return stream;
  }
  bool SetVolume(SoundId id, int volume, int rangeMin, int rangeMax) override {
    Log("volume " + std::to_string(id) + " " + std::to_string(volume) + " on " +
        std::to_string(rangeMin) + ".." + std::to_string(rangeMax));
    volumes[id] = volume;
    return true;
  }
  // What the device holds: the library saturates a volume beyond the range.
  int GetVolume(SoundId id, int rangeMin, int rangeMax) override {
    return volumes.count(id) ? std::clamp(volumes[id], rangeMin, rangeMax) : 0;
  }

  // The stream has played out: its slot is freed and the window told.
  void EndStream() {
    const SoundId ended = stream;
    free.push_back(ended);
    stream = NoSound;
    if (notifyWindow) notifyWindow->PostMessage(notifyMessage, std::uintptr_t(ended), 0);
  }

  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  bool initWorks = true, stoneLoads = true, streamsOpen = true;
  std::vector<std::string> log;
  std::map<SoundId, int> volumes;
  SoundId stream = NoSound;
  WindowHandle notifyWindow;
  std::uint32_t notifyMessage = 0;

 private:
  void Log(std::string entry) { log.push_back(std::move(entry)); }
  SoundId Take() {
    if (!free.empty()) {  // the lowest free slot
      const auto lowest = std::min_element(free.begin(), free.end());
      const SoundId id = *lowest;
      free.erase(lowest);
      return id;
    }
    return next++;
  }
  SoundId next = 0;
  std::vector<SoundId> free;
};

// The notices a window received.
class NoticeLog final : public MessageWindow {
 public:
  void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) override {
    notices.push_back({message, wParam});
  }
  std::vector<std::pair<std::uint32_t, std::uintptr_t>> notices;
};

}  // namespace qv::test
