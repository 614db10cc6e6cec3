/*
 * Checks how the sound settings choose, start, fade and store the click and the music, with a fake
 * sound port in place of the library. The settings scan a temporary folder tree, take their
 * choices from an in-memory store and write them back when destroyed. The fake logs calls as lines
 * of text, and tests empty that log with TakeLog before the step they examine. Changing track
 * while a stream plays takes two steps: SelectMusic fades the old stream, whose end notice reaches
 * the recording window, and the test then calls RestartMusic itself to open the new one.
 */
#include "sound/sound_settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/config/memory_settings.h"
#include "platform/config/profile_settings.h"
#include "platform/files/drives.h"
#include "platform/runtime/crt_random.h"
#include "sound/music_rows.h"
#include "sound/music_track_ended.h"
#include "sound/sound_settings_ui.h"
#include "tests/sound/fake_sound_port.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::FakeSoundPort;
using test::NoticeLog;

// The trailing blank belongs to the name; without it Stored would find nothing and give its
// fallback.
constexpr const char* Section = "Velmora1/Sound Settings ";

// A program folder with its sounds folder beside it and two discs, the working directory
// inside it for the test's length.
class SoundTree {
 public:
  // The process id and the test's name keep the trees of tests running side by side apart;
  // whatever an earlier run left under the same name is removed first.
  SoundTree() {
    base = fs::temp_directory_path() /
           ("qv_sound_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    for (const char* folder : {"bin", "Sounds", "disc1/DATA", "disc2/data"})
      fs::create_directories(base / folder);
    // Laid out like Linux's mountinfo. The two optical disc entries turn up as D: and E: in the
    // music list, in this order.
    std::ofstream(base / "mountinfo")
        << "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        << "40 22 11:0 / " << (base / "disc1").string() << " ro - iso9660 /dev/sr0 ro\n"
        << "41 22 11:1 / " << (base / "disc2").string() << " ro - udf /dev/sr1 ro\n";
    SetMountTableFile((base / "mountinfo").string());
    previous = fs::current_path();
    // The music paths start with ..\Sounds, so they resolve only from a folder beside Sounds. The
    // old directory is saved first for the destructor.
    fs::current_path(base / "bin");
  }
  ~SoundTree() {
    // Leaves the tree before deleting it: with the working directory gone, the next test's
    // current_path() would throw.
    fs::current_path(previous);
    SetMountTableFile("");
    fs::remove_all(base);
  }
  void Touch(const fs::path& path) { std::ofstream(base / path) << "x"; }

  fs::path base, previous;
};

class Dialog final : public SoundSettingsUi {
 public:
  void BeginWaitCursor() override { ++waits, ++depth; }
  void EndWaitCursor() override { --depth; }
  // Stands in for the user: notes the rows on show, makes the test's changes if it set any, then
  // answers true for OK or false for Cancel.
  bool RunSoundSettingsDialog(CSoundSettings& settings) override {
    rowsWhenOpened = settings.MusicList().size();
    if (changes) changes(settings);
    return answer;
  }
  std::function<void(CSoundSettings&)> changes;
  bool answer = false;
  int waits = 0, depth = 0;
  std::size_t rowsWhenOpened = 0;
};

class SoundSettingsTest : public ::testing::Test {
 protected:
  SoundSettingsTest() : family(store, "Velmora1") {}

  // The settings over the fake library; port stays readable after they are made.
  std::unique_ptr<CSoundSettings> Make() {
    auto fake = std::make_unique<FakeSoundPort>();
    // Taken before the move, since `fake` is empty afterwards. The settings own the port, so the
    // pointer dangles once they are destroyed: a test reads the log before that.
    port = fake.get();
    auto settings = std::make_unique<CSoundSettings>(family, std::move(fake));
    settings->SetUi(&dialog);
    return settings;
  }
  // The files have to be there before Init scans the folder. One digit follows BGM0, so `files`
  // stays below 10; with 3 files the list has 5 rows, No Music first and Random last.
  std::unique_ptr<CSoundSettings> Started(int files) {
    for (int i = 1; i <= files; ++i) tree.Touch("Sounds/BGM0" + std::to_string(i) + ".wav");
    auto settings = Make();
    EXPECT_TRUE(settings->Init(window));
    return settings;
  }
  // 12345 is a value no test stores, so a missing entry cannot pass for a stored 0.
  int Stored(const char* name) { return store.GetInt(Section, name, 12345); }

