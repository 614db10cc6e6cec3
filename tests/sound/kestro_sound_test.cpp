/*
 * Checks the slots, error texts, volume scaling and stream life of CKestroSound without sound
 * hardware. Time is in the tests' hands: the output moves on when a test renders frames, and a
 * call to ServiceSounds() does the timer's work, so a stream is played out by alternating the two,
 * as PlayUntilPosted() does. Devices() and Timers() hand the library its device and timer, and
 * m_Faults and m_bTimersFail make those fail. Results are read from return values, the last error
 * text, the state of the buffers, the rendered samples and the posts in m_pWindow. The last test
 * leaves the fixture and uses a timer that really ticks.
 */
#include "sound/kestro_sound.h"

#include <atomic>
#include <climits>
#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "sound/music_track_ended.h"
#include "tests/sound/faulty_device.h"
#include "tests/sound/recording_window.h"
#include "tests/sound/wave_builder.h"
#include "tests/wait_for.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::Pcm16;
using test::ToneSamples;

constexpr WaveFormat Stereo16 = MakePcmFormat(2, 44100, 16);
// Frames in a tenth of a second at 44100 Hz, half the 200 ms period the library asks its timer
// for, so the loops here run the pass more often than the timer would.
constexpr std::size_t Step = 4410;

using test::Post;
using test::RecordingWindow;

// The library on a device that fails on demand over the deterministic output. Its timers are
// counted and never tick, so the tests run the service pass themselves.
class KestroSoundTest : public testing::Test {
 protected:
  // The library owns the device it is given. m_pDevice only points at the newest one made, so use
  // it while the library that received that device is alive.
  AudioDeviceFactory Devices() {
    return [this]() -> std::unique_ptr<AudioDevice> {
      auto device = std::make_unique<test::FaultyDevice>(m_pOutput, m_Faults);
      m_pDevice = device.get();
      return device;
    };
  }

  // The count goes up before the failure switch is looked at, so a timer that was refused counts
  // too. The library's period and resolution are checked, but the timer is started with a period
  // of an hour, which no test lasts long enough to reach.
  TimerStarter Timers() {
    return [this](std::uint32_t period, std::uint32_t resolution, TimerTick tick) {
      ++m_nTimersStarted;
      EXPECT_EQ(period, 200u);
      EXPECT_EQ(resolution, 10u);
      return m_bTimersFail ? nullptr : StartPeriodicTimer(3600 * 1000, resolution, std::move(tick));
    };
  }

  // The length is in frames, and each frame is two 16-bit samples: 441 frames are 10 ms of sound,
  // 882 samples and 1764 bytes of data.
  std::string ToneFile(const std::string& name, std::size_t frames) {
    return m_Folder.Write(name, test::WaveImage(Stereo16, Pcm16(ToneSamples(frames))));
  }

  // Renders and runs the pass as the timer would, until something is posted.
  void PlayUntilPosted(CKestroSound& sound, std::size_t limit = 20 * 44100) {
    // The limit, 20 seconds of sound by default, ends the loop when no notice comes, so the test
    // fails on its next check instead of hanging. The window is looked at before the first render:
    // if it already holds a post, nothing is rendered and no pass is run.
    for (std::size_t frames = 0; m_pWindow->Posts().empty() && frames < limit; frames += Step) {
      m_pOutput->Render(Step);
      sound.ServiceSounds();
    }
  }

  test::ScratchFolder m_Folder;
  std::shared_ptr<ManualAudioOutput> m_pOutput = std::make_shared<ManualAudioOutput>();
  test::DeviceFaults m_Faults;
  test::FaultyDevice* m_pDevice = nullptr;
  int m_nTimersStarted = 0;
  bool m_bTimersFail = false;
  std::shared_ptr<RecordingWindow> m_pWindow = std::make_shared<RecordingWindow>();
  // Declared last so that it is built after, and destroyed before, the fields its device and timer
  // factories reach through this. The device keeps a reference to m_Faults, which must therefore
  // outlive it.
  CKestroSound m_Sound{Devices(), Timers()};
};

