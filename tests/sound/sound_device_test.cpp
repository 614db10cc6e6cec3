// The sound library on SDL's audio device, as a listener would hear it: SDL's disk driver
// writes what would be heard to a file, in real time, which the tests read back.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <gtest/gtest.h>

#include "platform/audio/sound_player.h"
#include "sound/kestro_sound.h"
#include "sound/music_track_ended.h"
#include "tests/sound/disk_capture.h"
#include "tests/sound/recording_window.h"
#include "tests/sound/wave_builder.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::Pcm16;
using test::ToneSamples;

constexpr WaveFormat Stereo16 = MakePcmFormat(2, 44100, 16);

// Counts the frames the shared output mixes, through a silent pull source: the device's own
// time, however late it runs.
class DeviceFrames {
 public:
  // The source is added in the body, when the lock, the condition and the count already exist, so
  // the callback may run from the first moment. It leaves the sample buffer untouched and only
  // counts.
  DeviceFrames() : m_pOutput(SharedAudioOutput()) {
    m_nSource = m_pOutput->AddPullSource([this](std::int16_t*, std::size_t frames) {
      std::lock_guard lock(m_Lock);
      m_nFrames += frames;
      m_Mixed.notify_all();
    });
  }
  // The callback holds `this`, so it is taken out before the members it uses are destroyed.
  ~DeviceFrames() { m_pOutput->RemovePullSource(m_nSource); }

  // Waits until `frames` more frames have been mixed.
  bool Wait(std::size_t frames) {
    std::unique_lock lock(m_Lock);
    // The target counts from now: with 1000 frames mixed already, Wait(500) returns once the count
    // reaches 1500. A device that stalls makes it return false after 20 seconds instead of hanging
    // the test.
    const std::size_t until = m_nFrames + frames;
    return m_Mixed.wait_for(lock, 20s, [&] { return m_nFrames >= until; });
  }

 private:
  std::shared_ptr<AudioOutput> m_pOutput;
  int m_nSource = 0;
  std::mutex m_Lock;
  std::condition_variable m_Mixed;
  std::size_t m_nFrames = 0;
};

class SoundDeviceTest : public testing::Test {
 protected:
  // Has to run before anything opens the device. Both variables stay set in the process after the
  // test, so the last argument makes each call replace what an earlier test left.
  void UseDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", m_Folder.Path("heard.raw").c_str(), 1);
  }

  std::string ToneFile(const std::string& name, const std::vector<std::int16_t>& samples) {
    return m_Folder.Write(name, test::WaveImage(Stereo16, Pcm16(samples)));
  }

  // What the device wrote, once the library has closed it.
  std::vector<std::int16_t> Heard() { return test::DiskSamples(m_Folder.Path("heard.raw")); }

  test::ScratchFolder m_Folder;
  std::shared_ptr<test::RecordingWindow> m_pWindow = std::make_shared<test::RecordingWindow>();
};

// Counts samples, not frames, and gives heard.size() for pure silence, which the callers' length
// checks then reject. Lining up by it needs a tone whose first sample is not zero.
std::size_t FirstSound(const std::vector<std::int16_t>& heard) {
  return std::size_t(std::find_if(heard.begin(), heard.end(), [](std::int16_t s) { return s != 0; }) -
                     heard.begin());
}

TEST_F(SoundDeviceTest, ShortSoundIsHeardAtItsVolume) {
  UseDriver("disk");
  const auto samples = ToneSamples(11025);
  {
    // The library lives in this block so that it is destroyed, and the device's file finished,
    // before Heard reads it. `frames` goes first, being declared last.
    CKestroSound sound;
    ASSERT_TRUE(sound.Init(m_pWindow, 10)) << sound.GetErrorString();
    const SoundId id = sound.LoadSound(ToneFile("click.wav", samples));
    ASSERT_EQ(id, 0);
    // -600 is in hundredths of a decibel: -6 dB, a factor of 10^(-600/2000), about 0.501. A sample
    // of 1000 is heard as about 501.
    ASSERT_TRUE(sound.SetVolume(id, -600, -10000, 0));
    DeviceFrames frames;
    ASSERT_TRUE(sound.Play(id, false));
    // Half of samples.size() is the sound's length in frames; the 4096 on top let its tail through
    // and some silence after it.
    ASSERT_TRUE(frames.Wait(samples.size() / 2 + 4096));
  }
  const auto heard = Heard();
  const std::size_t start = FirstSound(heard);
  ASSERT_LE(start + samples.size(), heard.size());
  const double gain = std::pow(10.0, -0.3);
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_NEAR(heard[start + i], samples[i] * gain, 1.0) << i;
  EXPECT_TRUE(std::all_of(heard.begin() + std::ptrdiff_t(start + samples.size()), heard.end(),
                          [](std::int16_t s) { return s == 0; }));
}

