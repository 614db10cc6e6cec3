#include "board/graphics/raster.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

using Wide = __int128;  // squared distances of far points exceed 64 bits

bool InDeviceSpace(std::int64_t v) { return v >= -MaxRasterCoordinate && v <= MaxRasterCoordinate; }

// The steps i in [0, n) for which start + i * direction lies in [0, size).
void ClipSteps(std::int64_t start, int direction, std::int64_t size, std::int64_t n,
               std::int64_t& first, std::int64_t& last) {
  const std::int64_t lo = direction > 0 ? -start : start - size + 1;
  first = std::max<std::int64_t>(0, lo);
  last = std::min(n, lo + size);
}

void DrawThinLine(CDibImage& dest, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                  std::int64_t y2, std::uint8_t index) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const bool xMajor = adx >= ady;
  const std::int64_t n = xMajor ? adx : ady;  // the last point is not drawn
  if (n == 0) return;
  const std::int64_t minor = xMajor ? ady : adx;
  std::int64_t first = 0, last = 0;
  if (xMajor) ClipSteps(x1, sx, dest.Width(), n, first, last);
  else ClipSteps(y1, sy, dest.Height(), n, first, last);
  for (std::int64_t i = first; i < last; ++i) {
    const std::int64_t offset = (2 * i * minor + n) / (2 * n);  // nearest, ties away from start
    if (xMajor) dest.SetPixel(int(x1 + sx * i), int(y1 + sy * offset), index);
    else dest.SetPixel(int(x1 + sx * offset), int(y1 + sy * i), index);
  }
}

// Whether pixel centre (px, py) lies within width / 2 of the segment a-b.
bool UnderPen(std::int64_t px, std::int64_t py, std::int64_t ax, std::int64_t ay, std::int64_t bx,
              std::int64_t by, int width) {
  const std::int64_t dx = bx - ax, dy = by - ay;
  const std::int64_t apx = px - ax, apy = py - ay;
  const Wide length2 = Wide(dx) * dx + Wide(dy) * dy;
  const Wide along = Wide(apx) * dx + Wide(apy) * dy;
  const Wide radius2 = Wide(width) * width;  // compared with 4 x distance squared
  Wide distance4, limit;
  int ox = 0, oy = 0;  // signs of the way from the nearest point of the segment to the pixel
  const auto sign = [](Wide v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  if (length2 == 0 || along <= 0 || along >= length2) {
    const bool nearStart = length2 == 0 || along <= 0;
    const std::int64_t ex = nearStart ? apx : px - bx, ey = nearStart ? apy : py - by;
    distance4 = 4 * (Wide(ex) * ex + Wide(ey) * ey);
    limit = radius2;
    ox = sign(ex);
    oy = sign(ey);
  } else {
    const Wide cross = Wide(dx) * apy - Wide(dy) * apx;
    distance4 = 4 * cross * cross;
    limit = radius2 * length2;
    ox = sign(-cross * dy);
    oy = sign(cross * dx);
  }
  return distance4 < limit || (distance4 == limit && (oy < 0 || (oy == 0 && ox < 0)));
}

void DrawWideLine(CDibImage& dest, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                  std::int64_t y2, std::uint8_t index, int width) {
  const std::int64_t reach = width / 2 + 1;
  const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2) - reach, 0);
  const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2) + reach, dest.Width() - 1);
  const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2) - reach, 0);
  const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2) + reach, dest.Height() - 1);
  for (std::int64_t y = top; y <= bottom; ++y)
    for (std::int64_t x = left; x <= right; ++x)
      if (UnderPen(x, y, x1, y1, x2, y2, width)) dest.SetPixel(int(x), int(y), index);
}

}  // namespace

void DrawLine(CDibImage& dest, int x1, int y1, int x2, int y2, std::uint8_t index, int width) {
  if (!dest.HasPixels()) return;
  if (!InDeviceSpace(x1) || !InDeviceSpace(y1) || !InDeviceSpace(x2) || !InDeviceSpace(y2)) return;
  if (width <= 1) DrawThinLine(dest, x1, y1, x2, y2, index);
  else DrawWideLine(dest, x1, y1, x2, y2, index, width);
}

void DrawEllipse(CDibImage& dest, const Rect& box, std::uint8_t penIndex, std::uint8_t brushIndex) {
  if (!dest.HasPixels() || box.right <= box.left || box.bottom <= box.top) return;
  if (!InDeviceSpace(box.left) || !InDeviceSpace(box.top) || !InDeviceSpace(box.right) ||
      !InDeviceSpace(box.bottom))
    return;
  // Offsets from the box's centre are doubled so that they and the semi-axes are whole numbers.
  const std::int64_t a = std::int64_t{box.right} - box.left;
  const std::int64_t b = std::int64_t{box.bottom} - box.top;
  const auto inside = [&](std::int64_t x, std::int64_t y) {
    const Wide ex = 2 * x + 1 - box.left - std::int64_t{box.right};
    const Wide ey = 2 * y + 1 - box.top - std::int64_t{box.bottom};
    return ex * ex * b * b + ey * ey * a * a <= Wide(a) * a * b * b;
  };
  const std::int64_t left = std::max(box.left, 0), right = std::min(box.right, dest.Width());
  const std::int64_t top = std::max(box.top, 0), bottom = std::min(box.bottom, dest.Height());
  for (std::int64_t y = top; y < bottom; ++y) {
    for (std::int64_t x = left; x < right; ++x) {
      if (!inside(x, y)) continue;
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                        !inside(x, y + 1);
      dest.SetPixel(int(x), int(y), edge ? penIndex : brushIndex);
    }
  }
}

}  // namespace qv
