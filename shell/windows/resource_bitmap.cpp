/*
 * Decodes the built-in picture bytes into toolkit bitmaps and icons through one shared helper,
 * which gives an invalid image for absent or unreadable data.
 */
#include "shell/windows/resource_bitmap.h"

#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "res/resources.h"

namespace qv {

namespace {

wxImage ImageOf(std::span<const std::uint8_t> bytes, wxBitmapType type) {
  if (bytes.empty()) return {};
  const wxLogNull quiet;  // a damaged picture is shown as none, not as an error box
  // The stream reads the bytes in place without a copy.
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxImage image;
  image.LoadFile(in, type);
  return image;
}

}  // namespace

wxBitmap LoadResourceBitmap(unsigned id) {
  const wxImage image = ImageOf(FindBitmap(id), wxBITMAP_TYPE_BMP);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIconBundle ProgramIcons() {
  wxIconBundle icons;
  for (int size : {16, 32, 48, 64, 128}) {
    const wxImage image = ImageOf(FindIconPng(size), wxBITMAP_TYPE_PNG);
    // A size that is absent or unreadable is left out, so the bundle may be empty.
    if (!image.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace qv
