/*
 * Checks the plain records a graphic carries, such as strokes, appearances, bevels and soft
 * shadows, and the polygon cache with its hit tests. The copy tests fill a source and copy it into
 * a target; where a record links to other objects, they also check that the target got objects of
 * its own, so each side needs its own free call. The archive tests write into a storing archive
 * and read back through a second one over the same bytes, where nothing may be left over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "effects/DynEffectSettings.h"
#include "graphics/records/Appearance.h"
#include "graphics/records/BevelSettings.h"
#include "graphics/records/Convex3DSettings.h"
#include "graphics/devicedata/IntPolygon.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/records/QuickCopies.h"
#include "graphics/records/SoftShadow.h"
#include "graphics/records/StrokeRecord.h"
#include "graphics/records/TTDrawObj.h"
#include "platform/files/Archive.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"

namespace {

STROKE RedStroke() {
  STROKE s;
  s.Style = 2;
  s.Width = 0.5f;
  s.Color = CColor6("Red", nullptr, 0x0000FF);
  s.EndCap = STROKE_CAP_SQUARE;
  s.Join = STROKE_JOIN_BEVEL;
  return s;
}

// CopyStrokeIfSet leaves the target alone when the source is unset, while CopyStrokeRecord copies
// whatever it gets. A width by itself does not make a stroke set, so the 9 is skipped first and
// taken over at the end.
TEST(StrokeRecordTest, CopiesAndComparisons) {
  STROKE target;
  target.Width = 3;
  STROKE unset;
  unset.Width = 9;
  CopyStrokeIfSet(target, unset);
  EXPECT_FLOAT_EQ(target.Width, 3);
  CopyStrokeIfSet(target, RedStroke());
  EXPECT_TRUE(StrokeRecordsEqual(target, RedStroke()));
  target.Join = STROKE_JOIN_MITER;
  EXPECT_FALSE(StrokeRecordsEqual(target, RedStroke()));
  CopyStrokeRecord(target, unset);
  EXPECT_FALSE(target.IsSet());
  EXPECT_FLOAT_EQ(target.Width, 9);
}

// The copy works slot by slot. Strokes the source has not set keep the target's values, but
// blenders are pointers and follow the source even when it has none, so copying can cost the
// target a blender.
TEST(AppearanceTest, InitAndCopyIfSet) {
  APPEARANCE source;
  InitAppearance(source);
  APPEARANCE target;
  InitAppearance(target);
  source.Strokes[1] = RedStroke();
  source.Colors[2] = CColor6("Blue", nullptr, 0xFF0000);
  EXPECT_EQ(source.Blenders[0], nullptr) << "made on first use";
  AppearanceBlender(source, 0).Kind = BLEND_KIND_BITMAP;
  // A slot the source holds empty empties the target's.
  AppearanceBlender(target, 2).Kind = BLEND_KIND_BITMAP;
  target.Strokes[0].Width = 7;
  EXPECT_TRUE(CopyAppearanceIfSet(target, source));
  EXPECT_FLOAT_EQ(target.Strokes[0].Width, 7);  // source stroke 0 unset
  EXPECT_TRUE(StrokeRecordsEqual(target.Strokes[1], RedStroke()));
  EXPECT_TRUE(target.Colors[2].IsSet());
  EXPECT_FALSE(target.Colors[0].IsSet());
  EXPECT_EQ(target.Blenders[0]->Kind, BLEND_KIND_BITMAP);
  EXPECT_NE(target.Blenders[0], source.Blenders[0]);
  EXPECT_EQ(target.Blenders[2], nullptr);
  FreeAppearance(source);
  FreeAppearance(target);
  EXPECT_EQ(target.Blenders[0], nullptr);
}

TEST(BevelSettingsTest, CopyResetAndOptions) {
  BevelSettings source;
  source.DepthRatio = 0.2f;
  source.Count = 12;
  BevelSettings target;
  CopyBevel(target, source);
  EXPECT_EQ(target.List1, nullptr);
  EXPECT_EQ(target.List2, nullptr);
  EXPECT_FLOAT_EQ(target.DepthRatio, 0.2f);
  EXPECT_EQ(target.Count, 12);

  // The defaults bring a List2 to add to and replace the count: 12 becomes 50, reaches the target
  // through the copy, and is what the count check after the reset finds.
  InitBevelDefaults(source);
  source.List2->Add(3, 4, 0, 0);
  CopyBevel(target, source);
  ASSERT_NE(target.List2, nullptr);
  EXPECT_NE(target.List2, source.List2);
  EXPECT_EQ(target.List2->vertices.size(), 1u);
  FreeBevelLinks(source);
  EXPECT_EQ(source.List1, nullptr);
  EXPECT_EQ(target.List2->vertices[0].x, 3);

  target.Light.y = 10;
  target.Mode = 4;
  target.Profile.Points[1] = FPOINT(0.5f, 0.5f);
  FreeBevelLinks(target);
  ResetBevel(target);
  EXPECT_DOUBLE_EQ(target.Light.y, 5.0);
  EXPECT_EQ(target.Mode, 1);
  EXPECT_FLOAT_EQ(target.Profile.Points[1].y, 0.8f);
  EXPECT_EQ(target.Count, 50);  // kept

  SetBevelFlagsOff(target, true);
  SetBevelModeOff(target, false);
  EXPECT_EQ(target.Flags, 0u);
  EXPECT_EQ(target.Mode, 1);
  SetBevelFlagsOff(target, false);
  EXPECT_EQ(target.Flags, 1u);
}

TEST(Convex3DSettingsTest, CopyIsDeep) {
  Convex3DSettings source;
  source.List = new C3DPolygonList(9);
  source.Values[2] = 1.5f;
  Convex3DSettings target;
  CopyConvex3D(target, source);
  ASSERT_NE(target.List, nullptr);
  EXPECT_NE(target.List, source.List);
  EXPECT_EQ(target.List->displayList, 9);
  EXPECT_FLOAT_EQ(target.Values[2], 1.5f);
  FreeConvex3DLink(source);
  FreeConvex3DLink(target);
  EXPECT_EQ(target.List, nullptr);
}

// Gives a closed outline: the first corner comes again as the fifth point, without which the hit
// test finds nothing. Square(2, 2, 4) spans 2 to 6 in both directions.
std::unique_ptr<CIntPolygon> Square(LONG left, LONG top, LONG size) {
  auto p = std::make_unique<CIntPolygon>();
  p->Points = {
      {left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}, {left, top}};
  return p;
}

TEST(PolyPolyCacheTest, PointTests) {
  CPolyPolyCache cache("parts");
  EXPECT_FALSE(cache.PtInPolys(1, 1, nullptr));
  cache.AddPolygon() = *Square(0, 0, 10);
  cache.AddPolygon() = *Square(2, 2, 4);  // a hole still counts as a hit
  RECT box{};
  // The point (3, 3) lies in both squares and (8, 8) only in the outer one, yet both hit: the
  // polygons are not combined by an even-odd rule.
  EXPECT_TRUE(cache.PtInPolys(3, 3, &box));
  EXPECT_TRUE(cache.PtInPolys(8, 8, nullptr));
  EXPECT_FALSE(cache.PtInPolys(11, 5, nullptr));
  EXPECT_TRUE(CPolyPolyCache::PtInPoly(cache.GetAt(0), 0, 0, &box));  // half-open edges
  EXPECT_FALSE(CPolyPolyCache::PtInPoly(cache.GetAt(0), 10, 10, nullptr));
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 10);
  EXPECT_TRUE(cache.GetAt(0).Prepared);

  // At y = 2 this triangle reaches from x = 2 to 10, so (5, 2) lies within its shape. It still
  // misses, because the last point does not return to the first.
  CIntPolygon open;
  open.Points = {{0, 0}, {10, 0}, {10, 10}};
  EXPECT_FALSE(CPolyPolyCache::PtInPoly(open, 5, 2, nullptr));

  CPolyPolyCache copy(cache);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetName(), "parts");
  cache.Clear();
  EXPECT_EQ(cache.GetCount(), 0);
  EXPECT_TRUE(copy.PtInPolys(3, 3, nullptr));
}

// A cleared cache keeps its polygons aside for the next ones: those are
// new polygons all the same, and what was kept aside is neither hit,
// copied nor made a region.
TEST(PolyPolyCacheTest, PolygonsAfterAClearAreNewOnesAndTheOldOnesAreGone) {
  CPolyPolyCache cache("parts");
  cache.AddPolygon() = *Square(0, 0, 10);
  cache.AddPolygon() = *Square(20, 0, 10);
  EXPECT_TRUE(cache.PtInPolys(25, 5, nullptr));
  cache.GetAt(0).Value = 7;
  ASSERT_TRUE(cache.GetAt(0).Prepared);
  cache.Clear();
  CIntPolygon& again = cache.AddPolygon();
  EXPECT_EQ(cache.GetCount(), 1);
  EXPECT_TRUE(again.Points.empty());
  EXPECT_EQ(again.Value, 0u);
  EXPECT_FALSE(again.Prepared);
  EXPECT_FALSE(again.Positive);
  // Only the points are assigned. Assigning a whole polygon would overwrite the other fields too,
  // and with them any state left over from before the clear.
  again.Points = Square(40, 0, 10)->Points;
  EXPECT_FALSE(cache.PtInPolys(25, 5, nullptr));
  EXPECT_FALSE(cache.PtInPolys(5, 5, nullptr));
  EXPECT_TRUE(cache.PtInPolys(45, 5, nullptr));
  const CPolyPolyCache copy(cache);
  EXPECT_EQ(copy.GetCount(), 1);
  // Polygons added past the kept ones count too.
  cache.AddPolygon().Points = Square(60, 0, 10)->Points;
  // The clear kept two polygons aside. The squares at 40 and 60 take their places, while those at
  // 80 and 100 go beyond them, which makes four in use.
  cache.AddPolygon().Points = Square(80, 0, 10)->Points;
  cache.AddPolygon() = *Square(100, 0, 10);
  EXPECT_EQ(cache.GetCount(), 4);
  EXPECT_TRUE(cache.PtInPolys(105, 5, nullptr));
  EXPECT_TRUE(cache.PtInPolys(85, 5, nullptr));
  HRGN region = cache.ToRegion();
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(PtInRegion(region, 45, 5));
  EXPECT_FALSE(PtInRegion(region, 25, 5));
  DeleteObject(region);
}

TEST(IntPolygonTest, Orientation) {
  CIntPolygon polygon;
  polygon.Positive = true;
  polygon.Points = {{5, 5}};
  ComputeIntPolygonOrientation(polygon);
  EXPECT_FALSE(polygon.Positive);
  EXPECT_TRUE(polygon.Prepared);
  polygon.Points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // In this order the cross products x1*y2 - x2*y1 add up to 200, twice the area, and the result
  // is positive; the reversed order below gives -200. The first point need not be repeated here,
  // unlike in the hit test.
  ComputeIntPolygonOrientation(polygon);
  EXPECT_TRUE(polygon.Positive);
  polygon.Points = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  ComputeIntPolygonOrientation(polygon);
  EXPECT_FALSE(polygon.Positive);
  // Large coordinates do not overflow.
  polygon.Points = {{0, 0}, {2000000000, 0}, {2000000000, 2000000000}};
  // The one cross product that is not zero is 2000000000 * 2000000000 = 4e18, far beyond 32 bits
  // but still within a signed 64-bit integer.
  ComputeIntPolygonOrientation(polygon);
  EXPECT_TRUE(polygon.Positive);
}

// GetBounds changes the caller's rectangle only when the record is active and its bounds have an
// area. Otherwise the rectangle keeps what it held, so callers must fill it beforehand.
TEST(QuickCopiesTest, BoundsAndSpacing) {
  QUICKCOPIES q;
  FRECT out;
  out.InitLBRT(1, 1, 2, 2);
  q.Bounds.InitLBRT(0, 0, 5, 3);
  q.GetBounds(out);  // not active
  EXPECT_FLOAT_EQ(out.right, 2);
  q.Flags = QC_ACTIVE;
  q.GetBounds(out);
  EXPECT_FLOAT_EQ(out.left, 0);
  EXPECT_FLOAT_EQ(out.bottom, 0);
  EXPECT_FLOAT_EQ(out.right, 5);
  EXPECT_FLOAT_EQ(out.top, 3);
  q.Bounds.InitLBRT(0, 0, 9, 0);  // no area
  q.GetBounds(out);
  EXPECT_FLOAT_EQ(out.right, 5);
  q.SpacingX = 2;
  q.SpacingY = 3;
  q.ScaleSpacing(2, 0.5f);
  EXPECT_FLOAT_EQ(q.SpacingX, 4);
  EXPECT_FLOAT_EQ(q.SpacingY, 1.5f);
  q.Init();
  EXPECT_EQ(q.Flags, 0u);
  EXPECT_FLOAT_EQ(q.SpacingX, 0);
}

TEST(DynEffectSettingsTest, CornerThresholds) {
  struct Case {
    DWORD options;
    int outline, contour, shadow;
  };
  // The smaller value wins when both bits are set: 0xA holds 0x2 (30) and 0x8 (150) and gives 30
  // for the outline, and 0x30 does the same for the contour. Bit 0x8 also serves the shadow, whose
  // 30 has its own bit, 0x4. Without a matching bit the answer is -1.
  const Case cases[] = {{0, -1, -1, -1},     {0x2, 30, -1, -1}, {0x8, 150, -1, 150},
                        {0xA, 30, -1, 150},  {0x4, -1, -1, 30}, {0x10, -1, 30, -1},
                        {0x20, -1, 150, -1}, {0x30, -1, 30, -1}};
  for (const Case& c : cases) {
    DynEffectSettings s;
    s.Options = c.options;
    EXPECT_EQ(DynOutlineCornerThreshold(s), c.outline) << c.options;
    EXPECT_EQ(DynContourCornerThreshold(s), c.contour) << c.options;
    EXPECT_EQ(DynShadowCornerThreshold(s), c.shadow) << c.options;
  }
}

TEST(SoftShadowTest, ArchiveRoundTrip) {
  SOFTSHADOW s;
  s.Options = 3;
  s.Opacity = 0.5f;
  s.HorzShift = 1;
  s.VertShift = -1;
  s.SlantAngle = 0.25f;
  s.HeightPct = 1;
  s.Softness = 0.75f;
  s.Inset = 0.1f;
  s.Color = CColor6("Grey", nullptr, 0x323232);
  CArchive out(CArchive::store);
  SerializeSoftShadow(out, s);
  // A fixed size catches a change of the stored layout that the round trip alone would miss, since
  // writer and reader could change together.
  EXPECT_EQ(out.Bytes().size(), 89u);
  CArchive in(out.Bytes().data(), out.Bytes().size());
  SOFTSHADOW r;
  SerializeSoftShadow(in, r);
  EXPECT_EQ(r.Options, 3u);
  EXPECT_FLOAT_EQ(r.Softness, 0.75f);
  EXPECT_FLOAT_EQ(r.Inset, 0.1f);
  EXPECT_TRUE(r.Color.Equals(s.Color));
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(TTDrawObjTest, ArchiveFieldsFollowTheVersion) {
  CTTDrawObj o;
  o.Kind = 3;
  o.FirstWord = 7;
  o.Text = "Price";
  o.Name = "price";
  o.Template = "{price}";
  o.Rect.InitLBRT(0, 0, 2, 1);
  o.Value2 = 4;
  o.Bounds.InitLBRT(1, 1, 3, 2);
  o.Value = 5;
  o.Values[2] = 9;
  o.Colors[1] = CColor6("Red", nullptr, 0x0000FF);
  o.Present = 1;
  CArchive out(CArchive::store);
  SerializeTTDrawObj(out, o);
  CArchive in(out.Bytes().data(), out.Bytes().size());
  CTTDrawObj r;
  SerializeTTDrawObj(in, r);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(r.Kind, 0u);  // the version is not stored back
  EXPECT_EQ(r.Name, "price");
  EXPECT_EQ(r.Template, "{price}");
  EXPECT_FLOAT_EQ(r.Value2, 4);
  EXPECT_FLOAT_EQ(r.Bounds.top, 2);
  EXPECT_EQ(r.Values[2], 9u);
  EXPECT_TRUE(r.Colors[1].Equals(o.Colors[1]));
  EXPECT_EQ(r.Present, 1);

  // Version 1 has neither the names nor the second value.
  o.Kind = 1;
  CArchive old(CArchive::store);
  SerializeTTDrawObj(old, o);
  // A string takes one length byte plus its characters, and the second value takes 4 bytes, so
  // version 1 is 6 + 8 + 4 = 18 bytes shorter.
  EXPECT_EQ(old.Bytes().size(), out.Bytes().size() - (1 + 5) - (1 + 7) - 4);
  CArchive oldIn(old.Bytes().data(), old.Bytes().size());
  CTTDrawObj r1;
  SerializeTTDrawObj(oldIn, r1);
  EXPECT_EQ(oldIn.BytesLeft(), 0u);
  EXPECT_TRUE(r1.Name.empty());
  EXPECT_FLOAT_EQ(r1.Value, 5);
}

}  // namespace

// The total counts the source too and is capped by the number of cells. For 2 x 2 cells and a
// total of 3 there are two copies, first one row on, then one column on; a total of 9 still gives
// only three.
TEST(QuickCopiesTest, CopiesFillTheCellsColumnByColumnUpToTheTotal) {
  FRECT box;
  box.InitLBRT(0, 0, 2, 1);
  const struct {
    float columns, rows;
    int total;
    bool withSize;
    std::vector<FPOINT> offsets;  // in steps of (3, 4), or of the size plus the gap
  } cases[] = {
      {3, 1, 3, false, {{1, 0}, {2, 0}}},
      {1, 3, 3, false, {{0, 1}, {0, 2}}},
      // The source's cell never holds a copy; a short total leaves the
      // last cells empty.
      {2, 2, 3, false, {{0, 1}, {1, 0}}},
      {2, 2, 9, false, {{0, 1}, {1, 0}, {1, 1}}},
      // No columns counts as one column.
      {0, 3, 3, false, {{0, 1}, {0, 2}}},
      {3, 1, 1, false, {}},
      {2, 1, 2, true, {{1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows << " total " << c.total);
    QUICKCOPIES q;
    q.SpacingX = 3;
    q.SpacingY = 4;
    q.Point = FPOINT(c.columns, c.rows);
    q.Count = c.total;
    q.SetFlag(QC_STEP_WITH_SIZE, c.withSize);
    // Without the flag a step is the spacing alone, 3 and 4. With it the box size is added: 2 + 3
    // = 5 for x and 1 + 4 = 5 for y.
    const float dx = c.withSize ? 5 : 3, dy = c.withSize ? 5 : 4;
    EXPECT_FLOAT_EQ(q.StepX(box), dx);
    EXPECT_FLOAT_EQ(q.StepY(box), dy);
    const std::vector<FPOINT> offsets = q.CopyOffsets(box);
    ASSERT_EQ(offsets.size(), c.offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      EXPECT_FLOAT_EQ(offsets[i].x, c.offsets[i].x * dx);
      EXPECT_FLOAT_EQ(offsets[i].y, c.offsets[i].y * dy);
    }
  }
}
