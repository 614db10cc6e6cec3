#include "platform/midi/midi_system.h"

#include "midi_songs.h"
#include "scratch_folder.h"
#include "platform/midi/command_errors.h"
#include "platform/midi/sound_font.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

constexpr int Audible = 100;

class MidiSystemTest : public ::testing::Test {
 protected:
  MidiSystemTest() {
    WriteFileBytes(folder / "long song.mid", OneNoteSong(60, 1.0));
    WriteFileBytes(folder / "short.mid", OneNoteSong(67, 0.2));
  }

  unsigned Send(const std::string& command) { return midi.SendCommand(command, answer); }
  std::string OpenCommand(const std::string& name, const std::string& alias = "MIDI_PLAYER") {
    return "open " + (folder / name).string() + " type sequencer alias " + alias + " ";
  }
  unsigned Open(const std::string& name, const std::string& alias = "MIDI_PLAYER") {
    return Send(OpenCommand(name, alias));
  }
  std::string Mode(const std::string& alias = "MIDI_PLAYER") {
    EXPECT_EQ(Send("status " + alias + " mode"), MidiOk);
    return answer;
  }

  // Held by the test and by each open alias.
  long OutputHolders() const { return output.use_count() - 1; }

  ScratchFolder scratch{"qv midi"};
  const std::filesystem::path& folder = scratch.Path();
  std::shared_ptr<ManualAudioOutput> output = std::make_shared<ManualAudioOutput>();
  MidiSystem midi{FindSoundFont(SystemSoundFontFolder), [this] { return output; }};
  std::string answer;
};

TEST_F(MidiSystemTest, TheInstalledSoundFontIsFound) {
  ASSERT_TRUE(FindSoundFont(SystemSoundFontFolder));
  EXPECT_EQ(midi.OutputDeviceCount(), 1u);
}

TEST_F(MidiSystemTest, APathWithBlanksOpensStoppedAndSilent) {
  ASSERT_EQ(Open("long song.mid"), MidiOk);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Peak(Pull(*output, 0.2)), 0);
}

