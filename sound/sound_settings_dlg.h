// The modal "Sound Settings" dialog. It works on the sound settings directly: every change
// takes effect the moment it is made (the track, both volumes, the click switched on or off,
// and each step of the effect slider plays the click). Cancel is the caller's to undo.
#pragma once

#include <wx/dialog.h>

namespace qv {

class CSoundSettings;

class CSoundSettingsDlg final : public wxDialog {
 public:
  // False when the dialog could not be made.
  bool Create(CSoundSettings& settings);

  // The handlers, also driven by tests.
  void OnStoneOnOff();
  void OnEffectsScroll();
  void OnMusicScroll();
  void OnSelChangeMusicList();

 private:
  void OnInitDialog();
  void FillMusicList();
  void EnableMusicVolume(bool enable);
  void EnableEffectsVolume(bool enable);
  // The controls read into the three values (true) or written from them (false).
  void UpdateData(bool save);

  CSoundSettings* m_pSettings = nullptr;
  bool m_bEffectsOn = false;
  int m_nEffectsPos = 0;
  int m_nMusicPos = 0;
};

}  // namespace qv
