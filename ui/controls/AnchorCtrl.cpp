/*
 * Turns presses and drags over a three-by-three grid into an anchor index and paints the grid.
 * CellRect holds the geometry for both Paint and CellAt, so what is drawn and what is hit stay in
 * step. User picks go from WindowProc through Choose, which notifies the owner; SetAnchor changes
 * the same state silently, so an owner may call it while handling a notice without being called
 * again.
 */
#include "ui/controls/AnchorCtrl.h"

#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"

namespace {

// Rows from the top, columns from the left.
constexpr int kCellIndex[3][3] = {{2, 3, 4}, {1, 8, 5}, {0, 7, 6}};
// The order the cells are painted in.
constexpr int kPaintOrder[9] = {2, 3, 4, 5, 6, 7, 0, 1, 8};
constexpr unsigned kCellCursor = 387;
constexpr COLORREF kDisabledGrey = RGB(180, 180, 180);
constexpr COLORREF kFrameGrey = RGB(100, 100, 100);

// Searches the grid with the out-parameters as loop counters: index 5 gives row 1, column 2. When
// it answers false both are 3, so callers must not use them.
bool CellOf(int index, int& column, int& row) {
  for (row = 0; row < 3; ++row)
    for (column = 0; column < 3; ++column)
      if (kCellIndex[row][column] == index) return true;
  return false;
}

HCURSOR CellCursor() {
  HCURSOR cursor = LoadResCursor(kCellCursor);
  return cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
}

}  // namespace

bool CAnchorCtrl::CreateCtrl(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Anchor", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

RECT CAnchorCtrl::CellRect(int index) {
  int column = 0, row = 0;
  // An unknown index gives an empty rectangle, which no point can hit.
  if (!CellOf(index, column, row)) return RECT{0, 0, 0, 0};
  // Index 5 (column 2, row 1) gives {14, 7, 19, 12}.
  return RECT{column * kCellPitch, row * kCellPitch, column * kCellPitch + kCellSize,
              row * kCellPitch + kCellSize};
}

int CAnchorCtrl::CellAt(int x, int y) {
  // The two-pixel gaps between cells belong to none: x = 4 hits the first column, x = 5 and x = 6
  // hit nothing.
  for (int index = 0; index < 9; ++index) {
    const RECT r = CellRect(index);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return index;
  }
  return -1;
}

void CAnchorCtrl::SetAnchor(int index) {
  if (index < -1 || index > 8) index = -1;
  if (index == anchor_) return;
  anchor_ = index;
  if (m_hWnd) Invalidate(true);
}

void CAnchorCtrl::SetHover(int index) {
  if (index < -1 || index > 8) index = -1;
  if (index == hover_) return;
  hover_ = index;
  if (m_hWnd) Invalidate(true);
}

// index is what is shown, told what the owner hears. After a Ctrl-click GetAnchor therefore
// answers 0 although -1 was told. There is no test for an unchanged index, so each held move over
// a cell notifies again.
void CAnchorCtrl::Choose(int index, int told) {
  anchor_ = index < 0 ? 0 : index;
  if (m_hWnd) Invalidate(true);
  if (chosen_) chosen_(told);
  if (m_hWnd)
    if (HWND parent = GetParent())
      ::SendMessage(parent, WM_ANCHOR_CHANGED, static_cast<WPARAM>(told), 0);
}

void CAnchorCtrl::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    enabledAtPaint_ = IsWindowEnabled();
    const RECT client = GetClientRect();
    {
      CTempBrush face(dc, RGB(240, 240, 240));
      FillRect(dc, &client, face.Get());
    }
    CTempBrush ink(dc, enabledAtPaint_ ? RGB(0, 0, 0) : kDisabledGrey);
    CTempBrush white(dc, RGB(255, 255, 255));
    for (int index : kPaintOrder) {
      const RECT cell = CellRect(index);
      if (index == anchor_) {
        // The chosen cell is filled 6 by 6 pixels, one more than its hit rectangle each way; the
        // pitch of 7 still leaves a one-pixel gap.
        const RECT chosen{cell.left, cell.top, cell.left + kCellSize + 1, cell.top + kCellSize + 1};
        FillRect(dc, &chosen, ink.Get());
      } else {
        const RECT inner{cell.left + 1, cell.top + 1, cell.left + 5, cell.top + 5};
        FillRect(dc, &inner, white.Get());
        DrawRectOutlineSolid(dc, cell, enabledAtPaint_ ? kFrameGrey : kDisabledGrey);
      }
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CAnchorCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The casts through short keep the sign of coordinates left of or above the client area.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only flicker.
      return 1;
    case WM_LBUTTONDOWN: {
      if (!IsWindowEnabled()) return 0;
      if ((wParam & MK_CONTROL) || (GetKeyState(VK_CONTROL) & 0x8000)) {
        // No anchor: the lower-left cell shows, the owner hears -1.
        Choose(-1, -1);
        return 0;
      }
      const int index = CellAt(x, y);
      if (index >= 0) Choose(index, index);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const int index = CellAt(x, y);
      const bool held = (wParam & MK_LBUTTON) != 0;
      if (index >= 0) {
        SetCursor(CellCursor());
        if (held && IsWindowEnabled())
          Choose(index, index);
        else
          SetHover(index);
      } else if (held) {
        // A drag that slips into a gap or outside keeps both the last choice and the hover cell.
        SetCursor(CellCursor());
      } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        SetHover(-1);
      }
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