TEST_F(KestroSoundTest, InitFailuresAndTheirTexts) {
  {
    CKestroSound sound(Devices(), Timers());
    EXPECT_FALSE(sound.Init(nullptr, 10));
    EXPECT_STREQ(sound.GetErrorString(), "CKestroSound::Init() Can not accept NULL HWND");
  }
  {
    CKestroSound sound([] { return nullptr; }, Timers());
    EXPECT_FALSE(sound.Init(m_pWindow, 10));
    EXPECT_STREQ(sound.GetErrorString(), "DirectSoundCreate FAILED");
    // A failed Init() leaves the library refusing to load, and the text of that refusal replaces
    // the one Init() left.
    EXPECT_EQ(sound.LoadSound(ToneFile("a.wav", 100)), NoSound);
    EXPECT_STREQ(sound.GetErrorString(), "Need a successful Init()");
  }
  {
    m_Faults.cooperativeLevel = true;
    CKestroSound sound(Devices(), Timers());
    EXPECT_FALSE(sound.Init(m_pWindow, 10));
    EXPECT_STREQ(sound.GetErrorString(), "DirectSoundSetCoop FAILED");
    m_Faults.cooperativeLevel = false;
  }
  // Both faults leave Init() successful but still set an error text, so a text alone does not mean
  // that Init() failed; its return value decides.
  for (bool test::DeviceFaults::*fault : {&test::DeviceFaults::primary, &test::DeviceFaults::primaryFormat}) {
    m_Faults.*fault = true;
    CKestroSound sound(Devices(), Timers());
    // The sound still works without its primary format.
    EXPECT_TRUE(sound.Init(m_pWindow, 10));
    EXPECT_STREQ(sound.GetErrorString(), fault == &test::DeviceFaults::primary
                                             ? "Failed to create primary buffer"
                                             : "Failed to set primary format");
    EXPECT_EQ(sound.LoadSound(ToneFile("a.wav", 100)), 0);
    m_Faults.*fault = false;
  }
}

TEST_F(KestroSoundTest, SecondInitFailsAndChangesNothing) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  // Before anything has failed the error text is a null pointer, not an empty string.
  EXPECT_EQ(m_Sound.GetErrorString(), nullptr);
  const SoundId id = m_Sound.LoadSound(ToneFile("a.wav", 100));
  ASSERT_EQ(id, 0);
  EXPECT_FALSE(m_Sound.Init(m_pWindow, 3));
  EXPECT_STREQ(m_Sound.GetErrorString(),
               "CKestroSound::Init() has already been calles and it was sucessful!");
  EXPECT_TRUE(m_Sound.IsSoundLoaded(id));
  // The refused call asked for 3 slots. Ids 1 to 9 can still be handed out after id 0, so the ten
  // slots of the first call are in force.
  for (int i = 1; i < 10; ++i) EXPECT_EQ(m_Sound.LoadSound(ToneFile("a.wav", 100)), i);
}

TEST_F(KestroSoundTest, EverySlotOperationNeedsASuccessfulInit) {
  const std::string file = ToneFile("a.wav", 100);
  EXPECT_EQ(m_Sound.LoadSound(file), NoSound);
  EXPECT_STREQ(m_Sound.GetErrorString(), "Need a successful Init()");
  EXPECT_EQ(m_Sound.OpenStream(file, m_pWindow, WM_MUSIC_TRACK_ENDED), NoSound);
  EXPECT_EQ(m_Sound.PlayOnce(file), NoSound);
  EXPECT_FALSE(m_Sound.Play(0, false));
  EXPECT_FALSE(m_Sound.FadeOutAndStop(0));
  // The volume getter has no separate failure value: 0 is also what the loudest setting reads as,
  // so a caller has to look at the error text to tell them apart.
  EXPECT_EQ(m_Sound.GetVolume(0, -100, 0), 0);
  EXPECT_FALSE(m_Sound.ReleaseSound(0));
  EXPECT_STREQ(m_Sound.GetErrorString(), "Need a successful Init()");
  // Unlike the calls above, stopping everything succeeds before Init(), as there is no sound to
  // stop.
  EXPECT_TRUE(m_Sound.StopAllSounds());
  EXPECT_EQ(m_nTimersStarted, 0);
}

