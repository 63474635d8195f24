// CPropBar: laying the bar's buttons out in rows and sizing the docked bar
// (two rows of a fixed height across the frame).
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/DrawingHelpers.h"
#include "core/undo/UndoHooks.h"
#include "platform/framework/ToolBar.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/propbars/PropBar.h"

namespace {

bool IsHelperMode() {
  const UndoHooks& hooks = GetUndoHooks();
  return hooks.isHelperMode && hooks.isHelperMode();
}

}  // namespace

int CPropBar::GetTwoRowHeight() { return ScaleByScreenDPI(kPropBarTwoRowHeight, 0.9f); }

int CPropBar::CountRows() {
  int rows = 0;
  int previous = -1;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const RECT r = GetItemRect(i);
    if (r.right <= r.left && r.bottom <= r.top) continue;  // hidden
    const int centre = (r.top + r.bottom) / 2;
    if (rows == 0 || std::abs(centre - previous) > 3) ++rows;
    previous = centre;
  }
  return rows;
}

bool CPropBar::LayoutButtonRows() {
  SetPropButtonSize();
  if (!m_hWnd) return m_bRowsLaidOut != 0;
  const int count = GetButtonCount();
  int breakIndex = -1;
  for (int i = 0; i < count; ++i) {
    if (buttons_[static_cast<std::size_t>(i)].idCommand == m_nBreakCommand) {
      breakIndex = i;
      break;
    }
  }
  // The wrap goes on the first separator after the break button, else on
  // the last button.
  int wrapIndex = count - 1;
  for (int i = breakIndex + 1; i < count; ++i) {
    const TBBUTTON& b = buttons_[static_cast<std::size_t>(i)];
    if (b.idCommand == 0 && (b.fsStyle & TBSTYLE_SEP)) {
      wrapIndex = i;
      break;
    }
  }
  if (wrapIndex >= 0) buttons_[static_cast<std::size_t>(wrapIndex)].fsState |= TBSTATE_WRAP;
  Layout();
  const SIZE size = CToolBar2::CalcFixedLayout(false, true);
  // The wrap only shaped the size: the button after the break button (the
  // second one without a break button) loses it again.
  const int clearIndex = breakIndex >= 0 ? breakIndex + 1 : 1;
  if (clearIndex < count)
    buttons_[static_cast<std::size_t>(clearIndex)].fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
  m_nMRUWidth = size.cx;
  m_bRowsLaidOut = 1;
  return true;
}

int CPropBar::WrapRowsToWidth(int width) {
  const int count = GetButtonCount();
  for (int i : m_aFitWraps)
    if (i < count)
      buttons_[static_cast<std::size_t>(i)].fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
  m_aFitWraps.clear();
  Layout();
  const int limit = width - GetBorders().right;
  // One wrap per pass: the first item past the limit wraps the row at the
  // last plain separator before it that leaves something on the row.
  for (int pass = 0; pass < count; ++pass) {
    int rowStart = 0;
    int wrapAt = -1;
    for (int i = 0; i < count && wrapAt < 0; ++i) {
      const TBBUTTON& b = buttons_[static_cast<std::size_t>(i)];
      if (b.fsState & TBSTATE_HIDDEN) continue;
      const bool gap = (b.fsStyle & TBSTYLE_SEP) && b.idCommand == 0;
      if (!gap && GetItemRect(i).right > limit) {
        for (int j = i - 1; j > rowStart && wrapAt < 0; --j) {
          const TBBUTTON& candidate = buttons_[static_cast<std::size_t>(j)];
          if ((candidate.fsStyle & TBSTYLE_SEP) && candidate.idCommand == 0 &&
              !(candidate.fsState & TBSTATE_HIDDEN))
            wrapAt = j;
        }
        if (wrapAt < 0) {
          // Nothing to wrap at in this row: leave it as it is.
          rowStart = i;
        }
      }
      if (b.fsState & TBSTATE_WRAP) rowStart = i + 1;
    }
    if (wrapAt < 0) break;
    buttons_[static_cast<std::size_t>(wrapAt)].fsState |= TBSTATE_WRAP;
    m_aFitWraps.push_back(wrapAt);
    Layout();
  }
  return CountRows();
}

SIZE CPropBar::CalcFixedLayout(bool stretch, bool horizontal) {
  return CToolBar2::CalcFixedLayout(stretch, horizontal);
}

SIZE CPropBar::CalcDynamicLayout(int length, DWORD mode) {
  SetPropButtonSize();
  const int rows = CountRows();
  const int reference = GetReferenceHeight();
  const DWORD dockBits = LM_HORZDOCK | LM_VERTDOCK;
  const DWORD dockedMode = (mode & ~dockBits) | LM_MRUWIDTH;
  if (m_bPropertyLayout && (mode & dockBits)) {
    const bool twoRows = IsPropertyBar() && m_nBreakCommand != -1 && reference != 0 && rows != 2;
    if (twoRows) LayoutButtonRows();
    // A floating bar keeps its own rows: wraps made for a narrow frame go.
    if (IsFloating() && !m_aFitWraps.empty()) WrapRowsToWidth(std::numeric_limits<int>::max());
    SIZE size = CToolBar2::CalcDynamicLayout(length, dockedMode);
    if (twoRows) {
      if (m_bRowsLaidOut || IsHelperMode())
        SetBorders(4, 2, 4, 2);
      else
        SetBorders(8, 15, 8, 0);
      size.cy = reference;
    }
    if (IsPropertyBar() && !IsHelperMode()) size.cy = GetTwoRowHeight();
    if (!IsFloating()) {
      RECT client{};
      if (HWND parent = GetParent()) ::GetClientRect(parent, &client);
      size.cx = (client.right - client.left) + 4;
      // A bar longer than the frame is wide wraps into further rows, and
      // grows by a button row for each, so that every item stays in reach.
      if (client.right > client.left) {
        const int wrapped = WrapRowsToWidth(client.right - client.left);
        if (wrapped > 2) size.cy += (wrapped - 2) * GetButtonSize().cy;
      }
    }
    return size;
  }
  if (m_bPropertyLayout && rows == 1) {
    const bool laidOut = IsPropertyBar() && reference != 0;
    if (laidOut) LayoutButtonRows();
    SIZE size = CToolBar2::CalcDynamicLayout(length, dockedMode);
    if (laidOut) {
      SetBorders(4, 2, 4, 2);
      size.cy = reference;
    }
    return size;
  }
  return CToolBar2::CalcDynamicLayout(length, mode);
}
