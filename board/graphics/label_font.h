// The board's row and column labels in a real typeface (DejaVu Sans, through FreeType): each
// character is sized as the label font asks (its cell height and average character width),
// centred in its box, and its anti-aliased edges are blended into the 8-bit board through the
// board's colour table. Without the typeface the built-in pixel font draws the labels.
#pragma once

#include <cstdint>
#include <memory>

#include "board/graphics/bitmap_font.h"
#include "board/graphics/dib_image.h"

namespace qv {

// Where Debian installs the typeface.
inline constexpr const char* LabelTypefacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class CLabelFont {
 public:
  explicit CLabelFont(const char* path = LabelTypefacePath);
  ~CLabelFont();
  CLabelFont(CLabelFont&&) noexcept;
  CLabelFont& operator=(CLabelFont&&) noexcept;

  // The typeface was found and opened.
  bool IsOpen() const { return m_pFace != nullptr; }

  // One character centred both ways in box (not clipped to it, only to the image), in the
  // colour of index, in a cell of that size.
  void DrawCentered(CDibImage& dest, const Rect& box, char c, FontSize size,
                    std::uint8_t index) const;

 private:
  struct Face;
  std::unique_ptr<Face> m_pFace;
};

}  // namespace qv
