// The transparency engine of vector output on a 32-bit bitmap of a graphic:
// the weights of each transparency type into the alpha only, the mapping
// of the graphic's layout points onto the bitmap, the feather mask and
// the mask multiplication.
#include <gtest/gtest.h>

#include <memory>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransEnginePS.h"
#include "graphics/Graphic.h"
#include "tests/graphics/MappingHost.h"

namespace {

constexpr unsigned kOpaqueGreen = 0xFF20C040u;

// A graphic of 4 x 2 inches at the origin whose bitmap of 200 x 100
// opaque pixels covers it: 50 pixels an inch, rows down from y = 2.
class TransEnginePSTest : public ::testing::Test {
 protected:
  TransEnginePSTest() : host(0, 0, 4, 4, 400, 400) {
    part.Editor = &host;
    part.AddRectLoop(0, 2, 4, 0);
    part.RecalcBoundsAndOrigin(0, 0, nullptr);
    part.Org = FPOINT(0, 0);
    blend().SetOwner(&part);
    blend().TransparencyStrength = 1;
    EXPECT_EQ(bitmap.Create(200, 100, 32), LEAD_SUCCESS);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) bitmap.SetPixel(x, y, kOpaqueGreen);
  }
  CBlender& blend() { return *part.Blender; }
  int Alpha(int x, int y) const { return static_cast<int>(bitmap.GetPixel(x, y) >> 24); }
  void Apply(LONG type) {
    blend().Type = type;
    CTransEnginePS(&bitmap, &part, 1.0f).ApplyTrans();
  }
  MappingHost host;
  CGraphic part;
  CLeadBitmap bitmap;
};

}  // namespace

TEST_F(TransEnginePSTest, LayoutPointsMapOntoTheBitmapWithOneScale) {
  CTransEnginePS engine(&bitmap, &part, 1.0f);
  const struct {
    float x, y;
    LONG px, py;
  } cases[] = {{0, 2, 0, 0}, {4, 0, 200, 100}, {1, 1, 50, 50}, {2, 0.5f, 100, 75}};
  for (const auto& c : cases) {
    POINT p;
    engine.MapPoint(p, c.x, c.y);
    EXPECT_EQ(p.x, c.px) << c.x << ", " << c.y;
    EXPECT_EQ(p.y, c.py) << c.x << ", " << c.y;
  }
}

TEST_F(TransEnginePSTest, UniformTransparencyWeighsEveryAlphaAndLeavesTheColours) {
  // Transparency 0 gives the weight 254, so an opaque alpha becomes 254;
  // 0.5 gives 127: (128 x 255) >> 8 = 127.
  blend().Transparency = 0;
  Apply(BLEND_TRANS_UNIFORM);
  EXPECT_EQ(Alpha(0, 0), 254);
  EXPECT_EQ(Alpha(199, 99), 254);
  EXPECT_EQ(bitmap.GetPixel(10, 10) & 0xFFFFFFu, kOpaqueGreen & 0xFFFFFFu);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) bitmap.SetPixel(x, y, kOpaqueGreen);
  blend().Transparency = 0.5f;
  Apply(BLEND_TRANS_UNIFORM);
  EXPECT_EQ(Alpha(100, 50), 127);
}

TEST_F(TransEnginePSTest, LinearTransparencyRunsFromClearAtTheFirstNodeToTheOpacity) {
  blend().ControlPoints[1][0] = FPOINT(1, 1);  // pixel (50, 50)
  blend().ControlPoints[1][1] = FPOINT(3, 1);  // pixel (150, 50)
  Apply(2);
  EXPECT_EQ(Alpha(0, 10), 0);
  EXPECT_EQ(Alpha(50, 90), 0);
  // Halfway: e = 254 x 50 / 100 = 127, alpha (128 x 255) >> 8.
  EXPECT_EQ(Alpha(100, 50), 127);
  EXPECT_EQ(Alpha(150, 0), 254);
  EXPECT_EQ(Alpha(199, 99), 254);

  // The reverse switch runs it the other way.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) bitmap.SetPixel(x, y, kOpaqueGreen);
  blend().TransparencyReverse = 1;
  Apply(2);
  EXPECT_EQ(Alpha(0, 10), 254);
  EXPECT_EQ(Alpha(199, 10), 0);
}

