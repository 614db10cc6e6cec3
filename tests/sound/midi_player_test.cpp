/*
 * Checks the MIDI player by the text commands it sends and by the sound they produce. Commands
 * pass through a recorder to a real MidiSystem, which plays into an output that gives samples when
 * a test pulls them. A test opens a file, gives orders to the player, then compares the recorded
 * commands, the status, the count of open aliases or the peak of the pulled samples. The use count
 * of the shared output tells whether a device is still open, since an open one holds a reference.
 */
#include "sound/midi_player.h"

#include "midi_songs.h"
#include "scratch_folder.h"
#include "platform/midi/command_errors.h"
#include "platform/midi/midi_system.h"
#include "platform/midi/sound_font.h"
#include "res/ui/strings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// A peak above this counts as a sounding note. Silence is checked as exactly 0.
constexpr int Audible = 100;

// Passes every call on to the real system, noting each command, and can fail one command or
// answer the mode query itself.
class RecordingMidi final : public MidiServices {
 public:
  // Keeps a reference, so the system must outlive the recorder.
  explicit RecordingMidi(MidiServices& system) : system_(system) {}

  unsigned SendCommand(std::string_view command, std::string& answer) override {
    // Noted before any failure is decided, so a command that is refused still appears in the list.
    sent.emplace_back(command);
    if (command == failingCommand) return MidiUnrecognizedCommand;
    // Only the mode query is answered here. Everything else still reaches the system, so the
    // device keeps its true state behind a made-up mode.
    if (modeAnswer && command == "status MIDI_PLAYER mode") {
      answer = *modeAnswer;
      return MidiOk;
    }
    return system_.SendCommand(command, answer);
  }
  unsigned OutputDeviceCount() const override { return system_.OutputDeviceCount(); }
  unsigned SetOutputVolume(unsigned device, std::uint32_t volume) override {
    return system_.SetOutputVolume(device, volume);
  }
  unsigned GetOutputVolume(unsigned device, std::uint32_t& volume) const override {
    return system_.GetOutputVolume(device, volume);
  }

  std::vector<std::string> sent;
  std::string failingCommand;
  // Optional, because an empty answer is one of the cases tested and must differ from having no
  // answer set.
  std::optional<std::string> modeAnswer;

 private:
  MidiServices& system_;
};

class MidiPlayerTest : public ::testing::Test {
 protected:
  // The members are made before this body runs, so the scratch folder exists when the two songs
  // are written by their relative names.
  MidiPlayerTest() {
    WriteFileBytes("first song.mid", OneNoteSong(60, 1.0));
    WriteFileBytes("second.mid", OneNoteSong(72, 1.0));
  }

  std::string OpenCommand(const std::string& name) {
    // The trailing space belongs to the command and must match exactly. The name is not quoted,
    // even when it holds a space.
    return "open " + here + "/" + name + " type sequencer alias MIDI_PLAYER ";
  }
  // The commands sent since the last look.
  std::vector<std::string> Sent() { return std::exchange(midi.sent, {}); }

  // Each member here uses those above it. The player goes first at the end, and its closing
  // command still needs the recorder, the system and the output.
  ScratchFolder scratch{"qv player"};
  const std::string here = scratch.Path().string();
  std::shared_ptr<ManualAudioOutput> output = std::make_shared<ManualAudioOutput>();
  MidiSystem system{FindSoundFont(SystemSoundFontFolder), [this] { return output; }};
  RecordingMidi midi{system};
  CMidiPlayer player{midi};
};

using Commands = std::vector<std::string>;

// Having never been opened, the player must turn calls down by its own state, PlayFile included,
// without asking the system.
TEST_F(MidiPlayerTest, ANewPlayerRefusesEverythingAndSendsNothing) {
  EXPECT_FALSE(player.Play());
  EXPECT_FALSE(player.Stop());
  EXPECT_FALSE(player.Pause());
  EXPECT_FALSE(player.Resume());
  EXPECT_FALSE(player.PlayFile("first song.mid"));
  EXPECT_FALSE(player.PlayFile(IdsMoves));
  EXPECT_FALSE(player.SetVolume(20));
  EXPECT_EQ(player.GetVolume(), 0u);
  EXPECT_EQ(player.GetStatus(), MidiNotUsable);
  EXPECT_EQ(Sent(), Commands{});
}

TEST_F(MidiPlayerTest, OpenNamesTheFileInTheCurrentDirectory) {
  EXPECT_TRUE(player.Open("first song.mid"));
  // The player puts the current directory before the name it is given, so the system gets a full
  // path.
  EXPECT_EQ(Sent(), Commands{OpenCommand("first song.mid")});
  EXPECT_EQ(player.GetStatus(), MidiStopped);
}

