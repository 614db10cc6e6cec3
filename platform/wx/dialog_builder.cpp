#include "platform/wx/dialog_builder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/dialog_placement.h"
#include "platform/wx/list_room.h"
#include "platform/wx/toolkit_window.h"
#include "platform/wx/wx_text.h"

namespace qv {

namespace {

wxString Label(const DialogControl& control) {
  wxString text = ToWx(control.text);
  if (control.style & NoPrefix) text.Replace("&", "&&");
  return text;
}

// A radio button whose text stands left of its button. The toolkit's radio button cannot put
// it there, so the text is a label of its own before a button without text: it is enabled with
// the button, and a click on it chooses the button.
class LeftTextRadioButton final : public wxRadioButton {
 public:
  LeftTextRadioButton(wxWindow& dialog, int id, const wxString& text, wxPoint at, wxSize size,
                      long style)
      : wxRadioButton(&dialog, id, wxEmptyString, at, wxDefaultSize, style),
        m_pLabel(new wxStaticText(&dialog, wxID_ANY, text, at)) {
    const wxSize label = m_pLabel->GetBestSize(), button = GetBestSize();
    const int gap = dialog.ConvertDialogToPixels(wxSize(2, 0)).x;
    const int width = std::max(size.x, label.x + gap + button.x);
    const int height = std::max({size.y, label.y, button.y});
    m_pLabel->SetSize(at.x, at.y + (height - label.y) / 2, label.x, label.y);
    SetSize(at.x + width - button.x, at.y + (height - button.y) / 2, button.x, button.y);
    m_pLabel->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Choose(); });
  }

  bool Enable(bool enable = true) override {
    m_pLabel->Enable(enable);
    return wxRadioButton::Enable(enable);
  }

 private:
  void Choose() {
    if (!IsEnabled() || GetValue()) return;
    SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, GetId());
    chosen.SetEventObject(this);
    chosen.SetInt(1);
    ProcessWindowEvent(chosen);
  }

  wxStaticText* m_pLabel;
};

