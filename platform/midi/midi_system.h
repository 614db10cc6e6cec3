// The system's MIDI services over FluidSynth: one output device, the synthesizer, when a
// soundfont is at hand and none otherwise; each open alias is a sequencer whose sound goes to
// the output. Commands come from one thread; the output renders on its own.
#pragma once

#include "platform/midi/midi_services.h"
#include "platform/midi/sequencer_device.h"
#include "platform/midi/synth_output.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace qv {

class MidiSystem final : public MidiServices {
 public:
  MidiSystem(std::optional<std::filesystem::path> soundFont, SynthOutput& output);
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
    int source;
  };

  unsigned Open(std::string_view alias, std::string_view path);
  void Close(std::map<std::string, OpenAlias, std::less<>>::iterator alias);

  std::optional<std::filesystem::path> soundFont_;
  SynthOutput& output_;
  std::map<std::string, OpenAlias, std::less<>> aliases_;
  // Read by the output's thread at every render.
  std::atomic<std::uint32_t> volume_ = 0xFFFFFFFF;
};

}  // namespace qv