TEST_F(KestroSoundTest, LowestFreeSlotIsTakenUntilNoneIsLeft) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const std::string file = ToneFile("a.wav", 100);
  for (SoundId id = 0; id < 10; ++id) EXPECT_EQ(m_Sound.LoadSound(file), id);
  EXPECT_EQ(m_Sound.LoadSound(file), NoSound);
  EXPECT_STREQ(m_Sound.GetErrorString(), "Max sounds reached, increase max_sounds in call to Init()");
  // Streams take their slots from the same ten as loaded sounds, so a full table refuses them as
  // well.
  EXPECT_EQ(m_Sound.OpenStream(file, m_pWindow, WM_MUSIC_TRACK_ENDED), NoSound);
  // Slot 6 is freed before slot 3, yet 3 is handed out first. Taking the slot that was freed
  // earliest would give 6.
  EXPECT_TRUE(m_Sound.ReleaseSound(6));
  EXPECT_TRUE(m_Sound.ReleaseSound(3));
  EXPECT_EQ(m_Sound.LoadSound(file), 3);
  EXPECT_EQ(m_Sound.LoadSound(file), 6);
  // A failed load leaves its slot free.
  EXPECT_TRUE(m_Sound.ReleaseSound(2));
  EXPECT_EQ(m_Sound.LoadSound(m_Folder.Path("missing.wav")), NoSound);
  EXPECT_STREQ(m_Sound.GetErrorString(), "CreateSoundBuffer FAILED");
  EXPECT_FALSE(m_Sound.IsSoundLoaded(2));
}

TEST_F(KestroSoundTest, NoSlotsMeansEveryLoadFails) {
  // Zero slots is accepted by Init(); the shortage only shows at the first load.
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 0));
  EXPECT_EQ(m_Sound.LoadSound(ToneFile("a.wav", 100)), NoSound);
  EXPECT_STREQ(m_Sound.GetErrorString(), "Max sounds reached, increase max_sounds in call to Init()");
}

TEST_F(KestroSoundTest, IdsOutsideTheSlotsOrOfFreeSlotsAreInvalid) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId id = m_Sound.LoadSound(ToneFile("a.wav", 100));
  ASSERT_TRUE(m_Sound.ReleaseSound(id));
  // With ten slots the valid numbers are 0 to 9, so 10 is the first one past the end. The value of
  // id is 0, a number within range whose slot has been released.
  for (SoundId bad : {-1, 10, 99, id, INT_MIN}) {
    SCOPED_TRACE(bad);
    const std::function<bool()> operations[] = {
        [&] { return m_Sound.Play(bad, true); },
        [&] { return m_Sound.Stop(bad); },
        [&] { return m_Sound.Resume(bad); },
        [&] { return m_Sound.FadeOutAndStop(bad); },
        [&] { return m_Sound.SetVolume(bad, -10, -100, 0); },
        [&] { return m_Sound.GetVolume(bad, -10000, 0) != 0; },
        [&] { return m_Sound.SetPan(bad, 10, -100, 100); },
        [&] { return m_Sound.ReleaseSound(bad); },
        [&] { return m_Sound.IsValidSound(bad); },
    };
    for (const auto& operation : operations) {
      EXPECT_FALSE(operation());
      EXPECT_STREQ(m_Sound.GetErrorString(), "Invalid Sound ID");
    }
    EXPECT_FALSE(m_Sound.IsSoundLoaded(bad));
  }
}

TEST_F(KestroSoundTest, VolumeAndPanAreScaledFromTheCallersRange) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId id = m_Sound.LoadSound(ToneFile("a.wav", 100));
  // The results in this test and the next fit scaling by the width of the range alone, not by the
  // distance from its lower end: -50 * 10000 / 100 = -5000, and back, -5000 * 100 / 10000 = -50. A
  // range therefore has to end at 0 for its top to mean the loudest volume.
  EXPECT_TRUE(m_Sound.SetVolume(id, -50, -100, 0));
  EXPECT_EQ(m_Sound.GetVolume(id, -10000, 0), -5000);
  EXPECT_EQ(m_Sound.GetVolume(id, -100, 0), -50);
  EXPECT_TRUE(m_Sound.SetVolume(id, -1234, -10000, 0));
  EXPECT_EQ(m_Sound.GetVolume(id, -10000, 0), -1234);
  // An empty range is refused with no text.
  EXPECT_FALSE(m_Sound.SetVolume(id, -3, 5, 5));
  EXPECT_EQ(m_Sound.GetVolume(id, 5, 5), 0);
  EXPECT_EQ(m_Sound.GetErrorString(), nullptr);
  // 5000 is asked for, and the buffer sets the loudest it has.
  EXPECT_TRUE(m_Sound.SetVolume(id, 50, 0, 100));
  EXPECT_EQ(m_Sound.GetVolume(id, -10000, 0), 0);
  // The device's pan range is 20000 wide and the caller's 200, so 50 * 20000 / 200 = 5000.
  EXPECT_TRUE(m_Sound.SetPan(id, 50, -100, 100));
  EXPECT_EQ(m_Sound.GetPan(id, -10000, 10000), 5000);
  EXPECT_EQ(m_Sound.GetPan(id, -100, 100), 50);
}

