#include "tests/shell/window_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <glib.h>

#include <wx/msgdlg.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/wx/version_record.h"
#include "res/ui/commands.h"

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

constexpr long PagerSource = 2;  // a request from a pager: the user's own choice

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

std::vector<std::string> AtomNames(Display* display, Window window, const char* name) {
  std::vector<std::string> names;
  for (long atom : Property(display, window, name, XA_ATOM)) {
    char* text = XGetAtomName(display, Atom(atom));
    names.emplace_back(text ? text : "");
    if (text) XFree(text);
  }
  return names;
}

// A client message about the client window of this title, sent to the window manager as a
// pager sends it; false when there is no such window.
bool AskWindowManager(const wxString& title, const char* message,
                      const std::function<std::array<long, 4>(Display*)>& data) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return false;
  Display* d = display.get();
  const auto window = ClientWindow(d, title.utf8_string());
  if (!window) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(d, message, False);
  event.xclient.format = 32;
  const std::array<long, 4> items = data(d);
  std::copy(items.begin(), items.end(), event.xclient.data.l);
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(d, False);
  return true;
}

std::string TitleOfTopLevel(wxWindow& window) {
  return wxGetTopLevelParent(&window)->GetLabel().utf8_string();
}

// Where the user takes hold of that border or corner of a window manager's frame.
wxPoint HoldOf(const wxRect& frame, SizingEdge edge) {
  const int middleX = frame.x + frame.width / 2, middleY = frame.y + frame.height / 2;
  switch (edge) {
    case SizingEdge::Left:
      return {frame.GetLeft(), middleY};
    case SizingEdge::Right:
      return {frame.GetRight(), middleY};
    case SizingEdge::Top:
      return {middleX, frame.GetTop()};
    case SizingEdge::TopLeft:
      return frame.GetTopLeft();
    case SizingEdge::TopRight:
      return frame.GetTopRight();
    case SizingEdge::Bottom:
      return {middleX, frame.GetBottom()};
    case SizingEdge::BottomLeft:
      return frame.GetBottomLeft();
    case SizingEdge::BottomRight:
      return frame.GetBottomRight();
  }
  return frame.GetTopLeft();
}

// The frame with that border or corner moved by (dx, dy).
wxRect WithEdgeMoved(const wxRect& frame, SizingEdge edge, int dx, int dy) {
  int left = frame.GetLeft(), top = frame.GetTop();
  int right = frame.GetRight() + 1, bottom = frame.GetBottom() + 1;
  const bool leftMoves = edge == SizingEdge::Left || edge == SizingEdge::TopLeft ||
                         edge == SizingEdge::BottomLeft;
  const bool rightMoves = edge == SizingEdge::Right || edge == SizingEdge::TopRight ||
                          edge == SizingEdge::BottomRight;
  const bool topMoves = edge == SizingEdge::Top || edge == SizingEdge::TopLeft ||
                        edge == SizingEdge::TopRight;
  const bool bottomMoves = edge == SizingEdge::Bottom || edge == SizingEdge::BottomLeft ||
                           edge == SizingEdge::BottomRight;
  if (leftMoves) left += dx;
  if (rightMoves) right += dx;
  if (topMoves) top += dy;
  if (bottomMoves) bottom += dy;
  return {left, top, right - left, bottom - top};
}

std::string_view FieldText(const GLogField* fields, gsize count, std::string_view key) {
  for (gsize i = 0; i < count; ++i)
    if (key == fields[i].key && fields[i].value)
      return fields[i].length < 0 ? std::string_view(static_cast<const char*>(fields[i].value))
                                  : std::string_view(static_cast<const char*>(fields[i].value),
                                                     std::size_t(fields[i].length));
  return {};
}

GLogWriterOutput KeepWarning(GLogLevelFlags level, const GLogField* fields, gsize count,
                             gpointer) {
  const std::string_view domain = FieldText(fields, count, "GLIB_DOMAIN");
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) &&
      (domain == "Gtk" || domain == "Gdk"))
    ToolkitWarnings().push_back(std::string(domain) + ": " +
                                std::string(FieldText(fields, count, "MESSAGE")));
  return g_log_writer_default(level, fields, count, nullptr);
}

}  // namespace

std::vector<std::string>& ToolkitWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

void KeepToolkitWarnings() { g_log_set_writer_func(KeepWarning, nullptr, nullptr); }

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

std::optional<ServerWindow> ServerClient(const wxString& title) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  Display* d = display.get();
  const auto found = ClientWindow(d, title.utf8_string());
  if (!found) return std::nullopt;
  ServerWindow window;
  XWindowAttributes attributes;
  window.viewable = XGetWindowAttributes(d, *found, &attributes) &&
                    attributes.map_state == IsViewable;
  window.types = AtomNames(d, *found, "_NET_WM_WINDOW_TYPE");
  window.states = AtomNames(d, *found, "_NET_WM_STATE");
  window.allowedActions = AtomNames(d, *found, "_NET_WM_ALLOWED_ACTIONS");
  window.frameExtents = Property(d, *found, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  window.motifHints = Property(d, *found, "_MOTIF_WM_HINTS", AnyPropertyType);
  return window;
}

