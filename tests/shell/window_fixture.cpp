#include "tests/shell/window_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace qv::test {

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// A window property of 32-bit items, as Xlib hands them over (in longs).
std::vector<long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &actualType, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const long* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

std::string Title(Display* display, Window window) {
  Atom actualType;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &actualType, &format,
                         &count, &after, &data) == Success &&
      data)
    title.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return title;
}

// The window manager's client window with this title shown by this process (another copy of
// the program may show one of the same title).
std::optional<Window> ClientWindow(Display* display, const std::string& title) {
  for (long client : Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW))
    if (Title(display, Window(client)) == title &&
        Property(display, Window(client), "_NET_WM_PID", XA_CARDINAL) ==
            std::vector<long>{getpid()})
      return Window(client);
  return std::nullopt;
}

// The child of the root window holding this window: the window manager's frame around it.
Window TopLevelOf(Display* display, Window window) {
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned count;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    if (parent == root) return window;
    window = parent;
  }
}

using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// The window manager's frame the display shows uppermost at this point of the screen.
Window UppermostAt(Display* display, wxPoint point) {
  const Window root = DefaultRootWindow(display);
  int x, y;
  Window uppermost = None;
  XTranslateCoordinates(display, root, root, point.x, point.y, &x, &y, &uppermost);
  return uppermost;
}

// The window manager's frame around the window the display sends the keyboard to.
Window KeyboardTopLevel(Display* display) {
  Window focus = None;
  int revert;
  XGetInputFocus(display, &focus, &revert);
  return focus == None || focus == PointerRoot ? None : TopLevelOf(display, focus);
}

// The title and process of the client in a window manager's frame, for failure messages.
std::string Describe(Display* display, Window frame) {
  for (long client : Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW))
    if (TopLevelOf(display, Window(client)) == frame) {
      const auto pid = Property(display, Window(client), "_NET_WM_PID", XA_CARDINAL);
      std::string text = "\"";
      text += Title(display, Window(client));
      text += "\" of process ";
      text += pid.empty() ? "?" : std::to_string(pid[0]);
      return text;
    }
  return "no client's window";
}

std::string TitleOfTopLevel(wxWindow& window) {
  return wxGetTopLevelParent(&window)->GetLabel().utf8_string();
}

}  // namespace

void SaveScreenArea(const std::string& name, const wxRect& area) {
  const char* folder = std::getenv("QV_SCREENSHOT_DIR");
  if (!folder) return;
  const DisplayHandle display(XOpenDisplay(nullptr));
  ASSERT_NE(display, nullptr);
  XImage* pixels = XGetImage(display.get(), DefaultRootWindow(display.get()), area.x, area.y,
                             unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
  ASSERT_NE(pixels, nullptr);
  wxImage picture(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(pixels, x, y);
      picture.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
  XDestroyImage(pixels);
  picture.SaveFile(wxString::FromUTF8(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

bool HasTheKeyboard(wxWindow& window) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return false;
  Display* d = display.get();
  // The toolkit's own dialogs have no title it knows of: the window is found by its handle.
  GdkWindow* shown = gtk_widget_get_window(wxGetTopLevelParent(&window)->GetHandle());
  if (!shown) return false;
  const Window client = gdk_x11_window_get_xid(shown);
  XWindowAttributes attributes;
  return XGetWindowAttributes(d, client, &attributes) && attributes.map_state == IsViewable &&
         KeyboardTopLevel(d) == TopLevelOf(d, client);
}

std::optional<wxRect> WindowTest::ServerFrameRect() {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  Display* d = display.get();
  const Window root = DefaultRootWindow(d);
  if (const auto found = ClientWindow(d, Frame().GetTitle().utf8_string())) {
    const Window window = *found;
    const std::vector<long> extents = Property(d, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    XWindowAttributes attributes;
    if (extents.size() != 4 || !XGetWindowAttributes(d, window, &attributes)) return std::nullopt;
    int x, y;
    Window child;
    XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child);
    const long left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
    return wxRect(int(x - left), int(y - top), int(attributes.width + left + right),
                  int(attributes.height + top + bottom));
  }
  return std::nullopt;
}

::testing::AssertionResult WindowTest::BringForward(wxWindow& window,
                                                    const std::vector<wxPoint>& points) {
  const std::string title = TitleOfTopLevel(window);
  const auto behind = [&]() -> std::optional<std::string> {
    const DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) return "no display";
    Display* d = display.get();
    const auto client = ClientWindow(d, title);
    if (!client) return "\"" + title + "\" is not shown";
    const Window own = TopLevelOf(d, *client);
    for (wxPoint inWindow : points) {
      const wxPoint point = window.ClientToScreen(inWindow);
      if (const Window shown = UppermostAt(d, point); shown != own) {
        std::string where = "(";
        where += std::to_string(point.x) + ", " + std::to_string(point.y) + ") shows ";
        where += Describe(d, shown);
        return where;
      }
    }
    if (const Window keyboard = KeyboardTopLevel(d); keyboard != own)
      return "the keyboard goes to " + Describe(d, keyboard);
    return std::nullopt;
  };
  if (!behind()) return ::testing::AssertionSuccess();
  ActivateAsFromAPager(title);
  if (PumpUntil([&] { return !behind(); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << title << "\" stays behind: " << *behind();
}

bool WindowTest::ActivateAsFromAPager(const wxString& title) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return false;
  Display* d = display.get();
  const auto window = ClientWindow(d, title.utf8_string());
  if (!window) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a pager: the user's own choice
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(d, False);
  return true;
}

bool WindowTest::ResizeFromOutside(wxSize client) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return false;
  const auto window = ClientWindow(display.get(), Frame().GetTitle().utf8_string());
  if (!window) return false;
  XResizeWindow(display.get(), *window, unsigned(client.x), unsigned(client.y));
  XSync(display.get(), False);
  return true;
}

void WindowTest::DragCornerBy(int dx, int dy) {
  const wxRect start = Frame().GetRect();
  const wxPoint from(start.GetRight() - 8, start.GetBottom() - 8);
  m_Input.MouseMove(from);
  PumpUntil([&] { return wxGetMousePosition() == from; });

  m_Input.KeyDown(WXK_ALT);
  m_Input.MouseDown(wxMOUSE_BTN_RIGHT);
  constexpr int Steps = 2;  // a drag through a size on the way
  for (int step = 1; step <= Steps; ++step) {
    const wxSize size = start.GetSize() + wxSize(dx * step / Steps, dy * step / Steps);
    m_Input.MouseMove(from + wxPoint(dx * step / Steps, dy * step / Steps));
    PumpUntil([&] { return ServerFrameRect() && ServerFrameRect()->GetSize() == size; }, 3000);
  }
  m_Input.MouseUp(wxMOUSE_BTN_RIGHT);
  m_Input.KeyUp(WXK_ALT);
}

}  // namespace qv::test