TEST_F(KestroSoundTest, ScaledValuesOutOfRangeSaturate) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId id = m_Sound.LoadSound(ToneFile("a.wav", 100));
  // A range one wide multiplies the volume by 10000, far beyond 32 bits. The result has to stop at
  // the quietest value; wrapping round could turn it into any volume.
  EXPECT_TRUE(m_Sound.SetVolume(id, INT_MIN, -1, 0));
  EXPECT_EQ(m_Sound.GetVolume(id, -10000, 0), -10000);
  // The widest range: its span does not fit 32 bits, the scaled volume does not either.
  EXPECT_EQ(m_Sound.GetVolume(id, INT_MIN, INT_MAX), INT_MIN);
  EXPECT_TRUE(m_Sound.SetVolume(id, INT_MAX, -1, 0));
  EXPECT_EQ(m_Sound.GetVolume(id, -10000, 0), 0);
  EXPECT_TRUE(m_Sound.SetPan(id, INT_MAX, -1, 0));
  EXPECT_EQ(m_Sound.GetPan(id, -10000, 10000), 10000);
  // -7 * 10000 / 4294967295 is a tiny fraction below zero that comes out as 0, the loudest volume,
  // although -7 lies near the middle of the range asked for.
  EXPECT_TRUE(m_Sound.SetVolume(id, -7, INT_MIN, INT_MAX));
  EXPECT_EQ(m_Sound.GetVolume(id, -10000, 0), 0);
}

