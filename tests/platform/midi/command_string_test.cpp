#include "platform/midi/command_string.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct Understood {
  const char* text;
  MidiVerb verb;
  const char* alias;
  const char* path;
};

TEST(MidiCommandString, EveryFormThePlayerSendsIsTakenApart) {
  const Understood cases[] = {
      {"open /music/song.mid type sequencer alias MIDI_PLAYER ", MidiVerb::Open, "MIDI_PLAYER",
       "/music/song.mid"},
      {"open /my music/a song.mid type sequencer alias MIDI_PLAYER ", MidiVerb::Open,
       "MIDI_PLAYER", "/my music/a song.mid"},
      // A path may even hold the fixed ending; only the last one ends it.
      {"open /x type sequencer alias y/z.mid type sequencer alias MIDI_PLAYER ", MidiVerb::Open,
       "MIDI_PLAYER", "/x type sequencer alias y/z.mid"},
      {"play MIDI_PLAYER", MidiVerb::Play, "MIDI_PLAYER", ""},
      {"stop MIDI_PLAYER", MidiVerb::Stop, "MIDI_PLAYER", ""},
      {"pause MIDI_PLAYER", MidiVerb::Pause, "MIDI_PLAYER", ""},
      {"resume MIDI_PLAYER", MidiVerb::Resume, "MIDI_PLAYER", ""},
      {"close MIDI_PLAYER", MidiVerb::Close, "MIDI_PLAYER", ""},
      {"status MIDI_PLAYER mode", MidiVerb::StatusMode, "MIDI_PLAYER", ""},
      {"play OTHER", MidiVerb::Play, "OTHER", ""},
  };
  for (const Understood& expected : cases) {
    SCOPED_TRACE(expected.text);
    const auto command = ParseMidiCommand(expected.text);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->verb, expected.verb);
    EXPECT_EQ(command->alias, expected.alias);
    EXPECT_EQ(command->path, expected.path);
  }
}

TEST(MidiCommandString, AnythingElseIsRefused) {
  const char* const cases[] = {
      "",
      "play",
      "play ",
      "play MIDI_PLAYER extra",
      "PLAY MIDI_PLAYER",
      "seek MIDI_PLAYER to start",
      "status MIDI_PLAYER",
      "status MIDI_PLAYER position",
      "status  mode",
      "open /music/song.mid type sequencer alias MIDI_PLAYER",  // no trailing blank
      "open /music/song.mid type sequencer alias  ",
      "open /music/song.mid type sequencer alias TWO WORDS ",
      "open  type sequencer alias MIDI_PLAYER ",
      "open type sequencer alias MIDI_PLAYER ",
      "open /music/song.mid type waveaudio alias MIDI_PLAYER ",
      "open /music/song.mid",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseMidiCommand(text));
  }
}

}  // namespace
}  // namespace qv
