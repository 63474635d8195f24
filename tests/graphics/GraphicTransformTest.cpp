// Transforming a graphic: the flag and move overrides, the notifications
// after a scale (LED graphics, rounded rectangles, paragraph-text frames),
// the handle points, and the commit of a bitmap's rotation and slant.
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <cmath>
#include <memory>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/runs/LEDRuns.h"
#include "tests/support/RectExpect.h"
#include "text/ParaText.h"

namespace {

// Rotation and slant are held in radians; this factor lets the tests state them in degrees.
constexpr float kDegree = static_cast<float>(kPi / 180);

// The corners are passed as left, top, right, bottom with y growing upwards, hence y + side first.
// The bounds and the origin have to be recalculated afterwards to match the new vectors.
void AddSquare(CGraphic& g, float x, float y, float side) {
  g.AddRectLoop(x, y + side, x + side, y);
  g.RecalcBoundsAndOrigin(0, 0, nullptr);
}

// An LED graphic with one run of one module at (1, 1).
void MakeLEDGraphic(CGraphic& g) {
  g.Create(nullptr, nullptr, false);
  AddSquare(g, 0, 0, 2);
  g.Flags3 |= PF3_LED;
  // The graphic owns the runs from here on. AddRun returns a reference to the stored run, so the
  // module added below lands in the graphic's own data.
  g.LEDParams.Runs = new CLEDRuns;
  CLEDRun& run = g.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
  CLEDModule module;
  module.x = 1;
  module.y = 1;
  run.AddModule(module);
}

// Needs a graphic with at least one run and one module, as MakeLEDGraphic leaves it; nothing is
// checked here.
const CLEDModule& FirstModule(CGraphic& g) { return *g.LEDParams.Runs->GetAt(0)->Modules[0]; }

// The answer holds the passed bits as they were before the call, with no others. Setting 0x801 on
// 0x800 answers 0x800 and leaves 0x801; clearing 0x800 from 0x801 answers 0x800 and leaves 0x1.
TEST(GraphicTransform, SetEOFlagsAnswersExactlyThePassedBits) {
  struct Case {
    DWORD had, bits;
    bool on;
    DWORD answer, after;
  };
  for (const Case& c :
       {Case{0x800, 0x800, true, 0x800, 0x800}, Case{0x800, 0x801, true, 0x800, 0x801},
        Case{0x0, 0x800, true, 0x0, 0x800}, Case{0x801, 0x800, false, 0x800, 0x1}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.had << " " << c.bits);
    CGraphic g;
    g.Type = c.had;
    EXPECT_EQ(static_cast<DWORD>(g.SetEOFlags(c.bits, c.on)), c.answer);
    EXPECT_EQ(g.Type, c.after);
  }
}

// The runs are kept in the graphic's own units: a move changes the origin
// only, and the modules follow it on the layout at any scale.
TEST(GraphicTransform, TranslateLeavesLEDRunsInTheGraphicsOwnUnits) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    CGraphic g;
    MakeLEDGraphic(g);
    g.scale = scale;
    const FPOINT origin = g.Org;
    // The module's place on the layout includes origin and scale. Only the difference before and
    // after the move is compared, and it must be (3, -1) even at scale 2, not (6, -2).
    const FPOINT before =
        CBaseGraphic::GetLayoutPoint(&g, FPOINT(FirstModule(g).x, FirstModule(g).y));
    g.Translate(3, -1, 0);
    EXPECT_FLOAT_EQ(g.Org.x, origin.x + 3);
    EXPECT_FLOAT_EQ(g.Org.y, origin.y - 1);
    EXPECT_FLOAT_EQ(FirstModule(g).x, 1.0f);
    EXPECT_FLOAT_EQ(FirstModule(g).y, 1.0f);
    const FPOINT after =
        CBaseGraphic::GetLayoutPoint(&g, FPOINT(FirstModule(g).x, FirstModule(g).y));
    EXPECT_FLOAT_EQ(after.x - before.x, 3);
    EXPECT_FLOAT_EQ(after.y - before.y, -1);
  }
}

