// The blend record: its state queries, copies, presets, node geometry and
// node handles, and the pool leases it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "tests/graphics/MappingHost.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

CColor6 Rgb(COLORREF c) { return CColor6(nullptr, nullptr, c); }

MappingHost& Host() {
  static MappingHost host(0, 0, 10, 10, 100, 100);
  return host;
}

// A part of base size 4 x 2, turned and slanted as given.
void MakePart(CGraphic& part, float rotation = 0, float slant = 0) {
  part.Editor = &Host();
  part.AddRectLoop(0, 2, 4, 0);
  part.RecalcBoundsAndOrigin(0, 0, nullptr);
  part.Org = FPOINT(3, 4);
  part.Rotation = rotation;
  part.Italic = slant;
  part.Blender->SetOwner(&part);
}

// A bitmap of the pool with pixels of the size.
CLeadBitmap* PoolBitmap(int w = 4, int h = 3) {
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  bitmap->Create(w, h, 32);
  return bitmap;
}

float Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// An editor whose window draws into a memory surface of 100 x 100 pixels
// showing the layout square 0..10.
class SurfaceHost : public CGraphicHost {
 public:
  SurfaceHost() : surface_(100, 100) {
    REALWNDSETUP setup;
    setup.dc = surface_.dc();
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 100, 100};
    window_.Setup(setup);
  }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window_; }
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) out.push_back(surface_.Rgb(x, y));
    return out;
  }

 private:
  GdiTestSurface surface_;
  CRealWnd window_;
};

}  // namespace

