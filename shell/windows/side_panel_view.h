// The left pane of the main frame: from top to bottom the title, a separator, the list of
// moves, a second separator, and two picture cells side by side, the general of the side to
// move and who plays it. The game controller drives it through its side-panel interface.
#pragma once

#include <map>
#include <string_view>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "board/game/side_panel.h"
#include "board/graphics/dib_image.h"
#include "shell/core/stats_cells.h"
#include "shell/core/stats_layout.h"

namespace qv {

class CMoveListBox;
class CQorvathDoc;

class CQorvathStatsView final : public wxWindow, public SidePanel {
 public:
  // Becomes the application's side panel and the game's; the list holds the heading alone.
  CQorvathStatsView(wxWindow* parent, CQorvathDoc& doc);
  ~CQorvathStatsView() override;

  // SidePanel.
  void SetSideImage(int side) override;
  void SetPlayerImage(int playerType) override;
  void AppendMove(std::string_view text, bool redraw) override;
  void ResetMoves() override;
  void RedrawMoveList() override;
  // Selects row index; the cells show the side to move after that many moves and its player.
  void SelectMove(int index) override;

  void AddMove(std::string_view text);
  void RemoveLastMove();

  CMoveListBox* MoveList() const { return m_pMoveList; }
  const StatsCells& Cells() const { return m_Cells; }

 private:
  struct ScaledPicture {
    int width = 0;
    int height = 0;
    wxBitmap bitmap;
  };

  void LoadPictures();
  void LayOut();
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void DrawPicture(wxDC& dc, StatsBitmapId id, const PanelRect& place);
  void DrawSeparator(wxDC& dc, const PanelRect& place, bool etched) const;
  void RepaintPart(const PanelRect& place);

  CQorvathDoc& m_doc;
  CMoveListBox* m_pMoveList;
  StatsCells m_Cells;
  StatsLayout m_Layout;
  // The panel's pictures by id; one that cannot be loaded is missing and shows nothing.
  std::map<unsigned, CDibImage> m_Pictures;
  // Each picture stretched to the place it was last drawn in.
  std::map<unsigned, ScaledPicture> m_Scaled;
};

}  // namespace qv
