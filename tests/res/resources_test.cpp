#include "res/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

using Bytes = std::span<const std::uint8_t>;

struct Colour {
  std::uint8_t red, green, blue;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// A bitmap file read the plain way: 14-byte file header, 40-byte info header, full colour
// table, bottom-up rows padded to four bytes. Every check fails the test rather than reading
// past the end.
struct Dib {
  int width = 0, height = 0, bits = 0;
  std::vector<Colour> colours;
  std::vector<std::uint8_t> pixels;  // one index per pixel, top row first

  std::uint8_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

std::uint32_t Le(Bytes b, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}

::testing::AssertionResult Parse(Bytes file, Dib& dib) {
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
    return ::testing::AssertionFailure() << "no bitmap file header";
  if (Le(file, 2, 4) != file.size()) return ::testing::AssertionFailure() << "file size field";
  if (Le(file, 14, 4) != 40) return ::testing::AssertionFailure() << "info header not 40 bytes";
  dib.width = int(Le(file, 18, 4));
  dib.height = int(Le(file, 22, 4));
  dib.bits = int(Le(file, 28, 2));
  if (dib.width <= 0 || dib.height <= 0)
    return ::testing::AssertionFailure() << "not a bottom-up bitmap";
  if (Le(file, 26, 2) != 1 || Le(file, 30, 4) != 0)
    return ::testing::AssertionFailure() << "planes or compression";
  if (dib.bits != 4 && dib.bits != 8) return ::testing::AssertionFailure() << "bit depth";
  const std::size_t count = std::size_t(1) << dib.bits;
  if (Le(file, 46, 4) != count) return ::testing::AssertionFailure() << "colour table not full";
  const std::size_t offset = 54 + 4 * count;
  const std::size_t stride = (std::size_t(dib.width) * dib.bits + 31) / 32 * 4;
  if (Le(file, 10, 4) != offset) return ::testing::AssertionFailure() << "pixel offset";
  if (Le(file, 34, 4) != stride * dib.height || file.size() != offset + stride * dib.height)
    return ::testing::AssertionFailure() << "pixel size";
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 54 + 4 * i;
    if (file[at + 3] != 0) return ::testing::AssertionFailure() << "colour reserved byte";
    dib.colours.push_back({file[at + 2], file[at + 1], file[at]});
  }
  for (int y = 0; y < dib.height; ++y) {
    const std::size_t row = offset + stride * std::size_t(dib.height - 1 - y);
    for (int x = 0; x < dib.width; ++x) {
      const std::uint8_t byte = file[row + std::size_t(x) * dib.bits / 8];
      dib.pixels.push_back(dib.bits == 8 ? byte : (x % 2 ? byte & 15 : byte >> 4));
    }
  }
  return ::testing::AssertionSuccess();
}

struct Expected {
  unsigned id;  // 0: known by name only
  const char* name;
  int width, height, bits;
};

constexpr Expected Bitmaps[] = {
    {0, "IDB_BOARD", 1221, 1221, 8},
    {128, "IDB_TOOLBAR", 256, 30, 4},
    {130, "IDB_DISC_111", 111, 111, 8},
    {131, "IDB_DISC_105", 105, 105, 8},
    {144, "IDB_DISC_99", 99, 99, 8},
    {133, "IDB_DISC_93", 93, 93, 8},
    {134, "IDB_DISC_87", 87, 87, 8},
    {135, "IDB_DISC_81", 81, 81, 8},
    {136, "IDB_DISC_75", 75, 75, 8},
    {137, "IDB_DISC_69", 69, 69, 8},
    {138, "IDB_DISC_63", 63, 63, 8},
    {139, "IDB_DISC_57", 57, 57, 8},
    {140, "IDB_DISC_51", 51, 51, 8},
    {141, "IDB_DISC_45", 45, 45, 8},
    {142, "IDB_DISC_39", 39, 39, 8},
    {143, "IDB_DISC_33", 33, 33, 8},
    {132, "IDB_DISC_27", 27, 27, 8},
    {147, "IDB_PIECE_GLYPHS", 777, 445, 8},
    {150, "IDB_TITLE", 288, 125, 8},
    {152, "IDB_GENERAL_GREEN", 144, 144, 8},
    {153, "IDB_PLAYER_COMPUTER", 144, 144, 8},
    {154, "IDB_PLAYER_HUMAN", 144, 144, 8},
    {155, "IDB_PLAYER_NETWORK", 144, 144, 8},
    {156, "IDB_GENERAL_RED", 144, 144, 8},
    {157, "IDB_BOARD_TILE", 100, 100, 8},
    {161, "IDB_PANEL_TILE", 100, 100, 8},
    {167, "IDB_SPLASH", 640, 480, 8},
};

constexpr unsigned DiscIds[] = {130, 131, 144, 133, 134, 135, 136, 137,
                                138, 139, 140, 141, 142, 143, 132};
constexpr unsigned GlyphSheetId = 147;
constexpr int Cell = 111;

Dib Load(Bytes file) {
  Dib dib;
  EXPECT_TRUE(Parse(file, dib));
  return dib;
}

Dib Load(unsigned id) { return Load(FindBitmap(id)); }

TEST(Resources, EveryBitmapHasItsSizeAndDepthByIdAndByName) {
  for (const Expected& e : Bitmaps) {
    const Bytes byName = FindBitmap(e.name);
    ASSERT_FALSE(byName.empty()) << e.name;
    if (e.id != 0) {
      EXPECT_EQ(FindBitmap(e.id).data(), byName.data()) << e.name;
    }
    Dib dib;
    ASSERT_TRUE(Parse(byName, dib)) << e.name;
    EXPECT_EQ(dib.width, e.width) << e.name;
    EXPECT_EQ(dib.height, e.height) << e.name;
    EXPECT_EQ(dib.bits, e.bits) << e.name;
  }
}

TEST(Resources, LookupsOfWhatIsNotThereAreEmpty) {
  EXPECT_TRUE(FindBitmap(0u).empty());  // the board texture is known by its name only
  EXPECT_TRUE(FindBitmap(129u).empty());
  EXPECT_TRUE(FindBitmap("").empty());
  EXPECT_TRUE(FindBitmap("IDB_BOARD ").empty());
  EXPECT_TRUE(FindBitmap("IDB_NOTHING").empty());
  EXPECT_TRUE(FindIconPng(0).empty());
  EXPECT_TRUE(FindIconPng(20).empty());
}

std::vector<std::string> IndexLines() {
  std::ifstream in(QV_RES_DIR "/artwork.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The build embeds what the generator committed, byte for byte, and nothing is left out.
TEST(Resources, EmbeddedBytesAreTheCommittedFiles) {
  const std::vector<std::string> lines = IndexLines();
  int bitmaps = 0, icons = 0;
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string kind, file;
    fields >> kind;
    Bytes embedded;
    if (kind == "bitmap") {
      unsigned id;
      std::string name;
      fields >> id >> name >> file;
      embedded = FindBitmap(name);
      ++bitmaps;
    } else {
      int size;
      fields >> size >> file;
      embedded = FindIconPng(size);
      ++icons;
    }
    const std::vector<std::uint8_t> committed = ReadFile(QV_RES_DIR "/" + file);
    ASSERT_FALSE(committed.empty()) << file;
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), committed.begin(), committed.end()))
        << file;
  }
  EXPECT_EQ(bitmaps, int(std::size(Bitmaps)));
  EXPECT_EQ(icons, 8);
}