  SoundTree tree;
  MemorySettings store;
  ProfileSettings family;
  FakeSoundPort* port = nullptr;
  std::shared_ptr<NoticeLog> notices = std::make_shared<NoticeLog>();
  WindowHandle window = notices;
  Dialog dialog;
};

TEST_F(SoundSettingsTest, TheMusicListHoldsTheSoundsFolderThenEachDiscWithoutRepeatedNames) {
  for (const char* name : {"BGM02.wav", "BGM01 NAME=Plum Blossoms.wav", "bgm03.WAV", "stone.wav",
                           "BGM04.txt"})
    tree.Touch(fs::path("Sounds") / name);
  for (const char* name : {"BGM01.WAV", "BGM02.wav", "BGM09.WAV"})
    tree.Touch(fs::path("disc1/DATA") / name);
  for (const char* name : {"BGM09.WAV", "BGM10.WAV"}) tree.Touch(fs::path("disc2/data") / name);
  tree.Touch("disc2/BGM11.WAV");  // only the data folder holds a disc's music

  auto settings = Make();
  const fs::path cwd = fs::current_path();
  settings->RefreshMusicList();
  EXPECT_EQ(fs::current_path(), cwd);
  // A disc's file whose name (from the backslash on, with its case) is listed already stays
  // out: D:'s BGM02.wav repeats the sounds folder's, E:'s BGM09.WAV repeats D:'s.
  EXPECT_EQ(settings->MusicList(),
            (std::vector<std::string>{"No Music (Refresh List)",
                                      "..\\Sounds\\BGM01 NAME=Plum Blossoms.wav",
                                      "..\\Sounds\\BGM02.wav", "..\\Sounds\\bgm03.WAV",
                                      "D:\\DATA\\BGM01.WAV", "D:\\DATA\\BGM09.WAV",
                                      "E:\\data\\BGM10.WAV", "Random"}));
  // Untitled rows are numbered by their place in the list, not by their file: BGM10.WAV stands in
  // row 6 and shows as Background Music 6.
  EXPECT_EQ(MusicBoxRows(settings->MusicList()),
            (std::vector<std::string>{"No Music (Refresh List)", "Plum Blossoms",
                                      "Background Music 2", "Background Music 3",
                                      "Background Music 4", "Background Music 5",
                                      "Background Music 6", "Random"}));
  EXPECT_EQ(dialog.waits, 1);
  EXPECT_EQ(dialog.depth, 0);

  fs::remove_all(tree.base / "disc1");  // the disc was taken out
  settings->RefreshMusicList();
  // No Music, three files from Sounds, two from E: and Random make seven. With D: empty, E:'s
  // BGM09.WAV repeats nothing and takes row 4.
  EXPECT_EQ(settings->MusicList().size(), 7u);
  EXPECT_EQ(settings->MusicList()[4], "E:\\data\\BGM09.WAV");
}

TEST(MusicRows, TitlesComeFromTheNamesMark) {
  struct Case {
    const char* path;
    int row;
    const char* shown;
  };
  // The title is what follows NAME= less its last four characters, so "Evening Tide.wav" gives
  // "Evening Tide"; without the mark the row number makes one.
  const Case cases[] = {
      {"..\\Sounds\\BGM02 NAME=Evening Tide.wav", 2, "Evening Tide"},
      {"E:\\data\\BGM01.WAV", 1, "Background Music 1"},
      {"..\\Sounds\\BGM01 name=Low.wav", 7, "Background Music 7"},  // the mark has its case
      {"..\\Sounds\\BGM NAME=.wav", 1, ""},
      {"..\\Sounds\\BGMNAME=ab", 1, ""},  // too short to lose an extension: nothing, not "ab"
      {"NAME=", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MusicFileTitle(c.path, c.row), c.shown) << c.path;
  EXPECT_EQ(MusicBoxRows({"No Music (Refresh List)", "Random"}),
            (std::vector<std::string>{"No Music (Refresh List)", "Insert installation CD"}));
  // The arguments are the track and the number of rows. 99 stands for Random and counts although
  // it lies beyond the list; No Music, or a list of two rows, leaves the volume disabled.
  EXPECT_TRUE(IsMusicVolumeEnabled(1, 3));
  EXPECT_TRUE(IsMusicVolumeEnabled(99, 3));
  EXPECT_FALSE(IsMusicVolumeEnabled(0, 5));
  EXPECT_FALSE(IsMusicVolumeEnabled(1, 2));
}

TEST_F(SoundSettingsTest, AFirstStartPlaysTheFourthFileWithTheClickOnAtFullVolume) {
  // With an empty store the defaults show, track 4 among them. The click loads first and gets slot
  // 0, so the music stream gets slot 1.
  auto settings = Started(5);
  EXPECT_EQ(port->TakeLog(),
            (std::vector<std::string>{"init 10", "load ..\\Sounds\\stone.wav",
                                      "volume 0 0 on -100..0", "open ..\\Sounds\\BGM04.wav",
                                      "volume 1 0 on -100..0", "play 1"}));
  EXPECT_TRUE(settings->IsStoneOn());
  EXPECT_EQ(port->notifyWindow, window);
  EXPECT_EQ(port->notifyMessage, WM_MUSIC_TRACK_ENDED);
  // Destroying the settings writes the choices; `port` must not be used from here on.
  settings.reset();
  EXPECT_EQ(Stored("StoneOnOff"), 1);
  EXPECT_EQ(Stored("StoneVol"), 0);
  EXPECT_EQ(Stored("BGMTrack"), 4);
  EXPECT_EQ(Stored("BGMVolume"), 0);
}

TEST_F(SoundSettingsTest, StoredChoicesAreTakenAsReadAndWrittenBackSo) {
  struct Case {
    int stoneOnOff, stoneVol, track, musicVol;
    int onWritten, stoneVolWritten, trackWritten, musicVolWritten;
  };
  // Four stored numbers, then the four expected after a run. Only the on/off flag and the click's
  // volume are altered: a click volume of 7 becomes 0 and INT_MIN becomes -100, while a music
  // volume of 9 or a track of 100000 stays.
  const Case cases[] = {
      {0, -20, 2, -35, 0, -20, 2, -35},
      {2, -50, 0, 0, 0, -50, 0, 0},  // anything but 1 is off, and written back as 0
      {1, -80, -3, 9, 1, -80, -3, 9},
      // The click's volume is written as its slot holds it: saturated by the library.
      {1, 7, 100000, -51, 1, 0, 100000, -51},
      {1, INT_MIN, INT_MIN, INT_MAX, 1, -100, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    store.WriteInt(Section, "StoneOnOff", c.stoneOnOff);
    store.WriteInt(Section, "StoneVol", c.stoneVol);
    store.WriteInt(Section, "BGMTrack", c.track);
    store.WriteInt(Section, "BGMVolume", c.musicVol);
    {
      auto settings = Started(0);
      EXPECT_EQ(settings->GetMusicTrack(), c.trackWritten);
      EXPECT_EQ(settings->GetMusicVolume(), c.musicVolWritten);
      EXPECT_EQ(settings->GetStoneVolume(), c.stoneVolWritten);
    }
    EXPECT_EQ(Stored("StoneOnOff"), c.onWritten);
    EXPECT_EQ(Stored("StoneVol"), c.stoneVolWritten);
    EXPECT_EQ(Stored("BGMTrack"), c.trackWritten);
    EXPECT_EQ(Stored("BGMVolume"), c.musicVolWritten);
  }
  // Nothing was written anywhere but in the family's section with its trailing blank.
  EXPECT_EQ(store.GetInt("Velmora1/Sound Settings", "StoneVol", 12345), 12345);
}

TEST_F(SoundSettingsTest, WithoutTheClickItsChoicesAreWrittenBackAsRead) {
  store.WriteInt(Section, "StoneOnOff", 0);
  store.WriteInt(Section, "StoneVol", -33);
  {
    auto fake = std::make_unique<FakeSoundPort>();
    fake->stoneLoads = false;
    port = fake.get();
    CSoundSettings settings(family, std::move(fake));
    EXPECT_TRUE(settings.Init(window));
    EXPECT_FALSE(settings.IsStoneLoaded());
    // With no slot to hold it, the click's volume reads 0, yet the stored -33 must survive being
    // written back.
    EXPECT_EQ(settings.GetStoneVolume(), 0);
    port->TakeLog();
    settings.SetStoneOn();
    settings.PlayStone();
    settings.SetStoneVolume(-5);
    EXPECT_EQ(port->TakeLog(), std::vector<std::string>{});
    settings.SetStoneOff();
  }
  EXPECT_EQ(Stored("StoneOnOff"), 0);
  EXPECT_EQ(Stored("StoneVol"), -33);
}

TEST_F(SoundSettingsTest, WithoutADeviceNothingElseStarts) {
  tree.Touch("Sounds/BGM01.wav");
  auto fake = std::make_unique<FakeSoundPort>();
  fake->initWorks = false;
  port = fake.get();
  CSoundSettings settings(family, std::move(fake));
  EXPECT_FALSE(settings.Init(window));
  // Init gives up at its first step: the click is not loaded and the folder not scanned, though
  // BGM01.wav is there.
  EXPECT_EQ(port->TakeLog(), std::vector<std::string>{"init 10"});
  EXPECT_TRUE(settings.MusicList().empty());
  settings.PlayStone();
  settings.PauseMusic();
  settings.ResumeMusic();
  settings.RestartMusic();
  EXPECT_EQ(port->TakeLog(), std::vector<std::string>{});
}

TEST_F(SoundSettingsTest, TheClickPlaysOnlyWhenLoadedAndSwitchedOn) {
  auto settings = Started(0);
  port->TakeLog();
  settings->PlayStone();
  settings->SetStoneOff();
  settings->PlayStone();
  settings->SetStoneOn();
  settings->PlayStone();
  EXPECT_EQ(port->TakeLog(), (std::vector<std::string>{"play 0", "play 0"}));
}

TEST_F(SoundSettingsTest, AChosenTrackFadesTheOldOneAndStartsWhenItsEndComesBack) {
  store.WriteInt(Section, "BGMTrack", 1);
  auto settings = Started(3);
  port->TakeLog();
  settings->SelectMusic(3);
  // Only the fade happens here. The fake posts the old stream's end at once, with its slot number
  // 1 as the parameter; opening track 3 waits for RestartMusic.
  EXPECT_EQ(port->TakeLog(), std::vector<std::string>{"fade 1"});
  ASSERT_EQ(notices->notices.size(), 1u);
  EXPECT_EQ(notices->notices[0], std::make_pair(WM_MUSIC_TRACK_ENDED, std::uintptr_t(1)));
  settings->RestartMusic();  // what the main frame does with the notice
  EXPECT_EQ(port->TakeLog(), (std::vector<std::string>{"open ..\\Sounds\\BGM03.wav",
                                                       "volume 1 0 on -100..0", "play 1"}));
  // A track that played out is gone: the fade fails and the same track starts again.
  port->EndStream();
  settings->RestartMusic();
  EXPECT_EQ(port->TakeLog(), (std::vector<std::string>{"fade 1", "open ..\\Sounds\\BGM03.wav",
                                                       "volume 1 0 on -100..0", "play 1"}));
}

TEST_F(SoundSettingsTest, NoMusicAndTracksOutsideTheListPlayNothingAndReadNothing) {
  auto settings = Started(0);  // two rows only
  // With no files the list holds No Music and Random, so row 1 is Random with nothing to draw
  // from, and 2 and up lie outside. Each number is still kept as the chosen track.
  for (int track : {0, -1, -40, 1, 2, 3, 1000}) {
    port->TakeLog();
    settings->SelectMusic(track);
    EXPECT_EQ(port->TakeLog(), std::vector<std::string>{}) << track;
    EXPECT_EQ(settings->GetMusicTrack(), track);
  }
  CSoundSettings unstarted(family, std::make_unique<FakeSoundPort>());
  unstarted.SelectMusic(5);  // no list at all yet
  unstarted.StartMusic();
}

TEST_F(SoundSettingsTest, RandomDrawsAFileAtEveryStartFromTheSeededGenerator) {
  store.WriteInt(Section, "BGMTrack", 99);
  auto settings = Started(5);
  // Seeded after Started, whose own start has already drawn a number. Each draw modulo 5, plus 1,
  // is the file: 41 gives 1 and so BGM02, 18467 gives 2 and so BGM03.
  CrtSeedRandom(1);  // draws 41, 18467, 6334, 26500: files 2, 3, 5, 1 of five
  std::vector<std::string> opened;
  for (int start = 0; start < 4; ++start) {
    // With the stream ended, RestartMusic opens a file at once instead of waiting for a fade.
    // Entry 0 of its log is the failed fade, entry 1 the open.
    port->EndStream();
    port->TakeLog();
    settings->RestartMusic();
    opened.push_back(port->TakeLog().at(1));
  }
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "open ..\\Sounds\\BGM02.wav", "open ..\\Sounds\\BGM03.wav",
                        "open ..\\Sounds\\BGM05.wav", "open ..\\Sounds\\BGM01.wav"}));
  // The drawn row serves that start only; the choice remains 99, so the next start draws again.
  EXPECT_EQ(settings->GetMusicTrack(), 99);
}

