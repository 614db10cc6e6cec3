#include "sound/sound_settings_dlg.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "platform/wx/dialog_builder.h"
#include "res/ui/dialogs.h"
#include "sound/music_rows.h"
#include "sound/sound_settings.h"

namespace qv {

namespace {

const wxEventTypeTag<wxScrollEvent> SliderNotifications[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

}  // namespace

bool CSoundSettingsDlg::Create(CSoundSettings& settings) {
  m_pSettings = &settings;
  if (!BuildDialog(*this, nullptr, SoundSettingsDialog())) return false;
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnStoneOnOff(); }, IDC_EFFECTS_ON);
  // Every notification of a slider, not only a change of its value: each step by key or
  // click, each movement of a drag and the end of a drag.
  for (const auto& scroll : SliderNotifications) {
    Bind(scroll, [this](wxScrollEvent&) { OnEffectsScroll(); }, IDC_EFFECTS_VOLUME);
    Bind(scroll, [this](wxScrollEvent&) { OnMusicScroll(); }, IDC_MUSIC_VOLUME);
  }
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangeMusicList(); }, IDC_MUSIC_LIST);
  OnInitDialog();
  return true;
}

void CSoundSettingsDlg::OnInitDialog() {
  m_bEffectsOn = m_pSettings->IsStoneOn();
  ControlOf<wxSlider>(*this, IDC_EFFECTS_VOLUME)->SetRange(QuietestVolume, LoudestVolume);
  m_nEffectsPos = m_pSettings->GetStoneVolume();
  ControlOf<wxSlider>(*this, IDC_MUSIC_VOLUME)->SetRange(QuietestVolume, LoudestVolume);
  m_nMusicPos = m_pSettings->GetMusicVolume();
  // The effect's volume can be set whenever the click is loaded, also while it is off.
  const bool loaded = m_pSettings->IsStoneLoaded();
  ControlOf<wxCheckBox>(*this, IDC_EFFECTS_ON)->Enable(loaded);
  EnableEffectsVolume(loaded);
  FillMusicList();
  UpdateData(false);
}

void CSoundSettingsDlg::OnStoneOnOff() {
  UpdateData(true);
  EnableEffectsVolume(m_bEffectsOn);
  if (m_bEffectsOn)
    m_pSettings->SetStoneOn();
  else
    m_pSettings->SetStoneOff();
  UpdateData(false);
}

void CSoundSettingsDlg::OnEffectsScroll() {
  UpdateData(true);
  m_pSettings->SetStoneVolume(m_nEffectsPos);
  m_pSettings->PlayStone();  // heard at the new volume when the click is on
}

void CSoundSettingsDlg::OnMusicScroll() {
  UpdateData(true);
  m_pSettings->SetMusicVolume(m_nMusicPos);
}

void CSoundSettingsDlg::OnSelChangeMusicList() {
  auto* list = ControlOf<wxListBox>(*this, IDC_MUSIC_LIST);
  const int rows = int(m_pSettings->MusicList().size());
  m_pSettings->SelectMusic(list->GetSelection());
  const int selected = list->GetSelection();
  if (IsMusicVolumeEnabled(selected, rows)) {
    EnableMusicVolume(true);
    return;
  }
  // "No Music (Refresh List)" or a list without files: look again for a disc.
  EnableMusicVolume(false);
  m_pSettings->RefreshMusicList();
  FillMusicList();
  if (selected >= 0 && selected < int(list->GetCount())) list->SetSelection(selected);
}

void CSoundSettingsDlg::FillMusicList() {
  auto* list = ControlOf<wxListBox>(*this, IDC_MUSIC_LIST);
  list->Clear();
  for (const std::string& row : MusicBoxRows(m_pSettings->MusicList()))
    list->Append(wxString::FromUTF8(row));
  // A track beyond the last row leaves no row selected.
  const int track = m_pSettings->GetMusicTrack();
  if (track >= 0 && track < int(list->GetCount()))
    list->SetSelection(track);
  else
    list->SetSelection(wxNOT_FOUND);
  EnableMusicVolume(IsMusicVolumeEnabled(track, int(m_pSettings->MusicList().size())));
}

void CSoundSettingsDlg::EnableMusicVolume(bool enable) {
  ControlOf<wxSlider>(*this, IDC_MUSIC_VOLUME)->Enable(enable);
  ControlOf<wxStaticText>(*this, IDC_MUSIC_VOLUME_LABEL)->Enable(enable);
}

void CSoundSettingsDlg::EnableEffectsVolume(bool enable) {
  ControlOf<wxSlider>(*this, IDC_EFFECTS_VOLUME)->Enable(enable);
  ControlOf<wxStaticText>(*this, IDC_EFFECTS_VOLUME_LABEL)->Enable(enable);
}

void CSoundSettingsDlg::UpdateData(bool save) {
  auto* check = ControlOf<wxCheckBox>(*this, IDC_EFFECTS_ON);
  auto* effects = ControlOf<wxSlider>(*this, IDC_EFFECTS_VOLUME);
  auto* music = ControlOf<wxSlider>(*this, IDC_MUSIC_VOLUME);
  if (save) {
    m_bEffectsOn = check->GetValue();
    m_nEffectsPos = effects->GetValue();
    m_nMusicPos = music->GetValue();
  } else {
    check->SetValue(m_bEffectsOn);
    effects->SetValue(m_nEffectsPos);
    music->SetValue(m_nMusicPos);
  }
}

}  // namespace qv