TEST_F(TransEnginePSTest, LevelZeroKeepsTheBitmapOpaque) {
  blend().TransparencyStrength = 0;
  blend().ControlPoints[1][0] = FPOINT(1, 1);
  blend().ControlPoints[1][1] = FPOINT(3, 1);
  Apply(2);
  EXPECT_EQ(Alpha(0, 0), 255);
  EXPECT_EQ(Alpha(199, 0), 255);
}

TEST_F(TransEnginePSTest, CircularTransparencyFallsWithTheSquaredDistance) {
  blend().ControlPoints[1][0] = FPOINT(2, 1);  // centre (100, 50)
  blend().ControlPoints[1][1] = FPOINT(3, 1);  // rim at 50 pixels
  Apply(3);
  EXPECT_EQ(Alpha(100, 50), 254);
  // Halfway out is a quarter of R2: three quarters of the weight.
  EXPECT_EQ(Alpha(125, 50), ((254 * 3 / 4 + 1) * 255) >> 8);
  EXPECT_EQ(Alpha(100, 25), ((254 * 3 / 4 + 1) * 255) >> 8);
  EXPECT_EQ(Alpha(150, 50), 0);
  EXPECT_EQ(Alpha(0, 0), 0);
}

TEST_F(TransEnginePSTest, UnknownTypesAndDegenerateNodesChangeNothing) {
  // The curved profile is the screen's alone; coinciding nodes give a
  // circle of no radius and an axis of no length.
  struct Case {
    LONG type;
    FPOINT p0, p1, p2;
  };
  const Case cases[] = {{BLEND_TRANS_CURVED, FPOINT(1, 1), FPOINT(3, 1), FPOINT(1, 2)},
                        {3, FPOINT(2, 1), FPOINT(2, 1), FPOINT(2, 1)},
                        {BLEND_TRANS_THREE_POINT, FPOINT(2, 1), FPOINT(2, 1), FPOINT(2, 2)},
                        {BLEND_TRANS_THREE_POINT, FPOINT(2, 1), FPOINT(3, 1), FPOINT(2.5f, 1)},
                        {2, FPOINT(2, 1), FPOINT(2, 1), FPOINT(2, 1)}};
  for (const Case& c : cases) {
    blend().ControlPoints[1][0] = c.p0;
    blend().ControlPoints[1][1] = c.p1;
    blend().ControlPoints[1][2] = c.p2;
    Apply(c.type);
    EXPECT_EQ(Alpha(100, 50), 255) << c.type;
    EXPECT_EQ(Alpha(0, 99), 255) << c.type;
  }
}

TEST_F(TransEnginePSTest, EllipticalTransparencyUsesBothAxes) {
  blend().ControlPoints[1][0] = FPOINT(2, 1);     // centre (100, 50)
  blend().ControlPoints[1][1] = FPOINT(3, 1);     // 50 pixels along x
  blend().ControlPoints[1][2] = FPOINT(2, 1.5f);  // 25 pixels along y
  Apply(BLEND_TRANS_THREE_POINT);
  EXPECT_EQ(Alpha(100, 50), 254);
  EXPECT_EQ(Alpha(125, 50), ((254 * 3 / 4 + 1) * 255) >> 8);
  // 10 pixels up the short axis count as 20 along the long one.
  EXPECT_EQ(Alpha(100, 40), ((254 * 2100 / 2500 + 1) * 255) >> 8);
  EXPECT_EQ(Alpha(100, 25), 0);
  EXPECT_GT(Alpha(140, 50), 0);
}

TEST_F(TransEnginePSTest, SoftShadowLevelIsAFlatWeight) {
  part.SoftShadow.Opacity = 0.5f;
  Apply(BLEND_TRANS_SOFT_SHADOW);
  EXPECT_EQ(Alpha(3, 3), 127);
  EXPECT_EQ(Alpha(196, 96), 127);
}

