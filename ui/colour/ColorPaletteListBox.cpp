/*
 * Shows a palette as a list whose rows the user can select as a range and drag with the right
 * button. WindowProc routes the mouse to OnPress, OnDragMove and OnRightRelease, while a timer
 * scrolls during a drag and 't' or 'b' sends the range to an end. The state they share is the
 * inclusive range first_ to last_, the anchor_ it is grown and moved by, and dragIndex_, the row
 * last dragged over; -1 means none. Moves change the palette itself, and DrawItem reads it by
 * index, so the rows need no refill.
 */
#include "ui/colour/ColorPaletteListBox.h"

#include <vector>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/palettes/ColorPalette.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/TempGdiObjects.h"

namespace {

// The casts to short keep the sign: with the mouse captured, a point above or left of the window
// has negative coordinates.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

CColorPaletteListBox::~CColorPaletteListBox() {
  // The scroll timer outlives each drag, so it is stopped here.
  if (m_hWnd) ::KillTimer(m_hWnd, kScrollTimer);
}

void CColorPaletteListBox::Refill() {
  if (!m_hWnd) return;
  ResetContent();
  if (palette_)
    for (int i = 0; i < palette_->GetCount(); ++i) AddString(palette_->GetColorName(i).c_str());
  SetCurSel(-1);
}

void CColorPaletteListBox::ClearRange() { anchor_ = first_ = last_ = -1; }

int CColorPaletteListBox::GetSelectedIndex(POINT point) const {
  const int count = GetCount();
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i) {
    RECT r{};
    // Right and bottom edges are excluded, so a point on the border of two rows belongs to one of
    // them.
    if (GetItemRect(i, &r) && point.x >= r.left && point.x < r.right && point.y >= r.top &&
        point.y < r.bottom)
      found = i;
  }
  TraceMsg("GetSelectedIndex(%d,%d) = %d", static_cast<int>(point.x), static_cast<int>(point.y),
           found);
  return found;
}

// Sets one end of the range and keeps the other. With anchor 3 and no range, row 6 gives 3 to 6;
// row 1 then gives 1 to 6. Row -1 drops the range, and the anchor row itself leaves an existing
// range as it is.
void CColorPaletteListBox::GrowRange(int i) {
  SetCurSel(i);
  if (i < 0) {
    ClearRange();
  } else if (first_ < 0) {
    first_ = std::min(anchor_ < 0 ? i : anchor_, i);
    last_ = std::max(anchor_ < 0 ? i : anchor_, i);
    if (anchor_ < 0) anchor_ = i;
  } else if (i < anchor_) {
    first_ = i;
  } else if (i > anchor_) {
    last_ = i;
  }
  Invalidate(false);
}

void CColorPaletteListBox::OnPress(POINT point, WPARAM keys, bool right) {
  rightPress_ = right ? 1 : 0;
  const int i = GetSelectedIndex(point);
  if (keys & MK_SHIFT) {
    GrowRange(i);
    return;
  }
  if (right && i < 0) return;
  // A right press keeps the range, since it may begin a drag of it; a left press starts afresh.
  if (!right) ClearRange();
  anchor_ = i;
  dragIndex_ = i;
  SetCurSel(i);
  Invalidate(false);
}

void CColorPaletteListBox::ReportChange() {
  // Without a flag to set, neither the flag nor the parent's message is used.
  if (!changed_) return;
  *changed_ = 1;
  if (HWND parent = GetParent()) ::SendMessage(parent, kChangedMessage, 0, 0);
}

// Moves the range so that the anchor lands on row t. With rows 2 to 4, anchor 3 and t = 5, d is 2
// and the range becomes 4 to 6 with anchor 5. A move that would push either end out of the palette
// is dropped whole.
void CColorPaletteListBox::MoveRange(int t) {
  if (!palette_ || first_ < 0) return;
  // Holds OnTimer off while the palette is being rearranged.
  moving_ = true;
  const int count = palette_->GetCount();
  const int d = t - anchor_;
  if (first_ + d >= 0 && last_ + d < count && last_ < count) {
    std::vector<CColor6> moved(palette_->GetColors().begin() + first_,
                               palette_->GetColors().begin() + last_ + 1);
    // The index stays at first_ because each removal shifts the following colours down by one.
    for (int i = first_; i <= last_; ++i) palette_->RemoveAt(first_);
    int at = first_ + d;
    for (const CColor6& color : moved) palette_->InsertAt(color, at++);
    anchor_ += d;
    first_ += d;
    last_ += d;
    SetCurSel(first_);
    Invalidate(false);
  }
  moving_ = false;
}

void CColorPaletteListBox::OnDragMove(POINT point) {
  const int target = GetSelectedIndex(point);
  if (first_ >= 0) {
    // After a move the anchor is the row under the mouse, so further movement within that row does
    // nothing.
    if (target == anchor_) return;
    MoveRange(target);
  } else {
    if (target == dragIndex_) return;
    const int count = palette_ ? palette_->GetCount() : 0;
    if (dragIndex_ >= 0 && target >= 0 && dragIndex_ < count) {
      const CColor6 color = palette_->GetColor(dragIndex_);
      palette_->RemoveAt(dragIndex_);
      // Counted after the removal: of 5 colours, dropping one on row 4 leaves 4, so it goes to the
      // end.
      const bool append = target >= palette_->GetCount();
      palette_->InsertAt(color, target);
      SetCurSel(append ? palette_->GetCount() - 1 : target);
      // A single colour is reported at every step, a dragged range only on release.
      ReportChange();
      Invalidate(append);
    }
  }
  ::UpdateWindow(m_hWnd);
  dragIndex_ = target;
  // Done once per drag. The capture keeps mouse moves coming from outside the window, where
  // OnTimer scrolls.
  if (!scrolling_) {
    scrolling_ = true;
    ::SetTimer(m_hWnd, kScrollTimer, kScrollInterval, nullptr);
    ::SetCapture(m_hWnd);
  }
}

