#include "board/graphics/dib_image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "board/graphics/bitmap_errors.h"
#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

// ---- Reading a packed DIB ----

constexpr std::size_t FileHeaderSize = 14;  // "BM", file size, two reserved words, pixel offset
constexpr std::size_t InfoHeaderSize = 40;

[[noreturn]] void Refuse(const char* why) {
  throw BitmapResourceError(std::string("bitmap refused: ") + why);
}

struct DibLayout {
  int width;
  int height;
  std::size_t colorCount;
  std::size_t colorOffset;
  std::size_t pixelOffset;
};

// Checks everything the copy below relies on, so no read goes past the bytes given.
DibLayout ParseDib(std::span<const std::uint8_t> bytes) {
  std::size_t header = 0;
  std::optional<std::size_t> filePixelOffset;
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    if (bytes.size() < FileHeaderSize) Refuse("truncated file header");
    header = FileHeaderSize;
    filePixelOffset = ReadLe32(&bytes[10]);
  }
  if (bytes.size() < header + InfoHeaderSize) Refuse("truncated header");

  const std::size_t headerSize = ReadLe32(&bytes[header]);
  const std::int32_t width = std::int32_t(ReadLe32(&bytes[header + 4]));
  const std::int32_t height = std::int32_t(ReadLe32(&bytes[header + 8]));
  const std::uint16_t planes = ReadLe16(&bytes[header + 12]);
  const std::uint16_t bitCount = ReadLe16(&bytes[header + 14]);
  const std::uint32_t compression = ReadLe32(&bytes[header + 16]);
  const std::uint32_t colorsUsed = ReadLe32(&bytes[header + 32]);

  if (headerSize < InfoHeaderSize || headerSize > bytes.size() - header) Refuse("bad header size");
  if (planes != 1 || bitCount != 8) Refuse("not 8 bits per pixel");
  if (compression != 0) Refuse("compressed");
  if (height < 0) Refuse("top-down rows");
  if (width < 1 || height < 1 || width > MaxDibDimension || height > MaxDibDimension)
    Refuse("bad size");
  if (colorsUsed > 256) Refuse("more than 256 colours");

  DibLayout layout{};
  layout.width = width;
  layout.height = height;
  layout.colorCount = colorsUsed == 0 ? 256 : colorsUsed;
  layout.colorOffset = header + headerSize;
  const std::size_t tableEnd = layout.colorOffset + 4 * layout.colorCount;
  layout.pixelOffset = filePixelOffset.value_or(tableEnd);
  if (tableEnd > bytes.size()) Refuse("truncated colour table");
  if (layout.pixelOffset < tableEnd) Refuse("pixels overlap the colour table");
  const std::size_t pixelBytes =
      static_cast<std::size_t>(DibStride(width)) * static_cast<std::size_t>(height);
  if (layout.pixelOffset > bytes.size() || bytes.size() - layout.pixelOffset < pixelBytes)
    Refuse("truncated pixels");
  return layout;
}

// ---- The clipped copy ----

constexpr std::int64_t Unit = std::int64_t{1} << 20;  // steps are 12.20 fixed point

// Both rectangles after clipping, as origins and extents that lie inside their images.
struct CopyPlan {
  int sl, st, sw, sh;
  int dl, dt, dw, dh;
};

