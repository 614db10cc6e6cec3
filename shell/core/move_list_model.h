// The move list's rows, selection and scroll position: row 0 is the heading, row n the text of
// move n; the selected row marks the position the board shows. Rows are 15 pixels high and
// scroll by whole rows, as a list box's do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

constexpr int MoveRowHeight = 15;
constexpr int NoRow = -1;

class MoveListModel {
 public:
  // The heading as the only row, selected.
  void Reset(std::string_view heading);
  // The move follows the selected row (no selection counts as the heading): the rows after it,
  // moves that had been taken back, are dropped first. The new row is selected. True when rows
  // were dropped.
  bool AddMove(std::string_view text);
  void RemoveLastRow();
  // A row outside the list leaves none selected. The selected row is scrolled into view.
  void Select(int row);

  int Count() const { return int(m_Rows.size()); }
  const std::string& Text(int row) const { return m_Rows[std::size_t(row)]; }
  int Selection() const { return m_nSelection; }

  // The client height the rows are shown in.
  void SetClientHeight(int height);
  int TopIndex() const { return m_nTopIndex; }
  // Rows that show whole; a partly shown last row does not count.
  int FullyVisibleRows() const { return m_nClientHeight / MoveRowHeight; }
  // Kept between the first row and the top that still fills the client area.
  void ScrollTo(int topIndex);
  void ScrollBy(int rows) { ScrollTo(m_nTopIndex + rows); }
  int MaxTopIndex() const;

  // The client y of a row's top edge.
  int RowTop(int row) const { return (row - m_nTopIndex) * MoveRowHeight; }
  // The row under a client y, none below the last row or outside the client area.
  std::optional<int> RowAt(int y) const;

 private:
  void EnsureVisible(int row);

  std::vector<std::string> m_Rows;
  int m_nSelection = NoRow;
  int m_nTopIndex = 0;
  int m_nClientHeight = 0;
};

}  // namespace qv