TEST(TransEnginePSFeatherTest, FeatherFadesTheAlphaTowardsTheOutline) {
  // A disc of radius 1 inch; its bitmap of 100 x 100 pixels covers its
  // bounds. The feather mask is drawn over the bounds in window pixels and
  // scaled onto the bitmap.
  MappingHost host(0, 0, 4, 4, 400, 400);
  CGraphic disc;
  disc.Editor = &host;
  disc.AddCircleLoop(2, 1, 1);
  disc.RecalcBoundsAndOrigin(0, 0, nullptr);
  disc.Blender->SetOwner(&disc);
  disc.Blender->Feather = 0.1f;
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(100, 100, 32), LEAD_SUCCESS);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) bitmap.SetPixel(x, y, kOpaqueGreen);
  CTransEnginePS(&bitmap, &disc, 1.0f).ApplyTrans();
  EXPECT_TRUE(disc.Blender->m_bFeatherDone);
  const auto alpha = [&](int x, int y) { return static_cast<int>(bitmap.GetPixel(x, y) >> 24); };
  EXPECT_GT(alpha(50, 50), 240);
  EXPECT_LT(alpha(0, 0), 16);
  // Across the rim the alpha rises step by step: a soft edge, not a cut.
  EXPECT_GT(alpha(50, 1), 10);
  EXPECT_LT(alpha(50, 1), alpha(50, 6));
  EXPECT_LT(alpha(50, 6), alpha(50, 20));
  EXPECT_EQ(bitmap.GetPixel(50, 1) & 0xFFFFFFu, kOpaqueGreen & 0xFFFFFFu);
}

// The mask is the owner's fill: a stroked disc gives the mask of the same
// disc without a stroke, and keeps its stroke.
TEST(TransEnginePSFeatherTest, TheMaskLeavesTheStrokeOutAndGivesItBack) {
  MappingHost host(0, 0, 4, 4, 400, 400);
  const auto feathered = [&](CGraphic& disc, bool stroked) {
    disc.Editor = &host;
    disc.AddCircleLoop(2, 1, 1);
    disc.RecalcBoundsAndOrigin(0, 0, nullptr);
    disc.Blender->SetOwner(&disc);
    disc.Blender->Feather = 0.1f;
    disc.Blender->m_fFeatherOffset = 0.5f;
    if (stroked) {
      disc.Stroke.Color = CColor6("Black", nullptr, 0);
      disc.Stroke.Width = 0.2f;
    }
    auto bitmap = std::make_unique<CLeadBitmap>();
    EXPECT_EQ(bitmap->Create(100, 100, 32), LEAD_SUCCESS);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) bitmap->SetPixel(x, y, kOpaqueGreen);
    CTransEnginePS(bitmap.get(), &disc, 1.0f).ApplyTrans();
    return bitmap;
  };
  CGraphic plain, stroked;
  const auto a = feathered(plain, false);
  const auto b = feathered(stroked, true);
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) differing += a->GetPixel(x, y) != b->GetPixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(stroked.Stroke.Color.IsSet());
  EXPECT_FLOAT_EQ(stroked.Stroke.Width, 0.2f);
}

TEST(MultiplyAlphaByMaskTest, BlackMaskKeepsTheAlphaWhiteClearsIt) {
  CLeadBitmap bitmap, mask;
  ASSERT_EQ(bitmap.Create(4, 1, 32), LEAD_SUCCESS);
  ASSERT_EQ(mask.Create(4, 1, 32), LEAD_SUCCESS);
  // (alpha, mask blue) -> ((alpha + 1) x (255 - m)) >> 8
  const struct {
    unsigned alpha, m;
    int result;
  } cases[] = {{255, 0, 255}, {255, 255, 0}, {255, 128, 127}, {100, 0, 100}};
  for (int i = 0; i < 4; ++i) {
    bitmap.SetPixel(i, 0, cases[i].alpha << 24 | 0x102030u);
    // Only the blue byte of the mask counts.
    mask.SetPixel(i, 0, 0xFF000000u | 0xFF0000u | cases[i].m);
  }
  ASSERT_TRUE(MultiplyAlphaByMask(bitmap, mask));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<int>(bitmap.GetPixel(i, 0) >> 24), cases[i].result) << i;
    EXPECT_EQ(bitmap.GetPixel(i, 0) & 0xFFFFFFu, 0x102030u);
  }
  CLeadBitmap other;
  ASSERT_EQ(other.Create(3, 1, 32), LEAD_SUCCESS);
  EXPECT_FALSE(MultiplyAlphaByMask(bitmap, other));
}
