// Normalising and combining parts, the self weld, the weld with the
// rectangle of a bitmap, and deleting the graphics of a collection.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/RectExpect.h"
#include "tests/support/VecListCompare.h"

namespace {

constexpr float kQuarterTurn = static_cast<float>(kPi / 2);

// The part's loops on the layout, as polygons of their element ends.
std::vector<std::vector<FPOINT>> LayoutLoops(CGraphic& part) {
  std::vector<std::vector<FPOINT>> loops;
  if (!part.Vecs) return loops;
  for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
    if (v->IsStart()) loops.emplace_back();
    if (!loops.empty()) loops.back().push_back(part.LocalToLayoutPoint(v->end.x, v->end.y));
  }
  return loops;
}

double Area(const std::vector<FPOINT>& loop) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < loop.size(); ++i)
    twice += static_cast<double>(loop[i].x) * loop[i + 1].y -
             static_cast<double>(loop[i + 1].x) * loop[i].y;
  return std::fabs(twice) / 2;
}

double TotalArea(CGraphic& part) {
  double area = 0;
  for (const auto& loop : LayoutLoops(part)) area += Area(loop);
  return area;
}

FRECT LayoutBounds(CGraphic& part) {
  FRECT r;
  r.InitLBRT(1e7f, 1e7f, -1e7f, -1e7f);
  for (const auto& loop : LayoutLoops(part))
    for (const FPOINT& p : loop) {
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.bottom = std::min(r.bottom, p.y);
      r.top = std::max(r.top, p.y);
    }
  return r;
}

void ExpectBounds(const FRECT& r, float left, float bottom, float right, float top) {
  ExpectRect(r, left, bottom, right, top, 1e-4);
}

// A clockwise square of the side, its lower-left corner at (x, y), in the
// part's own units.
void AddSquare(CGraphic& part, float x, float y, float side) {
  part.AddRectLoop(x, y + side, x + side, y);
}

// Two rotated parts whose squares overlap by 1 x 1 on the layout: the
// first [-2, 0] x [0, 2] (a unit square at scale 2 turned a quarter), the
// second [-3, -1] x [-1, 1] (a 2 x 2 square turned half round).
void MakeRotatedPair(CGraphic& first, CGraphic& second) {
  AddSquare(first, 0, 0, 1);
  first.scale = 2;
  first.Rotation = kQuarterTurn;
  AddSquare(second, 0, 0, 2);
  second.Org = FPOINT(-1, 1);
  second.Rotation = 2 * kQuarterTurn;
  second.RecalcBoundsAndOrigin(0, 0, nullptr);
  first.RecalcBoundsAndOrigin(0, 0, nullptr);
}

TEST(NormalizePart, BakesTheTransformWhereThePartLies) {
  for (DWORD options : {NZ_ORIGINZERO, DWORD{0}}) {
    SCOPED_TRACE(options);
    CGraphic part;
    AddSquare(part, 1, 1, 1);
    part.Org = FPOINT(3, 1);
    part.scale = 2;
    part.xScale = 1.5f;
    part.Rotation = 0.5f;
    part.Italic = 0.2f;
    part.Stroke.Width = 0.1f;
    part.SoftShadow.HorzShift = 1;
    part.Blender->Kind = 1;
    part.Blender->ControlPoints[0][1] = FPOINT(2, 0.5f);
    part.RecalcBoundsAndOrigin(0, 0, nullptr);
    const auto before = LayoutLoops(part);
    const FPOINT controlBefore = part.LocalToLayoutPoint(2, 0.5f);

    part.NormalizePart(options, false);

    EXPECT_EQ(part.scale, 1);
    EXPECT_EQ(part.xScale, 1);
    EXPECT_EQ(part.Rotation, 0);
    EXPECT_EQ(part.Italic, 0);
    EXPECT_EQ(part.Shear, 0);
    const auto after = LayoutLoops(part);
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(after[0].size(), before[0].size());
    for (std::size_t i = 0; i < after[0].size(); ++i) {
      EXPECT_NEAR(after[0][i].x, before[0][i].x, 1e-4);
      EXPECT_NEAR(after[0][i].y, before[0][i].y, 1e-4);
    }
    if (options & NZ_ORIGINZERO) {
      EXPECT_EQ(part.Org.x, 0);
      EXPECT_EQ(part.Org.y, 0);
      EXPECT_EQ(part.Actual.left, 0);
      EXPECT_EQ(part.Actual.bottom, 0);
    } else {
      // Re-based on their bounds: the vectors start at (0, 0).
      const FRECT local = part.Vecs->GetBounds();
      EXPECT_NEAR(local.left, 0, 1e-5);
      EXPECT_NEAR(local.bottom, 0, 1e-5);
    }
    EXPECT_NEAR(part.Stroke.Width, 0.2f, 1e-6);
    EXPECT_NEAR(part.SoftShadow.HorzShift, 2 * std::cos(0.5), 1e-5);
    EXPECT_NEAR(part.SoftShadow.VertShift, 2 * std::sin(0.5), 1e-5);
    const FPOINT& cp = part.Blender->ControlPoints[0][1];
    const FPOINT controlAfter = part.LocalToLayoutPoint(cp.x, cp.y);
    EXPECT_NEAR(controlAfter.x, controlBefore.x, 1e-4);
    EXPECT_NEAR(controlAfter.y, controlBefore.y, 1e-4);
  }
}

