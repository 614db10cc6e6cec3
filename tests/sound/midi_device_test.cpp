// The player on the system's MIDI services as the program has them: the installed soundfont
// synthesized into the shared sound output, which SDL's disk driver writes to a file in real
// time. What reached the file is what a listener would have heard.
#include "sound/midi_player.h"
#include "tests/sound/disk_capture.h"

#include "midi_songs.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
    test::UseDiskDriver(folder / "heard.raw");
  }

  std::size_t Written() { return std::filesystem::file_size(folder / "heard.raw"); }
  // Bytes written once the output has written the given time of sound more, however slowly a
  // busy machine lets it run.
  std::size_t WrittenAfterMore(double seconds) {
    const auto wanted = Written() + static_cast<std::size_t>(seconds * BytesPerSecond);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Written() < wanted && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Written();
  }
  // The loudest sample in the file between two offsets, the first moved on past the lag.
  int PeakBetween(std::size_t from, std::size_t to) {
    const auto heard = test::DiskSamples(folder / "heard.raw");
    from = (from + Lag) & ~std::size_t{3};
    if (from >= to || to > 2 * heard.size()) {
      ADD_FAILURE() << "no sound written between " << from << " and " << to;
      return -1;
    }
    return Peak({heard.begin() + std::ptrdiff_t(from / 2), heard.begin() + std::ptrdiff_t(to / 2)});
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
    played = WrittenAfterMore(0.5);
    ASSERT_TRUE(player.Pause());
    EXPECT_EQ(player.GetStatus(), MidiPaused);
    paused = WrittenAfterMore(0.5);
    ASSERT_TRUE(player.Resume());
    EXPECT_EQ(player.GetStatus(), MidiPlaying);
    resumed = WrittenAfterMore(0.5);
    ASSERT_TRUE(player.Stop());
    EXPECT_EQ(player.GetStatus(), MidiStopped);
    stopped = WrittenAfterMore(0.3);
  }
  // The player's end closed its device, and with it the sound output that nothing else held.
  const std::size_t closed = Written();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Written(), closed);
  EXPECT_GT(PeakBetween(0, played), Audible);
  EXPECT_EQ(PeakBetween(played, paused), 0);
  EXPECT_GT(PeakBetween(paused, resumed), Audible);
  EXPECT_EQ(PeakBetween(resumed, stopped), 0);
}

}  // namespace
}  // namespace qv
