/*
 * Resizing goes through the base allocator, which zeroes the pixels and leaves m_Colors alone.
 */
#include "board/graphics/dib_surface.h"

#include "board/graphics/bitmap_errors.h"

namespace qv {

CDibSurface::CDibSurface() { AllocatePixels(1, 1); }

bool CDibSurface::SetSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  // A freed surface is 0 x 0, so it cannot match here and reaches the throw.
  if (width == Width() && height == Height()) return true;
  if (!HasPixels()) throw BitmapResourceError("resizing a surface that holds no bitmap");
  AllocatePixels(width, height);
  return true;
}

bool CDibSurface::CopyColorTable(const CDibImage& source) {
  if (!source.HasPixels()) return false;
  m_Colors = source.Colors();
  return HasPixels();
}

}  // namespace qv
