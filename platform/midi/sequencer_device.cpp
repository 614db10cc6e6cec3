#include "platform/midi/sequencer_device.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Frames the render buffer holds before the audio thread first asks; a larger request grows it.
constexpr std::size_t ReservedFrames = 4096;

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -32768.0f, 32767.0f)));
}

float ChannelScale(std::uint32_t level) { return static_cast<float>(level) / 65535.0f * 32767.0f; }

}  // namespace

std::unique_ptr<SequencerDevice> SequencerDevice::Create(const std::filesystem::path& soundFont,
                                                         int sampleRate,
                                                         std::span<const std::uint8_t> song) {
  std::unique_ptr<SequencerDevice> device(new SequencerDevice);
  device->settings_ = new_fluid_settings();
  if (!device->settings_) return nullptr;
  fluid_settings_setnum(device->settings_, "synth.sample-rate", sampleRate);
  device->synth_ = new_fluid_synth(device->settings_);
  if (!device->synth_ ||
      fluid_synth_sfload(device->synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
    return nullptr;
  }
  device->player_ = new_fluid_player(device->synth_);
  if (!device->player_ ||
      fluid_player_add_mem(device->player_, song.data(), song.size()) != FLUID_OK) {
    return nullptr;
  }
  device->scratch_.reserve(2 * ReservedFrames);
  return device;
}

SequencerDevice::~SequencerDevice() {
  if (player_) delete_fluid_player(player_);
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

// The player marks the song done when it has played out, a few seconds after its last event so
// that its notes ring out; the device then counts as stopped, and the next play starts the song
// again.
void SequencerDevice::SettleEnd() {
  if (mode_ == SequencerMode::Playing && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
    mode_ = SequencerMode::Stopped;
    playedOut_ = true;
  }
}

void SequencerDevice::Play() {
  std::lock_guard lock(mutex_);
  SettleEnd();
  if (mode_ == SequencerMode::Playing) return;
  if (playedOut_) {
    fluid_player_seek(player_, 0);
    playedOut_ = false;
  }
  fluid_player_play(player_);
  mode_ = SequencerMode::Playing;
}

// The synthesizer stands still while paused, so the song and its sounding notes go on where
// they were when it resumes (the player's own stop would release them).
void SequencerDevice::Pause() {
  std::lock_guard lock(mutex_);
  SettleEnd();
  if (mode_ == SequencerMode::Playing) mode_ = SequencerMode::Paused;
}

void SequencerDevice::Resume() {
  std::lock_guard lock(mutex_);
  if (mode_ == SequencerMode::Paused) mode_ = SequencerMode::Playing;
}

// A stopped song keeps its place but its notes are cut.
void SequencerDevice::Stop() {
  std::lock_guard lock(mutex_);
  SettleEnd();
  if (mode_ == SequencerMode::Stopped) return;
  fluid_player_stop(player_);
  fluid_synth_all_sounds_off(synth_, -1);
  mode_ = SequencerMode::Stopped;
}

SequencerMode SequencerDevice::Mode() {
  std::lock_guard lock(mutex_);
  SettleEnd();
  return mode_;
}

void SequencerDevice::Render(std::span<std::int16_t> frames, std::uint32_t volume) {
  std::lock_guard lock(mutex_);
  SettleEnd();
  if (mode_ != SequencerMode::Playing) {
    std::fill(frames.begin(), frames.end(), std::int16_t{0});
    return;
  }
  scratch_.resize(frames.size());
  // Rendered in floating point and converted here, without the dither of the 16-bit render,
  // so a silent synthesizer gives exact silence.
  fluid_synth_write_float(synth_, static_cast<int>(frames.size() / 2), scratch_.data(), 0, 2,
                          scratch_.data(), 1, 2);
  const float scale[2] = {ChannelScale(volume & 0xFFFF), ChannelScale(volume >> 16)};
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = ToSample(scratch_[i] * scale[i & 1]);
}

}  // namespace qv
