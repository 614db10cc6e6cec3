// Makes a dialog's windows from its table of controls.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "platform/wx/dialog_template.h"

namespace qv {

// Creates dialog with the layout's title, client size and frame (a close box only with a
// system menu) and every control of the table, placed and sized in dialog units of the
// dialog's own font, centred over its owner. Buttons 1 and 2 become the toolkit's OK and
// Cancel; a radio button starts a group when marked so or when the control before it is no
// radio button. Icon controls show icon. False when the dialog window could not be created.
bool BuildDialog(wxDialog& dialog, wxWindow* parent, const DialogTemplate& layout,
                 const wxBitmap& icon = wxNullBitmap);

// The table's controls on parent (a dialog or a page of one), in parent's dialog units; the
// first the tab key stops at, if any.
wxWindow* BuildControls(wxWindow& parent, std::span<const DialogControl> controls,
                        const wxBitmap& icon = wxNullBitmap);

// Moves window to the middle of its owner's window (owner's top-level window; the
// application's first window when there is none), as far onto the owner's screen as it fits.
void PlaceOverOwner(wxTopLevelWindow& window, wxWindow* owner);

// As PlaceOverOwner, and again once the window shows, for a window the window manager would
// otherwise place where it sees fit. Call before the window shows.
void PlaceOverOwnerOnceShown(wxTopLevelWindow& window, wxWindow* owner);

// For the toolkit's own file dialog, which takes a size of its own as it shows: once it
// shows, it takes the size of owner's window (no less than room for its lists and fields, no
// more than the screen) and a place over it. Call before the dialog shows.
void FitOverOwnerOnceShown(wxTopLevelWindow& window, wxWindow* owner);

// The toolkit id of a control id of a table.
int ToolkitControlId(int controlId);

// The control of a table's id in a built dialog, as the kind the table made.
template <typename Control>
Control* ControlOf(wxWindow& dialog, int id) {
  return static_cast<Control*>(dialog.FindWindow(ToolkitControlId(id)));
}

}  // namespace qv