// The source is trimmed in proportion to the part of the destination that lies outside, left,
// right, top, bottom in that order, each step using the source edges the earlier steps left.
// Rectangles that are empty or inverted copy nothing; rejecting them first keeps every product
// below within 64 bits.
std::optional<CopyPlan> PlanCopy(const CDibImage& dest, const CDibImage& source, const Rect& from,
                                 const Rect& to) {
  if (!dest.HasPixels() || !source.HasPixels()) return std::nullopt;
  const std::int64_t DW = dest.Width(), DH = dest.Height();
  const std::int64_t SW = source.Width(), SH = source.Height();
  std::int64_t sl = from.left, st = from.top, sr = from.right, sb = from.bottom;
  std::int64_t dl = to.left, dt = to.top, dr = to.right, db = to.bottom;

  if (dl > DW || dt > DH || dr < 0 || db < 0 || sl > SW || st > SH || sr < 0 || sb < 0)
    return std::nullopt;
  if (dr <= dl || db <= dt || sr <= sl || sb <= st) return std::nullopt;

  if (dl < 0) sl -= (sr - sl) * dl / (dr - dl);
  if (dr > DW) sr -= (dr - DW) * (sr - sl) / (dr - dl);
  if (dt < 0) st -= (sb - st) * dt / (db - dt);
  if (db > DH) sb -= (db - DH) * (sb - st) / (db - dt);

  dl = std::max<std::int64_t>(dl, 0);
  dt = std::max<std::int64_t>(dt, 0);
  dr = std::min(dr, DW);
  db = std::min(db, DH);
  sl = std::max<std::int64_t>(sl, 0);
  st = std::max<std::int64_t>(st, 0);
  sr = std::min(sr, SW);
  sb = std::min(sb, SH);

  if (dr <= dl || db <= dt || sr <= sl || sb <= st) return std::nullopt;
  return CopyPlan{int(sl), int(st), int(sr - sl), int(sb - st),
                  int(dl), int(dt), int(dr - dl), int(db - dt)};
}

// Forward mapping with accumulators, walking both rectangles from their bottom rows up. A source
// pixel or row is written once for each whole unit its step completes, so shrinking drops the
// ones that complete none (from the left column and the bottom row on); the positions the
// truncated steps leave over at the right and top repeat the last source column and row.
// put(destination pixel, source pixel) decides whether to write.
template <typename Put>
void ScaledCopy(CDibImage& dest, const CDibImage& source, const CopyPlan& p, Put put) {
  const std::int64_t xstep = std::int64_t{p.dw} * Unit / p.sw;
  const std::int64_t ystep = std::int64_t{p.dh} * Unit / p.sh;
  const int sourceStride = source.Stride(), destStride = dest.Stride();

  const auto writeRow = [&](const std::uint8_t* src, std::uint8_t* dst) {
    std::int64_t xacc = 0;
    std::uint8_t* const end = dst + p.dw;
    for (int i = 0; i < p.sw; ++i) {
      xacc += xstep;
      for (; xacc >= Unit; xacc -= Unit) put(*dst++, src[i]);
    }
    while (dst < end) put(*dst++, src[p.sw - 1]);
  };

  const std::uint8_t* src = source.Row(p.st + p.sh - 1) + p.sl;
  std::uint8_t* dst = dest.Row(p.dt + p.dh - 1) + p.dl;
  int rowsWritten = 0;
  std::int64_t yacc = 0;
  for (int j = 0; j < p.sh && rowsWritten < p.dh; ++j, src += sourceStride) {
    yacc += ystep;
    for (; yacc >= Unit && rowsWritten < p.dh; yacc -= Unit, ++rowsWritten, dst += destStride)
      writeRow(src, dst);
  }
  // The rows the truncated step leaves over repeat the top row of the source rectangle.
  const std::uint8_t* top = source.Row(p.st) + p.sl;
  for (; rowsWritten < p.dh; ++rowsWritten, dst += destStride) writeRow(top, dst);
}

bool IsUnscaled(const CopyPlan& p) { return p.sw == p.dw && p.sh == p.dh; }

}  // namespace

