// The main window's client area: one row, two columns (the side panel, then the board view)
// with a split that cannot be dragged. The frame sets the columns' widths whenever it is sized.
#pragma once

#include <wx/window.h>

namespace qv {

class CFixedSplitter final : public wxWindow {
 public:
  CFixedSplitter(wxWindow* parent, wxWindowID id);

  // The two panes, created by their owner as children of this window.
  void SetPanes(wxWindow* left, wxWindow* right);
  // The panes exist, so the columns can be laid out.
  bool HasColumnInfo() const { return m_pLeft && m_pRight; }
  // The left column's width; the right column takes the rest.
  void SetLeftColumnWidth(int width);

 private:
  void LayoutPanes();

  wxWindow* m_pLeft = nullptr;
  wxWindow* m_pRight = nullptr;
  int m_nLeftWidth = 0;
};

}  // namespace qv
