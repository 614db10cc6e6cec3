// A MIDI file player for the sequencer alias "MIDI_PLAYER", with the volume of the MIDI output
// devices on a scale of 0 to 40. Files are named relative to the current directory, by a
// string-table id or by text. Nothing in the program plays MIDI yet; the music is streamed
// wave files.
#pragma once

#include "platform/midi/midi_services.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

enum MidiPlayerStatus : int {
  MidiNotUsable = 0,
  MidiPlaying = 1,
  MidiPaused = 2,
  MidiStopped = 3,
  MidiOtherMode = 4,
};

class CMidiPlayer {
 public:
  // On the system's MIDI services.
  CMidiPlayer();
  explicit CMidiPlayer(MidiServices& midi);
  // Closes the device this player opened, so its synthesizer stops with it.
  virtual ~CMidiPlayer();
  CMidiPlayer(const CMidiPlayer&) = delete;
  CMidiPlayer& operator=(const CMidiPlayer&) = delete;

  bool Open(std::uint32_t stringId);
  bool Open(std::string_view fileName);
  bool Play();
  // Switches to another file, from whatever the device is doing.
  bool PlayFile(std::uint32_t stringId);
  bool PlayFile(std::string_view fileName);
  bool Stop();
  bool Pause();
  bool Resume();
  bool SetVolume(unsigned volume);
  unsigned GetVolume();
  int GetStatus();

 private:
  bool IsUsable() const { return m_nOpenError == 0; }
  bool Send(std::string_view command);
  std::string AskMode();
  void BuildPath(std::string_view fileName);
  unsigned SendOpen();
  void SendClose();
  bool SwitchTo(std::string_view fileName);

  std::uint32_t m_nStringId = 0;
  std::string m_strPath;
  // 0 while the device is open and usable; NoMidiOutputDevice, or the last open's error.
  std::uint32_t m_nOpenError;
  // Whether the device is open by this player's own open, which only its close undoes.
  bool m_bDeviceOpen = false;
  MidiServices& m_midi;
};

}  // namespace qv