constexpr Colour Black{0, 0, 0};
// The colours the program draws with: grid highlight, marker fill, move-list brush, selected
// move text.
constexpr Colour DrawnColours[] = {{222, 198, 156}, {255, 255, 255}, {107, 107, 82}, {255, 255, 0}};

TEST(Resources, EveryEightBitImageCarriesTheGlyphSheetsColourTable) {
  const Dib glyphs = Load(GlyphSheetId);
  ASSERT_EQ(glyphs.colours.size(), 256u);
  EXPECT_EQ(glyphs.colours[0], Black);
  for (Colour wanted : {Black, DrawnColours[0], DrawnColours[1], DrawnColours[2], DrawnColours[3]}) {
    EXPECT_EQ(std::count(glyphs.colours.begin(), glyphs.colours.end(), wanted), 1)
        << int(wanted.red) << "," << int(wanted.green) << "," << int(wanted.blue);
  }
  for (const Expected& e : Bitmaps) {
    if (e.bits != 8) continue;
    EXPECT_TRUE(Load(FindBitmap(e.name)).colours == glyphs.colours) << e.name;
  }
}

// The toolbar keeps the standard 16 colours, whose light grey is the button face.
TEST(Resources, ToolbarHasEightButtonImagesOnTheButtonFace) {
  const Dib toolbar = Load(128u);
  ASSERT_EQ(toolbar.colours.size(), 16u);
  constexpr Colour Face{192, 192, 192};
  const auto face = std::find(toolbar.colours.begin(), toolbar.colours.end(), Face);
  ASSERT_NE(face, toolbar.colours.end());
  const std::uint8_t faceIndex = std::uint8_t(face - toolbar.colours.begin());
  EXPECT_EQ(toolbar.At(0, 0), faceIndex);
  for (int button = 0; button < 8; ++button) {
    int drawn = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 32 * button; x < 32 * button + 32; ++x) drawn += toolbar.At(x, y) != faceIndex;
    }
    EXPECT_GT(drawn, 60) << "button " << button;
  }
}

