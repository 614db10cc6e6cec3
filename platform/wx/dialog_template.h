// A dialog layout as a table of controls in dialog units, the form in which the program's
// dialogs are kept; BuildDialog (dialog_builder.h) makes the windows from it.
#pragma once

#include <span>
#include <string_view>

namespace qv {

enum class ControlKind {
  PushButton,
  DefaultPushButton,
  RadioButton,
  CheckBox,
  GroupBox,
  Static,
  CentredStatic,
  RightStatic,
  DropDownList,
  ListBox,   // one selection, not sorted, notifies selection changes
  Trackbar,  // horizontal, no tick marks; its owner sets the range
  Icon,
  ProgressBar,
  MultiLineEdit,
  Edit,
};

// Style bits of a control.
enum ControlStyle : unsigned {
  NoStyle = 0,
  StartsGroup = 1u << 0,
  TabStop = 1u << 1,
  TextLeft = 1u << 2,   // a radio button's or check box's text stands left of its box
  StaticEdge = 1u << 3,
  NoPrefix = 1u << 4,   // '&' is shown, not taken as a mnemonic
  ReadOnly = 1u << 5,   // an edit that shows text the user cannot change
};

constexpr int NoControlId = -1;

struct DialogControl {
  int id;  // NoControlId for a control nobody addresses
  ControlKind kind;
  int x, y, width, height;  // dialog units
  std::string_view text;
  unsigned style = NoStyle;
  std::span<const std::string_view> items = {};  // a list's entries, in order
};

struct DialogTemplate {
  int id;
  std::string_view title;
  int width, height;  // dialog units
  std::span<const DialogControl> controls;
  bool sizable = false;     // the user may resize it by its border
  bool systemMenu = true;   // without one the window has no close box
};

// The two push buttons every modal dialog answers with.
constexpr int IdOk = 1;
constexpr int IdCancel = 2;

}  // namespace qv
