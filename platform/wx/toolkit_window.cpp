#include "platform/wx/toolkit_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/window.h>

namespace qv {

namespace {

GtkWidget* WidgetOf(wxWindow& window) { return window.GetHandle(); }

GdkSeat* SeatOf(GtkWidget* widget) {
  return gdk_display_get_default_seat(gtk_widget_get_display(widget));
}

// The retry that waits for the window to be shown on the display, and for another client
// that holds the keyboard for a moment to let it go.
constexpr guint KeyboardRetryMs = 20;
constexpr const char* KeyboardRetryKey = "qv-keyboard-retry";

bool TakeKeyboard(GtkWidget* widget) {
  GdkWindow* shown = gtk_widget_get_window(widget);
  if (!shown || !gdk_window_is_viewable(shown)) return false;
  return gdk_seat_grab(SeatOf(widget), shown, GDK_SEAT_CAPABILITY_KEYBOARD, false, nullptr,
                       nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
}

gboolean RetryTakeKeyboard(gpointer data) {
  auto* widget = static_cast<GtkWidget*>(data);
  if (!TakeKeyboard(widget)) return G_SOURCE_CONTINUE;
  g_object_steal_data(G_OBJECT(widget), KeyboardRetryKey);
  return G_SOURCE_REMOVE;
}

void StopRetry(gpointer source) { g_source_remove(GPOINTER_TO_UINT(source)); }

constexpr const char* PlaceKey = "qv-place-once-shown";

void DeletePlace(gpointer place) { delete static_cast<ScreenRect*>(place); }

// The window's own size is its frame's less the window manager's border around it.
gboolean TakePlace(gpointer data) {
  auto* widget = static_cast<GtkWidget*>(data);
  const auto* place = static_cast<const ScreenRect*>(g_object_get_data(G_OBJECT(widget), PlaceKey));
  GdkWindow* shown = gtk_widget_get_window(widget);
  if (place && shown && gdk_window_is_viewable(shown)) {
    GdkRectangle frame;
    gdk_window_get_frame_extents(shown, &frame);
    const int borderWidth = frame.width - gdk_window_get_width(shown);
    const int borderHeight = frame.height - gdk_window_get_height(shown);
    gtk_window_resize(GTK_WINDOW(widget), place->width - borderWidth,
                      place->height - borderHeight);
    gtk_window_move(GTK_WINDOW(widget), place->x, place->y);
  }
  g_object_set_data(G_OBJECT(widget), PlaceKey, nullptr);
  return G_SOURCE_REMOVE;
}

// Shown on the display, framed by the window manager; the toolkit finishes its own sizing
// of the newly shown window first.
gboolean PlaceWhenShown(GtkWidget* widget, GdkEvent*, gpointer) {
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(PlaceWhenShown),
                                       nullptr);
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, TakePlace, g_object_ref(widget), g_object_unref);
  return false;
}

constexpr const char* FileDialogSchema = "org.gtk.Settings.FileChooser";
constexpr const char* FileDialogKeys[] = {"window-size", "window-position"};

}  // namespace

// What the user's settings held for each key the toolkit's version has; none for a key at
// its default.
struct KeepFileDialogMemory::Remembered {
  GSettings* settings;
  std::vector<std::pair<const char*, GVariant*>> values;

  explicit Remembered(GSettingsSchema* schema) : settings(g_settings_new_full(schema, nullptr, nullptr)) {
    for (const char* key : FileDialogKeys)
      if (g_settings_schema_has_key(schema, key))
        values.emplace_back(key, g_settings_get_user_value(settings, key));
  }
  ~Remembered() {
    for (const auto& [key, value] : values) {
      if (value) {
        g_settings_set_value(settings, key, value);
        g_variant_unref(value);
      } else {
        g_settings_reset(settings, key);
      }
    }
    g_object_unref(settings);
  }
};

// Without the toolkit's settings schema installed there is nothing the dialog remembers.
KeepFileDialogMemory::KeepFileDialogMemory() {
  GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      schemas ? g_settings_schema_source_lookup(schemas, FileDialogSchema, true) : nullptr;
  if (!schema) return;
  m_Remembered = std::make_unique<Remembered>(schema);
  g_settings_schema_unref(schema);
}

KeepFileDialogMemory::~KeepFileDialogMemory() = default;

int ListHeightForRows(wxWindow& list, int rows) {
  // The list box is a tree view in a scrolled window, its frame.
  GtkWidget* frame = WidgetOf(list);
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(frame));
  // A row is as tall as its tallest cell with a line of text, and a separator.
  int cellHeight = 0;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(gtk_tree_view_get_column(GTK_TREE_VIEW(view), 0)));
  for (GList* cell = cells; cell; cell = cell->next) {
    int natural = 0;
    gtk_cell_renderer_get_preferred_height(GTK_CELL_RENDERER(cell->data), view, nullptr, &natural);
    cellHeight = std::max(cellHeight, natural);
  }
  g_list_free(cells);
  int separator = 0;
  gtk_widget_style_get(view, "vertical-separator", &separator, nullptr);
  GtkStyleContext* style = gtk_widget_get_style_context(frame);
  GtkBorder border, padding;
  gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
  gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
  return rows * (cellHeight + separator) + border.top + border.bottom + padding.top + padding.bottom;
}

void AllocateBeforeFirstShow(wxWindow& window) {
  GtkWidget* widget = WidgetOf(window);
  if (gtk_widget_get_realized(widget)) return;
  GtkAllocation allocation{0, 0, window.GetSize().x, window.GetSize().y};
  gtk_widget_set_allocation(widget, &allocation);
}

void MarkAsSplash(wxWindow& window) {
  gtk_window_set_type_hint(GTK_WINDOW(WidgetOf(window)), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
}

void TakeKeyboardWhileShown(wxWindow& window) {
  GtkWidget* widget = WidgetOf(window);
  const guint retry = g_timeout_add(KeyboardRetryMs, RetryTakeKeyboard, widget);
  g_object_set_data_full(G_OBJECT(widget), KeyboardRetryKey, GUINT_TO_POINTER(retry), StopRetry);
}

void ReleaseKeyboard(wxWindow& window) {
  GtkWidget* widget = WidgetOf(window);
  g_object_set_data(G_OBJECT(widget), KeyboardRetryKey, nullptr);
  gdk_seat_ungrab(SeatOf(widget));
}

void PlaceOnceShown(wxWindow& window, const ScreenRect& frame) {
  GtkWidget* widget = WidgetOf(window);
  g_object_set_data_full(G_OBJECT(widget), PlaceKey, new ScreenRect(frame), DeletePlace);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(PlaceWhenShown),
                                       nullptr);
  g_signal_connect_after(widget, "map-event", G_CALLBACK(PlaceWhenShown), nullptr);
}

}  // namespace qv
