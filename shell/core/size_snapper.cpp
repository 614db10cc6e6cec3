#include "shell/core/size_snapper.h"

namespace qv {

namespace {

// What a drag can give: the frame's size hints keep the window manager within these.
bool WithinDragRange(WindowSize size) {
  const WindowSize least = SizeOfMode(SmallScreen), most = SizeOfMode(LargeScreen);
  return size.width >= least.width && size.height >= least.height &&
         size.width <= most.width && size.height <= most.height;
}

WindowSize SizeOf(const WindowRect& rect) { return {rect.Width(), rect.Height()}; }

}  // namespace

void SizeSnapper::SettleAt(const WindowRect& rect) {
  m_Settled = rect;
  m_BeforeMove = rect;
}

void SizeSnapper::Placed(const WindowRect& rect, int mode) {
  SettleAt(rect);
  m_Placed = SizeOf(rect);
  m_nPlacedMode = mode;
  m_bPending = false;
}

void SizeSnapper::Moved(const WindowRect& now) {
  if (m_bPending || SizeOf(now) != SizeOf(m_Settled)) return;
  m_BeforeMove = m_Settled;
  m_Settled = now;
}

std::optional<int> SizeSnapper::Resized(const WindowRect& now, bool buttonsDown) {
  const WindowSize size = SizeOf(now);
  if (size == m_Placed && !buttonsDown) {
    SettleAt(now);
    m_bPending = false;
    return m_nPlacedMode;
  }
  if (const auto mode = ModeOfSize(size)) {
    SettleAt(now);
    m_bPending = false;
    return mode;
  }
  // Smaller or larger than any drag: a size the toolkit passes through while mapping.
  if (!WithinDragRange(size)) return std::nullopt;
  if (size == m_SnappedFrom && !buttonsDown) {
    if (++m_nRefusals >= MaxRefusals) {
      SettleAt(now);  // the window manager keeps it so
      return std::nullopt;
    }
  } else {
    m_nRefusals = 0;
  }
  if (!m_bPending) m_nQuietPolls = 0;
  m_bPending = true;
  return std::nullopt;
}

// A rectangle that no drag from either place explains is taken as dragged by its bottom-right
// corner, which keeps the window where it is.
SizingEdge SizeSnapper::EdgeDraggedTo(const WindowRect& now) const {
  if (const auto edge = DraggedEdge(m_BeforeMove, now)) return *edge;
  return DraggedEdge(m_Settled, now).value_or(SizingEdge::BottomRight);
}

std::optional<SizeSnapper::Snap> SizeSnapper::Poll(const WindowRect& now, bool buttonsDown) {
  if (!m_bPending) return std::nullopt;
  if (buttonsDown) {
    m_nQuietPolls = 0;
    return std::nullopt;
  }
  if (++m_nQuietPolls < QuietPolls) return std::nullopt;
  m_bPending = false;
  const SizingEdge edge = EdgeDraggedTo(now);
  const int mode = SnapMode(edge, now);
  const Snap snap{SnapRect(edge, now, mode), mode};
  Placed(snap.rect, mode);
  m_SnappedFrom = SizeOf(now);
  return snap;
}

}  // namespace qv