TEST_F(KestroSoundTest, SlotFailuresBecomeTheLastError) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId id = m_Sound.LoadSound(ToneFile("a.wav", 100));
  // Each row names the one fault to switch on, by pointer to member, the text it must leave and
  // the call that meets it.
  struct Case {
    bool test::DeviceFaults::*fault;
    const char* text;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {&test::DeviceFaults::play, "Play of sound buffer FAILED", [&] { return m_Sound.Play(id, false); }},
      {&test::DeviceFaults::play, "Play of sound buffer FAILED", [&] { return m_Sound.Resume(id); }},
      {&test::DeviceFaults::stop, "Stop of sound buffer FAILED", [&] { return m_Sound.Stop(id); }},
      {&test::DeviceFaults::setVolume, "Error setting volume",
       [&] { return m_Sound.SetVolume(id, -10, -100, 0); }},
      {&test::DeviceFaults::getVolume, "Error getting volume",
       [&] { return m_Sound.GetVolume(id, -100, 0) != 0; }},
      {&test::DeviceFaults::setPan, "Error setting pan", [&] { return m_Sound.SetPan(id, 10, -100, 100); }},
      {&test::DeviceFaults::getPan, "Error getting pan",
       [&] { return m_Sound.GetPan(id, -100, 100) != 0; }},
      {&test::DeviceFaults::setPosition, "Could not reset current position",
       [&] { return m_Sound.FadeOutAndStop(id); }},
      {&test::DeviceFaults::lock, "Unable to lock sound buffer",
       [&] { return m_Sound.LoadSound(ToneFile("b.wav", 10)) != NoSound; }},
      {&test::DeviceFaults::unlock, "Unable to unlock sound buffer",
       [&] { return m_Sound.OpenStream(ToneFile("b.wav", 10), m_pWindow, WM_MUSIC_TRACK_ENDED) != NoSound; }},
      {&test::DeviceFaults::create, "CreateSoundBuffer FAILED",
       [&] { return m_Sound.PlayOnce(ToneFile("b.wav", 10)) != NoSound; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_Faults.*c.fault = true;
    EXPECT_FALSE(c.run());
    EXPECT_STREQ(m_Sound.GetErrorString(), c.text);
    // Switched off again before the next row, so that a text can only come from the fault its own
    // row names.
    m_Faults.*c.fault = false;
  }
  // The same missing file gives another text here than through LoadSound, which reports
  // "CreateSoundBuffer FAILED".
  EXPECT_EQ(m_Sound.OpenStream(m_Folder.Path("missing.wav"), m_pWindow, WM_MUSIC_TRACK_ENDED), NoSound);
  EXPECT_STREQ(m_Sound.GetErrorString(), "Could not open file");
  m_pDevice->Buffers().front()->Lose();
  // A third try at restoring would succeed, so the failure shows that Play() gives up after two
  // tries at the most.
  m_Faults.failingRestores = 2;
  EXPECT_FALSE(m_Sound.Play(id, false));
  EXPECT_STREQ(m_Sound.GetErrorString(), "Buffer was lost and the restore FAILED");
  // Only the first slot was ever taken.
  EXPECT_EQ(m_Sound.LoadSound(ToneFile("b.wav", 10)), 1);
}

TEST_F(KestroSoundTest, PlayedOutStreamIsReleasedAndItsNoticePosted) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  // Takes slot 0 first, so that the stream's id is 1 and the notice can be seen to carry that id
  // and not a zero.
  ASSERT_EQ(m_Sound.LoadSound(ToneFile("click.wav", 100)), 0);
  const SoundId id = m_Sound.OpenStream(ToneFile("music.wav", 44100), m_pWindow, WM_MUSIC_TRACK_ENDED);
  ASSERT_EQ(id, 1);
  EXPECT_EQ(m_nTimersStarted, 1);
  // A stream waits to be played, and always loops: its fill ends it.
  EXPECT_EQ(m_pDevice->Buffers().back()->InnerStatus(), 0u);
  ASSERT_TRUE(m_Sound.Play(id, false));
  EXPECT_EQ(m_pDevice->Buffers().back()->InnerStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  PlayUntilPosted(m_Sound);
  EXPECT_EQ(m_pWindow->Posts(), std::vector<Post>({{WM_MUSIC_TRACK_ENDED, 1, 0}}));
  EXPECT_FALSE(m_Sound.IsSoundLoaded(id));
  // Once the notice is out the id is dead, so a fade that comes too late is refused like one for
  // any free slot.
  EXPECT_FALSE(m_Sound.FadeOutAndStop(id));
  EXPECT_STREQ(m_Sound.GetErrorString(), "Invalid Sound ID");
  EXPECT_TRUE(m_Sound.IsSoundLoaded(0)) << "a static sound is not the pass's";
  // The pass that found nothing more to look after ended the timer; a new stream starts one.
  m_Sound.ServiceSounds();
  EXPECT_EQ(m_Sound.OpenStream(ToneFile("next.wav", 100), m_pWindow, WM_MUSIC_TRACK_ENDED), 1);
  EXPECT_EQ(m_nTimersStarted, 2);
}

TEST_F(KestroSoundTest, StreamNeverPlayedOrStoppedKeepsItsSlotAndTheTimer) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId id = m_Sound.OpenStream(ToneFile("music.wav", 4410), m_pWindow, WM_MUSIC_TRACK_ENDED);
  // The file is exactly one step long, so ten steps would be ample to play it out if a stream that
  // was never started counted as playing.
  for (int pass = 0; pass < 10; ++pass) {
    m_pOutput->Render(Step);
    m_Sound.ServiceSounds();
  }
  ASSERT_TRUE(m_Sound.Play(id, false));
  m_pOutput->Render(100);
  ASSERT_TRUE(m_Sound.Stop(id));
  for (int pass = 0; pass < 10; ++pass) {
    m_pOutput->Render(Step);
    m_Sound.ServiceSounds();
  }
  EXPECT_TRUE(m_Sound.IsSoundLoaded(id));
  EXPECT_TRUE(m_pWindow->Posts().empty());
  // The second stream joins the timer already running: the count stays at 1, which also shows that
  // the idle passes above did not end it.
  EXPECT_EQ(m_Sound.OpenStream(ToneFile("other.wav", 100), m_pWindow, WM_MUSIC_TRACK_ENDED), 1);
  EXPECT_EQ(m_nTimersStarted, 1);
  // Resumed, it goes on where it stopped and plays out.
  ASSERT_TRUE(m_Sound.Resume(id));
  // 101 frames are 202 samples. Dropping the first 200 leaves frame 100, the first one not heard
  // in the 100 frames rendered before the stop.
  const auto samples = ToneSamples(101);
  EXPECT_EQ(m_pOutput->Render(1), std::vector(samples.begin() + 200, samples.end()));
  // Releasing a stream by hand posts nothing: the list checked below holds only the notice of the
  // stream that played out.
  ASSERT_TRUE(m_Sound.ReleaseSound(1));
  PlayUntilPosted(m_Sound);
  EXPECT_EQ(m_pWindow->Posts(), std::vector<Post>({{WM_MUSIC_TRACK_ENDED, std::uintptr_t(id), 0}}));
}

