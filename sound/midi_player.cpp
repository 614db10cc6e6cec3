/*
 * Plays one MIDI file at a time by sending text commands to a sequencer device opened under a
 * fixed alias. Open stores its outcome in m_nOpenError, and playback, volume and status calls
 * refuse to act unless that is 0. Whether a device must be closed is tracked apart, in
 * m_bDeviceOpen, because PlayFile can close or fail to reopen the device while the player stays
 * usable.
 */
#include "sound/midi_player.h"

#include "platform/midi/system_midi.h"
#include "res/ui/strings.h"

#include <filesystem>
#include <system_error>

namespace qv {
namespace {

constexpr std::uint32_t NoMidiOutputDevice = 1;
// Any non-zero open error will do until the first open.
constexpr std::uint32_t NotOpenedYet = 2;
constexpr unsigned VolumeSteps = 40;
constexpr std::uint32_t FullLevel = 65535;

constexpr std::string_view PlayCommand = "play MIDI_PLAYER";
constexpr std::string_view StopCommand = "stop MIDI_PLAYER";
constexpr std::string_view PauseCommand = "pause MIDI_PLAYER";
constexpr std::string_view ResumeCommand = "resume MIDI_PLAYER";
constexpr std::string_view CloseCommand = "close MIDI_PLAYER";
constexpr std::string_view StatusCommand = "status MIDI_PLAYER mode";

std::string FileNameOf(std::uint32_t stringId) {
  return std::string(LoadAppString(static_cast<int>(stringId)));
}

}  // namespace

CMidiPlayer::CMidiPlayer() : CMidiPlayer(SystemMidi()) {}

CMidiPlayer::CMidiPlayer(MidiServices& midi) : m_nOpenError(NotOpenedYet), m_midi(midi) {}

CMidiPlayer::~CMidiPlayer() {
  // m_nOpenError would be the wrong test here: a later Open that fails sets it while the device
  // from an earlier one is still open.
  if (m_bDeviceOpen) SendClose();
}

bool CMidiPlayer::Send(std::string_view command) {
  std::string answer;
  return m_midi.SendCommand(command, answer) == 0;
}

std::string CMidiPlayer::AskMode() {
  std::string answer;
  m_midi.SendCommand(StatusCommand, answer);
  return answer;
}

// The current directory is its own short form here.
void CMidiPlayer::BuildPath(std::string_view fileName) {
  // The error_code form does not throw; on failure it gives an empty path, leaving just "/" and
  // the name.
  std::error_code error;
  m_strPath = std::filesystem::current_path(error).string() + "/" + std::string(fileName);
}

unsigned CMidiPlayer::SendOpen() {
  std::string answer;
  const unsigned error =
      m_midi.SendCommand("open " + m_strPath + " type sequencer alias MIDI_PLAYER ", answer);
  if (error == 0) m_bDeviceOpen = true;
  return error;
}

void CMidiPlayer::SendClose() {
  Send(CloseCommand);
  m_bDeviceOpen = false;
}

bool CMidiPlayer::Open(std::uint32_t stringId) {
  m_nStringId = stringId;
  // An id of 0 is recorded but opens nothing, and the earlier open result stands.
  if (stringId == 0) return false;
  return Open(FileNameOf(stringId));
}

bool CMidiPlayer::Open(std::string_view fileName) {
  BuildPath(fileName);
  if (m_midi.OutputDeviceCount() == 0) {
    m_nOpenError = NoMidiOutputDevice;
  } else {
    m_nOpenError = SendOpen();
  }
  return IsUsable();
}

bool CMidiPlayer::Play() { return IsUsable() && Send(PlayCommand); }
bool CMidiPlayer::Stop() { return IsUsable() && Send(StopCommand); }
bool CMidiPlayer::Pause() { return IsUsable() && Send(PauseCommand); }
bool CMidiPlayer::Resume() { return IsUsable() && Send(ResumeCommand); }

bool CMidiPlayer::PlayFile(std::uint32_t stringId) {
  if (!IsUsable()) return false;
  m_nStringId = stringId;
  if (stringId == 0) return false;
  return SwitchTo(FileNameOf(stringId));
}

bool CMidiPlayer::PlayFile(std::string_view fileName) {
  return IsUsable() && SwitchTo(fileName);
}

// The player stays usable whatever the new file's open answers; a play that fails closes the
// device again rather than leave it open with nothing playing.
bool CMidiPlayer::SwitchTo(std::string_view fileName) {
  BuildPath(fileName);
  const std::string mode = AskMode();
  // The close must come before the open because both files use the same alias. If the open fails,
  // m_bDeviceOpen stays false and the failing play has nothing to close.
  if (mode == "playing" || mode == "paused") Stop();
  SendClose();
  SendOpen();
  if (Send(PlayCommand)) return true;
  if (m_bDeviceOpen) SendClose();
  return false;
}

bool CMidiPlayer::SetVolume(unsigned volume) {
  if (!IsUsable()) return false;
  // For a volume of 20 the level is 20 * 65535 / 40 = 32767, and the word 0x7FFF7FFF carries it
  // for both channels. Up to 40 the level fits in 16 bits, so the halves do not overlap.
  const std::uint32_t level = volume * FullLevel / VolumeSteps;
  const std::uint32_t word = level | level << 16;
  bool allSet = true;
  for (unsigned device = 0; device < m_midi.OutputDeviceCount(); ++device) {
    // The call stands before the && so that the remaining devices are still set after one has
    // failed.
    allSet = m_midi.SetOutputVolume(device, word) == 0 && allSet;
  }
  return allSet;
}

// The last device's volume counts: the mean of its two channels on the 0 to 40 scale.
unsigned CMidiPlayer::GetVolume() {
  if (!IsUsable()) return 0;
  std::uint32_t word = 0;
  for (unsigned device = 0; device < m_midi.OutputDeviceCount(); ++device) {
    m_midi.GetOutputVolume(device, word);
  }
  // One channel full and the other silent gives 65535 * 20 / 65535 = 20, and both full give 40.
  // The division rounds down.
  return ((word & 0xFFFF) + (word >> 16)) * (VolumeSteps / 2) / FullLevel;
}

int CMidiPlayer::GetStatus() {
  if (!IsUsable()) return MidiNotUsable;
  const std::string mode = AskMode();
  if (mode == "playing") return MidiPlaying;
  if (mode == "paused") return MidiPaused;
  if (mode == "stopped") return MidiStopped;
  return MidiOtherMode;
}

}  // namespace qv
