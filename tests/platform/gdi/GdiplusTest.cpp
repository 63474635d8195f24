// Anti-aliased shapes on device contexts.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/ImageDcTarget.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

using namespace Gdiplus;

TEST(Gdiplus, SmoothFillsBlendTheirEdgesAndAlpha) {
  GdiTestSurface s(40, 40);
  Graphics g(s.dc());
  g.SetSmoothingMode(SmoothingModeHighQuality);
  SolidBrush black(Color(255, 0, 0, 0));
  ASSERT_EQ(g.FillEllipse(&black, 5, 5, 30, 30), Ok);
  EXPECT_EQ(s.Rgb(20, 20), 0u);
  EXPECT_EQ(s.Rgb(1, 1), 0x00FFFFFFu);
  int partial = 0;
  for (int x = 0; x < 40; ++x) {
    const std::uint32_t v = s.Rgb(x, 9);
    partial += v != 0 && v != 0x00FFFFFF;
  }
  EXPECT_GT(partial, 0);                 // anti-aliased edge
  EXPECT_EQ(s.At(20, 20) >> 24, 0xFFu);  // drawn pixels are opaque
  SolidBrush half(Color(128, 255, 255, 255));
  g.FillRectangle(&half, 0, 0, 40, 40);
  const std::uint32_t mid = s.Rgb(20, 20) & 0xFF;
  EXPECT_GE(mid, 0x7Fu);
  EXPECT_LE(mid, 0x81u);
}

TEST(Gdiplus, PathsFollowRowOrderAndClip) {
  GdiTestSurface s(20, 20, /*topDown=*/false);
  HRGN clip = CreateRectRgn(0, 0, 10, 20);
  SelectClipRgn(s.dc(), clip);
  DeleteObject(clip);
  Graphics g(s.dc());
  Pen pen(Color(255, 255, 0, 0), 3.0f);
  pen.SetLineJoin(LineJoinRound);
  pen.SetMiterLimit(3.0f);
  GraphicsPath path;
  const PointF pts[] = {{2, 3}, {17, 3}};
  path.AddLines(pts, 2);
  ASSERT_EQ(g.DrawPath(&pen, &path), Ok);
  EXPECT_EQ(s.Rgb(5, 3), 0x00FF0000u);  // device row 3, whatever the memory order
  EXPECT_EQ(s.Rgb(5, 16), 0x00FFFFFFu);
  EXPECT_EQ(s.Rgb(15, 3), 0x00FFFFFFu);  // outside the clip region
  EXPECT_EQ(g.DrawPath(&pen, nullptr), InvalidParameter);
}

// What a drawing sequence runs on: a DC, and a way to put other pixels
// under it and back (another bitmap, or the window image replaced).
struct Target {
  HDC dc = nullptr;
  std::function<void()> swap;
  std::function<void()> back;
};

// One step: plain GDI on the DC, or a call on one of two Graphics with the
// modes it asks for.
struct Step {
  std::function<void(Target&)> gdi;
  std::function<Status(Graphics&)> draw;
  bool second = false;
  SmoothingMode smoothing = SmoothingModeHighQuality;
  PixelOffsetMode offset = PixelOffsetModeDefault;
};

Step Gdi(std::function<void(Target&)> f) { return Step{std::move(f), {}}; }
Step Draw(std::function<Status(Graphics&)> f, bool second = false,
          SmoothingMode smoothing = SmoothingModeHighQuality,
          PixelOffsetMode offset = PixelOffsetModeDefault) {
  return Step{{}, std::move(f), second, smoothing, offset};
}

