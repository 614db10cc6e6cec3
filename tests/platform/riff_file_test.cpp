#include "platform/riff/riff_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/sound/wave_builder.h"

namespace qv {
namespace {

using test::Chunk;
using test::RiffImage;

constexpr std::uint32_t FormWave = MakeFourCc('W', 'A', 'V', 'E');

std::unique_ptr<RiffFile> OpenMemory(const std::vector<std::uint8_t>& image) {
  MemoryFileInfo info;
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = image.data();
  info.cchBuffer = image.size();
  return RiffFile::Open(info, MMIO_READWRITE);
}

RiffChunk Sought(std::uint32_t id) {
  RiffChunk chunk;
  chunk.ckid = id;
  return chunk;
}

bool EnterWave(RiffFile& file, RiffChunk& form) {
  form.fccType = FormWave;
  return file.Descend(form, nullptr, MMIO_FINDRIFF);
}

// The "data" chunk of the file's "WAVE" form, the file positioned at its first byte.
std::optional<RiffChunk> EnterData(RiffFile& file) {
  RiffChunk form;
  RiffChunk data = Sought(MakeFourCc('d', 'a', 't', 'a'));
  if (!EnterWave(file, form) || !file.Descend(data, &form, MMIO_FINDCHUNK)) return std::nullopt;
  return data;
}

TEST(RiffFile, MemoryFileNeedsTheMemoryProcedure) {
  const std::vector<std::uint8_t> image(16);
  MemoryFileInfo info;
  info.pchBuffer = image.data();
  info.cchBuffer = image.size();
  EXPECT_EQ(RiffFile::Open(info, MMIO_READWRITE), nullptr);
  info.fccIOProc = FOURCC_MEM;
  EXPECT_NE(RiffFile::Open(info, MMIO_READWRITE), nullptr);
}

TEST(RiffFile, DescendFindsChunksInFileOrderHonouringPadBytes) {
  const auto image = RiffImage("WAVE", {{"junk", {1, 2, 3}}, {"fmt ", {4, 5}}, {"data", {6, 7, 8, 9}}});
  auto file = OpenMemory(image);
  RiffChunk form;
  ASSERT_TRUE(EnterWave(*file, form));
  EXPECT_EQ(form.ckid, FOURCC_RIFF);
  EXPECT_EQ(form.dwDataOffset, 8u);
  RiffChunk data = Sought(MakeFourCc('d', 'a', 't', 'a'));
  ASSERT_TRUE(file->Descend(data, &form, MMIO_FINDCHUNK));
  EXPECT_EQ(data.cksize, 4u);
  std::uint8_t bytes[4] = {};
  EXPECT_EQ(file->Read(bytes, 4), 4);
  EXPECT_EQ(bytes[0], 6);
  EXPECT_EQ(bytes[3], 9);
  // "fmt " lies behind the position: a search from there does not find it.
  RiffChunk fmt = Sought(MakeFourCc('f', 'm', 't', ' '));
  EXPECT_FALSE(file->Descend(fmt, &form, MMIO_FINDCHUNK));
  ASSERT_EQ(file->Seek(0, SEEK_SET), 0);
  ASSERT_TRUE(EnterWave(*file, form));
  ASSERT_TRUE(file->Descend(fmt, &form, MMIO_FINDCHUNK));
  EXPECT_EQ(fmt.cksize, 2u);
}

TEST(RiffFile, AscendLeavesTheChunkAndItsPad) {
  const auto image = RiffImage("WAVE", {{"odd ", {1, 2, 3}}, {"next", {4}}});
  auto file = OpenMemory(image);
  RiffChunk form;
  ASSERT_TRUE(EnterWave(*file, form));
  RiffChunk odd = Sought(MakeFourCc('o', 'd', 'd', ' '));
  ASSERT_TRUE(file->Descend(odd, &form, MMIO_FINDCHUNK));
  ASSERT_TRUE(file->Ascend(odd));
  RiffChunk next;
  ASSERT_TRUE(file->Descend(next, &form, 0));
  EXPECT_EQ(next.ckid, MakeFourCc('n', 'e', 'x', 't'));
}

TEST(RiffFile, DescentsStayInsideTheirParent) {
  // The parent's size ends before "data", which lies in the file only.
  auto image = RiffImage("WAVE", {{"fmt ", {1, 2}}, {"data", {3, 4}}});
  image[4] = 4 + 8 + 2;
  auto file = OpenMemory(image);
  RiffChunk form;
  ASSERT_TRUE(EnterWave(*file, form));
  RiffChunk data = Sought(MakeFourCc('d', 'a', 't', 'a'));
  EXPECT_FALSE(file->Descend(data, &form, MMIO_FINDCHUNK));
}

TEST(RiffFile, ChunksClaimingMoreThanTheirParentHoldsAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
  };
  const std::vector<Case> cases = {
      {"data larger than the file", RiffImage("WAVE", {{"data", {1, 2}, true, 1000}})},
      {"a chunk before it larger than the file",
       RiffImage("WAVE", {{"junk", {1, 2}, true, 0xFFFFFFF0}, {"data", {1, 2}}})},
      {"data larger than its form, in a form larger than the file",
       RiffImage("WAVE", {{"data", {1, 2}, true, 5000}}, 1000)},
      {"the form too small for its type", RiffImage("WAVE", {}, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = OpenMemory(c.image);
    RiffChunk form;
    RiffChunk data = Sought(MakeFourCc('d', 'a', 't', 'a'));
    EXPECT_FALSE(EnterWave(*file, form) && file->Descend(data, &form, MMIO_FINDCHUNK));
  }
}

TEST(RiffFile, AFileCutShortHoldsWhatItStillHasOfItsLastChunk) {
  // A wave file whose last bytes are gone: its form and its "data" run past its end.
  auto image = RiffImage("WAVE", {{"fmt ", {1, 2}}, {"data", {3, 4, 5, 6, 7, 8}}});
  image.resize(image.size() - 4);
  test::ScratchFolder folder;
  auto file = RiffFile::Open(folder.Write("cut.wav", image), MMIO_ALLOCBUF);
  ASSERT_NE(file, nullptr);
  const auto data = EnterData(*file);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->cksize, 6u);
  std::uint8_t bytes[6] = {};
  EXPECT_EQ(file->Read(bytes, 6), 2);
  EXPECT_EQ(bytes[1], 4);
  EXPECT_EQ(file->Read(bytes, 6), 0);
}

TEST(RiffFile, OddLastChunkWithoutItsPadIsFound) {
  const auto image = RiffImage("WAVE", {{"data", {1, 2, 3}, false}});
  auto file = OpenMemory(image);
  RiffChunk form;
  ASSERT_TRUE(EnterWave(*file, form));
  RiffChunk data = Sought(MakeFourCc('d', 'a', 't', 'a'));
  ASSERT_TRUE(file->Descend(data, &form, MMIO_FINDCHUNK));
  EXPECT_EQ(data.cksize, 3u);
}

TEST(RiffFile, FindRiffSkipsOtherFormsAndTruncatedHeaders) {
  auto image = RiffImage("AVI ", {{"junk", {1}}});
  const auto wave = RiffImage("WAVE", {{"data", {1, 2}}});
  image.insert(image.end(), wave.begin(), wave.end());
  auto file = OpenMemory(image);
  RiffChunk form;
  ASSERT_TRUE(EnterWave(*file, form));
  EXPECT_EQ(form.dwDataOffset, image.size() - wave.size() + 8);

  // Cut inside the header, or inside the form type of a form that claims more than is left.
  const std::vector<std::uint8_t> cuts[] = {{'R', 'I', 'F', 'F', 4, 0},
                                            {'R', 'I', 'F', 'F', 0x44, 0, 0, 0, 'W', 'A', 'R'}};
  for (const auto& cut : cuts) {
    auto short_file = OpenMemory(cut);
    EXPECT_FALSE(EnterWave(*short_file, form)) << cut.size() << " bytes";
  }
}

TEST(RiffFile, ReadStopsAtTheFileEndAndSeekStaysInside) {
  const std::vector<std::uint8_t> image = {1, 2, 3, 4, 5};
  auto file = OpenMemory(image);
  std::uint8_t bytes[8] = {};
  EXPECT_EQ(file->Seek(3, SEEK_SET), 3);
  EXPECT_EQ(file->Read(bytes, 8), 2);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(file->Read(bytes, 8), 0);
  EXPECT_EQ(file->Seek(-1, SEEK_END), 4);
  EXPECT_EQ(file->Seek(-2, SEEK_CUR), 2);
  EXPECT_EQ(file->Seek(-3, SEEK_CUR), -1);
  EXPECT_EQ(file->Seek(6, SEEK_SET), -1);
  EXPECT_EQ(file->Seek(std::int64_t(1) << 40, SEEK_CUR), -1);
  EXPECT_EQ(file->Read(nullptr, 1), -1);
  EXPECT_EQ(file->Read(bytes, -1), -1);
}

TEST(RiffFile, NamedFileReadsLikeMemoryAndClosesOnce) {
  test::ScratchFolder folder;
  const auto image = RiffImage("WAVE", {{"fmt ", {1, 2}}, {"data", {3, 4, 5}}});
  auto file = RiffFile::Open(folder.Write("a.wav", image), MMIO_ALLOCBUF);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(EnterData(*file));
  std::uint8_t bytes[3] = {};
  EXPECT_EQ(file->Read(bytes, 3), 3);
  EXPECT_EQ(bytes[2], 5);
  EXPECT_TRUE(file->Close());
  EXPECT_FALSE(file->Close());
  EXPECT_EQ(file->Read(bytes, 1), -1);
  EXPECT_EQ(RiffFile::Open(folder.Path("missing.wav"), MMIO_ALLOCBUF), nullptr);
}

TEST(RiffFile, OnlyARegularFileOpensAndNoneIsWaitedOn) {
  test::ScratchFolder folder;
  // Nobody ever writes into the fifo: an open that waited for a writer would never return.
  const std::string fifo = folder.Path("fifo.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder.Path("folder.wav"));
  for (const std::string& name : {fifo, folder.Path("folder.wav"), std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RiffFile::Open(name, MMIO_ALLOCBUF), nullptr);
  }
}

}  // namespace
}  // namespace qv
