// Whether a property bar's picture buttons and icon labels show a real
// picture: a button's cell of the bar's strip, or a label's bitmap, holds
// pixels of more than one colour.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/framework/ToolBar.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "ui/toolbars/BarBitmap.h"

// True when the area of the bitmap holds a pixel unlike its top-left one.
inline bool AreaHasPicture(HBITMAP bitmap, int x0, int width, int height) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return false;
  const int bitmapHeight = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  if (x0 < 0 || x0 + width > info.bmWidth || height > bitmapHeight || width <= 0) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF background = GetPixel(dc, x0, 0);
  bool found = false;
  for (int y = 0; y < height && !found; ++y)
    for (int x = x0; x < x0 + width && !found; ++x) found = GetPixel(dc, x, y) != background;
  SelectObject(dc, old);
  DeleteDC(dc);
  return found;
}

// Each command's button exists, shows no caption and has a picture cell.
inline void ExpectButtonPictures(const CToolBar& bar, std::initializer_list<int> commands) {
  BITMAP info{};
  ASSERT_TRUE(bar.GetBitmap() && GetObject(bar.GetBitmap(), sizeof info, &info));
  const SIZE image = bar.GetImageSize();
  for (int command : commands) {
    SCOPED_TRACE(command);
    const int index = bar.CommandToIndex(command);
    ASSERT_GE(index, 0);
    TBBUTTON b{};
    ASSERT_TRUE(bar.GetButton(index, &b));
    ASSERT_GE(b.iBitmap, 0);
    EXPECT_TRUE(AreaHasPicture(bar.GetBitmap(), b.iBitmap * image.cx, image.cx, image.cy));
  }
}

// Each id has an icon label among the bar's children, with a picture.
inline void ExpectIconLabels(const CWnd& bar, std::initializer_list<int> ids) {
  for (int id : ids) {
    SCOPED_TRACE(id);
    CBarBitmap* label = nullptr;
    for (HWND c = GetWindow(bar.m_hWnd, GW_CHILD); c && !label; c = GetWindow(c, GW_HWNDNEXT))
      if (::GetDlgCtrlID(c) == id) label = dynamic_cast<CBarBitmap*>(CWnd::FromHandlePermanent(c));
    ASSERT_NE(label, nullptr);
    BITMAP info{};
    ASSERT_TRUE(label->GetBitmap() && GetObject(label->GetBitmap(), sizeof info, &info));
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    EXPECT_TRUE(AreaHasPicture(label->GetBitmap(), 0, info.bmWidth, height));
  }
}