TEST_F(SoundDeviceTest, StreamPlaysThroughWithoutGapsAndPostsItsNoticeAtItsEnd) {
  UseDriver("disk");
  // Longer than its three-second ring, so the service pass refills it as it plays.
  const auto samples = ToneSamples(44100 * 7 / 2);
  const auto begun = std::chrono::steady_clock::now();
  {
    CKestroSound sound;
    ASSERT_TRUE(sound.Init(m_pWindow, 10)) << sound.GetErrorString();
    const SoundId id = sound.OpenStream(ToneFile("music.wav", samples), m_pWindow, WM_MUSIC_TRACK_ENDED);
    ASSERT_EQ(id, 0);
    ASSERT_TRUE(sound.Play(id, false));
    ASSERT_TRUE(m_pWindow->WaitForPost(20s));
    // The 154350 frames last 3.5 seconds. A notice posted when the file had merely been read into
    // the ring would come too early for this check.
    EXPECT_GE(std::chrono::steady_clock::now() - begun, 3s);
    EXPECT_FALSE(sound.IsSoundLoaded(id));
  }
  // Compared after the library is gone, so a second notice from closing it would fail the test as
  // well.
  EXPECT_EQ(m_pWindow->Posts(), std::vector<test::Post>({{WM_MUSIC_TRACK_ENDED, 0, 0}}));
  const auto heard = Heard();
  const std::size_t start = FirstSound(heard);
  ASSERT_LE(start + samples.size(), heard.size());
  // No volume was set, so the samples must come back exactly; one dropped or repeated frame shifts
  // the rest and fails.
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), heard.begin() + std::ptrdiff_t(start)));
  EXPECT_TRUE(std::all_of(heard.begin() + std::ptrdiff_t(start + samples.size()), heard.end(),
                          [](std::int16_t s) { return s == 0; }));
}

TEST_F(SoundDeviceTest, FadeBringsALoopingSoundDownToSilence) {
  UseDriver("disk");
  const auto samples = ToneSamples(4410);
  {
    CKestroSound sound;
    ASSERT_TRUE(sound.Init(m_pWindow, 10)) << sound.GetErrorString();
    const SoundId id = sound.LoadSound(ToneFile("loop.wav", samples));
    DeviceFrames frames;
    ASSERT_TRUE(sound.Play(id, true));
    ASSERT_TRUE(frames.Wait(44100 / 4));
    ASSERT_TRUE(sound.FadeOutAndStop(id));
    ASSERT_TRUE(frames.Wait(44100 / 4));
  }
  const auto heard = Heard();
  const std::size_t start = FirstSound(heard);
  ASSERT_LT(start, heard.size());
  // The gain of each frame against the looping sound: full, lower and lower, then none.
  std::vector<double> gains;
  // Steps by frame and reads the left sample; the remainder wraps the index to the matching place
  // in the lap. The division needs a tone without zeros there.
  for (std::size_t i = start; i + 1 < heard.size(); i += 2)
    gains.push_back(double(heard[i]) / samples[(i - start) % samples.size()]);
  // Searching backwards, base() points just past the last frame with sound: gains of 1, 0.5, 0, 0
  // give index 2.
  const auto silent =
      std::find_if(gains.rbegin(), gains.rend(), [](double g) { return g != 0.0; }).base();
  EXPECT_GT(gains.end() - silent, 44100 / 10) << "silence lasts";
  EXPECT_NEAR(gains.front(), 1.0, 0.001);
  // Each frame within rounding of the one before, or lower.
  EXPECT_TRUE(std::is_sorted(gains.begin(), silent, [](double a, double b) { return a > b + 0.001; }));
  // A sound cut off at once would also pass the order check, so some gain in between has to be
  // seen.
  EXPECT_TRUE(std::any_of(gains.begin(), silent, [](double g) { return g > 0.0 && g < 0.99; }))
      << "faded, not cut";
}