TEST_F(MidiPlayerTest, OpenByIdTakesTheNameFromTheStringTable) {
  const std::string name(LoadAppString(IdsMoves));
  WriteFileBytes(name, OneNoteSong(64, 0.5));
  // Id 0 names no string and is refused before a command is sent. The player's state is left
  // alone, whether unusable as here or usable as below.
  EXPECT_FALSE(player.Open(0u));
  EXPECT_EQ(Sent(), Commands{});
  EXPECT_EQ(player.GetStatus(), MidiNotUsable);

  EXPECT_TRUE(player.Open(IdsMoves));
  EXPECT_EQ(Sent(), Commands{OpenCommand(name)});
  // Id 0 leaves the usable player as it was.
  EXPECT_FALSE(player.Open(0u));
  EXPECT_EQ(player.GetStatus(), MidiStopped);
}

TEST_F(MidiPlayerTest, PlaysPausesResumesAndStops) {
  ASSERT_TRUE(player.Open("first song.mid"));
  EXPECT_TRUE(player.Play());
  EXPECT_EQ(player.GetStatus(), MidiPlaying);
  EXPECT_GT(Peak(Pull(*output, 0.2)), Audible);
  EXPECT_TRUE(player.Pause());
  EXPECT_EQ(player.GetStatus(), MidiPaused);
  EXPECT_EQ(Peak(Pull(*output, 0.5)), 0);
  EXPECT_TRUE(player.Resume());
  EXPECT_EQ(player.GetStatus(), MidiPlaying);
  EXPECT_GT(Peak(Pull(*output, 0.2)), Audible);
  EXPECT_TRUE(player.Stop());
  EXPECT_EQ(player.GetStatus(), MidiStopped);
  EXPECT_EQ(Peak(Pull(*output, 0.2)), 0);
}

TEST_F(MidiPlayerTest, EveryModeAnswerHasItsStatus) {
  ASSERT_TRUE(player.Open("first song.mid"));
  // The match is exact and minds case, so "Playing" falls among the other modes.
  const std::pair<const char*, int> cases[] = {
      {"playing", MidiPlaying}, {"paused", MidiPaused},    {"stopped", MidiStopped},
      {"Playing", MidiOtherMode}, {"not ready", MidiOtherMode}, {"", MidiOtherMode},
  };
  for (const auto& [answer, status] : cases) {
    SCOPED_TRACE(answer);
    midi.modeAnswer = answer;
    EXPECT_EQ(player.GetStatus(), status);
  }
}

// Volume v of 40 becomes v * 65535 / 40, cut to a whole number: 20 gives 32767. Reading back cuts
// again, 32767 * 40 / 65535 = 19.99, so 19 returns. Only 0 and 40 of these cases come back
// unchanged.
TEST_F(MidiPlayerTest, VolumeSetsBothChannelsAndReadsBackTheirMean) {
  ASSERT_TRUE(player.Open("first song.mid"));
  const struct {
    unsigned volume;
    std::uint32_t level;
    unsigned readBack;
  } cases[] = {{0, 0, 0}, {1, 1638, 0}, {20, 32767, 19}, {39, 63896, 38}, {40, 65535, 40}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.volume);
    EXPECT_TRUE(player.SetVolume(expected.volume));
    std::uint32_t word = 0;
    ASSERT_EQ(system.GetOutputVolume(0, word), MidiOk);
    // The low and the high 16 bits carry one channel each, and both must hold the same level.
    EXPECT_EQ(word, expected.level | expected.level << 16);
    EXPECT_EQ(player.GetVolume(), expected.readBack);
  }
}

TEST_F(MidiPlayerTest, WithoutASoundFontOpenSendsNothingAndThePlayerRefuses) {
  // The missing font is given as an empty optional. The player must find this out before it sends
  // its open command.
  MidiSystem noFont(std::nullopt, [this] { return output; });
  RecordingMidi recording(noFont);
  CMidiPlayer lonely(recording);
  EXPECT_FALSE(lonely.Open("first song.mid"));
  EXPECT_FALSE(lonely.Play());
  EXPECT_FALSE(lonely.PlayFile("second.mid"));
  EXPECT_FALSE(lonely.SetVolume(40));
  EXPECT_EQ(lonely.GetVolume(), 0u);
  EXPECT_EQ(lonely.GetStatus(), MidiNotUsable);
  EXPECT_EQ(recording.sent, Commands{});
}

TEST_F(MidiPlayerTest, AFailedOpenRefusesEverythingUntilAnOpenSucceeds) {
  EXPECT_FALSE(player.Open("missing.mid"));
  EXPECT_FALSE(player.Play());
  EXPECT_EQ(player.GetStatus(), MidiNotUsable);
  EXPECT_TRUE(player.Open("first song.mid"));
  EXPECT_TRUE(player.Play());
}

