/*
 * Draws elements and Bezier curves onto a 200 x 200 pixel surface and checks single pixels, pixel
 * counts and the device path recorded on the way. Layout coordinates map to pixels as (20 x, 200 -
 * 20 y), so each expected pixel can be worked out by hand. Curves are looked for with a tolerance
 * of one pixel, while lines and handles are checked exactly. Handles and the XOR forms invert what
 * lies under them, so drawing one twice erases it, and tests that share a surface depend on the
 * order of their calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GeomConstants.h"
#include "geometry/DevicePath.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "platform/gdi/Gdi.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/DrawingTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

int CountKind(const std::vector<DEVICEPATHPT>& records, std::int32_t kind) {
  int n = 0;
  for (const DEVICEPATHPT& r : records) n += r.kind == kind;
  return n;
}

}  // namespace

TEST(ElementDrawing, LineDrawsAndRecordsItsDevicePath) {
  DrawingSurface s;
  auto records = DrawElements(s, {Start(1, 1), Line(9, 1)});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, DP_MOVE);
  // (1, 1) maps to (20, 200 - 20) = (20, 180).
  EXPECT_EQ(records[0].x, 20);
  EXPECT_EQ(records[0].y, 180);
  EXPECT_EQ(records[1].kind, DP_LINE);
  EXPECT_EQ(records[1].x, 180);
  EXPECT_TRUE(s.Dark(20, 180));
  EXPECT_TRUE(s.Dark(100, 180));
  EXPECT_FALSE(s.Dark(100, 179));
}

TEST(ElementDrawing, ArcDrawsItsChordPolyline) {
  DrawingSurface s;
  // A quarter about (5, 5) from (8, 5) to (5, 8).
  auto records = DrawElements(s, {Start(8, 5), ArcTo(5, 8, 5, 5, kHalfPi)});
  EXPECT_EQ(CountKind(records, DP_ARCPOINT), 45);  // 46 chords at 2 degrees
  // The end point is recorded as a line and not as an arc point, so the chords number one more
  // than the arc points.
  ASSERT_EQ(records.back().kind, DP_LINE);
  EXPECT_EQ(records.back().x, 100);
  EXPECT_EQ(records.back().y, 40);
  // The radius is 3, so the middle lies at 5 + 3 cos 45 = 7.12 on both axes, which is pixel (142,
  // 58). The next check makes sure nothing is drawn around the centre.
  EXPECT_TRUE(s.DarkNear(142, 58));  // the arc's middle
  EXPECT_FALSE(s.DarkNear(100, 100, 20));

  // With a coarser default span, handle mode 2 still cuts chords of 2
  // degrees and marks the end node.
  ScopedGeometrySetting span("Globals.aChordAngleSpan", "5");
  // 90 degrees in spans of 5 are 18 chords, which makes 17 points between them and the end.
  DrawingSurface coarse;
  EXPECT_EQ(CountKind(DrawElements(coarse, {Start(8, 5), ArcTo(5, 8, 5, 5, kHalfPi)}), DP_ARCPOINT),
            17);
  DrawingSurface fine;
  EXPECT_EQ(CountKind(DrawElements(fine, {Start(8, 5), ArcTo(5, 8, 5, 5, kHalfPi)}, nullptr, 2),
                      DP_ARCPOINT),
            45);
  // Six pixels around 100 are 97 to 102 and around 40 are 37 to 42, so (96, 36) is the first pixel
  // outside the corner.
  EXPECT_TRUE(fine.Dark(97, 37));  // corner of the 6-pixel node handle at (100, 40)
  EXPECT_FALSE(fine.Dark(96, 36));
}

TEST(ElementDrawing, BezierDrawsTheCurveAndRecordsItsSamples) {
  DrawingSurface s;
  BEZ hump = Hump();
  auto records = DrawElements(s, {Start(1, 1), BezTo(hump.p1, hump.p2, hump.p3)});
  // The records are one move and one for each chord, with the chord count taken from the curve
  // itself.
  int n = hump.ChordCount(32, 0);
  ASSERT_EQ(static_cast<int>(records.size()), 1 + n);
  EXPECT_EQ(records.back().x, 180);
  EXPECT_EQ(records.back().y, 180);
  EXPECT_TRUE(s.DarkNear(100, 45));  // (5, 7.75)
  EXPECT_TRUE(s.DarkNear(20, 170));
  EXPECT_FALSE(s.DarkNear(100, 120, 10));
}

TEST(ElementDrawing, HandleMarksAtTheMappedPoints) {
  struct Case {
    const char* what;
    VEC element;
    bool colourByType;
    int first, last;  // the square's pixel range in both axes around (100, 100)
    std::uint32_t colour;
  };
  const Case cases[] = {
      {"node", Line(5, 5), false, 97, 102, 0x000000},
      {"loop start", Start(5, 5), false, 95, 104, 0x000000},
      {"line by type", Line(5, 5), true, 97, 102, 0xFF0000},
      {"arc by type", ArcTo(5, 5, 4, 5, 1), true, 97, 102, 0x008200},
      {"Bezier by type", BezTo(FPOINT(1, 1), FPOINT(2, 2), FPOINT(5, 5)), true, 97, 102, 0x0000FF},
  };
  for (const Case& c : cases) {
    DrawingSurface s;
    c.element.DrawHandle(FPOINT(5, 5), &s.window(), DSTINVERT, c.colourByType, nullptr, true, 6);
    // The dark count must equal the full square, 36 pixels for a side of 6 and 100 for a loop
    // start's side of 10, so the handle is solid and nothing else is drawn.
    int side = c.last - c.first + 1;
    EXPECT_EQ(s.DarkCount(), side * side) << c.what;
    EXPECT_EQ(s.surface().Rgb(c.first, c.last), c.colour) << c.what;
    EXPECT_FALSE(s.Dark(c.first - 1, c.first)) << c.what;
  }

  DrawingSurface plus;
  Line(5, 5, VT_TANGENT)
      .DrawHandle(FPOINT(5, 5), &plus.window(), DSTINVERT, false, nullptr, true, 6);
  // Two arms of 9 pixels, from 95 to 103, cross at (99, 99) and share that pixel: 9 + 9 - 1 = 17.
  EXPECT_EQ(plus.DarkCount(), 17);
  EXPECT_TRUE(plus.Dark(99, 99));
  EXPECT_TRUE(plus.Dark(99, 95));
  EXPECT_TRUE(plus.Dark(103, 99));
  EXPECT_FALSE(plus.Dark(100, 100));
}

TEST(ElementDrawing, HandlesThatAreLeftOut) {
  TraceCapture trace;
  DrawingSurface s;
  FPOINT loopStart(5, 5);
  VEC closing = Line(5, 5, VT_END);
  // The element ends its loop on the loop's start, where a handle already stands. A second one
  // would invert the first away, so it is left out and the trace says so.
  closing.DrawHandle(FPOINT(5, 5), &s.window(), DSTINVERT, false, &loopStart, true, 6);
  EXPECT_EQ(s.DarkCount(), 0);
  EXPECT_NE(TraceCapture::Connection().find("Skip drawing final closed loop handle"),
            std::string::npos);
  closing.DrawHandle(FPOINT(5, 5), &s.window(), DSTINVERT, false, nullptr, false, 6);
  EXPECT_EQ(s.DarkCount(), 0) << "final handles not asked for";
  FPOINT elsewhere(1, 1);
  closing.DrawHandle(FPOINT(5, 5), &s.window(), DSTINVERT, false, &elsewhere, true, 6);
  EXPECT_EQ(s.DarkCount(), 36) << "an open loop's end";

  DrawingSurface t;
  Line(5, 5, VT_NEONTUBE).DrawHandle(FPOINT(5, 5), &t.window(), DSTINVERT, false, nullptr, true, 6);
  VEC(VT_NEWPART, 5, 5).DrawHandle(FPOINT(5, 5), &t.window(), DSTINVERT, false, nullptr, true, 6);
  // x = 11 lies outside the 10 inch layout and maps to pixel 220, beyond the surface.
  Line(11, 5).DrawHandle(FPOINT(11, 5), &t.window(), DSTINVERT, false, nullptr, true, 6);
  EXPECT_EQ(t.DarkCount(), 0);
}

TEST(BezierDrawing, ChordsAndDeviceCurveWithEndHandle) {
  for (bool deviceCurve : {false, true}) {
    DrawingSurface s;
    Hump().Draw(&s.window(), true, 1, RGB(0, 0, 0), PS_SOLID, deviceCurve, false);
    EXPECT_TRUE(s.DarkNear(100, 45)) << deviceCurve;
    EXPECT_TRUE(s.DarkNear(36, 94)) << deviceCurve;  // t = 0.2: (1.83, 5.32)
    // The end handle inverts a 6-pixel square on (180, 180), the curve
    // through it included.
    EXPECT_TRUE(s.Dark(177, 182)) << deviceCurve;
    EXPECT_FALSE(s.DarkNear(100, 150, 10)) << deviceCurve;
  }
  DrawingSurface path;
  Hump().Draw(&path.window(), false, 3, RGB(0, 0, 255), PS_SOLID, true, true);
  EXPECT_TRUE(path.DarkNear(100, 45));
}

TEST(BezierDrawing, InvertingFormsDrawnTwiceRestoreTheSurface) {
  DrawingSurface s;
  // The blank state is compared after each pair of calls. A pair that did not cancel would also
  // upset the checks that follow, since they work on the same surface.
  const auto blank = s.surface().Snapshot();
  BEZ hump = Hump();
  hump.DrawXOR(&s.window(), 1, RGB(0, 0, 0));
  EXPECT_TRUE(s.DarkNear(100, 45));
  hump.DrawXOR(&s.window(), 1, RGB(0, 0, 0));
  EXPECT_EQ(s.surface().Snapshot(), blank);

  hump.DrawEditHandles(&s.window(), 0x1F);
  EXPECT_TRUE(s.Dark(17, 182));   // the handle on p0 at (20, 180)
  EXPECT_TRUE(s.Dark(20, 100));   // the line p0-p1
  EXPECT_TRUE(s.Dark(180, 100));  // the line p2-p3
  // Reflecting p2 (9, 10) in p3 (9, 1) gives (9, -8). That lies far below the surface, so the line
  // is checked at y = 190, just past p3.
  EXPECT_TRUE(s.Dark(180, 190));  // the line from p3 towards (9, -8), the reflected p2
  hump.DrawEditHandles(&s.window(), 0x1F);
  EXPECT_EQ(s.surface().Snapshot(), blank);

  hump.DrawControlLines(&s.window(), 3);
  EXPECT_TRUE(s.Dark(20, 100));
  // p2 maps to the top edge, so only the lower part of its handle is on the surface.
  EXPECT_TRUE(s.Dark(177, 1));  // the handle on p2 at (180, 0)
  hump.DrawControlLines(&s.window(), 3);
  EXPECT_EQ(s.surface().Snapshot(), blank);
}

TEST(BezierDrawing, EditHandleOnAControlPointLyingOnItsEnd) {
  DrawingSurface s;
  BEZ onEnd(FPOINT(5, 5), FPOINT(5, 5), FPOINT(9, 9), FPOINT(9, 1));
  onEnd.DrawEditHandles(&s.window(), 1);
  EXPECT_EQ(s.DarkCount(), 0);  // no handle; the line from p0 to itself is empty
  BEZ off(FPOINT(5, 5), FPOINT(5, 6), FPOINT(9, 9), FPOINT(9, 1));
  off.DrawEditHandles(&s.window(), 1);
  // The handle covers 97 to 102 by 77 to 82. Its corner is away from the line at x = 100, so it
  // shows the handle and not the line.
  EXPECT_TRUE(s.Dark(97, 77));   // the handle on p1 at (100, 80)
  EXPECT_TRUE(s.Dark(100, 90));  // the line
}

TEST(BezierDrawing, DrawToContinuesThePath) {
  DrawingSurface s;
  // DrawTo starts from the current position and takes no start point, so the caller has to move to
  // p0 first. It leaves the position on p3, ready for the next piece.
  s.window().MoveTo(FPOINT(1, 1));
  BEZ hump = Hump();
  hump.DrawTo(&s.window(), false);
  EXPECT_TRUE(s.DarkNear(100, 45));
  POINT pos;
  GetCurrentPositionEx(s.dc(), &pos);
  EXPECT_EQ(pos.x, 180);
  EXPECT_EQ(pos.y, 180);
}
