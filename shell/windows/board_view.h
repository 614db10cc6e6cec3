// The window the board is drawn and played in: the right pane of the main frame. It hands
// sizing and the mouse to the game controller, shows the controller's screen picture, and
// adds its own click gate, new-game question and turn cursor.
#pragma once

#include <wx/window.h>

#include "board/game/board_window.h"
#include "platform/wx/command_dispatcher.h"
#include "shell/core/view_rules.h"

namespace qv {

class CQorvathDoc;

class CQorvathView final : public wxWindow, public CommandTarget {
 public:
  CQorvathView(wxWindow* parent, CQorvathDoc& doc);
  ~CQorvathView() override;

  // The creation step: the game controller loads its graphics, starts the engine and sets up
  // the start position. False when that failed.
  bool Initialize();

  // The click gate, for a mouse press and for Enter at the keyboard cursor.
  void OnLButtonDown(int x, int y);

  // The turn cursor: the arrow, or the arrow with the hourglass while the computer or the
  // peer is to move. Kept up to date at every turn's command update and pointer move.
  void UpdateTurnCursor();
  TurnCursor ShownCursor() const { return m_ShownCursor; }

  // The view handles no command itself.
  bool OnCommand(int) override { return false; }
  bool OnUpdateCommand(int, CommandState&) override { return false; }

 private:
  // What the game controller asks of the window.
  class Link final : public BoardWindow {
   public:
    explicit Link(CQorvathView& view) : m_view(view) {}
    void ShowArea(const Rect& area) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    Point PointerPosition() const override;
    void WarpPointer(Point to) override;
    void PressAt(Point at) override;

   private:
    CQorvathView& m_view;
  };

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  CQorvathDoc& m_doc;
  Link m_Link;
  TurnCursor m_ShownCursor = TurnCursor::Arrow;
};

}  // namespace qv
