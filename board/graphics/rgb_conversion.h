// The last step of painting: a part of an 8-bit picture turned into colours through its
// colour table, in the layout window toolkits take (wxImage's).
#pragma once

#include <cstdint>
#include <vector>

#include "board/graphics/dib_image.h"

namespace qv {

// Writes the pixels of area, cut to the image, into rgb as red, green, blue bytes, top row
// first, rows packed; returns the part converted, empty (and rgb empty) when none lies inside.
Rect ConvertToRgb(const CDibImage& image, const Rect& area, std::vector<std::uint8_t>& rgb);

}  // namespace qv