TEST_F(KestroSoundTest, FadeOfAStreamReleasesItAndPostsBeforeReturning) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId still = m_Sound.LoadSound(ToneFile("click.wav", 44100));
  // The message number is a made-up one, to show that the notice carries what the caller passed
  // and not a fixed number.
  const SoundId stream = m_Sound.OpenStream(ToneFile("music.wav", 44100), m_pWindow, 1234);
  ASSERT_TRUE(m_Sound.Play(still, true));
  ASSERT_TRUE(m_Sound.Play(stream, false));
  m_pOutput->Render(Step);
  EXPECT_TRUE(m_Sound.FadeOutAndStop(stream));
  // No pass has been run in this test, so the notice can only have come from inside the fade.
  EXPECT_EQ(m_pWindow->Posts(), std::vector<Post>({{1234, std::uintptr_t(stream), 0}}));
  EXPECT_FALSE(m_Sound.IsSoundLoaded(stream));
  // A faded static sound stays, stopped.
  EXPECT_TRUE(m_Sound.FadeOutAndStop(still));
  EXPECT_TRUE(m_Sound.IsSoundLoaded(still));
  EXPECT_EQ(m_pOutput->Render(10), std::vector<std::int16_t>(20, 0));
}

TEST_F(KestroSoundTest, FadeThatCannotHaveTheLockFadesNothingAndStillSucceeds) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId stream = m_Sound.OpenStream(ToneFile("music.wav", 44100), m_pWindow, WM_MUSIC_TRACK_ENDED);
  ASSERT_TRUE(m_Sound.Play(stream, false));
  std::promise<void> held;
  std::promise<void> release;
  // The lock is held by another thread, and the promise makes sure it is held before the fade
  // begins. From here to the join only EXPECT checks are used: an ASSERT that failed would return
  // with the thread still joinable, which ends the whole program.
  std::thread holder([&] {
    NamedMutex mutex("MutexToProtectSound");
    NamedMutexLock lock(mutex);
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(m_Sound.FadeOutAndStop(stream));
  // The fade's wait, then the pass's.
  EXPECT_GE(std::chrono::steady_clock::now() - before, 500ms);
  release.set_value();
  holder.join();
  EXPECT_TRUE(m_Sound.IsSoundLoaded(stream));
  EXPECT_TRUE(m_pWindow->Posts().empty());
  // Nothing was rendered before, so this is the stream's first frame. It is not silent: the stream
  // goes on playing although the fade reported success.
  EXPECT_NE(m_pOutput->Render(1), std::vector<std::int16_t>(2, 0));
  PlayUntilPosted(m_Sound);
  EXPECT_EQ(m_pWindow->Posts().size(), 1u);
}

TEST_F(KestroSoundTest, StreamWhoseTimerCannotStartIsNotKept) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  m_bTimersFail = true;
  EXPECT_EQ(m_Sound.OpenStream(ToneFile("music.wav", 4410), m_pWindow, WM_MUSIC_TRACK_ENDED), NoSound);
  EXPECT_FALSE(m_Sound.IsSoundLoaded(0));
  // The buffer has to go along with the slot, as no pass would ever come to look after the stream.
  EXPECT_TRUE(m_pDevice->Buffers().empty());
  m_Sound.ServiceSounds();
  EXPECT_TRUE(m_pWindow->Posts().empty());
  m_bTimersFail = false;
  EXPECT_EQ(m_Sound.OpenStream(ToneFile("music.wav", 4410), m_pWindow, WM_MUSIC_TRACK_ENDED), 0);
}