std::uint8_t NearestColorIndex(const ColorTable& colors, Rgb colour) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < int(colors.size()); ++i) {
    const int dr = colors[i].red - colour.red;
    const int dg = colors[i].green - colour.green;
    const int db = colors[i].blue - colour.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void CDibImage::CreateFromPackedDib(std::span<const std::uint8_t> dib) {
  const DibLayout layout = ParseDib(dib);
  CDibImage image;
  image.AllocatePixels(layout.width, layout.height);
  for (std::size_t i = 0; i < layout.colorCount; ++i) {
    const std::uint8_t* quad = dib.data() + layout.colorOffset + 4 * i;  // blue, green, red, 0
    image.m_Colors[i] = Rgb{quad[2], quad[1], quad[0]};
  }
  std::memcpy(image.m_Bits.data(), dib.data() + layout.pixelOffset, image.m_Bits.size());
  *this = std::move(image);
}

void CDibImage::LoadDib(std::uint32_t resourceId, std::span<const std::uint8_t> dib) {
  if (resourceId == m_nResourceId && HasPixels()) return;
  FreeDib();
  if (dib.empty()) throw BitmapResourceError("bitmap resource " + std::to_string(resourceId) +
                                             " not found");
  CreateFromPackedDib(dib);
  m_nResourceId = resourceId;
}

void CDibImage::FreeDib() {
  m_Bits = {};
  m_Colors = {};
  m_nWidth = 0;
  m_nHeight = 0;
  m_nResourceId = 0;
}

void CDibImage::AllocatePixels(int width, int height) {
  if (width < 1 || height < 1 || width > MaxDibDimension || height > MaxDibDimension)
    throw BitmapResourceError("bitmap size " + std::to_string(width) + " x " +
                              std::to_string(height) + " refused");
  try {
    m_Bits.assign(static_cast<std::size_t>(DibStride(width)) * static_cast<std::size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    throw BitmapMemoryError("no memory for a bitmap of " + std::to_string(width) + " x " +
                            std::to_string(height));
  }
  m_nWidth = width;
  m_nHeight = height;
}

bool CDibImage::StretchCopy(const CDibImage& source, const Rect& from, const Rect& to) {
  const std::optional<CopyPlan> plan = PlanCopy(*this, source, from, to);
  if (!plan) return false;
  const CopyPlan& p = *plan;
  if (IsUnscaled(p)) {
    for (int y = p.sh - 1; y >= 0; --y)
      std::memmove(Row(p.dt + y) + p.dl, source.Row(p.st + y) + p.sl, std::size_t(p.sw));
  } else {
    ScaledCopy(*this, source, p, [](std::uint8_t& d, std::uint8_t s) { d = s; });
  }
  return true;
}

bool CDibImage::TransparentCopy(const CDibImage& source, const Rect& from, const Rect& to,
                                int keyIndex, int phase, int period) {
  const std::optional<CopyPlan> plan = PlanCopy(*this, source, from, to);
  if (!plan) return false;
  const CopyPlan& p = *plan;
  if (!IsUnscaled(p)) {
    ScaledCopy(*this, source, p, [keyIndex](std::uint8_t& d, std::uint8_t s) {
      if (s != keyIndex) d = s;
    });
    return true;
  }
  // The count runs over every source pixel, key pixels included, from the bottom row up.
  std::int64_t count = phase;
  for (int y = p.sh - 1; y >= 0; --y) {
    const std::uint8_t* src = source.Row(p.st + y) + p.sl;
    std::uint8_t* dst = Row(p.dt + y) + p.dl;
    for (int x = 0; x < p.sw; ++x, ++count) {
      if (src[x] != keyIndex && (period == 0 || count % period == 0)) dst[x] = src[x];
    }
  }
  return true;
}

bool CDibImage::Blit(const CDibImage& source, int sx, int sy, int width, int height, int dx,
                     int dy) {
  if (!HasPixels() || !source.HasPixels()) return false;
  // Moves the start of one axis into both images, shortening the run by as much.
  using Coord = std::int64_t;
  const auto clipAxis = [](Coord& s, Coord& d, Coord& n, Coord sourceSize, Coord destSize) {
    if (s < 0) { d -= s; n += s; s = 0; }
    if (d < 0) { s -= d; n += d; d = 0; }
    n = std::min({n, sourceSize - s, destSize - d});
  };
  Coord x0 = sx, y0 = sy, x1 = dx, y1 = dy, w = width, h = height;
  clipAxis(x0, x1, w, source.Width(), Width());
  clipAxis(y0, y1, h, source.Height(), Height());
  if (w <= 0 || h <= 0) return false;
  // Within one image a block moved down is copied from its bottom row, so no row is read
  // after it has been overwritten.
  const bool bottomFirst = &source == this && y1 > y0;
  for (Coord i = 0; i < h; ++i) {
    const int row = int(bottomFirst ? h - 1 - i : i);
    std::memmove(Row(int(y1) + row) + x1, source.Row(int(y0) + row) + x0, std::size_t(w));
  }
  return true;
}

void CDibImage::FillIndex(std::uint8_t index) { std::fill(m_Bits.begin(), m_Bits.end(), index); }

}  // namespace qv
