/*
 * Draws one character centred in a box of an 8-bit image, from an outline face through FreeType
 * or, when no face is held, through DrawTextCentered. For an outline glyph, the requested cell
 * becomes an em size, FreeType renders a coverage map, and partly covered pixels are blended with
 * what the image already shows and matched to the nearest entry of its colour table.
 */
#include "board/graphics/label_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <string_view>

namespace qv {

struct CLabelFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first: FT_Done_FreeType also destroys the faces its library still owns, which
  // would leave this handle dangling.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// The colour of index laid over what the pixel shows, by coverage (0 to 255).
Rgb Blend(Rgb under, Rgb over, int coverage) {
  const auto mix = [coverage](int a, int b) {
    // Adding 127 with the sign of the difference rounds to nearest, since the division truncates
    // toward zero: from 0 to 222 at coverage 128 gives 28543 / 255 = 111.
    return std::uint8_t(a + ((b - a) * coverage + (b > a ? 127 : -127)) / 255);
  };
  return {mix(under.red, over.red), mix(under.green, over.green), mix(under.blue, over.blue)};
}

}  // namespace

CLabelFont::CLabelFont(const char* path) {
  auto face = std::make_unique<Face>();
  // The early returns leave m_pFace empty, and the local Face releases whatever was opened.
  if (FT_Init_FreeType(&face->library) != 0) return;
  if (FT_New_Face(face->library, path, 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face))
    return;
  m_pFace = std::move(face);
}

CLabelFont::~CLabelFont() = default;
CLabelFont::CLabelFont(CLabelFont&&) noexcept = default;
CLabelFont& CLabelFont::operator=(CLabelFont&&) noexcept = default;

// The cell height is the typeface's ascent and descent, the width its average character width,
// as a window system's font of that size would have them.
void CLabelFont::DrawCentered(CDibImage& dest, const Rect& box, char c, FontSize size,
                              std::uint8_t index) const {
  if (!m_pFace) {
    DrawTextCentered(dest, box, {&c, 1}, size, index);
    return;
  }
  if (size.width < 1 || size.height < 1 || size.width > MaxDibDimension ||
      size.height > MaxDibDimension || !dest.HasPixels())
    return;
  FT_Face face = m_pFace->face;
  const long units = face->units_per_EM;
  const long cell = face->ascender - face->descender;
  const auto* metrics = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const long average = metrics && metrics->xAvgCharWidth > 0 ? metrics->xAvgCharWidth : units / 2;
  // At 72 dpi a point is a pixel, so sizes are pixels times 64. With 1000 units per em and a cell
  // of 1250, height 37 gives 1894, an em of about 29.6 pixels.
  const FT_F26Dot6 emHeight = FT_F26Dot6(size.height * 64L * units / cell);
  const FT_F26Dot6 emWidth = FT_F26Dot6(size.width * 64L * units / average);
  if (FT_Set_Char_Size(face, emWidth, emHeight, 72, 72) != 0) return;
  if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(c)), FT_LOAD_RENDER) != 0) return;
  const FT_GlyphSlot glyph = face->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;

  const int advance = int((glyph->advance.x + 32) >> 6);
  const int ascent = int((face->size->metrics.ascender + 32) >> 6);
  const int left = box.left + (box.right - box.left - advance) / 2 + glyph->bitmap_left;
  const int baseline = box.top + (box.bottom - box.top - size.height) / 2 + ascent;
  const int top = baseline - glyph->bitmap_top;
  const ColorTable& colors = dest.Colors();
  const Rgb ink = colors[index];
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + int(row);
    if (y < 0 || y >= dest.Height()) continue;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + int(column);
      if (x < 0 || x >= dest.Width()) continue;
      const int coverage = bitmap.buffer[std::ptrdiff_t(row) * bitmap.pitch + column];
      if (coverage == 0) continue;
      // Full coverage writes index itself, so an equal colour earlier in the table cannot take its
      // place.
      dest.SetPixel(x, y, coverage == 255 ? index
                                          : NearestColorIndex(colors, Blend(colors[dest.Pixel(x, y)],
                                                                            ink, coverage)));
    }
  }
}

}  // namespace qv
