/*
 * Shows the state of a game as a painted pane with a child list of moves. The pictures are decoded
 * once at construction and kept under their ids. A resize computes a new layout and places the
 * list by it; painting reads the same layout and stretches a picture again only when its place has
 * changed size. Calls from the game go either to the list or to the two cells, and a changed cell
 * is repainted by itself.
 */
#include "shell/windows/side_panel_view.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "board/graphics/bitmap_errors.h"
#include "board/graphics/rgb_conversion.h"
#include "res/resources.h"
#include "res/ui/strings.h"
#include "shell/core/app.h"
#include "shell/core/doc.h"
#include "shell/windows/move_list_box.h"

namespace qv {

namespace {

constexpr StatsBitmapId PanelPictures[] = {
    TitleBitmapId,    PanelTileBitmapId, RedGeneralBitmapId, GreenGeneralBitmapId,
    ComputerBitmapId, HumanBitmapId,     NetworkBitmapId};

wxRect RectOf(const PanelRect& place) { return {place.x, place.y, place.width, place.height}; }

// The whole of an 8-bit picture in its colours.
wxImage RgbImageOf(const CDibImage& picture) {
  std::vector<std::uint8_t> rgb;
  // The image takes its size from the rectangle the conversion returns. wxImage holds three bytes
  // a pixel with no row padding, so rgb must not be longer than that or the copy would run past
  // the buffer.
  const Rect done = ConvertToRgb(picture, {0, 0, picture.Width(), picture.Height()}, rgb);
  wxImage image(done.right - done.left, done.bottom - done.top);
  std::copy(rgb.begin(), rgb.end(), image.GetData());
  return image;
}

}  // namespace

CQorvathStatsView::CQorvathStatsView(wxWindow* parent, CQorvathDoc& doc)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_doc(doc) {
  theApp.m_pStatsView = this;
  // The parts cover the whole client area: nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Made before the handlers are bound and the game is told of the panel, because both paths use
  // the pointer without a check. As a child window it is deleted by the toolkit along with this
  // one.
  m_pMoveList = new CMoveListBox(this, doc);
  LoadPictures();
  m_pMoveList->ResetRows(LoadAppString(IdsMoves));
  Bind(wxEVT_SIZE, &CQorvathStatsView::OnSize, this);
  Bind(wxEVT_PAINT, &CQorvathStatsView::OnPaint, this);
  m_doc.m_Game.SetSidePanel(this);
}

CQorvathStatsView::~CQorvathStatsView() {
  // The game lets go of the panel while the list still exists; the base class destroys the
  // children only after this body. The document must outlive the view.
  m_doc.m_Game.SetSidePanel(nullptr);
  // Another view may have registered itself since, and its pointer must stay.
  if (theApp.m_pStatsView == this) theApp.m_pStatsView = nullptr;
}

void CQorvathStatsView::LoadPictures() {
  for (StatsBitmapId id : PanelPictures) {
    CDibImage picture;
    try {
      picture.LoadDib(id, FindBitmap(id));
    } catch (const BitmapResourceError&) {
      // The id gets no entry, so DrawPicture leaves its place in the background colour and the
      // other pictures still load.
      continue;
    }
    m_Pictures.emplace(id, std::move(picture));
  }
}

void CQorvathStatsView::SetSideImage(int side) {
  if (m_Cells.SetSide(side)) RepaintPart(m_Layout.sideCell);
}

void CQorvathStatsView::SetPlayerImage(int playerType) {
  if (m_Cells.SetPlayerType(playerType)) RepaintPart(m_Layout.playerCell);
}

void CQorvathStatsView::AppendMove(std::string_view text, bool redraw) {
  // The setting is not put back afterwards, so it is still in force when later rows come through
  // AddMove.
  m_pMoveList->SetRedraw(redraw);
  AddMove(text);
}

void CQorvathStatsView::AddMove(std::string_view text) { m_pMoveList->AddMove(text); }

void CQorvathStatsView::ResetMoves() {
  m_pMoveList->SetRedraw(false);
  m_pMoveList->ResetRows(LoadAppString(IdsMoves));
  m_pMoveList->SetRedraw(true);
  m_pMoveList->RedrawAll();
}

void CQorvathStatsView::RedrawMoveList() { m_pMoveList->RedrawAll(); }

void CQorvathStatsView::SelectMove(int index) {
  m_pMoveList->SelectRow(index);
  // Row 0 is the heading, the position before any move. Row 3 gives 3 & 1 = 1, so side 1 is to
  // move and m_nPlayerType[1] picks the second cell.
  const int side = index & 1;  // after an even number of moves Red is to move
  SetSideImage(side);
  SetPlayerImage(m_doc.m_Game.m_nPlayerType[side]);
}

void CQorvathStatsView::RemoveLastMove() { m_pMoveList->RemoveLastRow(); }

void CQorvathStatsView::OnSize(wxSizeEvent& event) {
  // The layout comes first, since the repaint draws from it.
  LayOut();
  Refresh();
  event.Skip();
}

void CQorvathStatsView::LayOut() {
  const wxSize client = GetClientSize();
  m_Layout = LayOutStatsPanel(client.x, client.y);
  m_pMoveList->SetSize(RectOf(m_Layout.moveList));
}

void CQorvathStatsView::RepaintPart(const PanelRect& place) {
  RefreshRect(RectOf(place));
  // Paints at once instead of at the next turn of the event loop, so the cell is right even if the
  // caller goes on working.
  Update();
}

void CQorvathStatsView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // A column that the cells leave free on an odd width shows the panel's own face.
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  DrawPicture(dc, TitleBitmapId, m_Layout.title);
  DrawSeparator(dc, m_Layout.upperSeparator, false);
  DrawSeparator(dc, m_Layout.lowerSeparator, true);
  DrawPicture(dc, m_Cells.SideCellBitmap(), m_Layout.sideCell);
  DrawPicture(dc, m_Cells.PlayerCellBitmap(), m_Layout.playerCell);
}

