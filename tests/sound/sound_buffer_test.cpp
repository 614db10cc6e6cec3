/*
 * Checks CSoundBuffer by playing generated wave files through a device whose calls can be made to
 * fail, and comparing what the output rendered with the samples that went in. Sound time passes
 * only when a test calls Render on the ManualAudioOutput, so positions and lengths can be compared
 * exactly, without a clock. A stream also needs ServiceStream called between renders, which the
 * fixture does at the timer's pace. Tests switch faults on and off in the shared DeviceFaults, and
 * look at the device's list of buffers to see what was created, kept or released.
 */
#include "sound/sound_buffer.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/sound/faulty_device.h"
#include "tests/sound/wave_builder.h"

namespace qv {
namespace {

using test::Pcm16;
using test::ToneSamples;
using test::WaveImage;

constexpr WaveFormat Stereo16 = MakePcmFormat(2, 44100, 16);
// Three seconds of Stereo16: 44100 frames of 4 bytes make 176400 bytes a second, so 529200 bytes
// in all.
constexpr std::uint32_t RingBytes = 3 * 176400;
// 100 ms of output, and a service pass every other one: the timer's 200 ms.
constexpr std::size_t Step = 4410;

// The order of the members matters. m_Device is built from m_pOutput and m_Faults, so both must be
// declared before it. m_Buffer comes last, so it is destroyed first, while the device that made
// its buffer still exists.
class SoundBufferTest : public testing::Test {
 protected:
  std::string File(const std::string& name, const WaveFormat& format,
                   const std::vector<std::uint8_t>& samples) {
    return m_Folder.Write(name, WaveImage(format, samples));
  }

  // Different seeds give tests two tones to tell apart, as when a refill could take the wrong
  // file.
  std::string ToneFile(const std::string& name, std::size_t frames, int seed = 1) {
    return File(name, Stereo16, Pcm16(ToneSamples(frames, seed)));
  }

  // The buffer created last, so a test must load or open a sound before calling this. When several
  // sounds are alive it refers to the newest of them.
  test::FaultyBuffer& DeviceBuffer() { return *m_Device.Buffers().back(); }

  // Renders and services the stream as the timer would, until it has finished or `limit`
  // frames have been heard.
  std::vector<std::int16_t> PlayStreamOut(std::size_t limit) {
    // Holds interleaved stereo, two values to a frame. Offsets into it are therefore twice the
    // frame count, while `limit` and Step count frames.
    std::vector<std::int16_t> heard;
    // The limit keeps a stream that fails to finish from looping here forever, so callers must
    // check IsStreamFinished afterwards to know which condition ended the loop.
    for (std::size_t frames = 0; !m_Buffer.IsStreamFinished() && frames < limit; frames += Step) {
      const auto part = m_pOutput->Render(Step);
      heard.insert(heard.end(), part.begin(), part.end());
      // Odd steps are serviced: the first render goes without, the second is followed by a pass,
      // and so on. This count starts again with every call.
      if ((frames / Step) % 2) {
        EXPECT_TRUE(m_Buffer.ServiceStream());
      }
    }
    return heard;
  }

