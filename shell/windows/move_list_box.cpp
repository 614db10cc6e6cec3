/*
 * Keeps the move list on screen in step with m_Model, which holds the rows, the selection and the
 * top row. Code that changes the model notes the old selection or top row where it needs them,
 * changes the model and then repaints what differs. A click must pass the game's gate; it then
 * moves the selection and asks the game, which either goes to that move or has the saved selection
 * put back. Painting composes tile and discs in m_Picture and draws the texts over it.
 */
#include "shell/windows/move_list_box.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "board/game/game_board.h"
#include "board/graphics/rgb_conversion.h"
#include "platform/wx/wx_text.h"
#include "shell/core/doc.h"
#include "shell/core/move_list_rules.h"

namespace qv {

namespace {

// The colour behind the rows when the tile cannot be had.
const wxColour MoveListBackground(107, 107, 82);
const wxColour SelectedRowText(255, 255, 0);
constexpr int WheelRows = 3;

// The selection before the last click that the gate let through.
int theSavedMoveSelection = 0;

}  // namespace

CMoveListBox::CMoveListBox(wxWindow* parent, CQorvathDoc& doc)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(80, 200), wxBORDER_NONE | wxVSCROLL),
      m_doc(doc) {
  // The picture covers the whole client area: nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(MoveListBackground);
  Bind(wxEVT_PAINT, &CMoveListBox::OnPaint, this);
  Bind(wxEVT_SIZE, &CMoveListBox::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CMoveListBox::OnMouseDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CMoveListBox::OnMouseDown, this);
  Bind(wxEVT_MOUSEWHEEL, &CMoveListBox::OnMouseWheel, this);
  for (const auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                          wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                          wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &CMoveListBox::OnScroll, this);
  // The model gets a height at once instead of waiting for the first size event.
  m_Model.SetClientHeight(GetClientSize().y);
}

void CMoveListBox::ResetRows(std::string_view heading) {
  m_Model.Reset(heading);
  RedrawAll();
}

void CMoveListBox::AddMove(std::string_view text) {
  // Both values must be read before the model changes: ShowSelectionChange compares them with the
  // new ones.
  const int oldSelection = m_Model.Selection(), oldTop = m_Model.TopIndex();
  if (m_Model.AddMove(text))
    RedrawAll();
  else
    ShowSelectionChange(oldSelection, oldTop);
}

// Moves the selection on display only. OnSelchange is called from OnLButtonDown alone, so
// selecting a row from here does not start another GoToMove.
void CMoveListBox::SelectRow(int row) {
  const int oldSelection = m_Model.Selection(), oldTop = m_Model.TopIndex();
  m_Model.Select(row);
  ShowSelectionChange(oldSelection, oldTop);
}

void CMoveListBox::RemoveLastRow() {
  m_Model.RemoveLastRow();
  RedrawAll();
}

void CMoveListBox::SetRedraw(bool redraw) {
  m_bRedraw = redraw;
  // Calls that returned early while drawing was off left the scroll bar behind, so it catches up
  // here; the rows wait for RedrawAll.
  if (redraw) SyncScrollBar();
}

void CMoveListBox::RedrawAll() {
  if (!m_bRedraw) return;
  SyncScrollBar();
  Refresh();
  Update();
}

wxRect CMoveListBox::RowRect(int row) const {
  return wxRect(0, m_Model.RowTop(row), GetClientSize().x, MoveRowHeight);
}

void CMoveListBox::ShowSelectionChange(int oldSelection, int oldTopIndex) {
  if (!m_bRedraw) return;
  SyncScrollBar();
  // When the top row has moved, each row has a new place and two rectangles would not be enough.
  if (m_Model.TopIndex() != oldTopIndex) {
    Refresh();
  } else {
    // A text taller than its row reaches a little into its neighbours.
    for (int row : {oldSelection, m_Model.Selection()})
      if (row != NoRow) RefreshRect(RowRect(row).Inflate(0, 2));
  }
  Update();
}

void CMoveListBox::OnLButtonDown(int y) {
  if (!MoveListTakesClick(m_doc.m_Game)) return;  // swallowed: the selection stays
  const std::optional<int> row = m_Model.RowAt(y);
  if (!row) return;
  // Must be saved before SelectRow overwrites it, since OnSelchange may need it to undo this
  // click.
  theSavedMoveSelection = m_Model.Selection();
  SelectRow(*row);
  OnSelchange(*row);
}

void CMoveListBox::OnSelchange(int row) {
  const MoveChoice choice = ChooseMoveRow(m_doc.m_Game, row);
  switch (choice.kind) {
    case MoveChoice::Nothing:
      break;
    case MoveChoice::RestoreSelection:
      SelectRow(theSavedMoveSelection);
      break;
    case MoveChoice::GoToMove:
      m_doc.m_Game.GoToMove(choice.target);  // selects the row of the position it shows
      break;
  }
}

void CMoveListBox::OnMouseDown(wxMouseEvent& event) { OnLButtonDown(event.GetY()); }

void CMoveListBox::OnMouseWheel(wxMouseEvent& event) {
  // A wheel delta of zero would divide by zero below, so the usual 120 stands in.
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  // Whole notches only: from top row 10, a rotation of 120 with delta 120 goes to 7 and -240 goes
  // to 16, while 60 divides to 0 and moves nothing.
  ScrollRows(m_Model.TopIndex() - event.GetWheelRotation() / delta * WheelRows);
}