wxWindow* MakeControl(wxWindow& dialog, const DialogControl& control, bool startsRadioGroup,
                      const wxBitmap& icon) {
  const int id = ToolkitControlId(control.id);
  const wxPoint at = dialog.ConvertDialogToPixels(wxPoint(control.x, control.y));
  const wxSize size = dialog.ConvertDialogToPixels(wxSize(control.width, control.height));
  const long edge = control.style & StaticEdge ? wxBORDER_STATIC : 0;
  switch (control.kind) {
    case ControlKind::PushButton:
      return new wxButton(&dialog, id, Label(control), at, size, edge);
    case ControlKind::DefaultPushButton: {
      auto* button = new wxButton(&dialog, id, Label(control), at, size, edge);
      button->SetDefault();
      return button;
    }
    case ControlKind::RadioButton: {
      const long group = startsRadioGroup ? wxRB_GROUP : 0;
      if (control.style & TextLeft)
        return new LeftTextRadioButton(dialog, id, Label(control), at, size, group);
      return new wxRadioButton(&dialog, id, Label(control), at, size, group);
    }
    case ControlKind::CheckBox:
      return new wxCheckBox(&dialog, id, Label(control), at, size,
                            control.style & TextLeft ? wxALIGN_RIGHT : 0);
    case ControlKind::GroupBox:
      return new wxStaticBox(&dialog, id, Label(control), at, size);
    case ControlKind::Static:
      return new wxStaticText(&dialog, id, Label(control), at, size, wxST_NO_AUTORESIZE);
    case ControlKind::CentredStatic:
      return new wxStaticText(&dialog, id, Label(control), at, size,
                              wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    case ControlKind::RightStatic:
      return new wxStaticText(&dialog, id, Label(control), at, size,
                              wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    case ControlKind::ListBox:
      return new wxListBox(&dialog, id, at, size, 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
    case ControlKind::Trackbar:
      return new wxSlider(&dialog, id, 0, 0, 1, at, size, wxSL_HORIZONTAL);
    case ControlKind::DropDownList: {
      wxArrayString items;
      for (std::string_view item : control.items) items.Add(ToWx(item));
      // A list to choose from, with no text to type (a read-only combo box still shows a
      // text cursor). The template's height is that of the opened list; the closed box keeps
      // its own.
      return new wxChoice(&dialog, id, at, wxSize(size.x, -1), items);
    }
    case ControlKind::Icon:
      return new wxStaticBitmap(&dialog, id, icon, at, size);
    case ControlKind::ProgressBar:
      return new wxGauge(&dialog, id, 100, at, size);
    case ControlKind::Edit:
      return new wxTextCtrl(&dialog, id, wxEmptyString, at, size);
    case ControlKind::MultiLineEdit:
      return new wxTextCtrl(&dialog, id, wxEmptyString, at, size,
                            wxTE_MULTILINE | (control.style & ReadOnly ? wxTE_READONLY : 0));
  }
  return nullptr;
}

// The focus enters a radio group on its checked button.
wxWindow* FocusTargetOf(wxWindow* control) {
  auto* radio = dynamic_cast<wxRadioButton*>(control);
  if (!radio) return control;
  for (wxRadioButton* button = radio->GetFirstInGroup(); button; button = button->GetNextInGroup())
    if (button->GetValue()) return button;
  return control;
}

// Room for a file dialog's places, list of files and name field.
constexpr int LeastFittedWidth = 600;
constexpr int LeastFittedHeight = 400;

struct Surroundings {
  ScreenRect owner;   // the owner's top-level window, frame included
  ScreenRect screen;  // the work area of the owner's screen
};

// None when the window has no owner but itself.
std::optional<Surroundings> SurroundingsOf(wxTopLevelWindow& window, wxWindow* owner) {
  owner = owner ? wxGetTopLevelParent(owner) : wxTheApp->GetTopWindow();
  if (!owner || owner == &window) return std::nullopt;
  const int display = wxDisplay::GetFromWindow(owner);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : unsigned(display)).GetClientArea();
  const wxRect over = owner->GetScreenRect();
  return Surroundings{{over.x, over.y, over.width, over.height},
                      {screen.x, screen.y, screen.width, screen.height}};
}

// Grows list to show the rows its template holds in the toolkit's rows, and the dialog with it,
// keeping every control where it stood relative to the list.
void GiveRoomToRows(wxDialog& dialog, wxWindow& list, int rows) {
  const int extra = ListHeightForRows(list, rows) - list.GetSize().y;
  if (extra <= 0) return;
  std::vector<wxWindow*> windows(dialog.GetChildren().begin(), dialog.GetChildren().end());
  std::vector<ControlRect> rects;
  std::size_t grown = 0;
  for (wxWindow* window : windows) {
    if (window == &list) grown = rects.size();
    const wxRect rect = window->GetRect();
    rects.push_back({rect.x, rect.y, rect.width, rect.height});
  }
  GrowKeepingPlaces(rects, grown, extra);
  for (std::size_t i = 0; i < windows.size(); ++i)
    windows[i]->SetSize(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  dialog.SetClientSize(dialog.GetClientSize() + wxSize(0, extra));
}

// Where the window lies centred over its owner, kept on the owner's screen; none when it has
// no owner but itself.
std::optional<ScreenRect> CentredPlace(wxTopLevelWindow& window, wxWindow* owner) {
  const std::optional<Surroundings> around = SurroundingsOf(window, owner);
  if (!around) return std::nullopt;
  const wxSize size = window.GetSize();
  return CentreOverOwner(around->owner, size.x, size.y, around->screen);
}

}  // namespace

void PlaceOverOwner(wxTopLevelWindow& window, wxWindow* owner) {
  const std::optional<ScreenRect> placed = CentredPlace(window, owner);
  if (!placed) return window.CentreOnScreen();
  // Forced: a window already shown may have been moved by the window manager since the
  // toolkit last placed it.
  window.SetSize(placed->x, placed->y, -1, -1, wxSIZE_USE_EXISTING | wxSIZE_FORCE);
}

void PlaceOverOwnerOnceShown(wxTopLevelWindow& window, wxWindow* owner) {
  PlaceOverOwner(window, owner);
  if (const std::optional<ScreenRect> placed = CentredPlace(window, owner))
    PlaceOnceShown(window, *placed);
}

void FitOverOwnerOnceShown(wxTopLevelWindow& window, wxWindow* owner) {
  if (const std::optional<Surroundings> around = SurroundingsOf(window, owner))
    PlaceOnceShown(window, FitOverOwner(around->owner, LeastFittedWidth, LeastFittedHeight,
                                        around->screen));
}

int ToolkitControlId(int controlId) {
  switch (controlId) {
    case IdOk:
      return wxID_OK;
    case IdCancel:
      return wxID_CANCEL;
    case NoControlId:
      return wxID_ANY;
    default:
      return controlId;
  }
}

wxWindow* BuildControls(wxWindow& parent, std::span<const DialogControl> controls,
                        const wxBitmap& icon) {
  bool previousWasRadio = false;
  wxWindow* firstTabStop = nullptr;
  for (const DialogControl& control : controls) {
    const bool isRadio = control.kind == ControlKind::RadioButton;
    const bool startsGroup = isRadio && (!previousWasRadio || (control.style & StartsGroup));
    wxWindow* window = MakeControl(parent, control, startsGroup, icon);
    // A box smaller than the toolkit can draw its button and text in is given that room.
    if (window && (isRadio || control.kind == ControlKind::CheckBox) &&
        !(control.style & TextLeft && isRadio)) {
      wxSize size = window->GetSize();
      size.IncTo(window->GetBestSize());
      window->SetSize(size);
    }
    previousWasRadio = isRadio;
    if (!firstTabStop && window && (control.style & TabStop)) firstTabStop = window;
  }
  return firstTabStop;
}

bool BuildDialog(wxDialog& dialog, wxWindow* parent, const DialogTemplate& layout,
                 const wxBitmap& icon) {
  if (!dialog.Create(parent, wxID_ANY, ToWx(layout.title), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | (layout.systemMenu ? wxSYSTEM_MENU | wxCLOSE_BOX : 0) |
                         (layout.sizable ? wxRESIZE_BORDER : 0)))
    return false;
  dialog.SetClientSize(dialog.ConvertDialogToPixels(wxSize(layout.width, layout.height)));
  // A dialog opens with the focus on the first control the tab key stops at in the table's
  // order (the toolkit's own choice goes by position on the screen), chosen when the dialog
  // shows, after its owner has set the controls.
  if (wxWindow* firstTabStop = BuildControls(dialog, layout.controls, icon))
    dialog.Bind(wxEVT_INIT_DIALOG, [firstTabStop](wxInitDialogEvent& event) {
      event.Skip();
      FocusTargetOf(firstTabStop)->SetFocus();
    });
  for (const DialogControl& control : layout.controls)
    if (control.kind == ControlKind::ListBox)
      GiveRoomToRows(dialog, *ControlOf<wxWindow>(dialog, control.id), ListRowsIn(control.height));
  PlaceOverOwner(dialog, parent);
  return true;
}

}  // namespace qv
