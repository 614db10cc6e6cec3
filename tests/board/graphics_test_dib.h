// Packed DIB bytes and images built in memory for the bitmap tests and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/graphics/dib_image.h"

namespace qv::test {

using PixelFunction = std::function<std::uint8_t(int x, int y)>;  // y counted from the top

struct DibLayout {
  int width = 1;
  int height = 1;
  int bitCount = 8;
  int compression = 0;
  int colorsUsed = 256;     // entries written; 0 writes 256 and says 0
  bool fileHeader = false;  // a whole .bmp file rather than a packed DIB
  ColorTable colors{};
  PixelFunction pixel = [](int, int) { return std::uint8_t{0}; };
};

std::vector<std::uint8_t> MakeDib(const DibLayout& layout);

// A distinct colour for every index, index 0 black.
ColorTable DistinctColors();

CDibImage MakeImage(int width, int height, const PixelFunction& pixel);

// Row y of an image as numbers, for comparing with expected rows.
std::vector<int> RowOf(const CDibImage& image, int y);
std::vector<int> ColumnOf(const CDibImage& image, int x);

}  // namespace qv::test