TEST_F(SoundSettingsTest, AFileThatCannotBeOpenedLeavesTheMusicSilent) {
  for (int i = 1; i <= 4; ++i) tree.Touch("Sounds/BGM0" + std::to_string(i) + ".wav");
  auto fake = std::make_unique<FakeSoundPort>();
  fake->streamsOpen = false;
  port = fake.get();
  CSoundSettings settings(family, std::move(fake));
  settings.Init(window);
  port->TakeLog();
  // There is no stream, so the pause and the volume reach nothing; selecting tries to open a file
  // and stops there, with neither volume nor play.
  settings.PauseMusic();
  settings.SetMusicVolume(-10);
  settings.SelectMusic(2);
  EXPECT_EQ(port->TakeLog(), std::vector<std::string>{"open ..\\Sounds\\BGM02.wav"});
}

TEST_F(SoundSettingsTest, PauseAndResumeHoldTheStreamWhereItIs) {
  auto settings = Started(4);
  port->TakeLog();
  // Stop and resume act on slot 1 itself, with no open between them, so the place in the track is
  // kept.
  settings->PauseMusic();
  settings->ResumeMusic();
  settings->SetMusicVolume(-12);
  EXPECT_EQ(port->TakeLog(),
            (std::vector<std::string>{"stop 1", "resume 1", "volume 1 -12 on -100..0"}));
}

