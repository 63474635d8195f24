// Counting of drawing objects made through the counted wrappers, and the
// "GDI Object Stats" window: the kind lines count every object made, the
// summary line creations minus deletions, and the platform's registry the
// objects still alive.
#include "debug/GdiObjectStats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/dialogs/DialogControls.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

std::string Line(HWND list, int index) {
  char text[128] = {};
  SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

TEST(GdiObjectStatsTest, PensAndFontsAreCountedByKindNetAndLive) {
  // Other tests may already have made objects, so only the differences from these starting values
  // are compared.
  const int pens = CountGdiObjectsOfKind(kGdiPens);
  const int fonts = CountGdiObjectsOfKind(kGdiFonts);
  const int net = GdiNetObjectCount();
  auto& registry = GdiObjectRegistry::Instance();
  const int livePens = registry.Count(GdiKind::Pen);
  const int liveFonts = registry.Count(GdiKind::Font);

  HPEN made[3];
  for (int i = 0; i < 3; ++i) made[i] = GdiCreatePen(0, i + 1, 0);
  HFONT faces[2];
  for (HFONT& face : faces)
    face = GdiCreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
  // One pen goes early so that the views disagree: three pens made but two alive, and a net count
  // of 3 + 2 - 1 = 4.
  EXPECT_TRUE(GdiDeleteObject(made[0]));

  EXPECT_EQ(registry.Count(GdiKind::Pen) - livePens, 2);
  EXPECT_EQ(registry.Count(GdiKind::Font) - liveFonts, 2);
  EXPECT_EQ(CountGdiObjectsOfKind(kGdiPens) - pens, 3);  // kinds never go down
  EXPECT_EQ(CountGdiObjectsOfKind(kGdiFonts) - fonts, 2);
  EXPECT_EQ(GdiNetObjectCount() - net, 4);

  // A null delete answers 0 and changes nothing.
  EXPECT_EQ(GdiDeleteObject(nullptr), 0);
  EXPECT_EQ(GdiNetObjectCount() - net, 4);
  EXPECT_EQ(CountGdiObjectsOfKind(kGdiPens) - pens, 3);

  for (int i = 1; i < 3; ++i) GdiDeleteObject(made[i]);
  for (HFONT face : faces) GdiDeleteObject(face);
  // With the last two pens and both fonts gone, creations and deletions cancel out again.
  EXPECT_EQ(GdiNetObjectCount(), net);
}

TEST(GdiObjectStatsTest, FailedDeletesStillLowerTheNetCountAndTrace) {
  TraceCapture trace;
  HPEN pen = GdiCreatePen(0, 1, 0);
  HDC dc = GdiCreateCompatibleDC(nullptr);
  // This direct call bypasses the counters, so the net count taken next still includes the pen.
  ASSERT_TRUE(DeleteObject(pen));  // deleted behind the wrapper's back
  const int net = GdiNetObjectCount();
  EXPECT_FALSE(GdiDeleteObject(pen));
  // The net count follows delete calls, not their success: the failed call lowers it by one all
  // the same.
  EXPECT_EQ(GdiNetObjectCount(), net - 1);
  EXPECT_NE(TraceCapture::Connection().find("ERROR DELETING GDI OBJECT"), std::string::npos);
  EXPECT_TRUE(GdiDeleteDC(dc));
  EXPECT_FALSE(GdiDeleteDC(dc));
  // Three calls since the net count was taken: the failed pen delete, the good DC delete and the
  // repeated one that fails.
  EXPECT_EQ(GdiNetObjectCount(), net - 3);
  EXPECT_NE(TraceCapture::Connection().find("ERROR DELETING DC"), std::string::npos);
}

TEST(GdiObjectStatsTest, WindowFillsAtTheFirstRegistrationAndRewritesChangedLines) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.LoadFrame(0, "Host"));
  // The test needs to start without a window, because it checks how a new one is filled.
  ASSERT_EQ(GdiStatsWindow(), nullptr);
  HWND list = ShowGdiStatsWindow(frame.GetSafeHwnd(), true);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  // Showing the window writes no lines; the list stays empty until an object is next counted.
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);

  // A single creation fills in the lines of all kinds at once, not just the one for brushes.
  HBRUSH brush = GdiCreateSolidBrush(0xFF);
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kGdiObjectKindCount);
  const std::string brushes = std::to_string(CountGdiObjectsOfKind(kGdiBrushes)) + " Brushes";
  EXPECT_EQ(Line(list, kGdiBrushes), brushes);
  EXPECT_EQ(Line(list, kGdiRegion), std::to_string(CountGdiObjectsOfKind(kGdiRegion)) + " Region");
  const std::string net = std::to_string(GdiNetObjectCount()) + " (";
  // Searching backwards from position 0 matches only at the start, so this tests a prefix. The
  // text after the bracket is left open.
  EXPECT_EQ(Line(list, 0).rfind(net, 0), 0u) << Line(list, 0);
  EXPECT_NE(Line(list, 0).find(" Net allocs"), std::string::npos);

  // Hidden and shown again, the lines stay; a delete rewrites the summary
  // line only.
  ShowGdiStatsWindow(frame.GetSafeHwnd(), false);
  EXPECT_FALSE(IsWindowVisible(list));
  ShowGdiStatsWindow(frame.GetSafeHwnd(), true);
  GdiDeleteObject(brush);
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kGdiObjectKindCount);
  EXPECT_EQ(Line(list, 0).rfind(std::to_string(GdiNetObjectCount()) + " (", 0), 0u);
  // The brush is gone but its line is unchanged, since a kind's total does not go down.
  EXPECT_EQ(Line(list, kGdiBrushes), brushes);
}

