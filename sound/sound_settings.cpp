#include "sound/sound_settings.h"

#include <algorithm>

#include "platform/config/settings_store.h"
#include "platform/files/drives.h"
#include "platform/files/file_finder.h"
#include "platform/runtime/crt_random.h"
#include "platform/thread/tick_count.h"
#include "res/ui/strings.h"
#include "sound/music_track_ended.h"
#include "sound/sound_settings_ui.h"

namespace qv {

namespace {

// The library takes volumes on a caller's range and scales it to its own.
constexpr int VolumeRangeMin = -100;
constexpr int VolumeRangeMax = 0;

// Music on a disc lies in this folder below the drive's root.
constexpr std::string_view DiscMusicFiles = "data\\BGM*.WAV";

constexpr int FirstScannedDrive = 2;  // B:
constexpr int LastScannedDrive = 26;  // Z:

std::string_view Tail(std::string_view path) {
  const auto cut = path.rfind('\\');
  return cut == std::string_view::npos ? path : path.substr(cut);
}

class WaitCursor {
 public:
  explicit WaitCursor(SoundSettingsUi* ui) : m_ui(ui) {
    if (m_ui) m_ui->BeginWaitCursor();
  }
  ~WaitCursor() {
    if (m_ui) m_ui->EndWaitCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  SoundSettingsUi* m_ui;
};

}  // namespace

CSoundSettings::CSoundSettings(SettingsStore& familyProfile, std::unique_ptr<SoundPort> sound)
    : m_Sound(std::move(sound)), m_profile(familyProfile) {
  LoadSettings();
}

CSoundSettings::~CSoundSettings() {
  SaveSettings();
  m_Sound.reset();
  m_MusicList.clear();
}

void CSoundSettings::LoadSettings() {
  const std::string_view section = LoadAppString(IdsRegSoundSettings);
  if (m_profile.GetInt(section, LoadAppString(IdsRegStoneOnOff), 1) == 1)
    SetStoneOn();
  else
    SetStoneOff();
  // Taken as read, so that a value written by hand or by another program goes back as it was:
  // the library saturates a volume beyond its range, and a track outside the list plays no
  // file or a drawn one.
  m_nStoneVolume = m_profile.GetInt(section, LoadAppString(IdsRegStoneVol), m_nStoneVolume);
  m_nTrack = m_profile.GetInt(section, LoadAppString(IdsRegBgmTrack), m_nTrack);
  m_nMusicVolume = m_profile.GetInt(section, LoadAppString(IdsRegBgmVolume), m_nMusicVolume);
}

void CSoundSettings::SaveSettings() {
  const std::string_view section = LoadAppString(IdsRegSoundSettings);
  m_profile.WriteInt(section, LoadAppString(IdsRegStoneOnOff), m_bStoneOn == 1 ? 1 : 0);
  m_profile.WriteInt(section, LoadAppString(IdsRegStoneVol),
                     IsStoneLoaded() ? GetStoneVolume() : m_nStoneVolume);
  m_profile.WriteInt(section, LoadAppString(IdsRegBgmTrack), m_nTrack);
  m_profile.WriteInt(section, LoadAppString(IdsRegBgmVolume), m_nMusicVolume);
}

bool CSoundSettings::Init(const WindowHandle& mainWindow) {
  CrtSeedRandom(GetTickCount());
  if (!m_Sound->Init(mainWindow, MusicSlots)) return false;
  m_hNotifyWnd = mainWindow;
  m_nStoneId = m_Sound->LoadSound(LoadAppString(IdsStoneSoundFile));
  SetStoneVolume(m_nStoneVolume);
  RefreshMusicList();
  SelectMusic(m_nTrack);
  return true;
}

void CSoundSettings::PlayStone() {
  if (m_nStoneId != NoSound && m_bStoneOn == 1) m_Sound->Play(m_nStoneId, false);
}

int CSoundSettings::GetStoneVolume() {
  return IsStoneLoaded() ? m_Sound->GetVolume(m_nStoneId, VolumeRangeMin, VolumeRangeMax) : 0;
}

void CSoundSettings::SetStoneVolume(int volume) {
  if (IsStoneLoaded())
    m_Sound->SetVolume(m_nStoneId, volume, VolumeRangeMin, VolumeRangeMax);
}

void CSoundSettings::SelectMusic(int track) {
  m_nTrack = track;
  if (m_nMusicId == NoSound) {
    StartMusic();
    return;
  }
  // A faded stream's end notice comes back through the main window, which starts the chosen
  // track; a stream that had already played out is gone, so the track starts at once.
  if (m_Sound->FadeOutAndStop(m_nMusicId))
    m_nMusicId = NoSound;
  else
    StartMusic();
}

void CSoundSettings::StartMusic() {
  int track = m_nTrack;
  m_nMusicId = NoSound;
  if (track <= 0) return;
  const int rows = int(m_MusicList.size());
  if (track >= rows - 1) {
    // Random: every start draws a file anew; with no file listed nothing plays.
    if (rows <= 2) return;
    track = CrtRandom() % (rows - 2) + 1;
  }
  m_nMusicId = m_Sound->OpenStream(m_MusicList[track], m_hNotifyWnd, WM_MUSIC_TRACK_ENDED);
  if (m_nMusicId == NoSound) return;
  SetMusicVolume(m_nMusicVolume);
  m_Sound->Play(m_nMusicId, false);
}

void CSoundSettings::SetMusicVolume(int volume) {
  m_nMusicVolume = volume;
  if (m_nMusicId != NoSound)
    m_Sound->SetVolume(m_nMusicId, m_nMusicVolume, VolumeRangeMin, VolumeRangeMax);
}

void CSoundSettings::PauseMusic() {
  if (m_nMusicId != NoSound) m_Sound->Stop(m_nMusicId);
}

void CSoundSettings::ResumeMusic() {
  if (m_nMusicId != NoSound) m_Sound->Resume(m_nMusicId);
}

void CSoundSettings::RefreshMusicList() {
  m_MusicList.clear();
  m_MusicList.emplace_back(LoadAppString(IdsNoMusic));
  ScanMusicFiles();
  m_MusicList.emplace_back(LoadAppString(IdsRandomMusic));
}

void CSoundSettings::ScanMusicFiles() {
  const WaitCursor wait(m_pUi);
  for (std::string& path : FindFiles(LoadAppString(IdsMusicFiles)))
    m_MusicList.push_back(std::move(path));
  // Asking about a drive changes no directory: the working directory stays where it is.
  for (int drive = FirstScannedDrive; drive <= LastScannedDrive; ++drive) {
    if (!IsDriveReady(drive)) continue;
    const std::string root{char('A' + drive - 1), ':', '\\'};
    if (GetDriveType(root) != DriveCdRom) continue;
    for (std::string& path : FindFiles(root + std::string(DiscMusicFiles)))
      if (!IsInMusicList(path)) m_MusicList.push_back(std::move(path));
  }
}

bool CSoundSettings::IsInMusicList(std::string_view path) const {
  const std::string_view tail = Tail(path);
  return std::any_of(m_MusicList.begin(), m_MusicList.end(),
                     [tail](const std::string& row) { return Tail(row) == tail; });
}

void CSoundSettings::DoSettingsDialog() {
  const std::uint8_t keptStoneOn = m_bStoneOn;
  const int keptStoneVolume = GetStoneVolume();
  const int keptMusicVolume = GetMusicVolume();
  const int keptTrack = GetMusicTrack();
  RefreshMusicList();  // a disc inserted since the last scan is seen
  const bool accepted = m_pUi && m_pUi->RunSoundSettingsDialog(*this);
  if (accepted) return;
  m_bStoneOn = keptStoneOn;
  SetStoneVolume(keptStoneVolume);
  SetMusicVolume(keptMusicVolume);
  if (GetMusicTrack() != keptTrack) SelectMusic(keptTrack);
}

}  // namespace qv
