// The game's side of the sound: the user's four sound choices kept in the family's settings,
// the stone click, the list of background tracks (the sounds folder beside the working
// directory and every CD-ROM drive) and the music stream that plays, fades and changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sound/sound_port.h"

namespace qv {

class SettingsStore;
class SoundSettingsUi;

// Volumes are whole decibels of attenuation.
constexpr int QuietestVolume = -50;
constexpr int LoudestVolume = 0;
constexpr int MusicSlots = 10;

class CSoundSettings {
 public:
  // Reads the four choices from familyProfile, the product family's settings.
  explicit CSoundSettings(SettingsStore& familyProfile,
                          std::unique_ptr<SoundPort> sound = MakeSoundPort());
  // Writes the choices back, then shuts the sound library down.
  virtual ~CSoundSettings();
  CSoundSettings(const CSoundSettings&) = delete;
  CSoundSettings& operator=(const CSoundSettings&) = delete;

  void SetUi(SoundSettingsUi* ui) { m_pUi = ui; }

  void LoadSettings();
  void SaveSettings();

  // Starts the library on the main window, loads the click, builds the music list and starts
  // the chosen track; false (and nothing more) when the library cannot start.
  bool Init(const WindowHandle& mainWindow);

  void PlayStone();
  bool IsStoneLoaded() const { return m_nStoneId != NoSound; }
  bool IsStoneOn() const { return IsStoneLoaded() && m_bStoneOn == 1; }
  void SetStoneOn() { m_bStoneOn = 1; }
  void SetStoneOff() { m_bStoneOn = 0; }
  int GetStoneVolume();
  void SetStoneVolume(int volume);

  int GetMusicTrack() const { return m_nTrack; }
  // Makes track the chosen one and has it play: at once when nothing plays, else after the
  // playing track has faded out and its end notice has come back (RestartMusic).
  void SelectMusic(int track);
  void StartMusic();
  void RestartMusic() { SelectMusic(m_nTrack); }
  int GetMusicVolume() const { return m_nMusicVolume; }
  void SetMusicVolume(int volume);
  void PauseMusic();
  void ResumeMusic();

  // Row 0 "No Music (Refresh List)", the music files found, then "Random".
  const std::vector<std::string>& MusicList() const { return m_MusicList; }
  void RefreshMusicList();
  void ScanMusicFiles();
  // Whether a row ends in the same file name (from the last backslash on) as path.
  bool IsInMusicList(std::string_view path) const;

  // Runs the dialog; anything but OK puts back the four choices as they were.
  void DoSettingsDialog();

 private:
  std::vector<std::string> m_MusicList;
  std::unique_ptr<SoundPort> m_Sound;
  SoundId m_nStoneId = NoSound;
  std::uint8_t m_bStoneOn = 0;
  int m_nStoneVolume = 0;
  int m_nTrack = 4;
  SoundId m_nMusicId = NoSound;
  WindowHandle m_hNotifyWnd;
  int m_nMusicVolume = 0;

  SettingsStore& m_profile;
  SoundSettingsUi* m_pUi = nullptr;
};

}  // namespace qv
