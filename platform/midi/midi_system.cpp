#include "platform/midi/midi_system.h"

#include "platform/midi/command_errors.h"
#include "platform/midi/command_string.h"
#include "platform/midi/midi_file_check.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace qv {
namespace {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

const char* ModeName(SequencerMode mode) {
  switch (mode) {
    case SequencerMode::Playing: return "playing";
    case SequencerMode::Paused: return "paused";
    case SequencerMode::Stopped: break;
  }
  return "stopped";
}

}  // namespace

MidiSystem::MidiSystem(std::optional<std::filesystem::path> soundFont, OutputProvider output)
    : soundFont_(std::move(soundFont)), output_(std::move(output)) {}

MidiSystem::~MidiSystem() {
  while (!aliases_.empty()) Close(aliases_.begin());
}

unsigned MidiSystem::SendCommand(std::string_view text, std::string& answer) {
  answer.clear();
  const std::optional<MidiCommand> command = ParseMidiCommand(text);
  if (!command) return MidiUnrecognizedCommand;
  if (command->verb == MidiVerb::Open) return Open(command->alias, command->path);

  const auto alias = aliases_.find(command->alias);
  if (alias == aliases_.end()) return MidiUnknownAlias;
  SequencerDevice& device = *alias->second.device;
  switch (command->verb) {
    case MidiVerb::Play: device.Play(); break;
    case MidiVerb::Stop: device.Stop(); break;
    case MidiVerb::Pause: device.Pause(); break;
    case MidiVerb::Resume: device.Resume(); break;
    case MidiVerb::Close: Close(alias); break;
    case MidiVerb::StatusMode: answer = ModeName(device.Mode()); break;
    case MidiVerb::Open: break;
  }
  return MidiOk;
}

// Either the alias ends up open with its song loaded and its sound reaching the output, or
// nothing of it is left.
unsigned MidiSystem::Open(std::string_view alias, std::string_view path) {
  if (aliases_.contains(alias)) return MidiAliasAlreadyOpen;
  if (!soundFont_) return MidiNoSynthesizer;
  const std::optional<std::vector<std::uint8_t>> song = ReadFileBytes(path);
  if (!song) return MidiFileNotFound;
  if (!IsPlayableMidiFile(*song)) return MidiInvalidFile;
  std::unique_ptr<SequencerDevice> device =
      SequencerDevice::Create(*soundFont_, AudioOutput::SampleRate, *song);
  if (!device) return MidiNoSynthesizer;
  std::shared_ptr<AudioOutput> output = output_();
  if (!output) return MidiNoSoundOutput;
  SequencerDevice* rendered = device.get();
  const int source = output->AddPullSource([this, rendered](std::int16_t* out, std::size_t n) {
    rendered->Render({out, n * AudioOutput::Channels}, volume_.load(std::memory_order_relaxed));
  });
  aliases_.emplace(alias, OpenAlias{std::move(device), std::move(output), source});
  return MidiOk;
}

void MidiSystem::Close(std::map<std::string, OpenAlias, std::less<>>::iterator alias) {
  alias->second.output->RemovePullSource(alias->second.source);
  aliases_.erase(alias);
}

unsigned MidiSystem::OutputDeviceCount() const { return soundFont_ ? 1 : 0; }

unsigned MidiSystem::SetOutputVolume(unsigned device, std::uint32_t volume) {
  if (device >= OutputDeviceCount()) return MidiBadDeviceId;
  volume_.store(volume, std::memory_order_relaxed);
  return MidiOk;
}

unsigned MidiSystem::GetOutputVolume(unsigned device, std::uint32_t& volume) const {
  if (device >= OutputDeviceCount()) return MidiBadDeviceId;
  volume = volume_.load(std::memory_order_relaxed);
  return MidiOk;
}

}  // namespace qv
