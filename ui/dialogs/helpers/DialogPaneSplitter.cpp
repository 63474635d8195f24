/*
 * Turns a mouse drag on a narrow bar into a new border between two panes. Button down borrows the
 * parent's device context and takes the capture, moves shift an inverted bar drawn through that
 * context, and button up resizes the panes and the splitter. The drawing depends on strict pairs:
 * the bar last drawn at lastX_ is erased there before lastX_ changes or the context is given back.
 */
#include "ui/dialogs/helpers/DialogPaneSplitter.h"

#include <algorithm>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/dialogs/helpers/DialogAnchors.h"

namespace {

constexpr int kHalfWidth = 3;

void SizeWestEastCursor() { SetCursor(LoadCursor(nullptr, IDC_SIZEWE)); }

}  // namespace

CDialogPaneSplitter::~CDialogPaneSplitter() {
  if (dragging_) EndDrag();
}

// The coordinates are taken as signed, because under capture the mouse can stand left of the
// splitter: -15 in a borderless splitter at 200 gives 185 in the parent.
int CDialogPaneSplitter::ParentX(LPARAM lParam) const {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(m_hWnd, &p);
  ScreenToClient(GetParent(), &p);
  return p.x;
}

void CDialogPaneSplitter::DrawTracker(int x) const {
  if (!dragDc_) return;
  const RECT self = GetChildRect(GetParent(), m_hWnd);
  // Drawn twice in the same place it erases itself (inverting mix mode).
  HGDIOBJ oldPen = SelectObject(dragDc_, GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dragDc_, GetStockObject(BLACK_BRUSH));
  // Without a pen the right and bottom edges are not filled, hence the extra 1: x = 100 runs from
  // 97 to 104 and covers pixels 97 to 102.
  Rectangle(dragDc_, x - kHalfWidth, self.top, x + kHalfWidth + 1, self.bottom + 1);
  SelectObject(dragDc_, oldBrush);
  SelectObject(dragDc_, oldPen);
}

void CDialogPaneSplitter::PlaceAt(int x) {
  HWND parent = GetParent();
  const RECT self = GetChildRect(parent, m_hWnd);
  // A release beyond a pane's far edge leaves that pane one pixel wide
  // rather than turned inside out.
  if (left_) x = std::max(x, static_cast<int>(GetChildRect(parent, left_).left) + kHalfWidth + 1);
  // With the right pane ending at 400, x stops at 396, so the pane begins at 399.
  if (right_) x = std::min(x, static_cast<int>(GetChildRect(parent, right_).right) - kHalfWidth - 1);
  if (left_) {
    const RECT r = GetChildRect(parent, left_);
    ::MoveWindow(left_, r.left, r.top, x - kHalfWidth - r.left, r.bottom - r.top, TRUE);
  }
  if (right_) {
    const RECT r = GetChildRect(parent, right_);
    ::MoveWindow(right_, x + kHalfWidth, r.top, r.right - (x + kHalfWidth), r.bottom - r.top, TRUE);
  }
  ::MoveWindow(m_hWnd, x - kHalfWidth, self.top, 2 * kHalfWidth, self.bottom - self.top, TRUE);
}

// The flag falls first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns; with the
// flag still set, that handler would draw the tracker again and enter here a second time.
void CDialogPaneSplitter::EndDrag() {
  dragging_ = false;
  ReleaseCapture();
  if (dragDc_) {
    SetROP2(dragDc_, savedMode_);
    ReleaseDC(GetParent(), dragDc_);
    dragDc_ = nullptr;
  }
}

LRESULT CDialogPaneSplitter::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN: {
      dragging_ = true;
      dragDc_ = GetDC(GetParent());
      // With a black brush this mode inverts what is on the screen.
      savedMode_ = dragDc_ ? SetROP2(dragDc_, R2_NOTXORPEN) : 0;
      lastX_ = ParentX(lParam);
      DrawTracker(lastX_);
      SetCapture(m_hWnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      SizeWestEastCursor();
      if (dragging_) {
        DrawTracker(lastX_);
        lastX_ = ParentX(lParam);
        DrawTracker(lastX_);
      }
      return 0;
    case WM_SETCURSOR:
      SizeWestEastCursor();
      return TRUE;
    case WM_LBUTTONUP: {
      if (!dragging_) return 0;
      // Erasing needs the device context, which EndDrag gives back. The point is converted before
      // PlaceAt moves the window it is relative to.
      DrawTracker(lastX_);
      const int x = ParentX(lParam);
      EndDrag();
      PlaceAt(x);
      UpdateWindow(GetParent());
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the drag ends where it was.
      if (dragging_ && reinterpret_cast<HWND>(lParam) != m_hWnd) {
        DrawTracker(lastX_);
        EndDrag();
      }
      return 0;
    case WM_PAINT:
      // Marks the area as painted without drawing; otherwise WM_PAINT would keep coming.
      ValidateRect(m_hWnd, nullptr);
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
