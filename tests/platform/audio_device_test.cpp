#include "platform/audio/audio_device.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/audio/mixer.h"
#include "tests/sound/wave_builder.h"

namespace qv {
namespace {

using test::Pcm16;
using test::ToneSamples;

constexpr WaveFormat Stereo16 = MakePcmFormat(2, 44100, 16);
constexpr std::uint32_t AllControls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;

class AudioDeviceTest : public testing::Test {
 protected:
  AudioBuffer* Create(const WaveFormat& format, std::uint32_t bytes,
                      std::uint32_t flags = AllControls) {
    SoundBufferDesc desc;
    desc.dwFlags = flags;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &format;
    return m_Device.CreateSoundBuffer(desc);
  }

  // A buffer holding the bytes.
  AudioBuffer* Filled(const WaveFormat& format, const std::vector<std::uint8_t>& bytes) {
    AudioBuffer* buffer = Create(format, std::uint32_t(bytes.size()));
    EXPECT_NE(buffer, nullptr);
    Write(buffer, 0, bytes);
    return buffer;
  }

  static void Write(AudioBuffer* buffer, std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
    void* part1 = nullptr;
    void* part2 = nullptr;
    std::uint32_t bytes1 = 0;
    std::uint32_t bytes2 = 0;
    ASSERT_TRUE(buffer->Lock(offset, std::uint32_t(bytes.size()), &part1, &bytes1, &part2, &bytes2));
    std::memcpy(part1, bytes.data(), bytes1);
    if (bytes2) std::memcpy(part2, bytes.data() + bytes1, bytes2);
    ASSERT_TRUE(buffer->Unlock(part1, bytes1, part2, bytes2));
  }

  static std::uint32_t PlayCursor(AudioBuffer* buffer) {
    std::uint32_t play = 0;
    EXPECT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    return play;
  }

  static std::uint32_t Status(AudioBuffer* buffer) {
    std::uint32_t status = 0;
    EXPECT_TRUE(buffer->GetStatus(&status));
    return status;
  }