TEST(GraphicTransform, OnScaleBakesAnLEDGraphicsScaleIntoItsVectors) {
  for (float scale : {1.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    // The history is not passed to the graphic; it only has to exist while OnScale runs for the
    // step to be recorded in it.
    CActionHistory history;
    CGraphic g;
    MakeLEDGraphic(g);
    g.scale = scale;
    // At scale 1.5 the 2 by 2 square covers 3 by 3 on the layout. Afterwards the vectors
    // themselves measure 3 by 3 at scale 1, so the covered rectangle must stay the same.
    const FRECT before = g.GetRotatedBounds();
    g.OnScale(1);
    EXPECT_EQ(g.scale, 1.0f);
    ExpectRect(g.Vecs->GetBounds(), 0, 0, 2 * scale, 2 * scale, 1e-5);
    ExpectRect(g.GetRotatedBounds(), before.left, before.bottom, before.right, before.top, 1e-5);
    // At scale 1 there is nothing to bake in, so no undo step may appear.
    if (scale == 1.0f) {
      EXPECT_EQ(history.GetSize(), 0);
    } else {
      ASSERT_EQ(history.GetSize(), 1);
      EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Scale LED");
    }
  }
}

TEST(GraphicTransform, RoundedRectangleCornersFollowTheScale) {
  for (bool cornersScaled : {false, true}) {
    SCOPED_TRACE(cornersScaled);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Actual.InitLBRT(0, 0, 30, 20);
    g.CharSpacing = 4;
    g.WordSpacing = 2;
    g.LineSpacing = 1;
    g.SecondInline = 0.5f;
    // The shape is built from the spacing fields set above. The name check that follows stops the
    // test if they gave a different shape, as the corner rules below would not apply.
    g.RebuildShape(0, false, false);
    ASSERT_STREQ(g.Name, "Rounded Rectangle");
    if (cornersScaled) g.Flags6 |= PF6_SHAPE_CORNERS_SCALED;
    g.Org = FPOINT(5, 5);
    g.scale = 3;
    // Taken while the scale is still pending. Baking the scale in changes the shape's own size,
    // and the centre must not shift on the layout.
    const FPOINT centre = g.GetCenterPoint();
    g.OnScale(0);
    EXPECT_EQ(g.scale, 1.0f);
    EXPECT_FLOAT_EQ(g.WordSpacing, 6);
    // With the flag set this value keeps its 1, while the other two checked here are multiplied by
    // 3 in both cases.
    EXPECT_FLOAT_EQ(g.LineSpacing, cornersScaled ? 1 : 3);
    EXPECT_FLOAT_EQ(g.SecondInline, 1.5f);
    EXPECT_NEAR(g.GetCenterPoint().x, centre.x, 1e-3);
    EXPECT_NEAR(g.GetCenterPoint().y, centre.y, 1e-3);
    // The 30 by 20 rectangle times 3, now held in the shape itself because the scale is back at 1.
    EXPECT_NEAR(g.GetBoundsWidth(), 90, 1e-3);
    EXPECT_NEAR(g.GetBoundsHeight(), 60, 1e-3);
  }
}

TEST(GraphicTransform, ParagraphFrameIsMovedAndFittedToTheText) {
  for (bool fit : {false, true}) {
    SCOPED_TRACE(fit);
    CGraphic text, frame;
    text.Create(nullptr, nullptr, false);
    frame.Create(nullptr, nullptr, false);
    AddSquare(text, 0, 0, 2);
    text.Org = FPOINT(10, 10);
    text.scale = 2;
    AddSquare(frame, 0, 0, 1);
    text.ParaText = new CParaText;
    text.ParaText->Margins.left = 0.1f;
    text.ParaText->Margins.top = 0.2f;
    text.ParaText->Margins.right = 0.3f;
    text.ParaText->Margins.bottom = 0.4f;
    if (fit) text.ParaText->Flags |= PT_FIT_FRAME_TO_PARA;
    text.ParaTextFrame = &frame;
    text.OnScale(0);
    // The text covers [10, 14] x [10, 14].
    const FRECT r = frame.GetRotatedBounds();
    // Left and top follow the text plus its margins in both cases: 10 - 0.1 and 14 + 0.2. When
    // fitted, right and bottom do too: 14 + 0.3 and 10 - 0.4. Otherwise the frame keeps its size
    // of 1, giving 9.9 + 1 and 14.2 - 1.
    EXPECT_NEAR(r.left, 9.9, 1e-4);
    EXPECT_NEAR(r.top, 14.2, 1e-4);
    EXPECT_NEAR(r.right, fit ? 14.3 : 10.9, 1e-4);
    EXPECT_NEAR(r.bottom, fit ? 9.6 : 13.2, 1e-4);
    EXPECT_NE(text.ParaText->Flags & PT_FORCE_VECTOR_COPY, 0u);
  }
}

TEST(GraphicTransform, HandlePointsByType) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  // With the origin at (1, 1) the box spans 1 to 5 across and 0.5 to 3 up. Types 9 to 12 give its
  // corners. Types 3 and 4 give the bottom corners too, but on a text line they lie at the
  // origin's height, 1 instead of 0.5. Types 0 and 13 give (0, 0).
  g.Actual.InitLBRT(0, -0.5f, 4, 2);
  g.Org = FPOINT(1, 1);
  struct Case {
    int type;
    bool textLine;
    float x, y;
  };
  for (const Case& c : {Case{0, false, 0, 0}, Case{13, false, 0, 0}, Case{9, false, 1, 3},
                        Case{10, false, 5, 3}, Case{11, false, 1, 0.5f}, Case{12, false, 5, 0.5f},
                        Case{3, false, 5, 0.5f}, Case{4, false, 1, 0.5f}, Case{3, true, 5, 1},
                        Case{4, true, 1, 1}, Case{11, true, 1, 0.5f}, Case{12, true, 5, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.type << (c.textLine ? " text line" : ""));
    // The graphic is reused for all cases, so the bit has to be cleared as well as set.
    g.Type = c.textLine ? (g.Type | EO_TEXTLINE) : (g.Type & ~EO_TEXTLINE);
    FPOINT p;
    g.GetHandlePoint(p, c.type);
    EXPECT_NEAR(p.x, c.x, 1e-5);
    EXPECT_NEAR(p.y, c.y, 1e-5);
  }
}

// A smooth pattern, so that resampling changes little inside the image.
unsigned PatternPixel(int x, int y) {
  // Red rises by 5 per column and green by 9 per row, so a shifted or mirrored result shows up in
  // the colours. In a 40 by 20 image they peak at 195 and 171, within a byte.
  return 0xFF000000u | (static_cast<unsigned>(x * 5) << 16) | (static_cast<unsigned>(y * 9) << 8) |
         0x40u;
}

TEST(GraphicTransform, CommittedRotationAndSlantTurnThePixels) {
  constexpr int kW = 40, kH = 20;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(g.Blender->Bitmap->Create(kW, kH, 24), LEAD_SUCCESS);
  QImage expected(kW, kH, QImage::Format_ARGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      g.Blender->Bitmap->SetPixel(x, y, PatternPixel(x, y));
      expected.setPixel(x, y, PatternPixel(x, y));
    }
  g.Actual.InitLBRT(0, 0, 4, 2);
  g.Org = FPOINT(2, 3);
  g.Rotation = 30 * kDegree;
  g.Italic = 10 * kDegree;
  FRECT covered;
  // Measured while the rotation and slant are still pending; the committed picture has to cover
  // the same box.
  g.CalcTrueBounds(covered, 0, 0, 0, 0);

  g.CommitImageRotateSlant(false, false);

  EXPECT_EQ(g.Rotation, 0);
  EXPECT_EQ(g.Italic, 0);
  EXPECT_EQ(g.scale, 1);
  ExpectRect(g.GetRotatedBounds(), covered.left, covered.bottom, covered.right, covered.top, 1e-4);
  // The same slant and turn applied here in one transform: rows run
  // top-down, so the slant moves the top row right and the turn of the
  // layout (counter-clockwise) is a negative angle.
  const QTransform transform =
      QTransform(1, 0, -std::tan(10 * kDegree), 1, 0, 0) * QTransform().rotate(-30);
  // Premultiplied alpha keeps the transparent surroundings from tinting edge pixels during
  // smoothing.
  expected = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 .transformed(transform, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32);
  CLeadBitmap& turned = *g.Blender->Bitmap;
  // The bitmap started with 24 bits; the corners left uncovered by the turn need an alpha channel.
  EXPECT_EQ(turned.GetBitsPerPixel(), 32);
  // Slanted, then turned, the image holds at least the box of the one
  // transform.
  EXPECT_GE(turned.GetWidth(), expected.width() - 1);
  EXPECT_GE(turned.GetHeight(), expected.height() - 1);
  // Centre on centre; inside the image (all neighbours opaque) the colours
  // agree within the resampling.
  const int dx = (turned.GetWidth() - expected.width()) / 2;
  const int dy = (turned.GetHeight() - expected.height()) / 2;
  int compared = 0;
  for (int y = 2; y < expected.height() - 2; ++y)
    for (int x = 2; x < expected.width() - 2; ++x) {
      // A pixel is compared only if the 5 by 5 block around it is opaque. The outer loops leave
      // out two pixels at each border so that this block stays inside the image.
      bool inside = true;
      for (int j = -2; j <= 2 && inside; ++j)
        for (int i = -2; i <= 2 && inside; ++i)
          inside = qAlpha(expected.pixel(x + i, y + j)) == 255;
      if (!inside) continue;
      const QRgb want = expected.pixel(x, y);
      const unsigned got = turned.GetPixel(x + dx, y + dy);
      EXPECT_NEAR(qRed(static_cast<QRgb>(got)), qRed(want), 12) << x << "," << y;
      EXPECT_NEAR(qGreen(static_cast<QRgb>(got)), qGreen(want), 12) << x << "," << y;
      ++compared;
    }
  // Guards against an empty comparison: more than 400 of the 800 source pixels' worth must have
  // been checked.
  EXPECT_GT(compared, kW * kH / 2);
}

// A placed picture is the rectangle its pixels fill: after the commit the
// rectangle is the box the turned picture covers, of the turned pixels'
// proportions, not the upright box of the old ones.
TEST(GraphicTransform, CommittedTurnMakesTheRectangleTheTurnedPicturesBox) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(g.Blender->Bitmap->Create(80, 20, 32), LEAD_SUCCESS);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) g.Blender->Bitmap->SetPixel(x, y, PatternPixel(x, y));
  AddSquare(g, 0, 0, 1);
  // 8 by 2 matches the 80 by 20 pixels, so the picture starts undistorted at 4 to 1.
  g.SetBitmapDimensions(8, 2, true, false);
  g.Translate(3, 1, 0);
  g.Rotation = 45 * kDegree;
  FRECT covered;
  g.CalcTrueBounds(covered, 0, 0, 0, 0);

  g.CommitImageRotateSlant(false, false);

  ExpectRect(g.CalcNormalizedBounds(), covered.left, covered.bottom, covered.right, covered.top,
             1e-3);
  // Turned by 45 degrees, an 8 by 2 picture covers about 7.07 both ways, so the ratio falls from 4
  // to about 1. The tolerance allows for bitmap sizes in whole pixels.
  const FRECT vectors = g.Vecs->GetBounds();
  const CLeadBitmap& turned = *g.Blender->Bitmap;
  EXPECT_NEAR((vectors.right - vectors.left) / (vectors.top - vectors.bottom),
              static_cast<float>(turned.GetWidth()) / static_cast<float>(turned.GetHeight()), 0.03);
  // The corners the turn leaves uncovered show what lies behind.
  EXPECT_TRUE(g.Flags4 & PF4_TRANSBITMAP);
}

