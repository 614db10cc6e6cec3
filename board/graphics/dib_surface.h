// A bitmap that is drawn on: created blank, resized, and given the colour table of another
// bitmap, which it keeps across resizes.
#pragma once

#include "board/graphics/dib_image.h"

namespace qv {

class CDibSurface : public CDibImage {
 public:
  // A 1 x 1 surface with an all-black colour table.
  CDibSurface();

  // New pixels at the given size, colour table kept, old pixels not. A size already held keeps
  // the pixels; a width or height below 1 changes nothing and returns false. Throws
  // BitmapResourceError on a surface without pixels (freed) or for a size past MaxDibDimension.
  bool SetSize(int width, int height);

  // Takes over source's 256 colours. False, changing nothing, when source holds no bitmap; false
  // too when this surface holds none, though it still keeps the colours.
  bool CopyColorTable(const CDibImage& source);
};

}  // namespace qv
