/*
 * Lays two panes side by side, again after each change of size, panes or column width.
 */
#include "shell/windows/fixed_splitter.h"

#include <algorithm>

namespace qv {

CFixedSplitter::CFixedSplitter(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutPanes(); });
}

void CFixedSplitter::SetPanes(wxWindow* left, wxWindow* right) {
  m_pLeft = left;
  m_pRight = right;
  LayoutPanes();
}

void CFixedSplitter::SetLeftColumnWidth(int width) {
  // The wish is kept unclipped, so a column squeezed by a narrow window regains its width later.
  m_nLeftWidth = std::max(width, 0);
  LayoutPanes();
}

void CFixedSplitter::LayoutPanes() {
  // Size events can come before SetPanes, while both pointers are still null.
  if (!HasColumnInfo()) return;
  const wxSize size = GetClientSize();
  // With a width of 300 in a client area of 200, the left pane gets 200 and the right 0, never a
  // negative width.
  const int left = std::min(m_nLeftWidth, size.x);
  m_pLeft->SetSize(0, 0, left, size.y);
  m_pRight->SetSize(left, 0, size.x - left, size.y);
}

}  // namespace qv