  test::ScratchFolder m_Folder;
  // Shared between the fixture and the device, so that rendering here pulls the sound of the very
  // buffers the device made.
  std::shared_ptr<ManualAudioOutput> m_pOutput = std::make_shared<ManualAudioOutput>();
  test::DeviceFaults m_Faults;
  test::FaultyDevice m_Device{m_pOutput, m_Faults};
  CSoundBuffer m_Buffer;
};

bool AllSilent(std::vector<std::int16_t>::const_iterator from,
               std::vector<std::int16_t>::const_iterator to) {
  return std::all_of(from, to, [](std::int16_t s) { return s == 0; });
}

// 1000 frames are 2000 samples. Rendering 1200 frames gives 2400, of which the last 400 must be
// silence, since a sound that is not looped may not start over.
TEST_F(SoundBufferTest, StaticSoundIsCopiedInWholeAndPlaysOnceEachTime) {
  const auto samples = ToneSamples(1000);
  ASSERT_TRUE(m_Buffer.LoadFromFile(File("a.wav", Stereo16, Pcm16(samples)), &m_Device));
  ASSERT_TRUE(m_Buffer.Play(false));
  EXPECT_TRUE(m_Buffer.IsPlaying());
  const auto heard = m_pOutput->Render(1200);
  EXPECT_EQ(std::vector(heard.begin(), heard.begin() + 2000), samples);
  EXPECT_TRUE(AllSilent(heard.begin() + 2000, heard.end()));
  EXPECT_FALSE(m_Buffer.IsPlaying());
  // A second Play without a rewind in between has to start from the first frame again.
  ASSERT_TRUE(m_Buffer.Play(false));
  EXPECT_EQ(m_pOutput->Render(1), std::vector(samples.begin(), samples.begin() + 2));
}

TEST_F(SoundBufferTest, UnreadableOrEmptySoundIsRefusedWithoutAskingTheDevice) {
  // Three ways to have no sound: no file, a well-formed wave file with no samples, and five bytes
  // that are no wave file at all.
  const std::string files[] = {m_Folder.Path("missing.wav"), File("empty.wav", Stereo16, {}),
                               m_Folder.Write("text.wav", {'h', 'e', 'l', 'l', 'o'})};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(m_Buffer.LoadFromFile(file, &m_Device));
    EXPECT_STREQ(m_Buffer.GetErrorString(), "CreateSoundBuffer FAILED");
  }
  // No buffer may remain after a refusal, so a bad file costs the device nothing.
  EXPECT_TRUE(m_Device.Buffers().empty());
  EXPECT_FALSE(m_Buffer.IsPlaying());
}

// Runs the load on a thread of its own; false when it had not returned after a few
// seconds, and then a writer opens the fifo, so that the load can return.
bool ReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& load) {
  // std::launch::async forces a real thread. With the default policy the load could be deferred
  // until wait(), and wait_for would then report deferred instead of timing it.
  auto done = std::async(std::launch::async, load);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  // A reader blocked in opening a fifo goes on as soon as a writer opens it, and closing at once
  // gives that reader the end of the file. O_NONBLOCK makes this open fail rather than block when
  // nobody is reading.
  close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
  done.wait();
  return false;
}

TEST_F(SoundBufferTest, AFifoAFolderOrADeviceIsRefusedLikeAMissingFileWithoutWaiting) {
  const std::string fifo = m_Folder.Path("stone.wav");
  // Nothing writes to this fifo, so an ordinary open for reading would block. /dev/zero is the
  // opposite danger: it opens at once but its data has no end.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(m_Folder.Path("folder.wav"));
  for (const std::string& file : {fifo, m_Folder.Path("folder.wav"), std::string("/dev/zero")}) {
    SCOPED_TRACE(file);
    // Fresh objects for each path, so the error texts checked below cannot be left over from the
    // path before.
    CSoundBuffer still, streamed;
    EXPECT_TRUE(ReturnsWithoutWaiting(fifo, [&] {
      EXPECT_FALSE(still.LoadFromFile(file, &m_Device));
      EXPECT_FALSE(streamed.OpenStream(file, &m_Device));
    }));
    EXPECT_STREQ(still.GetErrorString(), "CreateSoundBuffer FAILED");
    EXPECT_STREQ(streamed.GetErrorString(), "Could not open file");
  }
  EXPECT_TRUE(m_Device.Buffers().empty());
}