  std::shared_ptr<ManualAudioOutput> m_pOutput = std::make_shared<ManualAudioOutput>();
  AudioDevice m_Device{m_pOutput};
};

TEST_F(AudioDeviceTest, CreationRefusesAnythingButPlayablePcm) {
  struct Case {
    const char* what;
    WaveFormat format;
    std::uint32_t bytes;
  };
  auto with = [](auto change) {
    WaveFormat format = Stereo16;
    change(format);
    return format;
  };
  const std::vector<Case> cases = {
      {"not PCM", with([](WaveFormat& f) { f.wFormatTag = 3; }), 64},
      {"24 bits", MakePcmFormat(2, 44100, 24), 60},
      {"no channels", with([](WaveFormat& f) { f.nChannels = 0; }), 64},
      {"three channels", MakePcmFormat(3, 44100, 16), 60},
      {"block align wrong", with([](WaveFormat& f) { f.nBlockAlign = 2; }), 64},
      {"bytes per second wrong", with([](WaveFormat& f) { f.nAvgBytesPerSec = 1; }), 64},
      {"zero rate", MakePcmFormat(2, 0, 16), 64},
      {"rate too high", MakePcmFormat(2, 400000, 16), 64},
      {"fewer bytes than the least buffer", MakePcmFormat(1, 8000, 8), 3},
      {"more bytes than the largest buffer", Stereo16, DSBSIZE_MAX + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Create(c.format, c.bytes), nullptr);
  }
  SoundBufferDesc noFormat;
  noFormat.dwBufferBytes = 64;
  EXPECT_EQ(m_Device.CreateSoundBuffer(noFormat), nullptr);
  SoundBufferDesc wrongSize;
  wrongSize.dwSize = 0;
  wrongSize.dwBufferBytes = 64;
  wrongSize.lpwfxFormat = &Stereo16;
  EXPECT_EQ(m_Device.CreateSoundBuffer(wrongSize), nullptr);
  // PCM carries no extra bytes, whatever their count says.
  EXPECT_NE(Create(with([](WaveFormat& f) { f.cbSize = 0xFFFF; }), 64), nullptr);
}

TEST_F(AudioDeviceTest, PrimaryBufferTakesOnlyTheOutputFormat) {
  SoundBufferDesc desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  AudioBuffer* primary = m_Device.CreateSoundBuffer(desc);
  ASSERT_NE(primary, nullptr);
  EXPECT_TRUE(primary->SetFormat(Stereo16));
  EXPECT_FALSE(primary->SetFormat(MakePcmFormat(1, 22050, 8)));
  desc.dwBufferBytes = 16;
  EXPECT_EQ(m_Device.CreateSoundBuffer(desc), nullptr);
}

TEST_F(AudioDeviceTest, OneShotPlaysItsSamplesOnceAndStopsAtZero) {
  const auto samples = ToneSamples(300);
  AudioBuffer* buffer = Filled(Stereo16, Pcm16(samples));
  ASSERT_TRUE(buffer->Play(0, 0, 0));
  EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
  auto heard = m_pOutput->Render(100);
  EXPECT_EQ(PlayCursor(buffer), 400u);
  const auto rest = m_pOutput->Render(400);
  heard.insert(heard.end(), rest.begin(), rest.end());
  EXPECT_EQ(std::vector(heard.begin(), heard.begin() + 600), samples);
  EXPECT_TRUE(std::all_of(heard.begin() + 600, heard.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(Status(buffer), 0u);
  EXPECT_EQ(PlayCursor(buffer), 0u);
  // Played again, it starts from the beginning.
  ASSERT_TRUE(buffer->Play(0, 0, 0));
  EXPECT_EQ(m_pOutput->Render(10), std::vector(samples.begin(), samples.begin() + 20));
}

TEST_F(AudioDeviceTest, LoopingWrapsTheCursorAndCountsEveryLap) {
  const auto samples = ToneSamples(100);
  AudioBuffer* buffer = Filled(Stereo16, Pcm16(samples));
  ASSERT_TRUE(buffer->Play(0, 0, DSBPLAY_LOOPING));
  EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  const auto heard = m_pOutput->Render(250);
  for (std::size_t frame = 0; frame < 250; ++frame)
    ASSERT_EQ(heard[2 * frame], samples[2 * (frame % 100)]) << frame;
  EXPECT_EQ(PlayCursor(buffer), 200u);
  std::uint64_t played = 0;
  ASSERT_TRUE(buffer->GetPlayedBytes(&played));
  EXPECT_EQ(played, 1000u);
}

TEST_F(AudioDeviceTest, StopKeepsThePositionAndSetCurrentPositionMovesIt) {
  const auto samples = ToneSamples(100);
  AudioBuffer* buffer = Filled(Stereo16, Pcm16(samples));
  ASSERT_TRUE(buffer->Play(0, 0, 0));
  m_pOutput->Render(30);
  ASSERT_TRUE(buffer->Stop());
  EXPECT_EQ(m_pOutput->Render(5), std::vector<std::int16_t>(10, 0));
  EXPECT_EQ(PlayCursor(buffer), 120u);
  ASSERT_TRUE(buffer->Play(0, 0, 0));
  EXPECT_EQ(m_pOutput->Render(1), std::vector(samples.begin() + 60, samples.begin() + 62));
  ASSERT_TRUE(buffer->SetCurrentPosition(8));
  EXPECT_EQ(m_pOutput->Render(1), std::vector(samples.begin() + 4, samples.begin() + 6));
  EXPECT_FALSE(buffer->SetCurrentPosition(400));
}

TEST_F(AudioDeviceTest, LockAcrossTheEndComesBackInTwoParts) {
  AudioBuffer* buffer = Create(Stereo16, 400);
  void* part1 = nullptr;
  void* part2 = nullptr;
  std::uint32_t bytes1 = 0;
  std::uint32_t bytes2 = 0;
  ASSERT_TRUE(buffer->Lock(392, 16, &part1, &bytes1, &part2, &bytes2));
  EXPECT_EQ(bytes1, 8u);
  EXPECT_EQ(bytes2, 8u);
  EXPECT_FALSE(buffer->Lock(0, 4, &part1, &bytes1, &part2, &bytes2)) << "locked twice";
  const auto written = Pcm16({1, 2, 3, 4, 5, 6, 7, 8});
  std::memcpy(part1, written.data(), 8);
  std::memcpy(part2, written.data() + 8, 8);
  EXPECT_FALSE(buffer->Unlock(part2, 8, part1, 8)) << "parts swapped";
  ASSERT_TRUE(buffer->Unlock(part1, 8, part2, 8));
  ASSERT_TRUE(buffer->SetCurrentPosition(392));
  ASSERT_TRUE(buffer->Play(0, 0, DSBPLAY_LOOPING));
  EXPECT_EQ(m_pOutput->Render(4), std::vector<std::int16_t>({1, 2, 3, 4, 5, 6, 7, 8}));

  EXPECT_FALSE(buffer->Lock(400, 4, &part1, &bytes1, &part2, &bytes2));
  EXPECT_FALSE(buffer->Lock(0, 401, &part1, &bytes1, &part2, &bytes2));
  EXPECT_FALSE(buffer->Lock(0, 0, &part1, &bytes1, &part2, &bytes2));
  ASSERT_TRUE(buffer->Lock(0, 400, &part1, &bytes1, &part2, &bytes2));
  EXPECT_EQ(bytes2, 0u);
  EXPECT_FALSE(buffer->Unlock(part1, 401, nullptr, 0)) << "more than was locked";
  EXPECT_TRUE(buffer->Unlock(part1, 0, nullptr, 0));
}

TEST_F(AudioDeviceTest, VolumeAndPanScaleEachSide) {
  const std::vector<std::int16_t> samples(200, 20000);
  struct Case {
    std::int32_t volume;
    std::int32_t pan;
    double left;
    double right;
  };
  const Case cases[] = {
      {0, 0, 20000, 20000},
      {-600, 0, 20000 * std::pow(10.0, -0.3), 20000 * std::pow(10.0, -0.3)},
      {0, 2000, 20000 * 0.1, 20000},
      {0, -4000, 20000, 20000 * 0.01},
      {0, DSBPAN_RIGHT, 0, 20000},
      {-2000, DSBPAN_LEFT, 2000, 0},
      {DSBVOLUME_MIN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
    AudioBuffer* buffer = Filled(Stereo16, Pcm16(samples));
    ASSERT_TRUE(buffer->SetVolume(c.volume));
    ASSERT_TRUE(buffer->SetPan(c.pan));
    std::int32_t volume = 1;
    std::int32_t pan = 1;
    EXPECT_TRUE(buffer->GetVolume(&volume));
    EXPECT_TRUE(buffer->GetPan(&pan));
    EXPECT_EQ(volume, c.volume);
    EXPECT_EQ(pan, c.pan);
    ASSERT_TRUE(buffer->Play(0, 0, 0));
    const auto heard = m_pOutput->Render(1);
    EXPECT_NEAR(heard[0], c.left, 1.0);
    EXPECT_NEAR(heard[1], c.right, 1.0);
    buffer->Release();
  }
}

TEST_F(AudioDeviceTest, VolumeAndPanNeedTheirControlAndTheirRange) {
  AudioBuffer* plain = Create(Stereo16, 64, 0);
  std::int32_t value = 0;
  EXPECT_FALSE(plain->SetVolume(-100));
  EXPECT_FALSE(plain->GetVolume(&value));
  EXPECT_FALSE(plain->SetPan(100));
  EXPECT_FALSE(plain->GetPan(&value));
  AudioBuffer* controlled = Create(Stereo16, 64);
  EXPECT_FALSE(controlled->SetVolume(1));
  EXPECT_FALSE(controlled->SetVolume(DSBVOLUME_MIN - 1));
  EXPECT_FALSE(controlled->SetPan(DSBPAN_RIGHT + 1));
}

TEST_F(AudioDeviceTest, EightBitMonoIsCentredAndSentToBothSides) {
  AudioBuffer* buffer = Filled(MakePcmFormat(1, 44100, 8), {0x80, 0xFF, 0x00, 0x90});
  ASSERT_TRUE(buffer->Play(0, 0, 0));
  EXPECT_EQ(m_pOutput->Render(4),
            std::vector<std::int16_t>({0, 0, 32512, 32512, -32768, -32768, 4096, 4096}));
}

TEST_F(AudioDeviceTest, HalfRateInputIsInterpolatedAndItsCursorMovesAtItsRate) {
  AudioBuffer* buffer = Filled(MakePcmFormat(1, 22050, 16), Pcm16({0, 1000, 3000, -1000}));
  ASSERT_TRUE(buffer->Play(0, 0, DSBPLAY_LOOPING));
  const auto heard = m_pOutput->Render(8);
  const std::vector<std::int16_t> left = {heard[0], heard[2], heard[4], heard[6],
                                          heard[8], heard[10], heard[12], heard[14]};
  EXPECT_EQ(left, std::vector<std::int16_t>({0, 500, 1000, 2000, 3000, 1000, -1000, -500}));
  m_pOutput->Render(2);
  EXPECT_EQ(PlayCursor(buffer), 2u);
}

TEST_F(AudioDeviceTest, SumsAreClippedAndPullSourcesAddIn) {
  const std::vector<std::int16_t> loud(8, 30000);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Filled(Stereo16, Pcm16(loud))->Play(0, 0, 0));
  int calls = 0;
  const int id = m_pOutput->AddPullSource([&](std::int16_t* out, std::size_t frames) {
    ++calls;
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = -30000;
  });
  EXPECT_EQ(m_pOutput->Render(1), std::vector<std::int16_t>({30000, 30000}));
  m_pOutput->RemovePullSource(id);
  EXPECT_EQ(m_pOutput->Render(1), std::vector<std::int16_t>({32767, 32767}));
  EXPECT_EQ(calls, 1);
}

TEST_F(AudioDeviceTest, ABufferCallDoesNotWaitForAPullSourceThatTakesLong) {
  AudioBuffer* click = Filled(Stereo16, Pcm16(std::vector<std::int16_t>(8, 1000)));
  std::promise<void> entered, finish;
  const int id = m_pOutput->AddPullSource([&, waited = false](std::int16_t*, std::size_t) mutable {
    if (std::exchange(waited, true)) return;
    entered.set_value();
    finish.get_future().wait();  // a heavy song's render
  });
  std::thread output([&] { m_pOutput->Render(441); });
  entered.get_future().wait();
  auto play = std::async(std::launch::async, [&] { return click->Play(0, 0, 0); });
  const bool answered = play.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  finish.set_value();
  output.join();
  EXPECT_TRUE(answered) << "the click waited for the song's render";
  EXPECT_TRUE(play.get());
  m_pOutput->RemovePullSource(id);
}

TEST_F(AudioDeviceTest, DestroyingTheDeviceEndsItsBuffers) {
  auto output = std::make_shared<ManualAudioOutput>();
  {
    AudioDevice device(output);
    SoundBufferDesc desc;
    desc.dwBufferBytes = 64;
    desc.lpwfxFormat = &Stereo16;
    AudioBuffer* buffer = device.CreateSoundBuffer(desc);
    Write(buffer, 0, Pcm16(std::vector<std::int16_t>(32, 1000)));
    ASSERT_TRUE(buffer->Play(0, 0, DSBPLAY_LOOPING));
    EXPECT_EQ(output->Render(1), std::vector<std::int16_t>({1000, 1000}));
  }
  EXPECT_EQ(output->Render(1), std::vector<std::int16_t>({0, 0}));
}

// An output whose cursors move on in real time between runs, as SDL's does.
class RealTimeOutput final : public AudioOutput {
 public:
  RealTimeOutput() : AudioOutput(true) {}
  void Render(std::size_t frames) {
    std::vector<std::int16_t> out(frames * Channels);
    GetMixer().Render(out.data(), frames);
  }
};

TEST(AudioDeviceTiming, CursorMovesOnBetweenRunsButNeverPastWhatWasMixed) {
  auto output = std::make_shared<RealTimeOutput>();
  AudioDevice device(output);
  SoundBufferDesc desc;
  desc.dwFlags = DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = 4 * 44100 * 4;
  desc.lpwfxFormat = &Stereo16;
  AudioBuffer* buffer = device.CreateSoundBuffer(desc);
  ASSERT_TRUE(buffer->Play(0, 0, DSBPLAY_LOOPING));
  // A run of a whole second: just after it, the cursor has hardly left its start.
  output->Render(44100);
  std::uint32_t play = 0;
  std::uint32_t write = 0;
  ASSERT_TRUE(buffer->GetCurrentPosition(&play, &write));
  EXPECT_LT(play, 44100u * 4 / 2);
  EXPECT_EQ(write, 44100u * 4);
  // The run of 50 ms has been heard long before this: the cursor waits at its end.
  output->Render(2205);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  ASSERT_TRUE(buffer->GetCurrentPosition(&play, &write));
  EXPECT_EQ(play, (44100u + 2205) * 4);
  std::uint64_t played = 0;
  ASSERT_TRUE(buffer->GetPlayedBytes(&played));
  EXPECT_EQ(played, (44100u + 2205) * 4);
}

}  // namespace
}  // namespace qv
