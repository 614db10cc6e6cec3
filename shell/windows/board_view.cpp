#include "shell/windows/board_view.h"

#include <vector>

#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/image.h>

#include "board/graphics/bitmap_errors.h"
#include "board/graphics/rgb_conversion.h"
#include "platform/wx/wx_text.h"
#include "res/ui/game_strings.h"
#include "res/ui/strings.h"
#include "shell/core/app.h"
#include "shell/core/doc.h"
#include "shell/windows/main_frame.h"

namespace qv {

CQorvathView::CQorvathView(wxWindow* parent, CQorvathDoc& doc)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 400), wxBORDER_NONE),
      m_doc(doc),
      m_Link(*this) {
  theApp.m_pView = this;
  // The screen picture covers the whole client area: nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CQorvathView::OnPaint, this);
  Bind(wxEVT_SIZE, &CQorvathView::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CQorvathView::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CQorvathView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CQorvathView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CQorvathView::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CQorvathView::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &CQorvathView::OnKeyDown, this);
  SetCursor(wxCursor(wxCURSOR_ARROW));
}

CQorvathView::~CQorvathView() {
  m_doc.m_Game.SetWindow(nullptr);
  if (theApp.m_pView == this) theApp.m_pView = nullptr;
}

bool CQorvathView::Initialize() {
  m_doc.m_Game.SetWindow(&m_Link);
  try {
    m_doc.m_Game.Initialize();
  } catch (const BitmapResourceError&) {
    return false;
  }
  return true;
}

void CQorvathView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  std::vector<std::uint8_t> rgb;
  for (wxRegionIterator area(GetUpdateRegion()); area; ++area) {
    const wxRect exposed = area.GetRect();
    const Rect done = ConvertToRgb(
        m_doc.m_Game.GetScreen(),
        {exposed.GetLeft(), exposed.GetTop(), exposed.GetRight() + 1, exposed.GetBottom() + 1},
        rgb);
    const int width = done.right - done.left, height = done.bottom - done.top;
    if (width <= 0 || height <= 0) continue;
    const wxImage image(width, height, rgb.data(), true);
    dc.DrawBitmap(wxBitmap(image), done.left, done.top);
  }
}

void CQorvathView::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  m_doc.m_Game.OnSize(size.x, size.y);
}

void CQorvathView::OnLButtonDown(int x, int y) {
  switch (GateClick(m_doc)) {
    case ClickGate::Ignore:
      break;
    case ClickGate::AskForNewGame: {
      const int answer = wxMessageBox(ToWx(LoadAppString(IdsAskStartNewGame)),
                                      ToWx(LoadAppString(IdsAppTitle)),
                                      wxYES_NO | wxICON_QUESTION, this);
      if (answer == wxYES) m_doc.OnNewGame();
      break;
    }
    case ClickGate::PassToGame:
      m_doc.m_Game.OnLButtonDown(x, y);
      break;
  }
}

void CQorvathView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  OnLButtonDown(event.GetX(), event.GetY());
}

void CQorvathView::OnLeftUp(wxMouseEvent& event) {
  m_doc.m_Game.OnLButtonUp(event.GetX(), event.GetY());
  event.Skip();
}

void CQorvathView::OnMotion(wxMouseEvent& event) {
  UpdateTurnCursor();
  m_doc.m_Game.OnMouseMove(event.GetX(), event.GetY());
  event.Skip();
}

void CQorvathView::OnCaptureLost(wxMouseCaptureLostEvent&) { m_doc.m_Game.OnCaptureLost(); }

// While the view holds the mouse capture the toolkit hands the keys to it alone, past the
// frame's key hook: they are the frame's accelerators all the same.
void CQorvathView::OnKeyDown(wxKeyEvent& event) {
  if (!theApp.m_pMainWnd || !theApp.m_pMainWnd->ExecuteAccelerator(event)) event.Skip();
}

void CQorvathView::UpdateTurnCursor() {
  const TurnCursor cursor = CursorForTurn(m_doc);
  if (cursor == m_ShownCursor) return;
  m_ShownCursor = cursor;
  SetCursor(wxCursor(cursor == TurnCursor::ArrowWithHourglass ? wxCURSOR_ARROWWAIT
                                                               : wxCURSOR_ARROW));
}

// Animation frames are drawn while the thread sleeps between them: each is painted before
// this returns.
void CQorvathView::Link::ShowArea(const Rect& area) {
  m_view.RefreshRect(wxRect(area.left, area.top, area.right - area.left, area.bottom - area.top),
                     false);
  m_view.Update();
}

// Keys reach a window that holds the capture only while it has the focus: a piece taken up
// with Enter is carried on with the keys.
void CQorvathView::Link::CaptureMouse() {
  if (m_view.HasCapture()) return;
  m_view.CaptureMouse();
  m_view.SetFocus();
}

void CQorvathView::Link::ReleaseMouse() {
  if (m_view.HasCapture()) m_view.ReleaseMouse();
}

Point CQorvathView::Link::PointerPosition() const {
  const wxPoint at = m_view.ScreenToClient(wxGetMousePosition());
  return {at.x, at.y};
}

void CQorvathView::Link::WarpPointer(Point to) { m_view.WarpPointer(to.x, to.y); }

void CQorvathView::Link::PressAt(Point at) { m_view.OnLButtonDown(at.x, at.y); }

}  // namespace qv