TEST(BlenderRecord, StateQueriesFollowKindTypeFeatherAndPixels) {
  struct Case {
    const char* what;
    LONG kind, type;
    float feather;
    bool bitmap;  // a pool bitmap with pixels
    bool active, image;
  };
  const Case cases[] = {
      {"blank", 0, 0, 0, false, false, false},
      {"feather alone", 0, 0, 0.25f, false, true, false},
      {"transparency alone", 0, 1, 0, false, true, false},
      {"linear", 1, 0, 0, false, true, false},
      {"kind 4 without a bitmap", 4, 0, 0, false, false, false},
      {"kind 4 without a bitmap, transparency and feather", 4, 3, 0.5f, false, false, false},
      {"kind 4 with a bitmap", 4, 0, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CBlender b;
    b.Kind = c.kind;
    b.Type = c.type;
    b.Feather = c.feather;
    if (c.bitmap) b.Bitmap = PoolBitmap();
    EXPECT_EQ(b.IsActive(), c.active);
    EXPECT_EQ(b.HasImage(), c.image);
    EXPECT_EQ(b.HasPixels(), c.bitmap);
  }
  // A new graphic's record: nothing in use, every bitmap accessor 0.
  CGraphic g;
  MakePart(g);
  const CBlender& b = *g.Blender;
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(b.HasImage());
  EXPECT_EQ(b.GetWidth(), 0);
  EXPECT_EQ(b.GetHeight(), 0);
  EXPECT_EQ(b.GetPixelWidth(), 0);
  EXPECT_EQ(b.GetBitsPerPixel(), 0);
  EXPECT_EQ(b.GetLeadBitmap(), nullptr);
  EXPECT_EQ(b.m_nGradNodeCount, 2);
  EXPECT_EQ(b.m_nStoredParam, 150);
  EXPECT_EQ(b.m_nBitmapIndex, -1);
  EXPECT_EQ(b.m_BackColor.Color, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(b.m_fNodeMid[19], 0.5f);
}

TEST(BlenderRecord, CopyFromGivesAFullCopyWithoutTheBitmapThePoolRefuses) {
  CBlender source;
  source.Kind = BLEND_KIND_BITMAP;
  source.Type = 3;
  source.Feather = 0.3f;
  source.m_nGradNodeCount = 3;
  source.Colors[2] = Rgb(0x00FF00);
  source.FileSettings.BitmapHue = 12;
  source.FileSettings.LevelsGamma = 1.8f;
  source.FileSettings.LevelsInputMax = 200;
  std::strcpy(source.m_szFileName, "photo.tif");
  // A pooled bitmap whose pixels are gone: its duplicate holds none.
  source.Bitmap = CBitmapPool::Get().NewBitmap();
  source.Bitmap->Free();

  CBlender copy;
  EXPECT_FALSE(copy.CopyFrom(source));
  EXPECT_EQ(copy.Bitmap, nullptr);
  EXPECT_EQ(copy.CopyFailed, 1);
  EXPECT_EQ(copy.Kind, BLEND_KIND_BITMAP);
  EXPECT_EQ(copy.Type, 3);
  EXPECT_FLOAT_EQ(copy.Feather, 0.3f);
  EXPECT_EQ(copy.m_nGradNodeCount, 3);
  EXPECT_EQ(copy.Colors[2].ToCOLORREF(), 0x00FF00u);
  EXPECT_STREQ(copy.m_szFileName, "photo.tif");
  // The adjustments and the levels travel, so a duplicate looks the same.
  EXPECT_FLOAT_EQ(copy.FileSettings.BitmapHue, 12);
  EXPECT_FLOAT_EQ(copy.FileSettings.LevelsGamma, 1.8f);
  EXPECT_FLOAT_EQ(copy.FileSettings.LevelsInputMax, 200);

  // With pixels the copy has a duplicate of its own.
  CBlender photo;
  photo.Kind = BLEND_KIND_BITMAP;
  photo.Bitmap = PoolBitmap(5, 2);
  CBlender again;
  EXPECT_TRUE(again.CopyFrom(photo));
  ASSERT_NE(again.Bitmap, nullptr);
  EXPECT_NE(again.Bitmap, photo.Bitmap);
  EXPECT_EQ(again.GetWidth(), 5);
  EXPECT_EQ(again.CopyFailed, 0);
}

TEST(BlenderRecord, CopySelectedCopiesTheGroupsItsFlagsChoose) {
  const auto source = [] {
    auto b = std::make_unique<CBlender>();
    b->Kind = BLEND_KIND_CIRCULAR;
    b->Colors[0] = Rgb(0x0000FF);
    b->m_nGradNodeCount = 3;
    b->Type = 4;
    b->ControlPoints[1][2] = FPOINT(7, 8);
    b->Transparency = 0.4f;
    b->Feather = 0.2f;
    b->m_fFeatherOffset = 0.1f;
    std::strcpy(b->BitmapPath, "Stone/brick.png");
    b->FileSettings.GradientRainbow = 1;
    b->FileSettings.GradientReflect = 1;
    b->DynOutline.Options = 1;
    b->DynShadow.Options = 1;
    b->Bevel.Options = 1;
    b->DynContour.Options = 0x11;
    return b;
  }();
  struct Copied {
    bool gradient, kind, transparency, feather, tiling, outline, shadow, bevel;
  };
  struct Case {
    DWORD flags;
    Copied copied;
  };
  const Case cases[] = {
      {0, {}},
      {0x4, {true, true, false, false, false, false, false, false}},
      {0x8, {false, true, false, false, true, false, false, false}},
      {0x400, {false, false, true, false, false, false, false, false}},
      {0x80, {false, false, false, true, false, false, false, false}},
      {0x800, {false, false, false, false, false, true, false, false}},
      {0x20, {false, false, false, false, false, true, false, false}},
      {0x100, {false, false, false, false, false, false, true, false}},
      {0x200, {false, false, false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CBlender t;
    EXPECT_TRUE(t.CopySelected(*source, c.flags));
    EXPECT_EQ(t.Colors[0].IsSet(), c.copied.gradient);
    EXPECT_EQ(t.m_nGradNodeCount, c.copied.gradient ? 3 : 2);
    EXPECT_EQ(t.Kind, c.copied.kind ? BLEND_KIND_CIRCULAR : 0);
    EXPECT_EQ(t.Type, c.copied.transparency ? 4 : 0);
    EXPECT_EQ(t.ControlPoints[1][2].x, c.copied.transparency ? 7 : 0);
    EXPECT_FLOAT_EQ(t.Transparency, c.copied.transparency ? 0.4f : 0);
    EXPECT_FLOAT_EQ(t.Feather, c.copied.feather ? 0.2f : 0);
    EXPECT_FLOAT_EQ(t.m_fFeatherOffset, c.copied.feather ? 0.1f : 0);
    EXPECT_EQ(std::string(t.BitmapPath), c.copied.tiling ? "Stone/brick.png" : "");
    EXPECT_EQ(t.DynOutline.IsOn(), c.copied.outline);
    EXPECT_EQ(t.DynShadow.IsOn(), c.copied.shadow);
    EXPECT_EQ(t.Bevel.IsOn(), c.copied.bevel);
    // Always: the rainbow and reflect switches, and the contour that is on.
    EXPECT_EQ(t.FileSettings.GradientRainbow, 1);
    EXPECT_EQ(t.FileSettings.GradientReflect, 1);
    EXPECT_EQ(t.DynContour.Options, 0x11u);
  }
  // A source without the part in use gives nothing for its bit.
  CBlender plain, t;
  t.Kind = BLEND_KIND_LINEAR;
  t.Type = 1;
  t.CopySelected(plain, 0xFFFF);
  EXPECT_EQ(t.Kind, BLEND_KIND_LINEAR);
  EXPECT_EQ(t.Type, 1);
}

TEST(BlenderRecord, PresetsPlaceNodesAndColoursOnTheOwner) {
  // Two nodes: the middles of the bottom and top edges of a turned part.
  CGraphic g;
  MakePart(g, 0.6f, 0.2f);
  CBlender& b = *g.Blender;
  b.Init(false, BLEND_KIND_TWO_NODE, 0, &g);
  EXPECT_EQ(b.Kind, BLEND_KIND_TWO_NODE);
  const FPOINT* n = b.ControlPoints[0];
  EXPECT_LT(Distance(g.LocalToLayoutPoint(n[0].x, n[0].y), g.GetBottomMiddle()), 1e-4f);
  EXPECT_LT(Distance(g.LocalToLayoutPoint(n[1].x, n[1].y), g.GetTopMiddle()), 1e-4f);
  EXPECT_LT(Distance(n[3], FPOINT((n[0].x + n[1].x) / 2, (n[0].y + n[1].y) / 2)), 1e-5f);

  // Four corners, with the owner's colour and its white variant ...
  g.FillColor = Rgb(0x0000C0);
  b.Init(false, BLEND_KIND_FOUR_CORNER, 0, &g);
  EXPECT_EQ(b.m_nGradNodeCount, 4);
  EXPECT_LT(Distance(g.LocalToLayoutPoint(n[2].x, n[2].y), g.GetTopRight()), 1e-4f);
  EXPECT_EQ(b.Colors[0].ToCOLORREF(), 0x0000C0u);
  EXPECT_EQ(b.Colors[1].ToCOLORREF(), 0x0000C0u);
  EXPECT_EQ(b.Colors[2].ToCOLORREF(), 0xFFFFFFu);
  EXPECT_EQ(b.Colors[3].ToCOLORREF(), 0xFFFFFFu);
  // ... and without one: black, red, blue and white.
  g.FillColor.Clear();
  b.Init(false, BLEND_KIND_FOUR_CORNER, 0, &g);
  const COLORREF corners[4] = {0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Colors[i].ToCOLORREF(), corners[i]) << i;

  // Without an owner there is no preset.
  CBlender loose(BLEND_KIND_FOUR_CORNER, 0);
  EXPECT_EQ(loose.m_nGradNodeCount, 2);
}

TEST(BlenderRecord, TileImageAndInvertedAlphaMask) {
  CGraphic g;
  MakePart(g);
  CBlender& b = *g.Blender;
  b.SetTileImage("brick.png", nullptr);
  EXPECT_EQ(b.GetTileFolder(), ".");
  EXPECT_EQ(b.GetTileFileName(), "brick.png");
  EXPECT_EQ(b.Kind, BLEND_KIND_IMAGE_FILL);
  EXPECT_TRUE(g.Flags5 & PF5_IMAGE_FILL);
  EXPECT_FALSE(b.IsTileFound());  // no such tile in the library

  CLeadBitmap* source = PoolBitmap(3, 2);
  source->SetPixel(1, 1, 0x40FFFFFF);
  CLeadBitmap* mask = b.GetInvertedAlphaMask(source, false, 1.5);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetPixel(1, 1) & 0xFF, 255u - 0x40);
  EXPECT_EQ(b.GetInvertedAlphaMask(source, false, 1.5), mask);
  const int leases = CBitmapPool::Get().TotalRefCount();
  // Force, another parameter and another size each make a new mask.
  EXPECT_NE(b.GetInvertedAlphaMask(source, true, 1.5), nullptr);
  EXPECT_EQ(CBitmapPool::Get().GetRefCount(mask), -1);
  mask = b.GetInvertedAlphaMask(source, false, 2.0);
  EXPECT_EQ(b.GetInvertedAlphaMask(source, false, 2.0), mask);
  source->Create(5, 5, 32);
  CLeadBitmap* bigger = b.GetInvertedAlphaMask(source, false, 2.0);
  EXPECT_EQ(bigger->GetWidth(), 5);
  EXPECT_EQ(CBitmapPool::Get().TotalRefCount(), leases);
  CBitmapPool::Get().Release(source);
}

TEST(BlenderRecord, ControlPointsGoToLayoutAndBackOnATurnedSlantedOwner) {
  CGraphic g;
  MakePart(g, 0.7f, 0.3f);
  g.scale = 1.25f;
  g.xScale = 0.8f;
  CBlender& b = *g.Blender;
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < CBlender::kControlPoints; ++i)
      b.ControlPoints[set][i] = FPOINT(0.3f * i - set, 0.17f * i + 2 * set);
  FPOINT layout[2 * CBlender::kControlPoints];
  b.MapControlPoints(g, layout);
  FPOINT before[2][CBlender::kControlPoints];
  std::memcpy(before, b.ControlPoints, sizeof before);
  for (auto& set : b.ControlPoints)
    for (FPOINT& p : set) p = FPOINT(99, 99);
  b.SetControlPoints(g, layout);
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < CBlender::kControlPoints; ++i)
      EXPECT_LT(Distance(b.ControlPoints[set][i], before[set][i]), 1e-5f) << set << " " << i;
}

TEST(BlenderRecord, NodeHandlesDrawnTwiceLeaveTheWindowAsItWas) {
  SurfaceHost host;
  CGraphic g;
  MakePart(g, 0.4f, 0);
  g.Editor = &host;
  CBlender& b = *g.Blender;
  b.SetOwner(&g);
  const std::vector<std::uint32_t> blank = host.Pixels();
  struct Case {
    const char* what;
    LONG kind, type, nodeSet;
  };
  const Case cases[] = {
      {"linear colour nodes", BLEND_KIND_LINEAR, 0, 1},
      {"three-point colour nodes", BLEND_KIND_ELLIPTICAL, 0, 1},
      {"four corners", BLEND_KIND_FOUR_CORNER, 0, 1},
      {"curved transparency", 0, BLEND_TRANS_CURVED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.Init(false, c.kind, c.type, &g);
    if (c.kind != BLEND_KIND_FOUR_CORNER) b.InitTwoNodePreset();
    // The transparency nodes: the colour nodes' ends and two inner points
    // beside the line between them.
    const FPOINT* colour = b.ControlPoints[0];
    FPOINT* trans = b.ControlPoints[1];
    trans[0] = colour[0];
    trans[1] = colour[1];
    trans[2] = FPOINT(colour[0].x * 0.7f + colour[1].x * 0.3f + 0.2f,
                      colour[0].y * 0.7f + colour[1].y * 0.3f);
    trans[3] = FPOINT(colour[0].x * 0.3f + colour[1].x * 0.7f - 0.2f,
                      colour[0].y * 0.3f + colour[1].y * 0.7f);
    b.ControlPoints[0][2] = FPOINT(1, 1);
    b.m_nNodeSet = c.nodeSet;
    b.DrawNodeHandles();
    EXPECT_NE(host.Pixels(), blank);
    b.DrawNodeHandles();
    EXPECT_EQ(host.Pixels(), blank);
  }
  // Nothing for a kind without nodes.
  b.Init(false, BLEND_KIND_COLOR_SLOT, 0, &g);
  b.m_nNodeSet = 1;
  b.DrawNodeHandles();
  EXPECT_EQ(host.Pixels(), blank);
}

TEST(BlenderRecord, LeasesBalanceAfterAssignmentCopyDeleteAndDestruction) {
  CBitmapPool& pool = CBitmapPool::Get();
  for (int order = 0; order < 4; ++order) {
    SCOPED_TRACE(order);
    const int before = pool.TotalRefCount();
    CLeadBitmap* bitmap = PoolBitmap();
    CLeadBitmap* feather = PoolBitmap();
    {
      auto a = std::make_unique<CBlender>();
      a->Kind = BLEND_KIND_BITMAP;
      a->Bitmap = bitmap;
      a->m_pFeatherBitmap = feather;
      a->GetInvertedAlphaMask(bitmap, false, 1);
      auto b = std::make_unique<CBlender>();
      *b = *a;
      EXPECT_EQ(pool.GetRefCount(bitmap), 2);
      EXPECT_EQ(b->Bitmap, bitmap);
      CBlender c;
      c.CopyFrom(*a);
      EXPECT_NE(c.Bitmap, bitmap);
      *b = *b;  // a record assigned to itself keeps its leases
      EXPECT_EQ(pool.GetRefCount(bitmap), 2);
      switch (order) {
        case 0:
          a.reset();
          b.reset();
          break;
        case 1:
          b.reset();
          a.reset();
          break;
        case 2:
          a->Delete();
          b->Delete();
          break;
        default:
          b->Delete();
          a.reset();
          EXPECT_EQ(pool.GetRefCount(bitmap), -1);
          break;
      }
    }
    EXPECT_EQ(pool.GetRefCount(bitmap), -1);
    EXPECT_EQ(pool.GetRefCount(feather), -1);
    EXPECT_EQ(pool.TotalRefCount(), before);
  }
}

TEST(BitmapPool, LeasesCountSharesAndFreeOnTheLastRelease) {
  CBitmapPool pool;
  CLeadBitmap* bitmap = pool.NewBitmap();
  EXPECT_TRUE(bitmap->IsAllocated());  // the 1 x 1 placeholder
  EXPECT_EQ(pool.AddRef(bitmap), 2);
  EXPECT_EQ(pool.AddRef(bitmap), 3);
  EXPECT_EQ(pool.Release(bitmap), 2);
  EXPECT_EQ(pool.Release(bitmap), 1);
  EXPECT_EQ(pool.Release(bitmap), 0);
  EXPECT_EQ(pool.Release(bitmap), -1);
  EXPECT_FALSE(bitmap->IsAllocated());
  EXPECT_EQ(pool.Removed(), std::vector<CLeadBitmap*>{bitmap});
  EXPECT_EQ(pool.IndexOf(bitmap), -1);
  EXPECT_TRUE(pool.Made(bitmap));
  // Not pooled: no lease, no duplicate.
  CLeadBitmap plain;
  plain.Create(2, 2, 32);
  EXPECT_EQ(pool.AddRef(&plain), 0);
  EXPECT_EQ(pool.Release(&plain), -1);
  EXPECT_EQ(pool.GetRefCount(&plain), -1);
  EXPECT_EQ(pool.Duplicate(&plain), nullptr);
  CLeadBitmap* second = pool.NewBitmap();
  CLeadBitmap* copy = pool.Duplicate(second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pool.TotalRefCount(), 2);
  EXPECT_EQ(pool.Allocated().size(), 3u);
  EXPECT_EQ(pool.Removed().size(), 1u);
}

TEST(BlenderColours, StepInHueSaturationAndValueAlongTheNodes) {
  const auto hue = [](const CColor6& c) {
    CColor6 hsv = c;
    hsv.ConvertToHSV();
    return hsv.GetComponent(0);
  };
  CBlender b;
  b.ControlPoints[0][0] = FPOINT(0, 0);
  b.ControlPoints[0][1] = FPOINT(10, 0);
  b.Colors[0] = Rgb(0x0000FF);  // red, hue 0
  b.Colors[1] = Rgb(0xFF0000);  // blue, hue 240
  // The shorter way goes down through magenta, ...
  std::vector<CColor6> table = b.BlendColors(12);
  ASSERT_EQ(table.size(), 12u);
  EXPECT_TRUE(table[0].IsHSV());
  // HSV hue 0 shows as the colour of hue 1 degree (red 255, green 4).
  EXPECT_EQ(table[0].ToCOLORREF(), 0x0004FFu);
  EXPECT_NEAR(hue(table[6]), 300, 2);
  // ... the rainbow through yellow, green and cyan.
  b.FileSettings.GradientRainbow = 1;
  table = b.BlendColors(12);
  EXPECT_NEAR(hue(table[3]), 60, 2);
  EXPECT_NEAR(hue(table[6]), 120, 2);
  EXPECT_NEAR(hue(table[9]), 180, 2);
  b.FileSettings.GradientRainbow = 0;

  // From white the end's hue stays; only saturation and value change.
  b.Colors[0] = Rgb(0xFFFFFF);
  table = b.BlendColors(10);
  for (int i = 1; i < 10; ++i) EXPECT_NEAR(hue(table[static_cast<std::size_t>(i)]), 240, 1) << i;

  // Three nodes in node order, not along the axis: 0 at x 0, 2 at x 2.5,
  // 1 at x 10; the shares follow the distances (2.5 and 7.5 of 10).
  b.m_nGradNodeCount = 3;
  b.ControlPoints[0][2] = FPOINT(2.5f, 0);
  b.Colors[0] = Rgb(0x000000);
  b.Colors[2] = Rgb(0x00FF00);  // green
  b.Colors[1] = Rgb(0x00FF00);
  table = b.BlendColors(20);
  EXPECT_EQ(table[5].ToCOLORREF() & 0xFF00, 0xFF00u);  // the second segment starts green
  EXPECT_EQ(b.BlendColorValues(20)[5], 0x00FF00u);
  // Shares that leave entries over repeat the last colour computed.
  b.ControlPoints[0][2] = FPOINT(2.55f, 0);
  table = b.BlendColors(20);
  EXPECT_EQ(table[19].ToCOLORREF(), table[18].ToCOLORREF());
  EXPECT_TRUE(b.BlendColors(0).empty());
}

TEST(BlenderColours, WrapAddUnitRestartsOneStepIn) {
  EXPECT_DOUBLE_EQ(WrapAddUnit(0.5, 0.25), 0.75);
  EXPECT_DOUBLE_EQ(WrapAddUnit(0.0, -0.1), 0.9);
  EXPECT_DOUBLE_EQ(WrapAddUnit(0.95, 0.1), 0.1);
}