// Outside the circle the disc is the key; inside it nothing is, so the board shows beside the
// disc and never through it.
TEST(Resources, DiscsAreSolidOnTheTransparentKey) {
  for (unsigned id : DiscIds) {
    const Dib disc = Load(id);
    const int n = disc.width;
    const int last = n - 1;
    for (auto [x, y] : {std::array{0, 0}, {last, 0}, {0, last}, {last, last}}) {
      EXPECT_EQ(disc.At(x, y), 0) << "disc " << n << " corner " << x << "," << y;
    }
    const double centre = (n - 1) / 2.0, solid = 0.42 * n;
    int keyed = 0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const double dx = x - centre, dy = y - centre;
        if (dx * dx + dy * dy <= solid * solid) keyed += disc.At(x, y) == 0;
      }
    }
    EXPECT_EQ(keyed, 0) << "disc " << n;
  }
}

// A disc stands on the wood: where it meets the key, its edge and shadow have mostly faded into
// the wood's middle tone, so the cut shows no step (a pixel there may still be half disc, where
// the edge turns within a pixel).
TEST(Resources, DiscEdgesFadeIntoTheWood) {
  const Dib wood = Load(FindBitmap("IDB_BOARD"));
  double mean[3] = {};
  for (std::uint8_t index : wood.pixels) {
    mean[0] += wood.colours[index].red;
    mean[1] += wood.colours[index].green;
    mean[2] += wood.colours[index].blue;
  }
  for (double& channel : mean) channel /= double(wood.pixels.size());
  for (unsigned id : DiscIds) {
    const Dib disc = Load(id);
    const int n = disc.width;
    double difference = 0;
    int edge = 0;
    for (int y = 1; y + 1 < n; ++y)
      for (int x = 1; x + 1 < n; ++x) {
        if (disc.At(x, y) == 0) continue;
        if (disc.At(x - 1, y) && disc.At(x + 1, y) && disc.At(x, y - 1) && disc.At(x, y + 1))
          continue;
        const Colour c = disc.colours[disc.At(x, y)];
        difference +=
            std::abs(c.red - mean[0]) + std::abs(c.green - mean[1]) + std::abs(c.blue - mean[2]);
        ++edge;
      }
    ASSERT_GT(edge, 0);
    EXPECT_LT(difference / edge, 60) << "disc " << n;
  }
}

// Each glyph cell: its sign on the key, in red ink on Red's rows and green on Green's, inside
// the disc's face; the spare bottom row of the sheet is all key. The strokes' edges are blended
// from the face's tone into the ink, so a green glyph has tan pixels at its edges.
TEST(Resources, GlyphCellsAreRedOrGreenInkOnTheKey) {
  const Dib sheet = Load(GlyphSheetId);
  for (int row = 0; row < 4; ++row) {
    const bool red = row % 2 == 0;
    for (int kind = 0; kind < 7; ++kind) {
      int ink = 0, redder = 0, outsideFace = 0;
      std::set<std::uint8_t> shades;
      for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
          const std::uint8_t index = sheet.At(kind * Cell + x, row * Cell + y);
          if (index == 0) continue;
          const Colour c = sheet.colours[index];
          ++ink;
          shades.insert(index);
          redder += c.red > c.green;
          const double dx = x - 55.0, dy = y - 55.0;
          outsideFace += dx * dx + dy * dy > 0.40 * Cell * 0.40 * Cell;
        }
      }
      const std::string cell = "row " + std::to_string(row) + " kind " + std::to_string(kind);
      EXPECT_GT(ink, Cell * Cell / 12) << cell;
      EXPECT_LT(ink, Cell * Cell / 2) << cell;
      if (red)
        EXPECT_EQ(redder, ink) << cell;
      else
        EXPECT_LT(redder, ink / 3) << cell;
      EXPECT_GT(shades.size(), 6u) << cell << ": smooth edges";
      EXPECT_EQ(outsideFace, 0) << cell;
    }
  }
  for (int x = 0; x < sheet.width; ++x) EXPECT_EQ(sheet.At(x, 4 * Cell), 0) << x;
}

TEST(Resources, IconIsAPngOfEachFreedesktopSize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const Bytes png = FindIconPng(size);
    ASSERT_GT(png.size(), 33u) << size;
    constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(std::begin(Signature), std::end(Signature), png.begin())) << size;
    const auto be = [&](std::size_t at) {
      return std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << size;
    EXPECT_EQ(be(16), std::uint32_t(size));
    EXPECT_EQ(be(20), std::uint32_t(size));
  }
}

}  // namespace
}  // namespace qv