// Lines, fills, paths and text with the DC's clip, mapping and pixels
// changed in between, some drawn by a second Graphics on the same DC.
std::vector<Step> MixedSequence() {
  static const SolidBrush blue(Color(128, 0, 0, 255));
  static const SolidBrush black(Color(200, 0, 0, 0));
  static const SolidBrush yellow(Color(160, 255, 220, 0));
  static const Pen red(Color(255, 255, 0, 0), 0.5f);
  static const Pen green(Color(255, 0, 160, 0), 2.5f);
  static Pen thick(Color(180, 0, 0, 120), 3.0f);
  static Pen dashed(Color(255, 90, 40, 0), 2.0f);
  thick.SetLineJoin(LineJoinMiter);
  dashed.SetDashStyle(DashStyleDash);
  const PointF star[] = {{30, 4}, {36, 40}, {6, 14}, {56, 14}, {24, 40}};
  const PointF zigzag[] = {{2, 44}, {12, 30}, {22, 44}, {32, 30}, {42, 44}};
  return {
      Draw([](Graphics& g) { return g.FillRectangle(&blue, 4, 4, 30, 20); }),
      Draw([](Graphics& g) { return g.DrawLine(&red, 1.3f, 40.0f, 60.0f, 3.7f); }),
      Gdi([](Target& t) { Rectangle(t.dc, 10, 10, 40, 30); }),
      Draw([](Graphics& g) {
        return g.DrawBezier(&green, {2, 2}, {60, 5}, {3, 45}, {62, 44});
      }),
      Gdi([](Target& t) { TextOut(t.dc, 3, 20, "Ab", 2); }),
      Draw([star](Graphics& g) {
        GraphicsPath path(FillModeWinding);
        path.AddPolygon(star, 5);
        path.AddEllipse(40, 20, 18, 14);
        return g.FillPath(&yellow, &path);
      }),
      Gdi([](Target& t) { IntersectClipRect(t.dc, 8, 6, 50, 40); }),
      Draw([](Graphics& g) { return g.FillEllipse(&black, 0, 0, 40, 30); }),
      Gdi([](Target& t) { SetViewportOrgEx(t.dc, 5, 3, nullptr); }),
      Draw([star](Graphics& g) { return g.DrawPolygon(&thick, star, 5); }),
      Gdi([](Target& t) {
        SetMapMode(t.dc, MM_ANISOTROPIC);
        SetWindowExtEx(t.dc, 100, 100, nullptr);
        SetViewportExtEx(t.dc, 50, 75, nullptr);
      }),
      Draw([](Graphics& g) { return g.DrawRectangle(&dashed, 10, 10, 80, 40); }),
      Draw([](Graphics& g) { return g.DrawLine(&green, 0, 0, 120, 60); }, false, SmoothingModeNone),
      Gdi([](Target& t) { IntersectClipRect(t.dc, 0, 0, 60, 50); }),
      Draw([](Graphics& g) { return g.FillRectangle(&black, 0, 30, 120, 10); }),
      Draw([](Graphics& g) { return g.DrawEllipse(&red, 20, 5, 60, 40); }, false,
           SmoothingModeAntiAlias, PixelOffsetModeHalf),
      Draw([](Graphics& g) { return g.FillRectangle(&yellow, 20, 20, 30, 20); }, true),
      Draw([](Graphics& g) { return g.DrawLine(&red, 0, 20, 120, 20); }),
      Gdi([](Target& t) {
        SaveDC(t.dc);
        SelectClipRgn(t.dc, nullptr);
        SetMapMode(t.dc, MM_TEXT);
        SetViewportOrgEx(t.dc, 0, 0, nullptr);
      }),
      Draw([](Graphics& g) { return g.FillRectangle(&blue, 40, 30, 30, 20); }),
      Gdi([](Target& t) { RestoreDC(t.dc, -1); }),
      Draw([zigzag](Graphics& g) { return g.DrawLines(&thick, zigzag, 5); }),
      Gdi([](Target& t) { t.swap(); }),
      Draw([](Graphics& g) { return g.FillEllipse(&black, 10, 10, 50, 40); }),
      Gdi([](Target& t) { PatBlt(t.dc, 0, 0, 20, 20, DSTINVERT); }),
      Draw([zigzag](Graphics& g) { return g.DrawLines(&green, zigzag, 5); }, true),
      Gdi([](Target& t) { t.back(); }),
      Draw([star](Graphics& g) { return g.FillPolygon(&blue, star, 5); }),
      Gdi([](Target& t) { TextOut(t.dc, 30, 2, "x", 1); }),
      Draw([](Graphics& g) { return g.DrawLine(&red, 0, 47, 63, 0); }),
  };
}