TEST_F(SoundBufferTest, AStaticSoundLargerThanAnyEffectIsRefusedAndAStreamOfItPlays) {
  // A valid header before four gigabytes of holes, as a huge file on disk.
  auto image = WaveImage(Stereo16, Pcm16(ToneSamples(100)));
  // The largest multiples of 256 that fit in 32 bits end here: 4294967040 bytes, still a whole
  // number of 4-byte frames.
  const std::uint32_t dataBytes = 0xFFFFFF00u;
  // Bytes 4 to 7 are the RIFF size field, raised to its maximum so that it does not contradict the
  // huge data chunk.
  image[4] = image[5] = image[6] = image[7] = 0xFF;
  // 100 stereo frames take 400 bytes at the end of the image, and the data chunk's size is the 4
  // bytes just before them. It is written low byte first: 00 FF FF FF.
  for (int i = 0; i < 4; ++i) image[image.size() - 400 - 4 + i] = std::uint8_t(dataBytes >> (8 * i));
  const std::string huge = m_Folder.Write("huge.wav", image);
  // Growing a file this way adds bytes that read as zero, which the file system can keep as holes.
  // 44 is the length of the headers before the data.
  std::filesystem::resize_file(huge, std::uint64_t(dataBytes) + 44);
  EXPECT_FALSE(m_Buffer.LoadFromFile(huge, &m_Device));
  EXPECT_STREQ(m_Buffer.GetErrorString(), "CreateSoundBuffer FAILED");
  EXPECT_TRUE(m_Device.Buffers().empty());
  CSoundBuffer streamed;
  EXPECT_TRUE(streamed.OpenStream(huge, &m_Device));
  // The stream's device buffer stays at three seconds however long the file is, which is why only
  // the static load needs a bound.
  EXPECT_EQ(DeviceBuffer().GetBufferBytes(), RingBytes);

  // The same claim in a file cut short: the static sound refuses what it claims.
  CSoundBuffer cut;
  // This file has only 444 bytes, so the refusal has to come from the size in the header and not
  // from the size on disk.
  EXPECT_FALSE(cut.LoadFromFile(m_Folder.Write("cut.wav", image), &m_Device));
  // The bound itself loads.
  CSoundBuffer largest;
  // The limit is inclusive: exactly MaxStaticSoundBytes of data must still load.
  EXPECT_TRUE(largest.LoadFromFile(
      File("largest.wav", Stereo16, std::vector<std::uint8_t>(MaxStaticSoundBytes, 1)), &m_Device));
}