TEST_F(MidiSystemTest, PlayPauseResumeAndStopAreHeardAndReported) {
  ASSERT_EQ(Open("long song.mid"), MidiOk);
  EXPECT_EQ(Send("play MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Peak(Pull(*output, 0.5)), Audible);

  EXPECT_EQ(Send("pause MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "paused");
  EXPECT_EQ(Peak(Pull(*output, 2.0)), 0);

  // The song waited where it was: the held note sounds on.
  EXPECT_EQ(Send("resume MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Peak(Pull(*output, 0.2)), Audible);

  EXPECT_EQ(Send("stop MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Peak(Pull(*output, 0.2)), 0);
}

TEST_F(MidiSystemTest, PauseAndResumeOutOfTurnChangeNothing) {
  ASSERT_EQ(Open("long song.mid"), MidiOk);
  EXPECT_EQ(Send("pause MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Send("play MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Send("resume MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "playing");
}

TEST_F(MidiSystemTest, ASongThatPlayedOutIsStoppedAndPlaysAgainFromItsStart) {
  ASSERT_EQ(Open("short.mid"), MidiOk);
  ASSERT_EQ(Send("play MIDI_PLAYER"), MidiOk);
  Pull(*output, 1.0);
  EXPECT_EQ(Mode(), "playing");  // while the note rings out
  Pull(*output, 4.0);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Peak(Pull(*output, 0.2)), 0);

  EXPECT_EQ(Send("play MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Peak(Pull(*output, 0.1)), Audible);
}

TEST_F(MidiSystemTest, AnAliasIsOpenOnceAndTwoAliasesPlayTogether) {
  ASSERT_EQ(Open("long song.mid"), MidiOk);
  EXPECT_EQ(Open("short.mid"), MidiAliasAlreadyOpen);
  ASSERT_EQ(Open("short.mid", "SECOND"), MidiOk);
  EXPECT_EQ(OutputHolders(), 2);

  EXPECT_EQ(Send("play SECOND"), MidiOk);
  EXPECT_EQ(Mode("SECOND"), "playing");
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_GT(Peak(Pull(*output, 0.1)), Audible);
}

TEST_F(MidiSystemTest, AFailedOpenLeavesNothingOpen) {
  WriteFileBytes(folder / "text.mid", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
  struct Failure {
    const char* name;
    unsigned error;
  };
  const Failure cases[] = {
      {"missing.mid", MidiFileNotFound},
      {"", MidiFileNotFound},  // the folder itself
      {"text.mid", MidiInvalidFile},
  };
  for (const Failure& failure : cases) {
    SCOPED_TRACE(failure.name);
    EXPECT_EQ(Open(failure.name), failure.error);
    EXPECT_EQ(midi.OpenAliasCount(), 0u);
    EXPECT_EQ(OutputHolders(), 0);
    EXPECT_EQ(Send("status MIDI_PLAYER mode"), MidiUnknownAlias);
  }
}

// The file's layout is sound but its events are not: the synthesizer's reader drops what it
// cannot read, and the song ends.
TEST_F(MidiSystemTest, DamagedEventsPlayOutWithoutHarm) {
  using Track = std::vector<std::uint8_t>;
  const Track cases[] = {
      {0x00, 0x90, 60},                          // cut inside an event
      {0x00, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0},   // running status with no status before
      {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},            // delta time too long
      {0x00, 0xFF, 0x51, 0x7F, 0x07},            // tempo longer than the track
      {0x00, 0xF0, 0x80, 0x80, 0x80, 0x01},      // system exclusive past the end
      {},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    WriteFileBytes(folder / "damaged.mid", OneTrackSong(cases[i]));
    ASSERT_EQ(Open("damaged.mid"), MidiOk);
    EXPECT_EQ(Send("play MIDI_PLAYER"), MidiOk);
    Pull(*output, 4.0);
    EXPECT_EQ(Mode(), "stopped");
    EXPECT_EQ(Send("close MIDI_PLAYER"), MidiOk);
  }
}

TEST_F(MidiSystemTest, WithoutASoundOutputNothingOpens) {
  MidiSystem unheard(FindSoundFont(SystemSoundFontFolder), [] { return nullptr; });
  EXPECT_EQ(unheard.OutputDeviceCount(), 1u);
  EXPECT_EQ(unheard.SendCommand(OpenCommand("short.mid"), answer), MidiNoSoundOutput);
  EXPECT_EQ(unheard.OpenAliasCount(), 0u);
}

TEST_F(MidiSystemTest, OtherCommandsAndUnopenedAliasesAreErrors) {
  ASSERT_EQ(Open("long song.mid"), MidiOk);
  const struct {
    const char* command;
    unsigned error;
  } cases[] = {
      {"play", MidiUnrecognizedCommand},
      {"seek MIDI_PLAYER to start", MidiUnrecognizedCommand},
      {"status MIDI_PLAYER length", MidiUnrecognizedCommand},
      {"play OTHER", MidiUnknownAlias},
      {"stop OTHER", MidiUnknownAlias},
      {"pause OTHER", MidiUnknownAlias},
      {"resume OTHER", MidiUnknownAlias},
      {"close OTHER", MidiUnknownAlias},
      {"status OTHER mode", MidiUnknownAlias},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.command);
    answer = "left over";
    EXPECT_EQ(Send(expected.command), expected.error);
    EXPECT_EQ(answer, "");
  }
  EXPECT_EQ(Mode(), "stopped");
}

TEST_F(MidiSystemTest, CloseEndsTheSoundAndFreesTheAlias) {
  ASSERT_EQ(Open("long song.mid"), MidiOk);
  ASSERT_EQ(Send("play MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(Send("close MIDI_PLAYER"), MidiOk);
  EXPECT_EQ(OutputHolders(), 0);
  EXPECT_EQ(Send("play MIDI_PLAYER"), MidiUnknownAlias);
  EXPECT_EQ(Open("short.mid"), MidiOk);
}

TEST_F(MidiSystemTest, TheSystemClosesWhatIsStillOpenWhenItEnds) {
  {
    MidiSystem own(FindSoundFont(SystemSoundFontFolder), [this] { return output; });
    ASSERT_EQ(own.SendCommand(OpenCommand("short.mid"), answer), MidiOk);
    EXPECT_EQ(OutputHolders(), 1);
  }
  EXPECT_EQ(OutputHolders(), 0);
}

TEST_F(MidiSystemTest, TheVolumeWordScalesEachChannel) {
  std::uint32_t volume = 0;
  ASSERT_EQ(midi.GetOutputVolume(0, volume), MidiOk);
  EXPECT_EQ(volume, 0xFFFFFFFFu);
  ASSERT_EQ(midi.SetOutputVolume(0, 0x0000FFFF), MidiOk);
  ASSERT_EQ(midi.GetOutputVolume(0, volume), MidiOk);
  EXPECT_EQ(volume, 0x0000FFFFu);

  ASSERT_EQ(Open("long song.mid"), MidiOk);
  ASSERT_EQ(Send("play MIDI_PLAYER"), MidiOk);
  const std::vector<std::int16_t> frames = Pull(*output, 0.2);
  std::vector<std::int16_t> left, right;
  for (std::size_t i = 0; i < frames.size(); i += 2) {
    left.push_back(frames[i]);
    right.push_back(frames[i + 1]);
  }
  EXPECT_GT(Peak(left), Audible);
  EXPECT_EQ(Peak(right), 0);

  EXPECT_EQ(midi.SetOutputVolume(1, 0), MidiBadDeviceId);
  EXPECT_EQ(midi.GetOutputVolume(1, volume), MidiBadDeviceId);
}

TEST_F(MidiSystemTest, WithoutASoundFontThereIsNoDevice) {
  MidiSystem none(std::nullopt, [this] { return output; });
  EXPECT_EQ(none.OutputDeviceCount(), 0u);
  EXPECT_EQ(none.SendCommand(OpenCommand("short.mid"), answer), MidiNoSynthesizer);
  EXPECT_EQ(OutputHolders(), 0);
  std::uint32_t volume = 0;
  EXPECT_EQ(none.SetOutputVolume(0, 0), MidiBadDeviceId);
  EXPECT_EQ(none.GetOutputVolume(0, volume), MidiBadDeviceId);
}

TEST(SoundFont, AFolderWithoutOneHasNone) {
  EXPECT_FALSE(FindSoundFont(std::filesystem::temp_directory_path() / "qv no such folder"));
}

}  // namespace
}  // namespace qv
