#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "tests/shell/window_fixture.h"

// Last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qv::test {

void SaveScreenArea(const std::string& name, const wxRect& area) {
  const char* folder = std::getenv("QV_SCREENSHOT_DIR");
  if (!folder) return;
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XImage* pixels = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                             unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
  ASSERT_NE(pixels, nullptr);
  wxImage picture(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(pixels, x, y);
      picture.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
  XDestroyImage(pixels);
  XCloseDisplay(display);
  picture.SaveFile(wxString::FromUTF8(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace qv::test
