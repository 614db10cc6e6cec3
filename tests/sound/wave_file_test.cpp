#include "sound/wave_file.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "sound/sound_buffer.h"
#include "tests/sound/wave_builder.h"

namespace qv {
namespace {

using test::Chunk;
using test::FormatData;
using test::RiffImage;

constexpr WaveFormat Mono8 = MakePcmFormat(1, 22050, 8);
const std::vector<std::uint8_t> Samples = {10, 20, 30, 40, 50, 60, 70};

// Both modes of the reader over one file.
class WaveFileTest : public testing::Test {
 protected:
  std::string Write(const std::vector<std::uint8_t>& image) {
    return m_Folder.Write("sound" + std::to_string(m_nFiles++) + ".wav", image);
  }

  test::ScratchFolder m_Folder;
  int m_nFiles = 0;
};

TEST_F(WaveFileTest, DataBeforeFormatAmongOtherChunksIsFoundInBothModes) {
  const std::string file = Write(RiffImage(
      "WAVE", {{"LIST", {1, 2, 3}}, {"data", Samples}, {"junk", {}}, {"fmt ", FormatData(Mono8, 18)}}));
  CWaveFile image;
  ASSERT_TRUE(image.LoadFile(file));
  CWaveFile stream;
  ASSERT_TRUE(stream.OpenStream(file));
  EXPECT_TRUE(stream.IsStreaming());
  for (CWaveFile* reader : {&image, &stream}) {
    WaveFormat format;
    ASSERT_TRUE(reader->GetFormat(format));
    EXPECT_EQ(format, Mono8);
    EXPECT_EQ(reader->GetDataSize(), Samples.size());
    std::uint8_t bytes[7] = {};
    EXPECT_EQ(reader->ReadData(bytes, 7), 7);
    EXPECT_EQ(std::vector(bytes, bytes + 7), Samples);
  }
}

TEST_F(WaveFileTest, ImageReadsAlwaysStartTheDataChunkAndStopAtItsEnd) {
  CWaveFile reader;
  ASSERT_TRUE(reader.LoadFile(Write(RiffImage(
      "WAVE", {{"fmt ", FormatData(Mono8)}, {"data", Samples}, {"tail", {99, 99, 99, 99}}}))));
  std::uint8_t first[3] = {};
  std::uint8_t again[3] = {};
  EXPECT_EQ(reader.ReadData(first, 3), 3);
  EXPECT_EQ(reader.ReadData(again, 3), 3);
  EXPECT_EQ(std::vector(first, first + 3), std::vector(again, again + 3));
  std::vector<std::uint8_t> all(20, 0);
  EXPECT_EQ(reader.ReadData(all.data(), 20), 7);
  EXPECT_EQ(all[6], 70);
  EXPECT_EQ(all[7], 0);
  std::unique_ptr<std::uint8_t[]> block;
  EXPECT_EQ(reader.ReadData(block), 7);
  EXPECT_EQ(std::vector(block.get(), block.get() + 7), Samples);
}

TEST_F(WaveFileTest, StreamReadsRunOnPastTheDataChunkToTheFileEnd) {
  CWaveFile reader;
  ASSERT_TRUE(reader.OpenStream(Write(RiffImage(
      "WAVE", {{"fmt ", FormatData(Mono8)}, {"data", Samples}, {"tail", {99, 98}}}))));
  std::uint8_t bytes[32] = {};
  EXPECT_EQ(reader.ReadData(bytes, 6), 6);
  // The data's last byte, its pad byte, then the next chunk's header and data.
  EXPECT_EQ(reader.ReadData(bytes, 32), 1 + 1 + 8 + 2);
  EXPECT_EQ(bytes[0], 70);
  EXPECT_EQ(bytes[2], 't');
  EXPECT_EQ(bytes[11], 98);
  EXPECT_EQ(reader.ReadData(bytes, 32), 0);
  std::unique_ptr<std::uint8_t[]> block;
  EXPECT_EQ(reader.ReadData(block), -1);
}

TEST_F(WaveFileTest, ImageAndStreamComeAndGoApart) {
  CWaveFile reader;
  EXPECT_FALSE(reader.CloseStream());
  EXPECT_FALSE(reader.FreeImage());
  const std::string first = Write(RiffImage("WAVE", {{"fmt ", FormatData(Mono8)}, {"data", {1}}}));
  const std::string second = Write(RiffImage("WAVE", {{"fmt ", FormatData(Mono8)}, {"data", Samples}}));
  ASSERT_TRUE(reader.LoadFile(first));
  ASSERT_TRUE(reader.LoadFile(second));
  EXPECT_EQ(reader.GetDataSize(), Samples.size());
  ASSERT_TRUE(reader.OpenStream(first));
  EXPECT_EQ(reader.GetDataSize(), 1u) << "the stream answers while it is open";
  EXPECT_TRUE(reader.CloseStream());
  EXPECT_FALSE(reader.IsStreaming());
  EXPECT_EQ(reader.GetDataSize(), Samples.size());
  EXPECT_TRUE(reader.FreeImage());
  EXPECT_FALSE(reader.FreeImage());
  EXPECT_EQ(reader.GetDataSize(), 0u);
  WaveFormat untouched;
  untouched.nChannels = 9;
  EXPECT_FALSE(reader.GetFormat(untouched));
  EXPECT_EQ(untouched.nChannels, 9);
  std::uint8_t byte = 0;
  EXPECT_EQ(reader.ReadData(&byte, 1), 0);
}

TEST_F(WaveFileTest, MissingFileGivesNoImageAndNoStream) {
  CWaveFile reader;
  EXPECT_FALSE(reader.LoadFile(m_Folder.Path("none.wav")));
  EXPECT_FALSE(reader.OpenStream(m_Folder.Path("none.wav")));
  EXPECT_FALSE(reader.IsStreaming());
  EXPECT_EQ(reader.GetDataSize(), 0u);
}

TEST_F(WaveFileTest, ResourcesAreFoundByTheirIdsLow16Bits) {
  const auto image = RiffImage("WAVE", {{"fmt ", FormatData(Mono8)}, {"data", Samples}});
  const WaveResource resources[] = {{7, image}};
  const WaveModule module{resources};
  CWaveFile reader;
  EXPECT_FALSE(reader.LoadWaveResource(7)) << "the program carries none";
  EXPECT_FALSE(reader.LoadWaveResource(8, &module));
  ASSERT_TRUE(reader.LoadWaveResource(0x10007, &module));
  EXPECT_EQ(reader.GetDataSize(), Samples.size());
  EXPECT_TRUE(reader.FreeImage());
}

TEST_F(WaveFileTest, FormatRecordIsReadOnlyInsideItsChunk) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> fmt;
    bool read;
    std::uint16_t cbSize;
  };
  WaveFormat extra = Mono8;
  extra.cbSize = 22;
  const Case cases[] = {
      {"plain 16 bytes", FormatData(Mono8, 16), true, 0},
      {"18 bytes with a count", FormatData(extra, 18), true, 22},
      {"17 bytes", FormatData(extra, 17), true, 22},
      {"14 bytes", FormatData(Mono8, 14), false, 0},
      {"empty", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "data" follows, so a reader running past "fmt " would find bytes there.
    const std::string file = Write(RiffImage("WAVE", {{"fmt ", c.fmt}, {"data", Samples}}));
    CWaveFile image;
    ASSERT_TRUE(image.LoadFile(file));
    CWaveFile stream;
    EXPECT_EQ(stream.OpenStream(file), c.read);
    for (CWaveFile* reader : {&image, &stream}) {
      WaveFormat format;
      EXPECT_EQ(reader->GetFormat(format), c.read);
      if (c.read) {
        EXPECT_EQ(format.cbSize, c.cbSize);
      }
    }
  }
}

// Malformed files, each refused cleanly by both kinds of sound; the sound ones accepted.
TEST_F(WaveFileTest, MalformedFilesAreRefusedByStaticAndStreamedSounds) {
  const auto fmt = FormatData(Mono8);
  const auto oddData = std::vector<std::uint8_t>{1, 2, 3, 4, 5};
  auto withFormat = [&](auto change) {
    WaveFormat format = Mono8;
    change(format);
    return FormatData(format);
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
    bool plays;
    // A stream may be empty: its ring is then a few bytes of silence.
    std::optional<bool> streams = std::nullopt;
  };
  const std::vector<Case> cases = {
      {"fmt then data", RiffImage("WAVE", {{"fmt ", fmt}, {"data", Samples}}), true},
      {"data then fmt", RiffImage("WAVE", {{"data", Samples}, {"fmt ", fmt}}), true},
      {"odd chunk with its pad", RiffImage("WAVE", {{"junk", oddData}, {"fmt ", fmt}, {"data", oddData}}), true},
      {"odd last chunk without its pad", RiffImage("WAVE", {{"fmt ", fmt}, {"data", oddData, false}}), true},
      {"odd chunk missing its pad",
       RiffImage("WAVE", {{"junk", oddData, false}, {"fmt ", fmt}, {"data", Samples}}), false},
      {"empty file", {}, false},
      {"tiny file", {'R', 'I', 'F', 'F'}, false},
      {"header only", RiffImage("WAVE", {}), false},
      {"not a wave form", RiffImage("AVI ", {{"fmt ", fmt}, {"data", Samples}}), false},
      {"not a RIFF file", std::vector<std::uint8_t>(64, 'x'), false},
      {"no fmt", RiffImage("WAVE", {{"data", Samples}}), false},
      {"no data", RiffImage("WAVE", {{"fmt ", fmt}}), false},
      {"empty data", RiffImage("WAVE", {{"fmt ", fmt}, {"data", {}}}), false, true},
      {"short fmt", RiffImage("WAVE", {{"fmt ", FormatData(Mono8, 12)}, {"data", Samples}}), false},
      {"data larger than its form",
       RiffImage("WAVE", {{"fmt ", fmt}, {"data", Samples, true, 100000}}), false},
      {"form larger than the file", RiffImage("WAVE", {{"fmt ", fmt}, {"data", Samples}}, 100000),
       true},
      {"fmt larger than the form", RiffImage("WAVE", {{"data", Samples}, {"fmt ", fmt, true, 4000}}),
       false},
      {"compressed tag", RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) { f.wFormatTag = 2; })},
                                            {"data", Samples}}), false},
      {"float tag", RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) { f.wFormatTag = 3; })},
                                       {"data", Samples}}), false},
      {"zero channels", RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) { f.nChannels = 0; })},
                                           {"data", Samples}}), false},
      {"zero rate", RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) {
                                          f.nSamplesPerSec = 0;
                                          f.nAvgBytesPerSec = 0;
                                        })},
                                        {"data", Samples}}), false},
      {"zero bits", RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) { f.wBitsPerSample = 0; })},
                                       {"data", Samples}}), false},
      {"zero block align",
       RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) { f.nBlockAlign = 0; })}, {"data", Samples}}),
       false},
      {"huge bytes per second",
       RiffImage("WAVE", {{"fmt ", withFormat([](WaveFormat& f) { f.nAvgBytesPerSec = 0xFFFFFFFF; })},
                          {"data", Samples}}), false},
  };
  auto output = std::make_shared<ManualAudioOutput>();
  AudioDevice device(output);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = Write(c.image);
    const bool streams = c.streams.value_or(c.plays);
    CSoundBuffer still;
    EXPECT_EQ(still.LoadFromFile(file, &device), c.plays);
    CSoundBuffer streamed;
    EXPECT_EQ(streamed.OpenStream(file, &device), streams);
    if (!c.plays) {
      EXPECT_STREQ(still.GetErrorString(), "CreateSoundBuffer FAILED");
    }
    if (!streams) {
      const std::string text = streamed.GetErrorString();
      EXPECT_TRUE(text == "Could not open file" || text == "CreateSoundBuffer FAILED") << text;
    }
    EXPECT_EQ(still.Play(false), c.plays);
    EXPECT_EQ(streamed.Play(true), streams);
    output->Render(64);
    EXPECT_EQ(still.ReleaseBuffer(), c.plays);
    EXPECT_EQ(streamed.ReleaseBuffer(), streams);
  }
}

}  // namespace
}  // namespace qv