TEST_F(SoundBufferTest, AWaveFileCutShortPlaysWhatItHoldsThenSilence) {
  struct Case {
    const char* what;
    WaveFormat format;
    std::vector<std::uint8_t> samples;
    std::int16_t first;  // what its first sample sounds as
  };
  const std::vector<Case> cases = {
      {"16-bit", Stereo16, Pcm16(ToneSamples(20000)), ToneSamples(1)[0]},
      // Full negative samples, so a fill of 0 would be heard as a loud step.
      {"8-bit", MakePcmFormat(1, 44100, 8), std::vector<std::uint8_t>(20000, 0), -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = WaveImage(c.format, c.samples);
    // The header keeps the full length, so the file claims twice what it holds.
    image.resize(image.size() - c.samples.size() / 2);  // the second half of the data is gone
    // Both cases leave 10000 frames: 80000 bytes halved and divided by 4, and 20000 bytes halved
    // and divided by 1.
    const std::string file = m_Folder.Write(std::string("cut") + c.what + ".wav", image);
    // Heard through the output, in frames of the output's stereo 16 bits.
    const std::size_t frames = c.samples.size() / 2 / c.format.nBlockAlign;
    for (bool stream : {false, true}) {
      SCOPED_TRACE(stream ? "streamed" : "static");
      CSoundBuffer buffer;
      ASSERT_TRUE(stream ? buffer.OpenStream(file, &m_Device) : buffer.LoadFromFile(file, &m_Device));
      // The buffer is sized by what the header claims, 80000 or 20000 bytes, so the missing half
      // has to be filled with something. Both are below three seconds, so the stream gets the same
      // size as the static sound.
      EXPECT_EQ(DeviceBuffer().GetBufferBytes(), c.samples.size());
      // A stream is played looping because its buffer is a ring that is refilled; the static sound
      // is played once.
      ASSERT_TRUE(buffer.Play(stream));
      std::vector<std::int16_t> heard;
      for (std::size_t played = 0; played < 3 * frames && !buffer.IsStreamFinished(); played += Step) {
        const auto part = m_pOutput->Render(Step);
        heard.insert(heard.end(), part.begin(), part.end());
        if (stream) {
          EXPECT_TRUE(buffer.ServiceStream());
        }
      }
      // Guards the indexing below and makes sure that some of the missing half was rendered too.
      ASSERT_GT(heard.size(), 2 * frames + Step);
      // Unsigned 8-bit samples have their silence at 128, so a stored 0 is (0 - 128) * 256 =
      // -32768 in 16 bits.
      EXPECT_EQ(heard[0], c.first);
      EXPECT_NE(heard[2 * frames - 2], 0) << "the last sample the file holds";
      EXPECT_TRUE(AllSilent(heard.begin() + std::ptrdiff_t(2 * frames), heard.end()));
      if (stream) {
        EXPECT_TRUE(buffer.IsStreamFinished());
      }
    }
  }
}

TEST_F(SoundBufferTest, DeviceFailuresOfBothLoadsAreReportedAndLeaveNothingBehind) {
  const std::string file = ToneFile("a.wav", 100);
  struct Case {
    // A pointer to a member lets one loop switch each fault on and off by name through
    // m_Faults.*c.fault.
    bool test::DeviceFaults::*fault;
    const char* text;
  };
  const Case cases[] = {
      {&test::DeviceFaults::create, "CreateSoundBuffer FAILED"},
      {&test::DeviceFaults::lock, "Unable to lock sound buffer"},
      {&test::DeviceFaults::unlock, "Unable to unlock sound buffer"},
  };
  for (const bool streamed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.text << (streamed ? " streamed" : " static"));
      m_Faults.*c.fault = true;
      EXPECT_FALSE(streamed ? m_Buffer.OpenStream(file, &m_Device)
                            : m_Buffer.LoadFromFile(file, &m_Device));
      EXPECT_STREQ(m_Buffer.GetErrorString(), c.text);
      // The fault must be cleared before the next case, or that case would report this one's
      // error. The same m_Buffer serves all six rounds, so a failed load must also leave it fit
      // for another.
      m_Faults.*c.fault = false;
      EXPECT_TRUE(m_Device.Buffers().empty());
      EXPECT_FALSE(m_Buffer.CloseStream());
      EXPECT_FALSE(m_Buffer.Play(true));
    }
  }
  EXPECT_FALSE(m_Buffer.OpenStream(m_Folder.Path("missing.wav"), &m_Device));
  EXPECT_STREQ(m_Buffer.GetErrorString(), "Could not open file");
}