TEST(NormalizePart, OneUndoStepRestoresThePart) {
  CActionHistory history;
  CGraphic part;
  part.Create(nullptr, nullptr, false);
  AddSquare(part, 0, 0, 1);
  part.Org = FPOINT(2, 3);
  part.Rotation = 0.3f;
  part.scale = 2;
  VECLIST before;
  before.CopyFrom(part.Vecs);

  part.NormalizePart(NZ_UNDO | NZ_ORIGINZERO, false);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Normalize");
  history.Undo();

  EXPECT_TRUE(SameVectors(*part.Vecs, before));
  EXPECT_EQ(part.Rotation, 0.3f);
  EXPECT_EQ(part.scale, 2);
  EXPECT_EQ(part.Org.x, 2);
  EXPECT_EQ(part.Org.y, 3);
}

TEST(NormalizePart, MirroredArcsStillEndWhereTheySweepTo) {
  // A circle about (2, 0) mirrored about the origin: each arc, turned by
  // its sweep about its centre, must still reach its own end point.
  CGraphic part;
  part.AddCircleLoop(2, 0, 1);
  part.xScale = -1;
  part.NormalizePart(NZ_ORIGINZERO, false);
  int arcs = 0;
  FPOINT previous;
  for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
    if (v->flags & VT_ARC) {
      ++arcs;
      const FPOINT c = v->GetCentre();
      const double sweep = v->GetSweep();
      const double dx = previous.x - c.x, dy = previous.y - c.y;
      EXPECT_NEAR(c.x + dx * std::cos(sweep) - dy * std::sin(sweep), v->end.x, 1e-4);
      EXPECT_NEAR(c.y + dx * std::sin(sweep) + dy * std::cos(sweep), v->end.y, 1e-4);
      EXPECT_NEAR(c.x, -2, 1e-5);
    }
    previous = v->end;
  }
  EXPECT_EQ(arcs, 4);
}

TEST(CombineParts, MergesRotatedPartsOnTheLayout) {
  struct Case {
    int mode;
    std::size_t loops;
    double area;
  };
  // Mode 0 keeps both outlines; modes 1 and 2 leave their union.
  for (const Case& c : {Case{0, 2, 8.0}, Case{1, 1, 7.0}, Case{2, 1, 7.0}}) {
    SCOPED_TRACE(c.mode);
    CGraphic part, other;
    MakeRotatedPair(part, other);
    VECLIST otherVectors;
    otherVectors.CopyFrom(other.Vecs);
    const FPOINT otherOrigin = other.Org;

    part.Combine(&other, c.mode, 0, 0, nullptr, 0);

    EXPECT_EQ(part.scale, 1);
    EXPECT_EQ(part.xScale, 1);
    EXPECT_EQ(part.Rotation, 0);
    EXPECT_EQ(part.Italic, 0);
    EXPECT_EQ(part.Shear, 0);
    EXPECT_EQ(LayoutLoops(part).size(), c.loops);
    EXPECT_NEAR(TotalArea(part), c.area, 1e-3);
    ExpectBounds(LayoutBounds(part), -3, -1, 0, 2);
    // Re-based on its bounds where it lies.
    EXPECT_NEAR(part.Org.x, -3, 1e-4);
    EXPECT_NEAR(part.Org.y, -1, 1e-4);

    EXPECT_TRUE(SameVectors(*other.Vecs, otherVectors));
    EXPECT_EQ(other.Rotation, 2 * kQuarterTurn);
    EXPECT_EQ(other.Org.x, otherOrigin.x);
    EXPECT_EQ(other.Org.y, otherOrigin.y);
  }
}

