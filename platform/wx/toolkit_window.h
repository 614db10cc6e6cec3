// What the toolkit under wxWidgets offers top-level windows that wxWidgets does not reach: a
// first size that holds from the start, the splash's kind, the keyboard for one window, the
// height of a list's rows, a place that holds once a window shows, and the file dialog's
// remembered size.
#pragma once

#include <memory>

#include "platform/wx/dialog_placement.h"

class wxWindow;

namespace qv {

// A top-level window shown for the first time is realised at a stand-in size of a pixel or
// two, its children are laid out at that size and it is mapped at the least size its hints
// allow before it takes its own. Given its size as its first allocation, it is realised, laid
// out and mapped at that size. Call before the window is first shown.
void AllocateBeforeFirstShow(wxWindow& window);

// The window manager is told that the window is a splash picture: no title bar, no task-bar
// entry, nothing the user can do with it. Call before the window is first shown.
void MarkAsSplash(wxWindow& window);

// Every key goes to this top-level window, whichever window has the focus, from the time it
// is shown on the display (and no other client holds the keyboard) until ReleaseKeyboard or
// until it is hidden.
void TakeKeyboardWhileShown(wxWindow& window);
void ReleaseKeyboard(wxWindow& window);

// The height a list box (a wxListBox) needs to show rows whole rows of text in its font, its
// frame included.
int ListHeightForRows(wxWindow& list, int rows);

// Once the top-level window shows on the display for the first time from now, its frame, the
// window manager's border included, takes frame's place and size. Neither holds when asked
// before: the toolkit's own file dialog takes a size of its own as it shows, and the window
// manager places a new window where it sees fit.
void PlaceOnceShown(wxWindow& window, const ScreenRect& frame);

// The toolkit's own file dialog remembers the size and place it closes at, in the user's
// settings, for the file dialogs of every program to open at. A file dialog fitted to one
// program's window is not to change those: while this lives, file dialogs come and go, and
// when it ends the remembered size and place are as they were before.
class KeepFileDialogMemory {
 public:
  KeepFileDialogMemory();
  ~KeepFileDialogMemory();
  KeepFileDialogMemory(const KeepFileDialogMemory&) = delete;
  KeepFileDialogMemory& operator=(const KeepFileDialogMemory&) = delete;

 private:
  struct Remembered;
  std::unique_ptr<Remembered> m_Remembered;
};

}  // namespace qv