void CMoveListBox::OnScroll(wxScrollWinEvent& event) {
  if (event.GetOrientation() != wxVERTICAL) return;
  // A page is at least one row, so paging still moves in a window lower than a single row.
  const int top = m_Model.TopIndex(), page = std::max(m_Model.FullyVisibleRows(), 1);
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLLWIN_TOP)
    ScrollRows(0);
  else if (type == wxEVT_SCROLLWIN_BOTTOM)
    ScrollRows(m_Model.MaxTopIndex());
  else if (type == wxEVT_SCROLLWIN_LINEUP)
    ScrollRows(top - 1);
  else if (type == wxEVT_SCROLLWIN_LINEDOWN)
    ScrollRows(top + 1);
  else if (type == wxEVT_SCROLLWIN_PAGEUP)
    ScrollRows(top - page);
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    ScrollRows(top + page);
  else
    ScrollRows(event.GetPosition());
}

void CMoveListBox::ScrollRows(int topIndex) {
  const int oldTop = m_Model.TopIndex();
  m_Model.ScrollTo(topIndex);
  // Compared after ScrollTo, so a request that leaves the top row where it was costs no repaint.
  if (m_Model.TopIndex() == oldTop) return;
  SyncScrollBar();
  Refresh();
}

void CMoveListBox::SyncScrollBar() {
  // The arguments are position, thumb size and range: 50 rows with 10 visible from row 5 give 5,
  // 10 and 50.
  SetScrollbar(wxVERTICAL, m_Model.TopIndex(), std::max(m_Model.FullyVisibleRows(), 1),
               m_Model.Count());
}

void CMoveListBox::OnSize(wxSizeEvent& event) {
  // The height goes in first because SyncScrollBar reads the visible row count from the model.
  m_Model.SetClientHeight(GetClientSize().y);
  SyncScrollBar();
  Refresh();
  event.Skip();
}

void CMoveListBox::OnPaint(wxPaintEvent&) {
  // Made before the early return below, because a paint handler must create its paint DC even when
  // it draws nothing.
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  // The font must be set before the number cell is measured, or the columns would be laid out for
  // another font.
  dc.SetFont(GetFont());
  const wxSize cell = dc.GetTextExtent(MoveNumberCellText);
  const TextSize numberCell{cell.x, cell.y};
  const CDibImage& tile = m_doc.m_Game.GetBackgroundTile();
  if (tile.HasPixels()) {
    m_Picture.SetSize(client.x, client.y);
    DrawMoveListPicture(m_Picture, tile, m_Model, GetSize().x, numberCell);
    const wxRect box = GetUpdateRegion().GetBox().Intersect(wxRect(client));
    std::vector<std::uint8_t> rgb;
    // GetRight and GetBottom are inclusive while this rectangle ends one past the last pixel: x 10
    // with width 5 gives 14, passed as 15.
    const Rect done =
        ConvertToRgb(m_Picture, {box.x, box.y, box.GetRight() + 1, box.GetBottom() + 1}, rgb);
    if (done.right > done.left && done.bottom > done.top) {
      // The last argument leaves the pixels owned by the vector; the bitmap takes its own copy
      // while the vector is still alive.
      const wxImage image(done.right - done.left, done.bottom - done.top, rgb.data(), true);
      dc.DrawBitmap(wxBitmap(image), done.left, done.top);
    }
  } else {
    dc.SetBackground(wxBrush(MoveListBackground));
    dc.Clear();
  }
  DrawTexts(dc, numberCell);
}

void CMoveListBox::DrawTexts(wxDC& dc, TextSize numberCell) const {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxColour plain = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  const int clientWidth = GetClientSize().x, windowWidth = GetSize().x;
  // The division leaves out a partly visible bottom row, but counting from the top row brings it
  // in: top 5 with room for 10 whole rows draws rows 5 to 15. An empty list gives -1 and draws
  // nothing.
  const int last = std::min(m_Model.Count() - 1,
                            m_Model.TopIndex() + GetClientSize().y / MoveRowHeight);
  for (int row = m_Model.TopIndex(); row <= last; ++row) {
    dc.SetTextForeground(row == m_Model.Selection() ? SelectedRowText : plain);
    const int top = m_Model.RowTop(row);
    const wxString text = ToWx(m_Model.Text(row));
    const wxSize size = dc.GetTextExtent(text);
    // Row 0 is the heading: centred in the client area, with no number.
    if (row == 0) {
      dc.DrawText(text, (clientWidth - size.x) / 2, CentredTextTop(top, size.y));
      continue;
    }
    // Width and number cell are the same ones OnPaint gives DrawMoveListPicture, so the texts and
    // the picture are laid out from the same measures.
    const MoveRowLayout layout = LayOutMoveRow(row, top, windowWidth, numberCell);
    const wxString number = MoveNumberText(row);
    dc.DrawText(number, layout.numberX, CentredTextTop(top, dc.GetTextExtent(number).y));
    dc.DrawText(text, layout.textX, CentredTextTop(top, size.y));
  }
}

}  // namespace qv