TEST(CombineParts, FirstElementBitsMarkBothParts) {
  CGraphic part, other;
  MakeRotatedPair(part, other);
  part.Combine(&other, 0, VT_NEWCOLOR, 0, nullptr, 0);
  int marked = 0;
  for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v))
    if (v->flags & VT_NEWCOLOR) ++marked;
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(other.Vecs->GetFirst()->flags & VT_NEWCOLOR, 0u);
}

TEST(WeldSelf, LeavesTheUnionOfTheLoops) {
  // Two overlapping squares and one apart: two outlines, no overlap piece.
  CGraphic part;
  AddSquare(part, 0, 0, 2);
  AddSquare(part, 1, 1, 2);
  AddSquare(part, 5, 0, 1);
  part.Type &= ~EO_REGEN;
  part.WeldSelf(0);
  const auto loops = LayoutLoops(part);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_NEAR(TotalArea(part), 7.0 + 1.0, 1e-4);
  ExpectBounds(LayoutBounds(part), 0, 0, 6, 3);
  EXPECT_NE(part.Type & EO_REGEN, 0u);
}

TEST(WeldWithBitmapRect, KeepsTheOutlineInsideTheBitmapRectangle) {
  // 10 pixels a unit. A clockwise diamond in [0, 4] x [0, 2] with a square
  // bitmap at half size, shifted by (0.5, 0.5): drawn over [0.5, 2.5] x
  // [-0.5, 1.5], whose edges cross the diamond.
  MappingHost host(0, 0, 10, 10, 100, 100);
  CGraphic part;
  part.Editor = &host;
  part.AddVector(VEC(VT_START, 0, 1), true, false, false);
  part.AddVector(VEC(VT_LINE, 2, 2), true, false, false);
  part.AddVector(VEC(VT_LINE, 4, 1), true, false, false);
  part.AddVector(VEC(VT_LINE, 2, 0), true, false, false);
  part.AddVector(VEC(VT_LINE | VT_END, 0, 1), true, false, false);
  part.RecalcBoundsAndOrigin(0, 0, nullptr);
  part.Flags4 |= PF4_PHOTOMASK;
  part.Blender->Kind = BLEND_KIND_BITMAP;
  part.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(part.Blender->Bitmap->Create(100, 100, 32), LEAD_SUCCESS);
  part.Blender->PhotomaskPadding = 1;
  part.Blender->ImageScale = 0.5f;
  part.Blender->ImageOffset = FPOINT(0.5f, 0.5f);
  VECLIST partVectors;
  partVectors.CopyFrom(part.Vecs);

  CGraphic result;
  EXPECT_EQ(part.WeldWithBitmapRect(&result), &result);

  // The piece of the diamond inside the rectangle.
  const auto loops = LayoutLoops(result);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_NEAR(Area(loops[0]), 2.3125, 1e-3);
  ExpectBounds(LayoutBounds(result), 0.5f, 0, 2.5f, 1.5f);
  EXPECT_EQ(result.Flags4 & PF4_PHOTOMASK, 0u);
  EXPECT_EQ(result.Blender->Bitmap, nullptr);
  EXPECT_EQ(result.Blender->Kind, BLEND_KIND_NONE);
  // The graphic itself keeps its outline and bitmap.
  EXPECT_TRUE(SameVectors(*part.Vecs, partVectors));
  EXPECT_NE(part.Blender->Bitmap, nullptr);
  EXPECT_NE(part.Flags4 & PF4_PHOTOMASK, 0u);
}

TEST(WeldWithBitmapRect, WithoutABitmapLeavesTheResultAlone) {
  MappingHost host(0, 0, 10, 10, 100, 100);
  CGraphic part;
  part.Editor = &host;
  AddSquare(part, 0, 0, 1);
  CGraphic result;
  EXPECT_EQ(part.WeldWithBitmapRect(&result), &result);
  EXPECT_EQ(result.Vecs, nullptr);
  EXPECT_EQ(part.WeldWithBitmapRect(nullptr), nullptr);
}

}  // namespace