// A static sound loaded where a stream or a sound played once was is played as asked, and
// stays in its slot, with no notice, once it has ended.
TEST_F(KestroSoundTest, FreedSlotKeepsNothingOfItsLastSound) {
  // Each case uses slot 0 of a fresh library and leaves it free in its own way, after which all go
  // through the same checks.
  const struct {
    const char* how;
    std::function<void(CKestroSound&)> free;
  } cases[] = {
      {"a stream played out",
       [&](CKestroSound& sound) {
         const SoundId id = sound.OpenStream(ToneFile("music.wav", 441), m_pWindow, 1234);
         ASSERT_TRUE(sound.Play(id, false));
         // The window is shared by all cases and PlayUntilPosted() does nothing once it holds a
         // post, so another case that plays a stream out would need a window of its own.
         PlayUntilPosted(sound);
       }},
      {"a stream released",
       [&](CKestroSound& sound) {
         const SoundId id = sound.OpenStream(ToneFile("music.wav", 441), m_pWindow, 1234);
         ASSERT_TRUE(sound.ReleaseSound(id));
       }},
      {"a sound played once",
       [&](CKestroSound& sound) {
         ASSERT_EQ(sound.PlayOnce(ToneFile("once.wav", 441)), 0);
         m_pOutput->Render(Step);
         sound.ServiceSounds();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    CKestroSound sound{Devices(), Timers()};
    ASSERT_TRUE(sound.Init(m_pWindow, 10));
    c.free(sound);
    // An ASSERT inside a case's function leaves only that function, so the outcome is checked
    // again before the test goes on.
    ASSERT_FALSE(sound.IsSoundLoaded(0));
    // Counted after the slot was freed, because the stream that played out has already posted its
    // own notice.
    const std::size_t posts = m_pWindow->Posts().size();
    ASSERT_EQ(sound.LoadSound(ToneFile("click.wav", 441)), 0);
    ASSERT_TRUE(sound.Play(0, false));
    EXPECT_EQ(m_pDevice->Buffers().back()->InnerStatus(), DSBSTATUS_PLAYING) << "not looped";
    for (int pass = 0; pass < 3; ++pass) {
      m_pOutput->Render(Step);
      sound.ServiceSounds();
    }
    EXPECT_EQ(m_pWindow->Posts().size(), posts);
    ASSERT_TRUE(sound.IsSoundLoaded(0));
    EXPECT_EQ(m_pDevice->Buffers().back()->InnerStatus(), 0u) << "played to its end";
  }
}

TEST_F(KestroSoundTest, SoundPlayedOnceReleasesItselfWithoutANotice) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  const SoundId id = m_Sound.PlayOnce(ToneFile("click.wav", 441));
  ASSERT_EQ(id, 0);
  EXPECT_EQ(m_nTimersStarted, 1);
  // Nothing has been rendered yet, so this pass finds the sound unfinished and must leave it
  // alone. The step rendered next is ten times the sound's length.
  m_Sound.ServiceSounds();
  EXPECT_TRUE(m_Sound.IsSoundLoaded(id)) << "still playing";
  m_pOutput->Render(Step);
  m_Sound.ServiceSounds();
  EXPECT_FALSE(m_Sound.IsSoundLoaded(id));
  EXPECT_TRUE(m_pWindow->Posts().empty());
  EXPECT_TRUE(m_pDevice->Buffers().empty());
}

TEST_F(KestroSoundTest, SoundPlayedOnceThatCannotPlayFreesItsSlot) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  m_Faults.play = true;
  EXPECT_EQ(m_Sound.PlayOnce(ToneFile("click.wav", 441)), NoSound);
  EXPECT_STREQ(m_Sound.GetErrorString(), "Play of sound buffer FAILED");
  EXPECT_FALSE(m_Sound.IsSoundLoaded(0));
  EXPECT_TRUE(m_pDevice->Buffers().empty());
}

TEST_F(KestroSoundTest, SoundPlayedOnceWithoutATimerIsNotWaitedForForEver) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  m_bTimersFail = true;
  // Nothing renders: the device never plays the sound to its end.
  const auto before = std::chrono::steady_clock::now();
  // With no timer to release the sound later, PlayOnce() itself waits and frees the slot before it
  // returns. The id it gives is thus already invalid and only says that the sound was started. The
  // sound lasts 0.1 seconds; the 3 seconds below leave room for a slow machine.
  EXPECT_EQ(m_Sound.PlayOnce(ToneFile("click.wav", 4410)), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 3s);
  EXPECT_FALSE(m_Sound.IsSoundLoaded(0));
  EXPECT_TRUE(m_pDevice->Buffers().empty());
}

TEST_F(KestroSoundTest, SoundPlayedOnceWithoutATimerIsWaitedForToItsEnd) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  m_bTimersFail = true;
  // The device plays in real time, 10 ms at a go.
  std::atomic<bool> done{false};
  std::atomic<std::size_t> played{0};
  std::thread device([&] {
    while (!done) {
      m_pOutput->Render(441);
      played += 441;
      std::this_thread::sleep_for(10ms);
    }
  });
  constexpr std::size_t Frames = 22050;  // half a second
  // Written before the clock is read, so that the time spent on the file does not count as
  // waiting.
  const std::string file = ToneFile("click.wav", Frames);
  const auto begun = std::chrono::steady_clock::now();
  // EXPECT and not ASSERT while the device thread runs, so that a failure still reaches the lines
  // that stop and join it.
  EXPECT_EQ(m_Sound.PlayOnce(file), 0);
  const auto waited = std::chrono::steady_clock::now() - begun;
  EXPECT_GE(played.load(), Frames) << "returned before the device had played the sound";
  EXPECT_GE(waited, 500ms);
  EXPECT_FALSE(m_Sound.IsSoundLoaded(0));
  done = true;
  device.join();
}

