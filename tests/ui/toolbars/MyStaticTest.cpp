// The toolbar label paints the button face behind its text, centres the
// text vertically from the left edge and cuts a text too wide at the right.
#include <gtest/gtest.h>

#include "core/startup/SharedFonts.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "ui/toolbars/MyStatic.h"

namespace {

// The label's picture: for each pixel, whether it differs from the face.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const {
    return ink[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) +
               static_cast<std::size_t>(x)];
  }
  int Rows(bool top) const {
    for (int i = 0; i < height; ++i) {
      const int y = top ? i : height - 1 - i;
      for (int x = 0; x < width; ++x)
        if (At(x, y)) return y;
    }
    return -1;
  }
};

Picture PaintLabel(const char* text, int width, int height) {
  CWnd parent;
  EXPECT_TRUE(parent.CreateEx(0, nullptr, "Bar", WS_POPUP, RECT{0, 0, 400, 100}, nullptr, 0));
  CMyStatic label;
  EXPECT_TRUE(label.Create(text, 0, RECT{0, 0, width, height}, parent.GetSafeHwnd(), 5));
  label.SetFont(GetSharedUIFont(), false);
  HBITMAP bitmap = CreateDIBSection32(width, height, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  label.Paint(dc);
  Picture picture{width, height, {}};
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.ink.push_back(GetPixel(dc, x, y) != face);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return picture;
}

TEST(MyStaticTest, BackgroundCentredTextAndClipping) {
  const Picture empty = PaintLabel("", 60, 20);
  EXPECT_EQ(empty.Rows(true), -1);

  // A tall label: the ink's middle is the label's middle (within the
  // font's asymmetry of ascent and descent).
  const Picture tall = PaintLabel("Feather:", 80, 60);
  const int top = tall.Rows(true);
  const int bottom = tall.Rows(false);
  ASSERT_GE(top, 0);
  EXPECT_NEAR((top + bottom) / 2.0, 30.0, 4.0);
  EXPECT_GT(top, 15);

  // A narrow label shows the same left part as a wide one: the text starts
  // at the left edge and is cut at the right.
  const Picture wide = PaintLabel("Feather: and more", 200, 20);
  const Picture narrow = PaintLabel("Feather: and more", 30, 20);
  bool same = true;
  bool inkNearLeft = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      same = same && narrow.At(x, y) == wide.At(x, y);
      inkNearLeft = inkNearLeft || (x < 4 && narrow.At(x, y));
    }
  EXPECT_TRUE(same);
  EXPECT_TRUE(inkNearLeft);
}

}  // namespace