// Runs the steps with each Graphics kept for the whole sequence, or with a
// new Graphics for every call (each call opening and ending its own painter).
void Run(Target& t, const std::vector<Step>& steps, bool kept) {
  Graphics first(t.dc), second(t.dc);
  for (const Step& step : steps) {
    if (step.gdi) {
      step.gdi(t);
      continue;
    }
    std::unique_ptr<Graphics> fresh;
    if (!kept) fresh = std::make_unique<Graphics>(t.dc);
    Graphics& g = fresh ? *fresh : step.second ? second : first;
    g.SetSmoothingMode(step.smoothing);
    g.SetPixelOffsetMode(step.offset);
    ASSERT_EQ(step.draw(g), Ok);
  }
}

// A 32-bit DIB section of the size, its pixels white with no alpha.
HBITMAP Dib(int width, int height, bool topDown, void** bits) {
  HBITMAP bitmap = GdiTestSurface::CreateDib(width, height, topDown, bits);
  if (bitmap) std::memset(*bits, 0xFF, static_cast<std::size_t>(width) * height * 4);
  return bitmap;
}

std::vector<std::uint8_t> Bytes(const void* bits, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(bits);
  return std::vector<std::uint8_t>(p, p + size);
}

// The pixels a sequence leaves on a memory DC (top-down or bottom-up rows)
// and on the other bitmap selected into it for a while.
std::vector<std::uint8_t> DrawnOnMemoryDc(bool topDown, bool kept) {
  GdiTestSurface s(64, 48, topDown);
  void* spareBits = nullptr;
  HBITMAP spare = Dib(64, 48, !topDown, &spareBits);
  HGDIOBJ held = nullptr;
  Target t{s.dc(), [&] { held = SelectObject(s.dc(), spare); },
           [&] { SelectObject(s.dc(), held); }};
  Run(t, MixedSequence(), kept);
  std::vector<std::uint8_t> out = Bytes(s.bits(), 64 * 48 * 4);
  const std::vector<std::uint8_t> more = Bytes(spareBits, 64 * 48 * 4);
  out.insert(out.end(), more.begin(), more.end());
  DeleteObject(spare);
  return out;
}

// The pixels a sequence leaves on an opaque window-like image DC whose
// image is replaced half way, starting from pixels with no alpha.
std::vector<std::uint8_t> DrawnOnImageDc(bool kept) {
  auto image = std::make_unique<QImage>(64, 48, QImage::Format_RGB32);
  image->fill(0x00FFFFFFu);
  QImage first;
  HDC dc = ImageDcTarget::CreateDC(image.get(), true);
  Target t{dc,
           [&] {
             first = *image;
             first.detach();
             QImage replaced(64, 48, QImage::Format_RGB32);
             replaced.fill(0x00102030u);
             *image = replaced;
           },
           [] {}};
  Run(t, MixedSequence(), kept);
  DeleteDC(dc);
  std::vector<std::uint8_t> out = Bytes(first.constBits(), first.sizeInBytes());
  const std::vector<std::uint8_t> more = Bytes(image->constBits(), image->sizeInBytes());
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

TEST(Gdiplus, KeptPainterDrawsTheSamePixelsAsAPainterPerCall) {
  for (bool topDown : {true, false}) {
    const std::vector<std::uint8_t> perCall = DrawnOnMemoryDc(topDown, false);
    EXPECT_EQ(DrawnOnMemoryDc(topDown, true), perCall) << "top-down " << topDown;
    // The sequence draws on both bitmaps.
    EXPECT_NE(std::memcmp(perCall.data(), perCall.data() + 64 * 48 * 4, 64 * 48 * 4), 0);
  }
  EXPECT_EQ(DrawnOnImageDc(true), DrawnOnImageDc(false));
}

// A Graphics kept past its DC and bitmap neither draws nor touches them.
TEST(Gdiplus, GraphicsOutlivingItsDcAndBitmapFails) {
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = Dib(8, 8, true, &bits);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto g = std::make_unique<Graphics>(dc);
  const SolidBrush black(Color(255, 0, 0, 0));
  ASSERT_EQ(g->FillRectangle(&black, 0, 0, 4, 4), Ok);
  EXPECT_EQ(static_cast<const std::uint32_t*>(bits)[8 + 1] & 0xFFFFFFu, 0u);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_EQ(g->FillRectangle(&black, 0, 0, 4, 4), InvalidParameter);
  g.reset();
}

}  // namespace