TEST_F(MidiPlayerTest, PlayFileWhilePlayingSwitchesFiles) {
  ASSERT_TRUE(player.Open("first song.mid"));
  ASSERT_TRUE(player.Play());
  Pull(*output, 0.2);
  Sent();
  EXPECT_TRUE(player.PlayFile("second.mid"));
  // The mode is asked first, and the stop is sent because it answers playing. The close must come
  // before the open, as both files use the same alias.
  EXPECT_EQ(Sent(), (Commands{"status MIDI_PLAYER mode", "stop MIDI_PLAYER", "close MIDI_PLAYER",
                              OpenCommand("second.mid"), "play MIDI_PLAYER"}));
  EXPECT_EQ(player.GetStatus(), MidiPlaying);
  EXPECT_GT(Peak(Pull(*output, 0.2)), Audible);
  EXPECT_EQ(system.OpenAliasCount(), 1u);
}

TEST_F(MidiPlayerTest, PlayFileOfAStoppedDeviceNeedsNoStop) {
  ASSERT_TRUE(player.Open("first song.mid"));
  Sent();
  const std::string name(LoadAppString(IdsMoves));
  WriteFileBytes(name, OneNoteSong(64, 0.5));
  EXPECT_TRUE(player.PlayFile(IdsMoves));
  EXPECT_EQ(Sent(), (Commands{"status MIDI_PLAYER mode", "close MIDI_PLAYER", OpenCommand(name),
                              "play MIDI_PLAYER"}));
  // Id 0 is refused before even the mode query, so the song already playing is not touched.
  EXPECT_FALSE(player.PlayFile(0u));
  EXPECT_EQ(Sent(), Commands{});
}

TEST_F(MidiPlayerTest, PlayFileOfAMissingFileFailsButKeepsThePlayerUsable) {
  ASSERT_TRUE(player.Open("first song.mid"));
  ASSERT_TRUE(player.Play());
  EXPECT_FALSE(player.PlayFile("missing.mid"));
  // The old device is closed before the new file is tried, so a failure leaves nothing open.
  // Unlike a failed Open, it does not make the player unusable.
  EXPECT_EQ(system.OpenAliasCount(), 0u);
  EXPECT_EQ(player.GetStatus(), MidiOtherMode);  // nothing open answers no mode
  EXPECT_TRUE(player.PlayFile("second.mid"));
  EXPECT_EQ(player.GetStatus(), MidiPlaying);
}

TEST_F(MidiPlayerTest, AFailedPlayClosesTheDeviceItOpened) {
  ASSERT_TRUE(player.Open("first song.mid"));
  midi.failingCommand = "play MIDI_PLAYER";
  Sent();
  EXPECT_FALSE(player.PlayFile("second.mid"));
  // The second close is the cleanup: the file did open, and only its play command failed.
  EXPECT_EQ(Sent(), (Commands{"status MIDI_PLAYER mode", "close MIDI_PLAYER",
                              OpenCommand("second.mid"), "play MIDI_PLAYER", "close MIDI_PLAYER"}));
  EXPECT_EQ(system.OpenAliasCount(), 0u);
  EXPECT_EQ(output.use_count(), 1);  // the test's own
}

TEST_F(MidiPlayerTest, DestroyingAPlayingPlayerClosesItsDevice) {
  {
    CMidiPlayer playing(midi);
    ASSERT_TRUE(playing.Open("first song.mid"));
    ASSERT_TRUE(playing.Play());
    // One reference is the fixture's, the other is held for the open device.
    EXPECT_EQ(output.use_count(), 2);
  }
  EXPECT_EQ(midi.sent.back(), "close MIDI_PLAYER");
  EXPECT_EQ(system.OpenAliasCount(), 0u);
  EXPECT_EQ(output.use_count(), 1);  // the test's own
  // Succeeds only if the alias was freed, as the fixture's player uses the same one.
  EXPECT_TRUE(player.Open("second.mid"));
}

TEST_F(MidiPlayerTest, APlayerClosesOnlyTheDeviceItOpened) {
  ASSERT_TRUE(player.Open("first song.mid"));
  {
    CMidiPlayer second(midi);
    EXPECT_FALSE(second.Open("second.mid"));  // the alias is taken
  }
  // The second player never got a device, so its end must not send a close that would hit the
  // first player's alias.
  EXPECT_EQ(system.OpenAliasCount(), 1u);
}

TEST_F(MidiPlayerTest, APlayerWhoseSecondOpenFailedStillClosesItsDevice) {
  {
    CMidiPlayer twice(midi);
    ASSERT_TRUE(twice.Open("first song.mid"));
    // The first song's device still holds the alias, so this fails and the player turns unusable.
    // It must remember that device all the same, or its end would leave it open.
    EXPECT_FALSE(twice.Open("second.mid"));
    EXPECT_EQ(twice.GetStatus(), MidiNotUsable);
  }
  EXPECT_EQ(system.OpenAliasCount(), 0u);
  EXPECT_EQ(output.use_count(), 1);  // the test's own
}

}  // namespace
}  // namespace qv