TEST_F(SoundBufferTest, EveryOperationNeedsALoadedSound) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, so they convert to plain function pointers. The getters
    // return a number, and comparing it with 0 turns their failure value into false like the
    // others.
    bool (*run)(CSoundBuffer&);
  };
  const Case cases[] = {
      {"Play", [](CSoundBuffer& b) { return b.Play(true); }},
      {"Stop", [](CSoundBuffer& b) { return b.Stop(); }},
      {"Resume", [](CSoundBuffer& b) { return b.Resume(); }},
      {"FadeOutAndStop", [](CSoundBuffer& b) { return b.FadeOutAndStop(); }},
      {"SetVolume", [](CSoundBuffer& b) { return b.SetVolume(-100); }},
      {"GetVolume", [](CSoundBuffer& b) { return b.GetVolume() != 0; }},
      {"SetPan", [](CSoundBuffer& b) { return b.SetPan(100); }},
      {"GetPan", [](CSoundBuffer& b) { return b.GetPan() != 0; }},
      {"ReleaseBuffer", [](CSoundBuffer& b) { return b.ReleaseBuffer(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSoundBuffer buffer;
    EXPECT_FALSE(c.run(buffer));
    EXPECT_STREQ(buffer.GetErrorString(), "No sound loaded");
  }
  CSoundBuffer buffer;
  EXPECT_FALSE(buffer.FadeOutAndStop());
  EXPECT_TRUE(buffer.IsStreamFinished());
  EXPECT_FALSE(buffer.CloseStream());
}

TEST_F(SoundBufferTest, DeviceFailuresOfPlayingAreReported) {
  ASSERT_TRUE(m_Buffer.LoadFromFile(ToneFile("a.wav", 100), &m_Device));
  struct Case {
    bool test::DeviceFaults::*fault;
    const char* text;
    bool (*run)(CSoundBuffer&);
  };
  const Case cases[] = {
      {&test::DeviceFaults::play, "Play of sound buffer FAILED",
       [](CSoundBuffer& b) { return b.Play(false); }},
      {&test::DeviceFaults::stop, "Stop of sound buffer FAILED",
       [](CSoundBuffer& b) { return b.Stop(); }},
      {&test::DeviceFaults::setVolume, "Error setting volume",
       [](CSoundBuffer& b) { return b.SetVolume(-100); }},
      {&test::DeviceFaults::getVolume, "Error getting volume",
       [](CSoundBuffer& b) { return b.GetVolume() != 0; }},
      {&test::DeviceFaults::setPan, "Error setting pan",
       [](CSoundBuffer& b) { return b.SetPan(100); }},
      {&test::DeviceFaults::getPan, "Error getting pan",
       [](CSoundBuffer& b) { return b.GetPan() != 0; }},
      {&test::DeviceFaults::setPosition, "Could not reset current position",
       [](CSoundBuffer& b) { return b.FadeOutAndStop(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_Faults.*c.fault = true;
    // For the getters 0 can also be a true setting, so false alone does not prove a failure; the
    // error text does.
    EXPECT_FALSE(c.run(m_Buffer));
    EXPECT_STREQ(m_Buffer.GetErrorString(), c.text);
    m_Faults.*c.fault = false;
  }
  // Every exit of a fade leaves the sound finished.
  m_Faults.stop = true;
  EXPECT_FALSE(m_Buffer.FadeOutAndStop());
  EXPECT_TRUE(m_Buffer.IsStreamFinished());
}

TEST_F(SoundBufferTest, VolumeIsKeptAsAskedAndClampedOnTheDeviceInOneSetting) {
  ASSERT_TRUE(m_Buffer.LoadFromFile(ToneFile("a.wav", 100), &m_Device));
  EXPECT_TRUE(m_Buffer.SetVolume(300));
  EXPECT_EQ(m_Buffer.GetVolume(), 0);
  EXPECT_TRUE(m_Buffer.SetVolume(-20000));
  EXPECT_EQ(m_Buffer.GetVolume(), -10000);
  EXPECT_TRUE(m_Buffer.SetVolume(-1234));
  EXPECT_EQ(m_Buffer.GetVolume(), -1234);
  // No silent step in between that a mixer run could catch.
  EXPECT_EQ(DeviceBuffer().VolumesSet(), std::vector<std::int32_t>({0, -10000, -1234}));
  EXPECT_TRUE(m_Buffer.SetPan(30000));
  EXPECT_EQ(m_Buffer.GetPan(), 10000);
  EXPECT_TRUE(m_Buffer.SetPan(-250));
  EXPECT_EQ(m_Buffer.GetPan(), -250);
}

TEST_F(SoundBufferTest, OneShotFadeStopsAndRewindsAtOnce) {
  ASSERT_TRUE(m_Buffer.LoadFromFile(ToneFile("a.wav", 10000), &m_Device));
  ASSERT_TRUE(m_Buffer.SetVolume(-700));
  ASSERT_TRUE(m_Buffer.Play(false));
  m_pOutput->Render(100);
  ASSERT_TRUE(m_Buffer.FadeOutAndStop());
  EXPECT_FALSE(m_Buffer.IsPlaying());
  EXPECT_TRUE(m_Buffer.IsStreamFinished());
  // Only the earlier -700 is recorded, so a sound that is not looping is stopped without any
  // volume steps.
  EXPECT_EQ(DeviceBuffer().VolumesSet(), std::vector<std::int32_t>({-700}));
  // Starts at 1 so that the 0 checked below must have come from the call.
  std::uint32_t play = 1;
  ASSERT_TRUE(DeviceBuffer().GetCurrentPosition(&play, nullptr));
  EXPECT_EQ(play, 0u);
  // Played again it is no longer finished.
  ASSERT_TRUE(m_Buffer.Play(false));
  EXPECT_FALSE(m_Buffer.IsStreamFinished());
}

TEST_F(SoundBufferTest, LoopingFadeStepsDownStopsInPlaceAndSetsTheVolumeBack) {
  ASSERT_TRUE(m_Buffer.LoadFromFile(ToneFile("a.wav", 10000), &m_Device));
  ASSERT_TRUE(m_Buffer.SetVolume(-1000));
  ASSERT_TRUE(m_Buffer.Play(true));
  m_pOutput->Render(100);
  ASSERT_TRUE(m_Buffer.FadeOutAndStop());
  std::vector<std::int32_t> expected = {-1000};
  // Forty steps of 250: -1250, -1500 and so on, reaching -10000 at step 36, where the last four
  // steps stay. With the first setting and the final return to -1000 the device sees 42 volumes.
  for (int step = 1; step <= 40; ++step) expected.push_back(std::max(-1000 - 250 * step, -10000));
  expected.push_back(-1000);
  EXPECT_EQ(DeviceBuffer().VolumesSet(), expected);
  EXPECT_FALSE(m_Buffer.IsPlaying());
  EXPECT_TRUE(m_Buffer.IsStreamFinished());
  EXPECT_EQ(m_Buffer.GetVolume(), -1000);
  std::uint32_t play = 0;
  ASSERT_TRUE(DeviceBuffer().GetCurrentPosition(&play, nullptr));
  // The 100 rendered frames of 4 bytes. Unlike the one-shot fade, a looping one keeps its place,
  // so Resume can go on from there.
  EXPECT_EQ(play, 400u);
  ASSERT_TRUE(m_Buffer.Resume());
  EXPECT_TRUE(DeviceBuffer().InnerStatus() & DSBSTATUS_LOOPING);
}

TEST_F(SoundBufferTest, RingIsThreeSecondsClampedAndNeverWraps) {
  EXPECT_EQ(StreamRingBytes(Stereo16, 10'000'000), RingBytes);
  EXPECT_EQ(StreamRingBytes(Stereo16, 352800), 352800u);
  // Less than a frame, or nothing, still gives one whole frame of 4 bytes.
  EXPECT_EQ(StreamRingBytes(Stereo16, 3), 4u);
  EXPECT_EQ(StreamRingBytes(Stereo16, 0), 4u);
  WaveFormat absurd = Stereo16;
  // Three times this rate is 0x100000002, which in 32 bits would wrap to 2 and give a tiny ring.
  // Worked out without wrapping, the three seconds exceed the data, so its 1000 bytes decide.
  absurd.nAvgBytesPerSec = 0x55555556;
  EXPECT_EQ(StreamRingBytes(absurd, 1000), 1000u);
  absurd.nAvgBytesPerSec = 0xFFFFFFFF;
  EXPECT_EQ(StreamRingBytes(absurd, 0xFFFFFFFF), DSBSIZE_MAX);
}

TEST_F(SoundBufferTest, StreamPlaysThroughWithoutGapsAndFinishesAfterARingOfSilence) {
  // Five seconds are more than the three-second ring holds, so the sound is complete only if the
  // service passes refill it in time.
  const auto samples = ToneSamples(5 * 44100);
  ASSERT_TRUE(m_Buffer.OpenStream(File("long.wav", Stereo16, Pcm16(samples)), &m_Device));
  EXPECT_EQ(DeviceBuffer().GetBufferBytes(), RingBytes);
  EXPECT_FALSE(m_Buffer.IsPlaying()) << "a stream waits to be played";
  ASSERT_TRUE(m_Buffer.Play(true));
  const auto heard = PlayStreamOut(20 * 44100);
  ASSERT_TRUE(m_Buffer.IsStreamFinished());
  // Has to hold before the lines below, since std::equal reads as many samples from `heard` as the
  // file has, and the later unsigned subtraction must not go below zero.
  ASSERT_GT(heard.size(), samples.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), heard.begin()));
  EXPECT_TRUE(AllSilent(heard.begin() + std::ptrdiff_t(samples.size()), heard.end()));
  // Finished by the first pass after the last sample was heard: more than a ring of silence
  // has then been written behind it.
  EXPECT_LE(heard.size() - samples.size(), 2 * 3 * Step);
}

TEST_F(SoundBufferTest, EightBitStreamIsFilledAfterItsEndWithItsSilence) {
  // Full negative samples, so a fill of 0 would be heard as a loud step.
  const WaveFormat format = MakePcmFormat(1, 8000, 8);
  ASSERT_TRUE(m_Buffer.OpenStream(File("low.wav", format, std::vector<std::uint8_t>(4000, 0)),
                                  &m_Device));
  // Half a second of data is shorter than three, so the ring is exactly the data's 4000 bytes and
  // would repeat the sound at once if it were not overwritten with silence.
  EXPECT_EQ(DeviceBuffer().GetBufferBytes(), 4000u);
  ASSERT_TRUE(m_Buffer.Play(true));
  const auto heard = PlayStreamOut(20 * 44100);
  ASSERT_TRUE(m_Buffer.IsStreamFinished());
  EXPECT_EQ(heard[0], -32768);
  // Half a second of data, played once, then nothing but silence.
  EXPECT_EQ(heard[2 * 22040], -32768);
  EXPECT_TRUE(AllSilent(heard.begin() + 2 * 22051, heard.end()));
}

TEST_F(SoundBufferTest, RingNoLargerThanAFrameStillEndsItsStream) {
  // Two bytes are only half a frame, and the ring is one frame long. The play cursor has nowhere
  // else to go in it, so its movement cannot show that the data was played.
  ASSERT_TRUE(m_Buffer.OpenStream(File("tiny.wav", Stereo16, {1, 2}), &m_Device));
  EXPECT_EQ(DeviceBuffer().GetBufferBytes(), 4u);
  ASSERT_TRUE(m_Buffer.Play(true));
  PlayStreamOut(10 * Step);
  EXPECT_TRUE(m_Buffer.IsStreamFinished());
}

TEST_F(SoundBufferTest, FillWritesNothingWhenThePlayCursorCannotBeRead) {
  ASSERT_TRUE(m_Buffer.OpenStream(ToneFile("short.wav", 4410), &m_Device));
  ASSERT_TRUE(m_Buffer.Play(true));
  // PlayStreamOut still expects every ServiceStream to succeed, so an unreadable cursor is no
  // error. It only puts off the end: two seconds pass over a tenth of a second of sound and the
  // stream stays unfinished.
  m_Faults.getPosition = true;
  PlayStreamOut(20 * Step);
  EXPECT_FALSE(m_Buffer.IsStreamFinished());
  m_Faults.getPosition = false;
  PlayStreamOut(20 * Step);
  EXPECT_TRUE(m_Buffer.IsStreamFinished());
}

TEST_F(SoundBufferTest, StoppedStreamIsOnlyGivenItsVolume) {
  ASSERT_TRUE(m_Buffer.OpenStream(ToneFile("long.wav", 4 * 44100), &m_Device));
  ASSERT_TRUE(m_Buffer.SetVolume(-300));
  ASSERT_TRUE(m_Buffer.Play(true));
  m_pOutput->Render(Step);
  ASSERT_TRUE(m_Buffer.Stop());
  const auto before = DeviceBuffer().VolumesSet().size();
  // Thirty steps are three seconds, the length of the ring. A stopped stream must not count this
  // time as played, yet each pass sets the volume once, giving thirty more entries.
  for (int pass = 0; pass < 30; ++pass) {
    m_pOutput->Render(Step);
    EXPECT_TRUE(m_Buffer.ServiceStream());
  }
  EXPECT_FALSE(m_Buffer.IsStreamFinished());
  EXPECT_EQ(DeviceBuffer().VolumesSet().size(), before + 30);
  EXPECT_EQ(DeviceBuffer().VolumesSet().back(), -300);
}

TEST_F(SoundBufferTest, LostStaticSoundIsRestoredAndRefilledFromItsFile) {
  const auto samples = ToneSamples(1000);
  ASSERT_TRUE(m_Buffer.LoadFromFile(File("a.wav", Stereo16, Pcm16(samples)), &m_Device));
  // Losing the buffer makes the next operation restore it and read the file again, so the file
  // must still be there.
  DeviceBuffer().Lose();
  // One refused restore is tried again after a moment.
  m_Faults.failingRestores = 1;
  ASSERT_TRUE(m_Buffer.Play(false));
  EXPECT_EQ(m_pOutput->Render(1000), samples);
}

TEST_F(SoundBufferTest, RestoreThatFailsTwiceOrCannotRefillFailsTheOperation) {
  const std::string file = ToneFile("a.wav", 100);
  ASSERT_TRUE(m_Buffer.LoadFromFile(file, &m_Device));
  DeviceBuffer().Lose();
  // One operation tries the restore twice, so two failures use up both tries of Play. The count is
  // then spent, and SetVolume gets its buffer back but fails because the file to refill it from is
  // gone.
  m_Faults.failingRestores = 2;
  EXPECT_FALSE(m_Buffer.Play(false));
  EXPECT_STREQ(m_Buffer.GetErrorString(), "Buffer was lost and the restore FAILED");
  std::filesystem::remove(file);
  EXPECT_FALSE(m_Buffer.SetVolume(0));
  EXPECT_STREQ(m_Buffer.GetErrorString(), "Buffer was lost and the restore FAILED");
}

TEST_F(SoundBufferTest, LostStreamRefillsFromItsOwnReaderAndPlaysOn) {
  // The slot held a static sound from another file before; that file must not come back.
  ASSERT_TRUE(m_Buffer.LoadFromFile(ToneFile("click.wav", 1000, 7), &m_Device));
  ASSERT_TRUE(m_Buffer.ReleaseBuffer());
  const auto samples = ToneSamples(6 * 44100, 3);
  ASSERT_TRUE(m_Buffer.OpenStream(File("music.wav", Stereo16, Pcm16(samples)), &m_Device));
  ASSERT_TRUE(m_Buffer.Play(true));
  // Ten steps are one second heard, with five service passes among them.
  PlayStreamOut(10 * Step);
  DeviceBuffer().Lose();
  EXPECT_TRUE(m_Buffer.ServiceStream());
  EXPECT_TRUE(m_Buffer.IsPlaying());
  // What follows is the stream's own sound, further on in the file.
  const auto after = m_pOutput->Render(100);
  // Two values to a frame, so a match beyond 2 * 44100 lies past the second already heard. A
  // restart from the beginning or the click's samples would fail here.
  const auto found = std::search(samples.begin(), samples.end(), after.begin(), after.end());
  ASSERT_NE(found, samples.end());
  EXPECT_GT(found - samples.begin(), 2 * 44100);
  PlayStreamOut(20 * 44100);
  EXPECT_TRUE(m_Buffer.IsStreamFinished());
}

TEST_F(SoundBufferTest, ReleasedBufferNoLongerPlays) {
  ASSERT_TRUE(m_Buffer.OpenStream(ToneFile("a.wav", 44100), &m_Device));
  ASSERT_TRUE(m_Buffer.Play(true));
  // Released while still playing: the one call must silence the sound, give up the device's buffer
  // and end the stream, which leaves CloseStream nothing to close.
  ASSERT_TRUE(m_Buffer.ReleaseBuffer());
  EXPECT_FALSE(m_Buffer.IsPlaying());
  EXPECT_TRUE(m_Device.Buffers().empty());
  EXPECT_FALSE(m_Buffer.CloseStream());
  EXPECT_EQ(m_pOutput->Render(10), std::vector<std::int16_t>(20, 0));
}

}  // namespace
}  // namespace qv