// Stretched to its place with smoothing, as a half-tone stretch does.
void CQorvathStatsView::DrawPicture(wxDC& dc, StatsBitmapId id, const PanelRect& place) {
  const auto picture = m_Pictures.find(id);
  // Scaling needs a positive size. Leaving before the lookup in m_Scaled also keeps empty entries
  // out of it.
  if (picture == m_Pictures.end() || place.width <= 0 || place.height <= 0) return;
  ScaledPicture& scaled = m_Scaled[id];
  // One size is kept for each id. When a place goes from 200 to 210 pixels wide, the next paint
  // scales from the decoded picture again, not from the last bitmap, so blur does not build up.
  if (!scaled.bitmap.IsOk() || scaled.width != place.width || scaled.height != place.height) {
    const wxImage image = RgbImageOf(picture->second)
                              .Scale(place.width, place.height, wxIMAGE_QUALITY_HIGH);
    scaled = {place.width, place.height, wxBitmap(image)};
  }
  dc.DrawBitmap(scaled.bitmap, place.x, place.y);
}

// A raised double edge around a one-pixel inside: white in the upper separator, an etched
// line's shadow in the lower one.
void CQorvathStatsView::DrawSeparator(wxDC& dc, const PanelRect& place, bool etched) const {
  const wxColour rows[] = {
      wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT),
      wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT),
      etched ? wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW) : *wxWHITE,
      wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW),
      wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW),
  };
  dc.SetPen(*wxTRANSPARENT_PEN);
  // One row of pixels for each colour, from the top. A height of 3 shows the first three colours;
  // a height of 8 leaves the lowest three rows as background.
  for (int i = 0; i < place.height && i < int(std::size(rows)); ++i) {
    dc.SetBrush(wxBrush(rows[i]));
    dc.DrawRectangle(place.x, place.y + i, place.width, 1);
  }
}

}  // namespace qv
