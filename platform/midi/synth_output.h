// Where open sequencers send their sound: the program's audio device, or memory in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace qv {

class SynthOutput {
 public:
  // Fills interleaved stereo frames at the output's rate; called on the output's thread.
  using Source = std::function<void(std::span<std::int16_t> frames)>;

  virtual ~SynthOutput() = default;
  virtual int SampleRate() const = 0;
  // The number that removes the source again.
  virtual int AddSource(Source source) = 0;
  // Returns once the source is no longer called.
  virtual void RemoveSource(int source) = 0;
};

}  // namespace qv