TEST_F(SoundDeviceTest, ImagePlayedToItsEndIsHeardWhole) {
  UseDriver("disk");
  const auto samples = ToneSamples(8820);
  CWaveFile reader;
  EXPECT_FALSE(reader.PlayImage(false, false)) << "no image";
  ASSERT_TRUE(reader.LoadFile(ToneFile("click.wav", samples)));
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_TRUE(reader.PlayImage(false, false));
  // With both flags false the call blocks while the image plays: 8820 frames last 200 ms, and the
  // limit leaves 50 ms of slack.
  EXPECT_GE(std::chrono::steady_clock::now() - begun, 150ms);
  // No sound ends the player and closes the device.
  EXPECT_FALSE(PlaySound(Stereo16, {}, SND_MEMORY));
  const auto heard = Heard();
  const std::size_t start = FirstSound(heard);
  ASSERT_LE(start + samples.size(), heard.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), heard.begin() + std::ptrdiff_t(start)));
}

TEST_F(SoundDeviceTest, ImagePlayedLoopingGoesOnUntilTheNextSound) {
  UseDriver("disk");
  const auto samples = ToneSamples(441);
  CWaveFile reader;
  ASSERT_TRUE(reader.LoadFile(ToneFile("loop.wav", samples)));
  {
    // The block ends this test's hold on the output before the call below ends the loop and closes
    // the device.
    DeviceFrames frames;
    ASSERT_TRUE(reader.PlayImage(false, true));
    ASSERT_TRUE(frames.Wait(10 * 441));
  }
  EXPECT_FALSE(PlaySound(Stereo16, {}, SND_MEMORY));
  const auto heard = Heard();
  const std::size_t start = FirstSound(heard);
  // Ten laps of 10 ms were waited for but eight are compared, as the first may start late in the
  // counted time.
  ASSERT_LE(start + 8 * samples.size(), heard.size());
  for (std::size_t lap = 0; lap < 8; ++lap)
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(),
                           heard.begin() + std::ptrdiff_t(start + lap * samples.size())));
}

TEST_F(SoundDeviceTest, WithoutASoundDeviceTheLibraryRefusesToStart) {
  UseDriver("no-such-driver");
  CKestroSound sound;
  EXPECT_FALSE(sound.Init(m_pWindow, 10));
  EXPECT_STREQ(sound.GetErrorString(), "DirectSoundCreate FAILED");
  // After a failed Init, loading gives NoSound rather than a slot, although the file itself is
  // there.
  EXPECT_EQ(sound.LoadSound(ToneFile("click.wav", ToneSamples(100))), NoSound);
  CWaveFile reader;
  ASSERT_TRUE(reader.LoadFile(ToneFile("click.wav", ToneSamples(100))));
  EXPECT_FALSE(reader.PlayImage(true, false));
}

TEST_F(SoundDeviceTest, DummyDeviceTakesSoundsAndPullSourcesSilently) {
  UseDriver("dummy");
  {
    CKestroSound sound;
    ASSERT_TRUE(sound.Init(m_pWindow, 10)) << sound.GetErrorString();
    DeviceFrames frames;  // a pull source: it runs in the device's time
    const SoundId id = sound.LoadSound(ToneFile("click.wav", ToneSamples(4410)));
    ASSERT_TRUE(sound.Play(id, false));
    const SoundId stream =
        sound.OpenStream(ToneFile("song.wav", ToneSamples(4410)), m_pWindow, WM_MUSIC_TRACK_ENDED);
    ASSERT_TRUE(sound.Play(stream, false));
    // 13230 frames are 0.3 seconds, three times the length of either sound.
    EXPECT_TRUE(frames.Wait(3 * 4410));
    // Both sounds are played through: the stream ends and says so.
    ASSERT_TRUE(m_pWindow->WaitForPost(10s));
    const test::Post ended{WM_MUSIC_TRACK_ENDED, std::uintptr_t(stream), 0};
    EXPECT_EQ(m_pWindow->Posts(), std::vector<test::Post>{ended});
  }
  // And nothing of them is written anywhere.
  EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("heard.raw")));
}

}  // namespace
}  // namespace qv