TEST(GraphicTransform, CommitRecordsOneStep) {
  CActionHistory history;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(g.Blender->Bitmap->Create(8, 8, 32), LEAD_SUCCESS);
  g.Actual.InitLBRT(0, 0, 1, 1);
  g.Rotation = 0.5f;
  g.CommitImageRotateSlant(true, true);
  ASSERT_EQ(history.GetSize(), 1);
  // One undo has to bring back both the angle and the old pixels. The turned bitmap would be wider
  // than 8, so the width shows which one is in place.
  history.Undo();
  EXPECT_EQ(g.Rotation, 0.5f);
  EXPECT_EQ(g.Blender->Bitmap->GetWidth(), 8);
}

TEST(GraphicTransform, DistortedTrueBoundsGrowByTheStroke) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  AddSquare(g, 0, 0, 2);
  g.Org = FPOINT(1, 1);
  g.scale = 2;
  g.Stroke.Color = CColor6("Black", nullptr, 0);
  g.Stroke.Width = 0.1f;
  FRECT r;
  // Without the stroke the box is the 2 by 2 square at scale 2 from the origin (1, 1), so 1 to 5
  // both ways.
  g.CalcDistortedTrueBounds(r, false, false, false);
  ExpectRect(r, 1, 1, 5, 5, 1e-5);
  g.CalcDistortedTrueBounds(r, true, false, false);
  // The stroke scales with the graphic: 0.1 becomes 0.2, half of it lies outside, and the factor
  // 1.05 makes that 0.105 on each side.
  const float grow = 0.2f / 2 * 1.05f;
  ExpectRect(r, 1 - grow, 1 - grow, 5 + grow, 5 + grow, 1e-5);
}

}  // namespace
