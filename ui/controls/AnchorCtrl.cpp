#include "ui/controls/AnchorCtrl.h"

#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {

// Rows from the top, columns from the left.
constexpr int kCellIndex[3][3] = {{2, 3, 4}, {1, 8, 5}, {0, 7, 6}};

RECT CellRect(const RECT& client, int column, int row) {
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  return RECT{client.left + column * w / 3 + 1, client.top + row * h / 3 + 1,
              client.left + (column + 1) * w / 3 - 1, client.top + (row + 1) * h / 3 - 1};
}

}  // namespace

bool CAnchorCtrl::CreateCtrl(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Anchor", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CAnchorCtrl::IndexOfCell(int column, int row) {
  if (column < 0 || column > 2 || row < 0 || row > 2) return -1;
  return kCellIndex[row][column];
}

void CAnchorCtrl::SetAnchor(int index) {
  if (index < -1 || index > 8) index = -1;
  if (index == anchor_) return;
  anchor_ = index;
  if (m_hWnd) Invalidate(true);
}

bool CAnchorCtrl::CellAt(int x, int y, int& column, int& row) const {
  const RECT client = GetClientRect();
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x >= w || y >= h) return false;
  column = x * 3 / w;
  row = y * 3 / h;
  return true;
}

void CAnchorCtrl::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
    HBRUSH edge = CreateSolidBrush(RGB(90, 90, 90));
    HBRUSH chosen = CreateSolidBrush(RGB(0, 90, 200));
    FillRect(dc, &client, face);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const RECT cell = CellRect(client, column, row);
        if (kCellIndex[row][column] == anchor_) FillRect(dc, &cell, chosen);
        FrameRect(dc, &cell, edge);
      }
    }
    DeleteObject(face);
    DeleteObject(edge);
    DeleteObject(chosen);
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CAnchorCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      int column = 0;
      int row = 0;
      if (!CellAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), column,
                  row) ||
          !IsWindowEnabled())
        return 0;
      SetAnchor(IndexOfCell(column, row));
      if (chosen_) chosen_(anchor_);
      return 0;
    }
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
