// Guides, grid and snapping: grid snaps on both sides of the origin, a
// point caught by guides, the legacy guide record, guide drawing, and undo
// and redo of an added guide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "editor/guides/Grid.h"
#include "editor/guides/Guideline.h"
#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "platform/gdi/GdiDrawing.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// A part editor over a 200 x 100 surface showing the layout 0..20 x 0..10.
class GuidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // When the surface cannot be created, this fatal failure makes gtest skip the test body, so no
    // test draws on a missing bitmap.
    ASSERT_TRUE(surface.Create(200, 100, 0, "guides"));
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    // 20 x 10 layout units on 200 x 100 pixels give 10 pixels per unit on both axes. The pixel
    // positions in the drawing test rest on this scale.
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor().Setup(setup);
    editor().m_PageWidth = 20;
    editor().m_PageHeight = 10;
  }
  CPartEditor& editor() { return layout.parts; }
  COLORREF Pixel(int x, int y) { return GetPixel(surface.GetMemDC(), x, y); }
  // Returns a copy of the pixel buffer, so a picture taken before drawing stays unchanged for a
  // later comparison.
  std::vector<BYTE> Bytes() {
    return std::vector<BYTE>(surface.GetBits(), surface.GetBits() + surface.GetBufferSize());
  }

  CMemoryLayoutEditor layout;
  CDIBRenderSurface surface;
};

}  // namespace

TEST(GridSnap, NearestLineOnBothSidesTiesToTheLowerLine) {
  struct Case {
    float v, spacing, expected;
  };
  // Ties go down and not towards zero. At a spacing of 0.5, 2.25 is 4.5 steps and goes to 4,
  // giving 2, while -2.25 is -4.5 steps and goes to -5, giving -2.5. A spacing of 0 leaves the
  // value alone.
  const Case cases[] = {
      {0.5f, 1, 0},  {0.49f, 1, 0},    {0.51f, 1, 1},         {-0.7f, 1, -1}, {-0.5f, 1, -1},
      {-0.3f, 1, 0}, {2.25f, 0.5f, 2}, {-2.25f, 0.5f, -2.5f}, {3, 1, 3},      {1.7f, 0, 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v " << c.v << " spacing " << c.spacing);
    CGrid grid{c.spacing, c.spacing, kGridSnap};
    // A capture distance of 0 sets no limit, as 0.49 still moves to 0. The 0.1 used further down
    // is a real limit, and a move of 0.4 exceeds it.
    const FPOINT p = grid.SnapPoint(c.v, c.v, FPOINT(0, 0), 0);
    EXPECT_FLOAT_EQ(p.x, c.expected);
    EXPECT_FLOAT_EQ(p.y, c.expected);
  }
  // The offset moves the point first; a capture distance too small for
  // the move gives back the moved point.
  CGrid grid{1, 1, kGridSnap};
  FPOINT p = grid.SnapPoint(0.2f, 0.2f, FPOINT(1, 0), 0);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 0);
  p = grid.SnapPoint(0.4f, 0.4f, FPOINT(0, 0), 0.1f);
  EXPECT_FLOAT_EQ(p.x, 0.4f);
  EXPECT_FLOAT_EQ(p.y, 0.4f);
  // These two cut towards zero instead of taking the nearest line: -0.7 gives 0 and 1.7 gives 1,
  // where SnapPoint gives -1 and 2.
  EXPECT_FLOAT_EQ(grid.SnapX(-0.7f), 0);
  EXPECT_FLOAT_EQ(grid.SnapY(1.7f), 1);
}

TEST(GuidelineRecord, LegacyRecordsAndPositions) {
  // Bit 0 of the flag word: horizontal.
  Guideline h = Guideline::FromPacked(0x0001, 2.5f);
  EXPECT_EQ(h.flags, 0x1u);
  EXPECT_FLOAT_EQ(h.y, 2.5f);
  EXPECT_FLOAT_EQ(h.x, 0);
  EXPECT_EQ(h.angle, 0);
  // Other bits of the word are dropped.
  Guideline v = Guideline::FromPacked(0x80F0, -1.0f);
  EXPECT_EQ(v.flags, 0x2u);
  // With bit 0 clear the guide is vertical, so the position goes into x and the angle is a quarter
  // turn.
  EXPECT_FLOAT_EQ(v.x, -1.0f);
  EXPECT_EQ(v.angle, 1.5707963267948966);

  Guideline g;
  g.Set(3, 4, kGuideVertical | kGuideLocked);
  EXPECT_EQ(g.angle, kGuideVerticalAngle);
  g.angle = 0.5;
  // Set() is given no direction flag this time, so it has no reason to touch the angle.
  g.Set(1, 1, kGuideLocked);
  EXPECT_EQ(g.angle, 0.5);  // an angled guide keeps its angle
}

TEST(GuidelineRecord, PenStyleAndColour) {
  struct Case {
    DWORD flags;
    int style;
    COLORREF colour;
  };
  // A COLORREF holds blue in the high byte, so 0xFF0000 is blue and 0x0000FF is red. A line is
  // dotted unless 0x4 or 0x100 is set. Where several bits meet, red wins for 0x8 with 0x80, and
  // 0x200 sets the colour when it comes with 0x80.
  const Case cases[] = {
      {0x1, PS_DOT, 0xFF0000},
      {0x1 | 0x4, PS_SOLID, 0xFF0000},
      {0x1 | 0x100, PS_DASHDOT, 0x008000},
      {0x1 | 0x8 | 0x80, PS_DOT, 0x0000FF},
      {0x1 | 0x80 | 0x200, PS_DOT, 0x808000},
      {0x2 | 0x400, PS_DOT, 0x008000},
      {0x2 | 0x8000, PS_DOT, 0x0000FF},
  };
  for (const Case& c : cases) {
    Guideline g;
    g.flags = c.flags;
    EXPECT_EQ(g.GetPenStyle(), c.style) << std::hex << c.flags;
    EXPECT_EQ(g.GetColor(), c.colour) << std::hex << c.flags;
  }
}

