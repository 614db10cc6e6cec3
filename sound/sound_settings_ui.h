// What the sound settings ask of the windows: the wait cursor around a scan of the folders and
// drives, and their dialog.
#pragma once

namespace qv {

class CSoundSettings;

class SoundSettingsUi {
 public:
  virtual ~SoundSettingsUi() = default;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  // Runs the sound settings dialog over settings; true when it closed with OK.
  virtual bool RunSoundSettingsDialog(CSoundSettings& settings) = 0;
};

}  // namespace qv