TEST_F(KestroSoundTest, StopAllFadesEverySoundAndReleasesTheStreams) {
  ASSERT_TRUE(m_Sound.Init(m_pWindow, 10));
  EXPECT_TRUE(m_Sound.StopAllSounds());
  const SoundId still = m_Sound.LoadSound(ToneFile("click.wav", 44100));
  const SoundId stream = m_Sound.OpenStream(ToneFile("music.wav", 44100), m_pWindow, WM_MUSIC_TRACK_ENDED);
  ASSERT_TRUE(m_Sound.Play(still, true));
  ASSERT_TRUE(m_Sound.Play(stream, true));
  EXPECT_TRUE(m_Sound.StopAllSounds());
  EXPECT_TRUE(m_Sound.IsSoundLoaded(still));
  EXPECT_FALSE(m_Sound.IsSoundLoaded(stream));
  // Two sounds were stopped but one notice came: a static sound that is faded posts nothing.
  EXPECT_EQ(m_pWindow->Posts().size(), 1u);
  EXPECT_EQ(m_pOutput->Render(10), std::vector<std::int16_t>(20, 0));
}

TEST_F(KestroSoundTest, DestroyingTheLibraryEndsItsStreamsWithTheirNotices) {
  auto sound = std::make_unique<CKestroSound>(Devices(), Timers());
  ASSERT_TRUE(sound->Init(m_pWindow, 10));
  sound->LoadSound(ToneFile("click.wav", 44100));
  const SoundId stream = sound->OpenStream(ToneFile("music.wav", 44100), m_pWindow, WM_MUSIC_TRACK_ENDED);
  ASSERT_TRUE(sound->Play(0, true));
  ASSERT_TRUE(sound->Play(stream, false));
  // The output is shared with the fixture and outlives the library, so the silence afterwards can
  // still be measured.
  sound.reset();
  EXPECT_EQ(m_pWindow->Posts(), std::vector<Post>({{WM_MUSIC_TRACK_ENDED, std::uintptr_t(stream), 0}}));
  EXPECT_EQ(m_pOutput->Render(10), std::vector<std::int16_t>(20, 0));
}

// The real timer: its thread runs the pass, posts the notice and ends itself.
TEST(KestroSoundTimer, ServiceTimerPlaysAStreamOutAndStopsItselfFromItsOwnThread) {
  test::ScratchFolder folder;
  auto output = std::make_shared<ManualAudioOutput>();
  // The counters and the output are declared before the library, so they are destroyed after it.
  // The timer's thread uses the counters by reference for as long as the timer lives.
  std::atomic<int> timersStarted{0};
  std::atomic<int> passesRunning{0};
  CKestroSound sound([&] { return std::make_unique<AudioDevice>(output); },
                     [&](std::uint32_t period, std::uint32_t resolution, TimerTick tick) {
                       ++timersStarted;
                       // The tick is moved into the new function because the parameter is gone
                       // when this call returns, while the timer keeps calling it.
                       return StartPeriodicTimer(period, resolution, [&, tick = std::move(tick)] {
                         ++passesRunning;
                         tick();
                         --passesRunning;
                       });
                     });
  auto window = std::make_shared<RecordingWindow>();
  ASSERT_TRUE(sound.Init(window, 10));
  const std::string file = folder.Write("music.wav", test::WaveImage(Stereo16, Pcm16(ToneSamples(4410))));
  const SoundId id = sound.OpenStream(file, window, WM_MUSIC_TRACK_ENDED);
  ASSERT_TRUE(sound.Play(id, false));
  std::atomic<bool> done{false};
  std::thread device([&] {
    while (!done) {
      output->Render(441);
      std::this_thread::sleep_for(10ms);
    }
  });
  EXPECT_TRUE(window->WaitForPost(10s));
  // The pass that posted the notice found nothing more to look after and ended the timer.
  EXPECT_TRUE(test::WaitFor([&] { return passesRunning == 0; }));
  EXPECT_EQ(sound.OpenStream(file, window, WM_MUSIC_TRACK_ENDED), id);
  EXPECT_EQ(timersStarted, 2);
  done = true;
  device.join();
  // The second stream was never played, so the first one's notice remains the only one.
  EXPECT_EQ(window->Posts(), std::vector<Post>({{WM_MUSIC_TRACK_ENDED, std::uintptr_t(id), 0}}));
}

}  // namespace
}  // namespace qv