TEST_F(GuidesTest, PointsSnapToGuidesAndTheirCrossing) {
  editor().SetLayoutFlags(kLayoutSnapToGuides, true);
  editor().AddVerticalGuide(5, 0);
  editor().AddHorizontalGuide(3, 0);
  Guideline angled;
  angled.Set(10, 0, kGuideSolid);
  angled.angle = std::atan(1.0);  // y = x - 10
  editor().AddGuide(angled, false);
  const float d = 0.5f;
  struct Case {
    const char* what;
    FPOINT p;
    bool caught;
    FPOINT expected;
  };
  // The crossing lies 0.2 and 0.3 from the two guides, both within 0.5, so both coordinates move.
  // For (14, 4.4) the nearest point on y = x - 10 has x = (14 + 4.4 + 10) / 2 = 14.2, about 0.28
  // away. A point that is not caught comes back unchanged.
  const Case cases[] = {
      {"near the vertical guide", FPOINT(5.3f, 8), true, FPOINT(5, 8)},
      {"near the crossing", FPOINT(5.2f, 3.3f), true, FPOINT(5, 3)},
      {"near the angled guide", FPOINT(14, 4.4f), true, FPOINT(14.2f, 4.2f)},
      {"far from every guide", FPOINT(8, 8), false, FPOINT(8, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FPOINT out;
    Guideline hits[2];
    const DWORD flags = editor().SnapToGuides(c.p, FPOINT(0, 0), d, hits, out);
    EXPECT_EQ(flags != 0, c.caught);
    EXPECT_NEAR(out.x, c.expected.x, 1e-4);
    EXPECT_NEAR(out.y, c.expected.y, 1e-4);
  }
  // Through SnapPoint the companion point follows the snapped one.
  FPOINT companion(1, 1);
  FPOINT point(5.2f, 3.3f);
  Guideline hits[2];
  EXPECT_EQ(editor().SnapPoint(companion, point, 5.2f, 3.3f, 0, 0, hits), 0x3);
  // The point moves by (-0.2, -0.3) to (5, 3), and the companion moves by the same amount from (1,
  // 1).
  EXPECT_NEAR(companion.x, 0.8f, 1e-5);
  EXPECT_NEAR(companion.y, 0.7f, 1e-5);
  EXPECT_EQ(hits[0].flags, kGuideVertical);
  EXPECT_EQ(hits[1].flags, kGuideHorizontal);
}

TEST_F(GuidesTest, SnapPointFallsBackToTheGridAndReportsNoChange) {
  editor().GetGrid() = CGrid{1, 1, kGridSnap | kGridShown};
  FPOINT companion(0, 0);
  FPOINT point(2.3f, -0.7f);
  EXPECT_EQ(editor().SnapPoint(companion, point, 2.3f, -0.7f, 0, 0, nullptr), 3);
  EXPECT_FLOAT_EQ(point.x, 2);
  EXPECT_FLOAT_EQ(point.y, -1);
  EXPECT_NEAR(companion.x, -0.3f, 1e-5);
  FPOINT onLine(4, 5);
  // A point already on the grid lines is still reported as 1. With kGridSnap removed below,
  // showing the grid alone does not snap and the result is 0.
  EXPECT_EQ(editor().SnapPointByOffset(onLine, 4, 5, 0, 0, nullptr), 1);
  editor().GetGrid().flags = kGridShown;
  EXPECT_EQ(editor().SnapPointByOffset(onLine, 4, 5, 0.2f, 0, nullptr), 0);
}

TEST_F(GuidesTest, UndoAndRedoGiveTheSameGuideBack) {
  CActionHistory& history = layout.EnableHistory();
  // The call adds the horizontal bit 0x1 to the flags passed in, which makes 0x5.
  Guideline* added = editor().AddHorizontalGuide(2.5f, 0x4);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->flags, 0x5u);
  EXPECT_EQ(editor().GetGuideCount(), 1);
  history.Undo();
  EXPECT_EQ(editor().GetGuideCount(), 0);
  void* position = nullptr;
  EXPECT_EQ(editor().GetNextGuide(position), nullptr);
  history.Redo();
  position = nullptr;
  // Redo must bring back the same object and not an equal copy, so the pointer kept from before
  // the undo is still good.
  EXPECT_EQ(editor().GetNextGuide(position), added);
  EXPECT_FLOAT_EQ(added->y, 2.5f);
}

TEST_F(GuidesTest, GuidesDrawAcrossTheWindowAndTwiceErase) {
  editor().AddVerticalGuide(5, kGuideSolid);
  editor().AddHorizontalGuide(5, kGuideSolid);
  // White is needed for the colours below: R2_NOTXORPEN leaves the pen's colour on white, and
  // drawing the same pen again turns it back to white.
  surface.FillPixels(0xFFFFFFFF);
  const std::vector<BYTE> before = Bytes();
  editor().DrawGuides();
  // The solid blue vertical line at x = 50 pixels, in R2_NOTXORPEN over
  // white: the pen's own colour.
  EXPECT_EQ(Pixel(50, 20) & 0xFFFFFF, 0xFF0000u);
  // The horizontal guide at y = 5 falls on row 50. Both samples keep away from (50, 50), where the
  // second line would cancel the first.
  EXPECT_EQ(Pixel(150, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
  editor().DrawGuides();
  EXPECT_EQ(Bytes(), before);
}
