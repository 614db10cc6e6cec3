/*
 * Keeps a list box's state without drawing: the rows, at most one selection and the first row
 * shown. When a row is added or removed or the height changes, ScrollTo clamps the top index
 * again. Select then scrolls no further than the chosen row needs.
 */
#include "shell/core/move_list_model.h"

#include <algorithm>

namespace qv {

void MoveListModel::Reset(std::string_view heading) {
  m_Rows.assign(1, std::string(heading));
  m_nTopIndex = 0;
  Select(0);
}

bool MoveListModel::AddMove(std::string_view text) {
  const int previous = std::max(m_nSelection, 0);
  m_Rows.emplace_back(text);
  bool dropped = false;
  // With the heading, moves 1 to 3 and row 1 selected, moves 3 and 2 go, leaving the heading, move
  // 1 and the new move.
  while (previous < Count() - 2) {
    m_Rows.erase(m_Rows.end() - 2);
    dropped = true;
  }
  ScrollTo(m_nTopIndex);
  Select(Count() - 1);
  return dropped;
}

void MoveListModel::RemoveLastRow() {
  if (m_Rows.empty()) return;
  m_Rows.pop_back();
  if (m_nSelection >= Count()) m_nSelection = NoRow;
  ScrollTo(m_nTopIndex);
}

void MoveListModel::Select(int row) {
  m_nSelection = row >= 0 && row < Count() ? row : NoRow;
  if (m_nSelection != NoRow) EnsureVisible(m_nSelection);
}

void MoveListModel::SetClientHeight(int height) {
  m_nClientHeight = std::max(height, 0);
  ScrollTo(m_nTopIndex);
}

int MoveListModel::MaxTopIndex() const {
  // At 100 pixels six rows fit whole, so ten rows allow a top index up to 4.
  return std::max(Count() - std::max(FullyVisibleRows(), 1), 0);
}

void MoveListModel::ScrollTo(int topIndex) { m_nTopIndex = std::clamp(topIndex, 0, MaxTopIndex()); }

void MoveListModel::EnsureVisible(int row) {
  if (row < m_nTopIndex)
    ScrollTo(row);
  else if (row >= m_nTopIndex + std::max(FullyVisibleRows(), 1))
    ScrollTo(row - std::max(FullyVisibleRows(), 1) + 1);
}

std::optional<int> MoveListModel::RowAt(int y) const {
  if (y < 0 || y >= m_nClientHeight) return std::nullopt;
  const int row = m_nTopIndex + y / MoveRowHeight;
  if (row >= Count()) return std::nullopt;
  return row;
}

}  // namespace qv