void CColorPaletteListBox::OnRightRelease(WPARAM keys) {
  if (!(keys & MK_SHIFT) && first_ >= 0) {
    ClearRange();
    SetCurSel(-1);
    Invalidate(false);
  }
  // Set only once a drag has reached another row, so a plain right click reports nothing.
  if (scrolling_) {
    // The timer runs on; its ticks do nothing until the next drag.
    ReportChange();
    scrolling_ = false;
  }
  ::ReleaseCapture();
}

void CColorPaletteListBox::OnTimer() {
  if (moving_ || !scrolling_) return;
  // The mouse may rest outside without sending moves, so its last position is used, turned into
  // screen coordinates to compare with the window's rectangle.
  POINT at = lastPoint_;
  ::ClientToScreen(m_hWnd, &at);
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  const int top = GetTopIndex();
  if (at.y <= window.top) {
    if (top > 0) SetTopIndex(top - 1);
  } else if (at.y >= window.bottom) {
    const RECT client = GetClientRect();
    const int bottom = GetSelectedIndex(POINT{5, client.bottom - 5});
    const int next = bottom + 1;
    if (bottom >= 0 && next < GetCount() - 1)
      SetTopIndex(top + 1);
    else
      TraceMsg("iTop + visible_count [%d] >= bottom_index [%d]", next, bottom);
  }
}

// Returns false for a key it does not use, which then goes to the list box. Only lower-case
// letters match.
bool CColorPaletteListBox::OnRangeKey(WPARAM ch) {
  if (!DragEnabled() || first_ < 0 || !palette_) return false;
  int target = 0;
  if (ch == 't') {
    anchor_ = first_;
    target = 0;
    TraceMsg("home");
    MoveRange(target);
  } else if (ch == 'b') {
    // Anchoring at the last row brings the range's end to the palette's end: 2 to 4 of 10 colours
    // moves by 5 to 7 to 9.
    anchor_ = last_;
    target = palette_->GetCount() - 1;
    const int oldTop = GetTopIndex();
    MoveRange(target);
    const RECT client = GetClientRect();
    const int bottom = GetSelectedIndex(POINT{5, client.bottom - 5});
    if (bottom >= 0) SetTopIndex(std::max(0, target + oldTop - bottom));
    TraceMsg("end");
  } else {
    return false;
  }
  ::UpdateWindow(m_hWnd);
  dragIndex_ = target;
  return true;
}

LRESULT CColorPaletteListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Presses are not passed on to the list box, so selection and range are set by OnPress alone.
    case WM_LBUTTONDOWN:
      OnPress(PointOf(lParam), wParam, false);
      return 0;
    case WM_RBUTTONDOWN:
      OnPress(PointOf(lParam), wParam, true);
      return 0;
    case WM_RBUTTONUP:
      OnRightRelease(wParam);
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case WM_MOUSEMOVE:
      lastPoint_ = PointOf(lParam);
      if (DragEnabled() && (wParam & MK_RBUTTON)) {
        OnDragMove(lastPoint_);
        return 0;
      }
      return CListBox::WindowProc(msg, wParam, lParam);
    case WM_TIMER:
      if (wParam == kScrollTimer) {
        OnTimer();
        return 0;
      }
      break;
    case WM_CHAR:
      TraceMsg("WM_CHAR");
      TraceMsg("OnChar WM_CHAR");
      if (OnRangeKey(wParam)) return 0;
      break;
    case WM_SYSCHAR:
      TraceMsg("WM_SYSCHAR");
      break;
    default:
      break;
  }
  return CListBox::WindowProc(msg, wParam, lParam);
}

void CColorPaletteListBox::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = kItemHeight; }

void CColorPaletteListBox::DrawItem(DRAWITEMSTRUCT* item) {
  const int i = static_cast<int>(item->itemID);
  // An empty list can ask for item -1, which has no colour to draw.
  if (i < 0 || !palette_ || i >= palette_->GetCount()) return;
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  CColor6 color;
  palette_->GetColorAt(color, i);
  COLORREF screen = color.ToCOLORREF();
  CMTranslateColor(nullptr, screen, color, true);
  {
    CTempBrush swatch(dc, screen);
    Rectangle(dc, r.left, r.top, r.left + swatchWidth_ - 2, r.bottom);
  }
  // The list box is given one current row, so the other rows of the range are highlighted here.
  const bool selected = (item->itemState & ODS_SELECTED) || InRange(i);
  RECT text{r.left + swatchWidth_, r.top, r.right, r.bottom};
  {
    HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &text, back);
    DeleteObject(back);
  }
  const std::string shown = std::string(" ") + color.name;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawText(dc, shown.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
