// The player on the system's MIDI services as the program has them: the installed soundfont
// synthesized into the shared sound output, which SDL's disk driver writes to a file in real
// time. What reached the file is what a listener would have heard.
#include "sound/midi_player.h"

#include "midi_songs.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace qv {
namespace {

constexpr int Audible = 100;
constexpr std::size_t BytesPerSecond = AudioOutput::SampleRate * AudioOutput::Channels * 2;
// What the output may have mixed before a command took effect and not yet written when the
// file's size is read: its callback's buffer and the file's own buffering, with room to spare.
constexpr std::size_t Lag = BytesPerSecond / 10;

class MidiDeviceTest : public ::testing::Test {
 protected:
  MidiDeviceTest() {
    WriteFileBytes("tune.mid", OneNoteSong(60, 4.0));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "heard.raw").c_str(), 1);
  }

  // Bytes written so far, after letting the output run for a while.
  std::size_t WrittenAfter(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return std::filesystem::file_size(folder / "heard.raw");
  }
  // The loudest sample in the file between two offsets, the first moved on past the lag.
  int PeakBetween(std::size_t from, std::size_t to) {
    std::ifstream in(folder / "heard.raw", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    from = (from + Lag) & ~std::size_t{3};
    EXPECT_LT(from, to);
    std::vector<std::int16_t> samples((to - from) / 2);
    std::memcpy(samples.data(), bytes.data() + from, samples.size() * 2);
    return Peak(samples);
  }

  ScratchFolder scratch{"qv midi device"};
  const std::filesystem::path& folder = scratch.Path();
};

TEST_F(MidiDeviceTest, ASongIsHeardPausedResumedAndStopped) {
  std::size_t played, paused, resumed, stopped;
  {
    CMidiPlayer player;
    ASSERT_TRUE(player.Open("tune.mid"));
    EXPECT_EQ(player.GetStatus(), MidiStopped);
    ASSERT_TRUE(player.Play());
    EXPECT_EQ(player.GetStatus(), MidiPlaying);
    played = WrittenAfter(0.5);
    ASSERT_TRUE(player.Pause());
    EXPECT_EQ(player.GetStatus(), MidiPaused);
    paused = WrittenAfter(0.5);
    ASSERT_TRUE(player.Resume());
    EXPECT_EQ(player.GetStatus(), MidiPlaying);
    resumed = WrittenAfter(0.5);
    ASSERT_TRUE(player.Stop());
    EXPECT_EQ(player.GetStatus(), MidiStopped);
    stopped = WrittenAfter(0.3);
  }
  // The player's end closed its device, and with it the sound output that nothing else held.
  const std::size_t closed = WrittenAfter(0);
  EXPECT_EQ(WrittenAfter(0.2), closed);
  EXPECT_GT(PeakBetween(0, played), Audible);
  EXPECT_EQ(PeakBetween(played, paused), 0);
  EXPECT_GT(PeakBetween(paused, resumed), Audible);
  EXPECT_EQ(PeakBetween(resumed, stopped), 0);
}

}  // namespace
}  // namespace qv
