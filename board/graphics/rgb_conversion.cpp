#include "board/graphics/rgb_conversion.h"

#include <algorithm>

namespace qv {

Rect ConvertToRgb(const CDibImage& image, const Rect& area, std::vector<std::uint8_t>& rgb) {
  rgb.clear();
  const Rect part{std::max(area.left, 0), std::max(area.top, 0),
                  std::min(area.right, image.Width()), std::min(area.bottom, image.Height())};
  if (!image.HasPixels() || part.right <= part.left || part.bottom <= part.top) return {};
  const ColorTable& colors = image.Colors();
  rgb.reserve(std::size_t(part.right - part.left) * std::size_t(part.bottom - part.top) * 3);
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint8_t* row = image.Row(y);
    for (int x = part.left; x < part.right; ++x) {
      const Rgb c = colors[row[x]];
      rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
  }
  return part;
}

}  // namespace qv
