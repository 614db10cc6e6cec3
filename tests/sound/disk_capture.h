// What the sound output played, as a listener would have heard it: SDL's disk driver writes
// the mixed 44100 Hz 16-bit stereo frames to a file in real time, and tests read them back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qv::test {

// Before the output opens: send what it plays to the file.
inline void UseDiskDriver(const std::filesystem::path& file) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

// The interleaved samples written so far.
inline std::vector<std::int16_t> DiskSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

}  // namespace qv::test
