// Reversible feedback: elements drawn twice give the picture back byte for
// byte (alpha included), the element pens by loop direction, node markers
// with the large handle on repeated points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/PartEditor.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "render/DIBRenderSurface.h"
#include "tests/graphics/MappingHost.h"
#include "render/partdraw.h"

namespace {

constexpr int kW = 120;
constexpr int kH = 80;

// The layout from (0, 0) at ten pixels per unit on the surface.
class XorHost : public MappingHost {
 public:
  XorHost() : MappingHost(0, 0, kW / 10.0f, kH / 10.0f, kW, kH) {}
  WORD GetViewFlags() const override { return view; }

  WORD view = 0;
};

class XorFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface.Create(kW, kH, 0, "xor"));
    host.Show(surface.GetMemDC());
    graphic.Create(nullptr, &host, false);
    graphic.Editor = &host;
  }
  // Pixels of every colour and alpha, so that no channel hides a change.
  void FillPattern() {
    DWORD* bits = surface.GetBitsInt();
    for (int i = 0; i < kW * kH; ++i) bits[i] = static_cast<DWORD>((i * 2654435761u) ^ (i << 7));
  }
  std::vector<BYTE> Bytes() {
    return std::vector<BYTE>(surface.GetBits(), surface.GetBits() + surface.GetBufferSize());
  }
  COLORREF Pixel(int x, int y) { return GetPixel(surface.GetMemDC(), x, y) & 0x00FFFFFF; }
  // How many pixels of the square around (x, y) differ from the copy.
  int Changed(const std::vector<BYTE>& before, int x, int y, int half) {
    const std::vector<BYTE> now = Bytes();
    int count = 0;
    for (int py = y - half; py < y + half; ++py)
      for (int px = x - half; px < x + half; ++px) {
        const DWORD* a = surface.GetPixelPtr(px, py);
        const std::size_t offset =
            static_cast<std::size_t>(reinterpret_cast<const BYTE*>(a) - surface.GetBits());
        if (std::memcmp(&now[offset], &before[offset], 3) != 0) ++count;
      }
    return count;
  }

  CDIBRenderSurface surface;
  XorHost host;
  CGraphic graphic;
};

}  // namespace

TEST_F(XorFeedbackTest, DrawingTwiceGivesThePictureBack) {
  FillPattern();
  const std::vector<BYTE> before = Bytes();
  VEC start(VT_START, 1, 1);
  VEC line(VT_LINE, 9, 6);
  VEC arc;
  arc.SetArc(FPOINT(9, 6), FPOINT(6, 4), 2.0, VT_ARC);
  VEC bezier(VT_BEZIER, 2, 7);
  bezier.SetCP1(FPOINT(9, 1));
  bezier.aux = FPOINT(2, 2);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(VEC_DrawXOR(&graphic, &line, &start, nullptr, R2_NOTXORPEN, 0), 1);
    graphic.DrawVecXOR(&arc, &line, &bezier);
    graphic.DrawSegmentXOR(FPOINT(0.5f, 7), FPOINT(11, 0.5f));
    graphic.DrawHandleAt(FPOINT(5, 5), 6);
    if (pass == 0) {
      EXPECT_NE(Bytes(), before);
    }
  }
  EXPECT_EQ(Bytes(), before);
  // Without a graphic nothing is drawn.
  EXPECT_EQ(VEC_DrawXOR(nullptr, &line, &start, nullptr, R2_NOTXORPEN, 0), 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(XorFeedbackTest, ElementPensFollowTheLoopDirection) {
  struct Case {
    WORD view;
    DWORD direction;
    COLORREF expected;
  };
  const Case cases[] = {
      {0, VT_CW, 0x000000},
      {kViewShowLoopDir, VT_CW, 0xFF0000},
      {kViewShowLoopDir, VT_CCW, 0x0000FF},
      {kViewShowLoopDir, 0, 0x000000},
      {kViewShowLoopDir | kViewShowStrokes, VT_CW, 0x00FF00},  // the stroke colour
  };
  graphic.Stroke.Color.SetRGB(0x00FF00);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " direction " << c.direction);
    surface.FillPixels(0xFFFFFFFF);
    host.view = c.view;
    VEC previous(VT_START, 1, 4);
    VEC line(VT_LINE | c.direction, 11, 4);
    graphic.DrawVecXOR(&line, &previous, nullptr);
    // R2_NOTXORPEN over white leaves the pen's own colour.
    EXPECT_EQ(Pixel(60, kH - 40), c.expected);
  }
}

