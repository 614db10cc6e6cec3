// Lines and ellipses drawn in colour indices onto an 8-bit bitmap, with the pixel rules of the
// Windows graphics interface the board's pictures were designed against. Everything is clipped
// to the bitmap.
#pragma once

#include <cstdint>

#include "board/graphics/dib_image.h"

namespace qv {

// Coordinates beyond this magnitude are outside any device space; such a shape is not drawn.
constexpr int MaxRasterCoordinate = 1 << 24;

// A solid pen of the given width from (x1, y1) to (x2, y2).
// Width 0 or 1: a one-pixel line that lights the first point and not the last (a line ends
// where the next one starts); along the minor axis each pixel is the nearest one, ties rounded
// away from the start. A zero-length line lights nothing.
// Wider: a geometric pen with round ends; a pixel is lit when its centre lies within width / 2
// of the segment, both ends included; a centre exactly on the edge counts when it lies above
// the segment, or level with it and to its left.
void DrawLine(CDibImage& dest, int x1, int y1, int x2, int y2, std::uint8_t index, int width);

// An ellipse filling box, whose right and bottom edges are outside it, as a one-pixel pen
// outline around a brush fill: a pixel belongs to the ellipse when its centre lies inside the
// ellipse inscribed in the box, and to the outline when a 4-neighbour does not.
void DrawEllipse(CDibImage& dest, const Rect& box, std::uint8_t penIndex, std::uint8_t brushIndex);

}  // namespace qv