bool KeyboardIsTaken() {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return false;
  Display* d = display.get();
  const int grab =
      XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (grab == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
  XSync(d, False);
  return grab == AlreadyGrabbed;
}

struct TopLevelWatch::Watched {
  DisplayHandle display{XOpenDisplay(nullptr)};
  std::map<Window, wxSize> sizes;
  std::map<Window, std::vector<wxSize>> sizesShown;
};

TopLevelWatch::TopLevelWatch() : m_pWatched(std::make_unique<Watched>()) {
  Display* d = m_pWatched->display.get();
  if (!d) return;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
}

TopLevelWatch::~TopLevelWatch() = default;

std::vector<wxSize> TopLevelWatch::SizesSinceMapped(const wxString& title) {
  Display* d = m_pWatched->display.get();
  if (!d) return {};
  auto& sizes = m_pWatched->sizes;
  auto& shown = m_pWatched->sizesShown;
  XSync(d, False);
  while (XPending(d)) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == CreateNotify) {
      sizes[event.xcreatewindow.window] = {event.xcreatewindow.width, event.xcreatewindow.height};
    } else if (event.type == ConfigureNotify) {
      const wxSize size(event.xconfigure.width, event.xconfigure.height);
      sizes[event.xconfigure.window] = size;
      if (const auto mapped = shown.find(event.xconfigure.window);
          mapped != shown.end() && mapped->second.back() != size)
        mapped->second.push_back(size);
    } else if (event.type == MapNotify) {
      shown[event.xmap.window].push_back(sizes[event.xmap.window]);
    }
  }
  const auto client = ClientWindow(d, title.utf8_string());
  if (!client) return {};
  return shown[TopLevelOf(d, *client)];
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
  return ServerRectOf(Frame().GetTitle().utf8_string());
}

std::optional<wxRect> WindowTest::ServerRectOf(const std::string& title) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  Display* d = display.get();
  const Window root = DefaultRootWindow(d);
  if (const auto found = ClientWindow(d, title)) {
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
  return AskWindowManager(title, "_NET_ACTIVE_WINDOW", [](Display*) {
    return std::array<long, 4>{PagerSource, CurrentTime};
  });
}

std::optional<WindowTest::MotifHints> WindowTest::WindowManagerHints(const wxString& title) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  const auto window = ClientWindow(display.get(), title.utf8_string());
  if (!window) return std::nullopt;
  const auto hints = Property(display.get(), *window, "_MOTIF_WM_HINTS", AnyPropertyType);
  if (hints.size() < 3) return std::nullopt;
  return MotifHints{std::uint32_t(hints[0]), std::uint32_t(hints[1]), std::uint32_t(hints[2])};
}

bool WindowTest::CloseFromOutside(const std::string& title) {
  return AskWindowManager(wxString::FromUTF8(title), "_NET_CLOSE_WINDOW", [](Display*) {
    return std::array<long, 4>{CurrentTime, PagerSource};
  });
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

bool WindowTest::MaximizeFromTheTitleBar() {
  return AskWindowManager(Frame().GetTitle(), "_NET_WM_STATE", [](Display* d) {
    return std::array<long, 4>{1,  // add
                               long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                               long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                               PagerSource};
  });
}

wxTopLevelWindow* WindowTest::OpenHelp() {
  const std::filesystem::path book = GiveThisProgramTheHelpBook();
  bool ran = false;
  wxTEST_DIALOG(ran = Frame().Dispatcher().Execute(ID_ONLINE_HELP),
                wxExpectAny(wxID_OK).Optional().Describe("no message"));
  std::filesystem::remove(book);
  if (!ran) return nullptr;
  wxTopLevelWindow* help = nullptr;
  PumpUntil([&] {
    for (wxWindow* window : wxTopLevelWindows)
      if (window != &Frame() && window->IsShown()) help = static_cast<wxTopLevelWindow*>(window);
    return help != nullptr;
  });
  return help;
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

void WindowTest::DragBorderBy(SizingEdge edge, int dx, int dy) {
  const auto start = ServerFrameRect();
  ASSERT_TRUE(start);
  const wxPoint from = HoldOf(*start, edge);
  m_Input.MouseMove(from);
  ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == from; }));
  m_Input.MouseDown(wxMOUSE_BTN_LEFT);
  // The window manager takes the first motion as the start of the drag.
  m_Input.MouseMove(from + wxPoint((dx > 0) - (dx < 0), (dy > 0) - (dy < 0)));
  constexpr int Steps = 2;  // a drag through a size on the way
  for (int step = 1; step <= Steps; ++step) {
    const int stepX = dx * step / Steps, stepY = dy * step / Steps;
    m_Input.MouseMove(from + wxPoint(stepX, stepY));
    const wxRect followed = WithEdgeMoved(*start, edge, stepX, stepY);
    EXPECT_TRUE(PumpUntil([&] { return ServerFrameRect() == followed; }, 3000))
        << "step " << step << " of the drag to " << ::testing::PrintToString(followed);
  }
  m_Input.MouseUp(wxMOUSE_BTN_LEFT);
}

}  // namespace qv::test