TEST_F(XorFeedbackTest, NodeMarkersUseTheLargeHandleOnRepeatedPoints) {
  // A closed square whose last point repeats its start, and an open path
  // that comes back to an earlier middle point.
  graphic.AddVector(VEC(VT_START, 2, 2), false, false, true);
  graphic.AddVector(VEC(VT_LINE, 6, 2), false, false, true);
  graphic.AddVector(VEC(VT_LINE, 6, 6), false, false, true);
  graphic.AddVector(VEC(VT_LINE | VT_END, 2, 2), false, false, true);
  graphic.AddVector(VEC(VT_START, 9, 2), false, false, true);
  graphic.AddVector(VEC(VT_LINE, 9, 5), false, false, true);
  graphic.AddVector(VEC(VT_LINE, 11, 5), false, false, true);
  graphic.AddVector(VEC(VT_LINE | VT_END, 9, 5), false, false, true);
  graphic.CalcBoundsFromVectors();
  FillPattern();
  const std::vector<BYTE> before = Bytes();
  graphic.DrawNodeMarkers(false, DSTINVERT);
  // The loop start is a 10-pixel square and its repeat a 6-pixel one: a
  // ring of 100 - 36 pixels stays inverted.
  EXPECT_EQ(Changed(before, 20, kH - 20, 6), 64);
  // The middle point (9, 5): a 4-pixel handle, then a 6-pixel one: the
  // ring of 36 - 16 pixels.
  EXPECT_EQ(Changed(before, 90, kH - 50, 4), 20);
  // A point marked once: the normal 4-pixel handle.
  EXPECT_EQ(Changed(before, 60, kH - 20, 4), 16);
  graphic.DrawNodeMarkers(false, DSTINVERT);
  EXPECT_EQ(Bytes(), before);
  // Loop starts only: two 10-pixel squares.
  graphic.DrawNodeMarkers(true, DSTINVERT);
  EXPECT_EQ(Changed(before, 20, kH - 20, 6), 100);
  EXPECT_EQ(Changed(before, 60, kH - 20, 4), 0);
}

TEST_F(XorFeedbackTest, ALoopDrawnTwiceErasesItself) {
  graphic.AddVector(VEC(VT_START, 2, 2), false, false, true);
  graphic.AddVector(VEC(VT_LINE, 6, 2), false, false, true);
  graphic.AddVector(VEC(VT_LINE | VT_END, 2, 6), false, false, true);
  graphic.AddVector(VEC(VT_START, 8, 2), false, false, true);
  graphic.AddVector(VEC(VT_LINE | VT_END, 10, 6), false, false, true);
  graphic.CalcBoundsFromVectors();
  FillPattern();
  const std::vector<BYTE> before = Bytes();
  // The first loop only: its first side changes, the second loop does not.
  graphic.DrawLoopXOR(graphic.NextVector(nullptr), nullptr, 0);
  EXPECT_GT(Changed(before, 40, kH - 20, 1), 0);
  EXPECT_EQ(Changed(before, 90, kH - 40, 1), 0);
  graphic.DrawLoopXOR(graphic.NextVector(nullptr), nullptr, 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(XorFeedbackTest, DrawingTwiceOnAWindowGivesItsBackingImageBack) {
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "XorFeedbackWindow";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "XorFeedbackWindow", "xor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, kW, kH, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  // A picture of several colours on the window.
  for (int i = 0; i < 6; ++i) {
    HBRUSH brush = CreateSolidBrush(RGB(40 * i, 255 - 30 * i, (i * 97) & 0xFF));
    RECT r{i * 20, 0, i * 20 + 20, kH};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  host.Show(dc);
  auto Snapshot = [&] {
    BitBlt(surface.GetMemDC(), 0, 0, kW, kH, dc, 0, 0, SRCCOPY);
    return Bytes();
  };
  const std::vector<BYTE> before = Snapshot();
  VEC start(VT_START, 1, 1);
  VEC line(VT_LINE | VT_CW, 11, 7);
  host.view = kViewShowLoopDir;
  graphic.DrawVecXOR(&line, &start, nullptr);
  graphic.DrawHandleAt(FPOINT(6, 4), 4);
  EXPECT_NE(Snapshot(), before);
  graphic.DrawVecXOR(&line, &start, nullptr);
  graphic.DrawHandleAt(FPOINT(6, 4), 4);
  EXPECT_EQ(Snapshot(), before);
  ReleaseDC(window, dc);
  DestroyWindow(window);
}
