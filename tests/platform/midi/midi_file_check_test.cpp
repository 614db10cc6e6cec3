#include "platform/midi/midi_file_check.h"

#include "midi_songs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MidiFileCheck, AWrittenSongIsPlayable) { EXPECT_TRUE(IsPlayableMidiFile(OneNoteSong(60, 1))); }

TEST(MidiFileCheck, AnUnknownChunkBeforeTheTrackIsSkipped) {
  Bytes song = OneNoteSong(60, 1);
  const Bytes extra = {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 7, 7};
  song.insert(song.begin() + 14, extra.begin(), extra.end());
  EXPECT_TRUE(IsPlayableMidiFile(song));
}

TEST(MidiFileCheck, DamagedLayoutsAreRefused) {
  struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
  };
  const Damage cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header only", [](Bytes& b) { b.resize(14); }},
      {"not a MIDI file", [](Bytes& b) { b[0] = 'R'; }},
      {"header length too short", [](Bytes& b) { b[7] = 5; }},
      {"header length past the end", [](Bytes& b) { b[4] = 0x7F; }},
      {"unknown format", [](Bytes& b) { b[9] = 3; }},
      {"no track", [](Bytes& b) { b[11] = 0; }},
      {"more tracks announced than present", [](Bytes& b) { b[11] = 2; }},
      {"zero division", [](Bytes& b) { b[12] = b[13] = 0; }},
      {"frame-timed division", [](Bytes& b) { b[12] = 0xE7; }},
      {"track runs past the end", [](Bytes& b) { b[21] += 1; }},
      {"track length huge", [](Bytes& b) { b[18] = 0xFF; }},
      {"track cut short", [](Bytes& b) { b.pop_back(); }},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    Bytes song = OneNoteSong(60, 1);
    damage.apply(song);
    EXPECT_FALSE(IsPlayableMidiFile(song));
  }
}

}  // namespace
}  // namespace qv
