// The side panel's owner-drawn list of moves: the heading, then each move with its number and
// disc, over the board's tile that scrolls with the rows. Its selection moves only through a
// click that the gate lets through or through the panel: it takes no keys, so a stray
// selection can never cut off the rows of moves that were taken back.
#pragma once

#include <string_view>

#include <wx/window.h>

#include "board/graphics/dib_surface.h"
#include "shell/core/move_list_model.h"
#include "shell/core/move_list_picture.h"

namespace qv {

class CQorvathDoc;

class CMoveListBox final : public wxWindow {
 public:
  CMoveListBox(wxWindow* parent, CQorvathDoc& doc);

  void ResetRows(std::string_view heading);
  // Adds a move after the selected row and selects it; the rows after the old selection go.
  void AddMove(std::string_view text);
  void SelectRow(int row);
  void RemoveLastRow();
  // With drawing off nothing is repainted until it is switched on and the list redrawn.
  void SetRedraw(bool redraw);
  // The whole list repainted at once.
  void RedrawAll();

  const MoveListModel& Model() const { return m_Model; }
  // Row's place in client coordinates.
  wxRect RowRect(int row) const;

  // The click gate: a click moves the selection, and the game, only when the game lets the
  // human choose a move.
  void OnLButtonDown(int y);

 private:
  void OnSelchange(int row);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouseDown(wxMouseEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void ScrollRows(int topIndex);
  void SyncScrollBar();
  // Repaints the rows a selection move changed, or all of them when the list scrolled.
  void ShowSelectionChange(int oldSelection, int oldTopIndex);
  void DrawTexts(wxDC& dc, TextSize numberCell) const;

  CQorvathDoc& m_doc;
  MoveListModel m_Model;
  CDibSurface m_Picture;
  bool m_bRedraw = true;
};

}  // namespace qv