TEST_F(SoundSettingsTest, CancelPutsBackEveryChoiceAndTheTrackOnlyWhenItChanged) {
  store.WriteInt(Section, "BGMTrack", 1);
  store.WriteInt(Section, "StoneVol", -10);
  store.WriteInt(Section, "BGMVolume", -20);
  auto settings = Started(3);
  tree.Touch("Sounds/BGM04.wav");  // found by the rescan as the dialog opens
  port->TakeLog();
  // Runs while the dialog is open; `answer` is still false, so all of it has to be undone.
  dialog.changes = [](CSoundSettings& s) {
    s.SetStoneOff();
    s.SetStoneVolume(-40);
    s.SetMusicVolume(-45);
    s.SelectMusic(3);
  };
  settings->DoSettingsDialog();
  // Two fixed rows and four files: BGM04.wav is counted, so the rescan came before the dialog.
  EXPECT_EQ(dialog.rowsWhenOpened, 6u);
  EXPECT_TRUE(settings->IsStoneOn());
  EXPECT_EQ(settings->GetStoneVolume(), -10);
  EXPECT_EQ(settings->GetMusicVolume(), -20);
  EXPECT_EQ(settings->GetMusicTrack(), 1);
  // The dialog's choice faded the first track out, which freed its slot; with no stream left
  // the kept track starts again at once, in that slot.
  EXPECT_EQ(port->TakeLog(), (std::vector<std::string>{
                                 "volume 0 -40 on -100..0", "volume 1 -45 on -100..0",
                                 "fade 1", "volume 0 -10 on -100..0",
                                 "open ..\\Sounds\\BGM01.wav", "volume 1 -20 on -100..0",
                                 "play 1"}));
  // The faded track's end notice then comes back through the main frame: the kept track is
  // faded and, when that notice comes back too, started once more; then the music plays on.
  ASSERT_EQ(notices->notices.size(), 1u);
  settings->RestartMusic();
  ASSERT_EQ(notices->notices.size(), 2u);
  settings->RestartMusic();
  EXPECT_EQ(notices->notices.size(), 2u);
  EXPECT_EQ(port->TakeLog(), (std::vector<std::string>{"fade 1", "open ..\\Sounds\\BGM01.wav",
                                                       "volume 1 -20 on -100..0", "play 1"}));

  // Only the volumes changed: the track playing goes on.
  dialog.changes = [](CSoundSettings& s) { s.SetMusicVolume(-5); };
  // Cancel sets the volumes without asking whether they changed: the click's is sent though the
  // dialog left it alone. No fade or open appears, as the track is the same.
  settings->DoSettingsDialog();
  EXPECT_EQ(port->TakeLog(), (std::vector<std::string>{"volume 1 -5 on -100..0",
                                                       "volume 0 -10 on -100..0",
                                                       "volume 1 -20 on -100..0"}));
  // OK keeps what was changed.
  dialog.answer = true;
  dialog.changes = [](CSoundSettings& s) {
    s.SetStoneOff();
    s.SetMusicVolume(-30);
  };
  settings->DoSettingsDialog();
  EXPECT_FALSE(settings->IsStoneOn());
  EXPECT_EQ(settings->GetMusicVolume(), -30);
  EXPECT_EQ(dialog.depth, 0);
}

}  // namespace
}  // namespace qv