TEST(GdiObjectStatsTest, DisplayDCsAndDeviceBitmapsAreCounted) {
  const int dcs = CountGdiObjectsOfKind(kGdiDCs);
  const int dibs = CountGdiObjectsOfKind(kGdiDIBs);
  const int net = GdiNetObjectCount();
  HDC dc = GdiCreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);

  // A 2 x 1 picture copied in with the init flag; without it the bitmap
  // starts clear.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  // A negative height means the rows run from the top down. With a single row the order makes no
  // difference to the pixels.
  info.bmiHeader.biHeight = -1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const std::uint32_t pixels[2] = {0xFF112233u, 0xFF445566u};
  HBITMAP filled =
      GdiCreateDIBitmap(dc, &info.bmiHeader, kGdiCbmInit, pixels, &info, DIB_RGB_COLORS);
  HBITMAP clear = GdiCreateDIBitmap(dc, &info.bmiHeader, 0, pixels, &info, DIB_RGB_COLORS);
  ASSERT_NE(filled, nullptr);
  ASSERT_NE(clear, nullptr);
  std::uint32_t read[2] = {};
  ASSERT_EQ(GetDIBits(dc, filled, 0, 1, read, &info, DIB_RGB_COLORS), 1);
  // The top byte of a 32-bit pixel is not part of its colour, so it is masked off before
  // comparing.
  EXPECT_EQ(read[0] & 0xFFFFFFu, 0x112233u);
  EXPECT_EQ(read[1] & 0xFFFFFFu, 0x445566u);
  ASSERT_EQ(GetDIBits(dc, clear, 0, 1, read, &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(read[0] & 0xFFFFFFu, 0u);

  EXPECT_EQ(CountGdiObjectsOfKind(kGdiDCs) - dcs, 1);
  EXPECT_EQ(CountGdiObjectsOfKind(kGdiDIBs) - dibs, 2);
  // One device context and two bitmaps, whether or not the bitmap was given pixels.
  EXPECT_EQ(GdiNetObjectCount() - net, 3);
  GdiDeleteObject(filled);
  GdiDeleteObject(clear);
  EXPECT_TRUE(GdiDeleteDC(dc));
  EXPECT_EQ(GdiNetObjectCount(), net);
}
