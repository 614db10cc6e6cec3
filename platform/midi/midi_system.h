// The system's MIDI services over FluidSynth: one output device, the synthesizer, when a
// soundfont is at hand and none otherwise; each open alias is a sequencer whose sound is
// pulled into an audio output, held from the open to the close. Commands come from one thread;
// the output renders on its own.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/midi/midi_services.h"
#include "platform/midi/sequencer_device.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qv {

class MidiSystem final : public MidiServices {
 public:
  // The output to play into at each open; none when there is no sound device.
  using OutputProvider = std::function<std::shared_ptr<AudioOutput>()>;

  MidiSystem(std::optional<std::filesystem::path> soundFont, OutputProvider output);
  // Closes every alias still open.
  ~MidiSystem() override;
  MidiSystem(const MidiSystem&) = delete;
  MidiSystem& operator=(const MidiSystem&) = delete;

  unsigned SendCommand(std::string_view command, std::string& answer) override;
  unsigned OutputDeviceCount() const override;
  unsigned SetOutputVolume(unsigned device, std::uint32_t volume) override;
  unsigned GetOutputVolume(unsigned device, std::uint32_t& volume) const override;

  std::size_t OpenAliasCount() const { return aliases_.size(); }

 private:
  struct OpenAlias {
    std::unique_ptr<SequencerDevice> device;
    std::shared_ptr<AudioOutput> output;
    int source;
  };

  unsigned Open(std::string_view alias, std::string_view path);
  void Close(std::map<std::string, OpenAlias, std::less<>>::iterator alias);

  std::optional<std::filesystem::path> soundFont_;
  OutputProvider output_;
  std::map<std::string, OpenAlias, std::less<>> aliases_;
  // Read by the output's thread at every render.
  std::atomic<std::uint32_t> volume_ = 0xFFFFFFFF;
};

}  // namespace qv
