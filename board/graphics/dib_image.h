// An 8-bit device-independent bitmap held in memory of our own: one byte per pixel indexing a
// 256-entry colour table, rows stored bottom-up, each row padded to a multiple of 4 bytes.
// Every copy writes this image from a source image and clips both rectangles.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

// Left, top, right, bottom in top-down image coordinates; right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

using ColorTable = std::array<Rgb, 256>;

// Larger bitmaps are refused; it also keeps every fixed-point step of a copy positive.
constexpr int MaxDibDimension = 16384;

constexpr int DibStride(int width) { return (width + 3) & ~3; }

// The entry closest to colour (squared distance, first on a tie): how a palette-relative colour
// picks its index, so an exact match is always found when the table holds it.
std::uint8_t NearestColorIndex(const ColorTable& colors, Rgb colour);

class CDibImage {
 public:
  // Takes a packed DIB (40-byte or larger header, colour table, pixels) or a whole .bmp file.
  // Only uncompressed 8-bit bottom-up bitmaps with at most 256 colours are accepted; anything
  // else, or too few bytes, throws BitmapResourceError and leaves the image as it was.
  void CreateFromPackedDib(std::span<const std::uint8_t> dib);

  // Loads the bitmap resource `resourceId`, whose bytes the caller found (empty when it is
  // missing). Loading the id already held does nothing; another id replaces the image, and
  // when the new bytes are refused the image is left empty.
  void LoadDib(std::uint32_t resourceId, std::span<const std::uint8_t> dib);

  // Drops the pixels and the colour table; the image is empty until it is loaded again.
  void FreeDib();

  // Nearest-neighbour copy of `from` in source onto `to` in this image. False when nothing
  // lies inside both images.
  bool StretchCopy(const CDibImage& source, const Rect& from, const Rect& to);

  // As StretchCopy, but source pixels equal to keyIndex leave the destination unchanged. An
  // unscaled copy with a nonzero period writes only the pixels whose running count, starting
  // at phase, is a multiple of period.
  bool TransparentCopy(const CDibImage& source, const Rect& from, const Rect& to, int keyIndex,
                       int phase, int period);

  // Unscaled copy of the width x height block at (sx, sy) of source to (dx, dy) of this image,
  // cut to the part that lies inside both. False when nothing is copied.
  bool Blit(const CDibImage& source, int sx, int sy, int width, int height, int dx, int dy);

  // Every byte of the pixel memory, row padding included.
  void FillIndex(std::uint8_t index);

  bool HasPixels() const { return !m_Bits.empty(); }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int Stride() const { return DibStride(m_nWidth); }
  std::uint32_t ResourceId() const { return m_nResourceId; }
  const ColorTable& Colors() const { return m_Colors; }

  // The whole pixel memory, bottom row first.
  std::span<const std::uint8_t> Bits() const { return m_Bits; }

  // Row y counted from the top; y must lie inside the image.
  const std::uint8_t* Row(int y) const { return m_Bits.data() + RowOffset(y); }
  std::uint8_t* Row(int y) { return m_Bits.data() + RowOffset(y); }

  std::uint8_t Pixel(int x, int y) const { return Row(y)[x]; }
  // Writes nothing outside the image.
  void SetPixel(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight) Row(y)[x] = index;
  }

 protected:
  // New zeroed pixels of the given size; the colour table stays.
  void AllocatePixels(int width, int height);

  ColorTable m_Colors{};

 private:
  std::size_t RowOffset(int y) const {
    return static_cast<std::size_t>(m_nHeight - 1 - y) * static_cast<std::size_t>(Stride());
  }

  std::vector<std::uint8_t> m_Bits;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::uint32_t m_nResourceId = 0;
};

}  // namespace qv
