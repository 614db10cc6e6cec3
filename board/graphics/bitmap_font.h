// The board's label font: built-in 5 x 7 glyphs of the digits and capital letters, scaled to
// the requested character cell, so labels come out the same on every machine.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/graphics/dib_image.h"

namespace qv {

// The character cell in pixels: every character advances by width; the cell is height tall,
// one design row of it above the glyph and one below.
struct FontSize {
  int width = 0;
  int height = 0;
  friend bool operator==(FontSize, FontSize) = default;
};

// One line of text centred in box both ways (and not clipped to it, only to the bitmap), in the
// colour index. Characters without a glyph leave their cell empty.
void DrawTextCentered(CDibImage& dest, const Rect& box, std::string_view text, FontSize size,
                      std::uint8_t index);

}  // namespace qv
