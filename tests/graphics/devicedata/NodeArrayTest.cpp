/*
 * Checks node arrays by comparing them with results reached another way: arrays built afresh,
 * plain AGG, or numbers worked out by hand. The usual path turns a vector list into nodes with
 * BuildFromVecList, moves them with ApplyTransform, and rasterizes them into cells with
 * DrawToClipScratchImpl, whose coverage is then read back pixel by pixel. Loop directions have to
 * be marked on the vector list before the build, because the nodes carry them as flags. Some tests
 * change global settings and must put them back, since all tests share them.
 */
#include "graphics/devicedata/NodeArray.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "raster/renderers/PreparedOutlineRasterizer.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/CellCoverage.h"

namespace {

// Marks every loop of the list with its direction, as the letters of a
// real layout carry it.
void SetDirections(VECLIST& list) {
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) list.CalcLoopDirection(v);
  }
}

// Angles are in radians and turn counter-clockwise: a rotation of kHalfPi takes (1, 0) to (0, 1).
// Prepare runs last, after every field has its value.
PLACEMENT Make(double sx, double sy, double tx, double ty, double slant, double shear,
               double rotation) {
  PLACEMENT p;
  p.sx = sx;
  p.sy = sy;
  p.tx = tx;
  p.ty = ty;
  p.slant = slant;
  p.shear = shear;
  p.rotation = rotation;
  p.Prepare();
  return p;
}

// The placement comes by value, so callers can pass a const one and keep it unchanged whatever
// ApplyTransform does with its argument.
void BuildPlaced(CNodeArray& a, VECLIST& list, PLACEMENT p) {
  a.BuildFromVecList(list, true);
  a.ApplyTransform(p, true, true, 0);
}

void ExpectSameNodes(const CNodeArray& a, const CNodeArray& b, double tolerance) {
  // Ends only this helper when the sizes differ, which keeps the loop inside both arrays; the
  // calling test goes on.
  ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
  for (std::size_t i = 0; i < a.Nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a.Nodes[i].x, b.Nodes[i].x, tolerance);
    EXPECT_NEAR(a.Nodes[i].y, b.Nodes[i].y, tolerance);
    EXPECT_EQ(a.Nodes[i].flags, b.Nodes[i].flags);
  }
}

// A view of the layout rectangle onto a device rectangle, clipped to it.
EngineClipState View(float l, float b, float r, float t, int width, int height) {
  EngineClipState v;
  // The engine's world array runs left, top, right, bottom, while the parameters here run left,
  // bottom, right, top. Swapping the two would turn the view upside down.
  const float world[4] = {l, t, r, b};
  const int device[4] = {0, 0, width, height};
  const int clip[4] = {0, 0, width, height};
  InitEngineClipState(v, world, device, clip, 0);
  return v;
}

// Plain AGG's coverage of the same 1/256-pixel polygon.
PixelCoverage AggNodeCoverage(const std::vector<NODE>& nodes) {
  // Reads the integer X and Y, which belong to the view last drawn, so the array must be drawn
  // before this is called. Loops need no closing line, because AGG closes the open polygon itself
  // at the next move_to and before sweeping.
  agg::rasterizer_scanline_aa<> ras;
  for (const NODE& n : nodes) {
    if (n.flags & NODE_START) {
      ras.move_to(static_cast<int>(n.X), static_cast<int>(n.Y));
    } else {
      ras.line_to(static_cast<int>(n.X), static_cast<int>(n.Y));
    }
  }
  return AggCoverage(ras);
}

PixelCoverage Coverage(CellOutline& outline) { return CellCoverage(outline); }

// Sets a global for the length of a block and puts the old value back in the destructor, so a
// failed ASSERT that returns early does not leak the setting into later tests.
class ScopedGlobal {
 public:
  // The old value is read in the initializer list, before the body overwrites the field.
  ScopedGlobal(std::int32_t& field, std::int32_t value) : field_(field), old_(field) {
    field = value;
  }
  ~ScopedGlobal() { field_ = old_; }

 private:
  std::int32_t& field_;
  std::int32_t old_;
};

}  // namespace

// Each case reaches the same placement in three ways: replacing an earlier one, applying it to
// fresh nodes, and taking it off and putting it on again. All three must give the same nodes,
// bounds and stroke path.
TEST(NodeArrayPlacement, ReplacedArraysEqualFreshOnesAndUndoRedoReturnsTheNodes) {
  VECLIST letter;
  AddLetter8(letter);
  SetDirections(letter);
  const PLACEMENT start = Make(1.5, 1.5, 2, 3, 0, 0, 0);
  struct Case {
    const char* name;
    PLACEMENT p;
  } cases[] = {
      {"scale only", Make(2.5, 2.5, -4, 7, 0, 0, 0)},
      {"extend/condense", Make(0.6, 1.2, 1, 1, 0, 0, 0)},
      {"slant", Make(1, 1, 0.5, 0, 0.3, 0, 0)},
      {"shear", Make(1, 1, 0, 0.5, 0, -0.25, 0)},
      {"rotation", Make(1, 1, 3, -2, 0, 0, 1.1)},
      {"all together", Make(1.7, 0.9, -3, 5, 0.2, 0.15, -2.3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNodeArray moved, fresh;
    // Starts at scale 1.5 and position (2, 3), so ReTransform has an earlier placement to take off
    // before the target goes on. The tolerance of 1e-9 leaves room for the rounding of that extra
    // step.
    BuildPlaced(moved, letter, start);
    PLACEMENT target = c.p;
    EXPECT_FALSE(moved.ReTransform(target, 0));
    BuildPlaced(fresh, letter, c.p);
    ExpectSameNodes(moved, fresh, 1e-9);
    EXPECT_EQ(moved.Placement.Compare(fresh.Placement), 0);
    EXPECT_FLOAT_EQ(moved.Bounds.left, fresh.Bounds.left);
    EXPECT_FLOAT_EQ(moved.Bounds.top, fresh.Bounds.top);

    // Undo and redo, through the stroke path as well.
    moved.BuildAggPath(false);
    CNodeArray before;
    // The copy includes the stroke path, which is not rebuilt below. It must therefore follow the
    // nodes through both transforms to match again.
    before.CopyFrom(moved);
    moved.DeApplyTransform(moved.Placement, 0);
    // Read after DeApplyTransform, which moves the nodes back but leaves the array's Placement as
    // it was; that is what makes the redo possible.
    PLACEMENT again = moved.Placement;
    moved.ApplyTransform(again, true, true, 0);
    ExpectSameNodes(moved, before, 1e-12);
    // Equal counts are required first, because the loop reads both paths with the same index.
    ASSERT_EQ(moved.StrokePath.total_vertices(), before.StrokePath.total_vertices());
    for (unsigned i = 0; i < moved.StrokePath.total_vertices(); ++i) {
      double x1, y1, x2, y2;
      EXPECT_EQ(moved.StrokePath.vertex(i, &x1, &y1), before.StrokePath.vertex(i, &x2, &y2));
      EXPECT_NEAR(x1, x2, 1e-12);
      EXPECT_NEAR(y1, y2, 1e-12);
    }
  }
}

TEST(NodeArrayPlacement, RotationQuickModeAndUnchangedPlacements) {
  CNodeArray a;
  // One point is enough to fix the sense of the rotation: a quarter turn takes (1, 0) to (0, 1),
  // and taking it off brings the point back.
  a.AddNode(NODE(1, 0, NODE_START));
  PLACEMENT turn = Make(1, 1, 0, 0, 0, 0, kHalfPi);
  a.ApplyTransform(turn, true, true, 0);
  EXPECT_NEAR(a.Nodes[0].x, 0, 1e-9);
  EXPECT_NEAR(a.Nodes[0].y, 1, 1e-9);
  a.DeApplyTransform(a.Placement, 0);
  EXPECT_NEAR(a.Nodes[0].x, 1, 1e-9);
  EXPECT_NEAR(a.Nodes[0].y, 0, 1e-9);

  // Scale and position only: the bounds come out of the same pass.
  VECLIST square;
  AddSquare(square, 1, 1, 2);
  CNodeArray b;
  b.BuildFromVecList(square, true);
  PLACEMENT move = Make(2, 3, 10, 20, 0, 0, 0);
  b.ApplyTransform(move, true, true, 0);
  const FRECT passed = b.Bounds;
  const FRECT computed = b.CalcBounds();
  EXPECT_EQ(passed.left, computed.left);
  EXPECT_EQ(passed.top, computed.top);
  // The square spans 1 to 3 on both axes. Its right edge is 3 * 2 + 10 = 16 and its bottom edge 1
  // * 3 + 20 = 23.
  EXPECT_EQ(passed.right, 16.0f);
  EXPECT_EQ(passed.bottom, 23.0f);

  // The same placement again moves nothing and measures nothing.
  const std::vector<NODE> kept = b.Nodes;
  PLACEMENT same = move;
  b.ReTransform(same, 0);
  EXPECT_EQ(b.TransformTime, 0);
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(b.Nodes[i].x, kept[i].x);

  // Quick mode: the nodes stay, the bounds are the box of the moved corners.
  PLACEMENT rotated = Make(2, 3, 10, 20, 0, 0, kPi / 4);
  const FRECT old = b.Bounds;
  b.ReTransform(rotated, DE_RUBBER | 0x800);
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(b.Nodes[i].x, kept[i].x);
  // The expected box is worked out here step by step: the old bounds' corners go back through the
  // old placement, are boxed, and that box's corners go through the new placement. The limits
  // start reversed, so the first corner replaces all four.
  double l = 1e7, r = -1e7, bt = 1e7, t = -1e7;
  const PLACEMENT inverse = [&] {
    PLACEMENT q = move;
    q.Invert();
    return q;
  }();
  const double xs[4] = {old.left, old.left, old.right, old.right};
  const double ys[4] = {old.bottom, old.top, old.top, old.bottom};
  FRECT undone;
  {
    double ul = 1e7, ur = -1e7, ub = 1e7, ut = -1e7;
    for (int i = 0; i < 4; ++i) {
      double x = xs[i], y = ys[i];
      inverse.InverseTransformPointAllSteps(x, y);
      ul = std::min(ul, x), ur = std::max(ur, x), ub = std::min(ub, y), ut = std::max(ut, y);
    }
    // The intermediate box is rounded to float, like any FRECT, before its corners are used again.
    // The final comparisons allow for that with float tolerance.
    undone.InitLBRT(static_cast<float>(ul), static_cast<float>(ub), static_cast<float>(ur),
                    static_cast<float>(ut));
  }
  const double uxs[4] = {undone.left, undone.left, undone.right, undone.right};
  const double uys[4] = {undone.bottom, undone.top, undone.top, undone.bottom};
  for (int i = 0; i < 4; ++i) {
    double x = uxs[i], y = uys[i];
    // Uses the array's own Placement, so the check also needs ReTransform to have taken over the
    // new placement although the nodes stayed.
    b.Placement.TransformPointAllSteps(x, y);
    l = std::min(l, x), r = std::max(r, x), bt = std::min(bt, y), t = std::max(t, y);
  }
  EXPECT_FLOAT_EQ(b.Bounds.left, static_cast<float>(l));
  EXPECT_FLOAT_EQ(b.Bounds.right, static_cast<float>(r));
  EXPECT_FLOAT_EQ(b.Bounds.bottom, static_cast<float>(bt));
  EXPECT_FLOAT_EQ(b.Bounds.top, static_cast<float>(t));
  // Without this check a ReTransform that ignored the new placement would pass, since the steps
  // above would then give the old box again.
  EXPECT_NE(b.Bounds.right, old.right);
}

TEST(NodeArrayBounds, WithAndWithoutRotationAndOnAnEmptyArray) {
  CNodeArray empty;
  empty.Bounds.InitLBRT(1, 2, 3, 4);
  // With no nodes to measure, CalcBounds hands back the bounds already stored, here with 3 as the
  // right edge.
  EXPECT_EQ(empty.CalcBounds().right, 3.0f);

  VECLIST square;
  AddSquare(square, 0, 0, 1);
  // The box must come out the same whether it is worked out from the stored snapshot or from the
  // placed nodes with the rotation taken off.
  for (bool snapshot : {false, true}) {
    SCOPED_TRACE(snapshot ? "from the snapshot" : "from the placed nodes");
    CNodeArray a;
    a.BuildFromVecList(square, true);
    if (snapshot) {
      // Four corners and the repeated first point make five nodes.
      EXPECT_EQ(a.SnapshotNodes(), 5);
    }
    PLACEMENT p = Make(2, 3, 5, 5, 0.2, 0, kPi / 6);
    a.ApplyTransform(p, true, true, 0);
    const FRECT plain = a.CalcBoundsWithoutRotation();
    // The unit square scaled by 2 and 3 and moved by (5, 5) reaches from (5, 5) to (2 + 5, 3 + 5)
    // = (7, 8). The slant of 0.2 does not widen this box either.
    EXPECT_NEAR(plain.left, 5, 1e-5);
    EXPECT_NEAR(plain.bottom, 5, 1e-5);
    EXPECT_NEAR(plain.right, 7, 1e-5);
    EXPECT_NEAR(plain.top, 8, 1e-5);
    EXPECT_LT(a.Bounds.left, 5);  // the rotated outline reaches left of its origin
  }
}

TEST(NodeArrayGeometry, EdgeHitsSkipTheGapBetweenLoops) {
  VECLIST two;
  AddSquare(two, 0, 0, 1);
  AddSquare(two, 3, 0, 1);
  CNodeArray a;
  a.BuildFromVecList(two, true);
  // Starts at a value no distance can have, so a hit that failed to write it would show.
  double d = -1;
  EXPECT_TRUE(a.HitTestEdge(FPOINT(0.5f, 1.05f), 0.1f, &d));
  // The point at y 1.05 lies 0.05 above the top edge at y 1, inside the reach of 0.1. At y 1.2 it
  // is 0.2 away and misses; that call also shows that the distance pointer may be left out.
  EXPECT_NEAR(d, 0.05, 1e-5);
  EXPECT_FALSE(a.HitTestEdge(FPOINT(0.5f, 1.2f), 0.1f));
  // (2, 0) lies on the line from the first loop's last node (0, 0) to the
  // second loop's first node (3, 0): no edge there.
  EXPECT_FALSE(a.HitTestEdge(FPOINT(2, 0), 0.1f));
  EXPECT_TRUE(a.HitTestEdge(FPOINT(3.5f, 0.02f), 0.1f, &d));
  EXPECT_NEAR(d, 0.02, 1e-5);
  CNodeArray empty;
  EXPECT_FALSE(empty.HitTestEdge(FPOINT(0, 0), 10));
}

TEST(NodeArrayGeometry, ContainsPointOnLettersAndTheClockwiseRule) {
  // Holes drawn the same way as the outline: plain parity over the loops.
  // Holes drawn clockwise: a clockwise loop that leaves the parity odd
  // answers inside at once, so the "8"'s upper counter, tested after its
  // lower one, counts as inside.
  struct Case {
    const char* name;
    LetterShape (*build)(VECLIST&, FPOINT, bool);
    bool holesClockwise;
    int holePointsInside;  // the last ones of the shape's hole points
  } cases[] = {{"O, holes counter-clockwise", AddLetterO, false, 0},
               {"O, holes clockwise", AddLetterO, true, 0},
               {"8, holes counter-clockwise", AddLetter8, false, 0},
               {"8, holes clockwise", AddLetter8, true, 2}};
  // For the "O" with a clockwise hole, a point in the counter is made odd by the outline and even
  // again by the hole, so the clockwise rule does not fire and the point stays outside.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST list;
    LetterShape s = c.build(list, FPOINT(0, 0), c.holesClockwise);
    SetDirections(list);
    CNodeArray a;
    a.BuildFromVecList(list, true);
    for (FPOINT p : s.ink) EXPECT_TRUE(a.ContainsPoint(p.x, p.y)) << p.x << "," << p.y;
    // The points expected inside sit at the end of inHoles. With a count of 0 this index equals
    // the size, so none is expected inside.
    const std::size_t firstInside = s.inHoles.size() - c.holePointsInside;
    for (std::size_t i = 0; i < s.inHoles.size(); ++i) {
      const FPOINT p = s.inHoles[i];
      EXPECT_EQ(a.ContainsPoint(p.x, p.y), i >= firstInside) << p.x << "," << p.y;
    }
    for (FPOINT p : s.outside) EXPECT_FALSE(a.ContainsPoint(p.x, p.y)) << p.x << "," << p.y;
  }
  // The outline drawn clockwise: a point in the counter of the "O" counts
  // as inside.
  VECLIST list;
  LetterShape s = AddLetterO(list, FPOINT(0, 0), true);
  // The hole was already clockwise; now the outline is too. It is tested first, leaves the parity
  // odd and answers inside before the hole is looked at. The directions are marked only after the
  // reversal, as the nodes take their flags from them.
  list.ReverseLoop(list.GetFirst());
  SetDirections(list);
  CNodeArray a;
  a.BuildFromVecList(list, true);
  ASSERT_TRUE(a.Nodes.front().flags & NODE_CW);
  EXPECT_TRUE(a.ContainsPoint(s.inHoles[0].x, s.inHoles[0].y));
  EXPECT_FALSE(a.ContainsPoint(s.outside[0].x, s.outside[0].y));
  EXPECT_FALSE(CNodeArray().ContainsPoint(0, 0));
}

TEST(NodeArrayGeometry, ToRegionFillsTheLoopsEvenOdd) {
  VECLIST list;
  AddLetterO(list);
  SetDirections(list);
  CNodeArray a;
  a.BuildFromVecList(list, true);
  CRealWnd mapping;
  REALWNDSETUP setup;
  // 2.5 by 3 units on 250 by 300 pixels gives 100 pixels to the unit on both axes.
  setup.world.InitLBRT(0, 0, 2.5f, 3);
  setup.device = RECT{0, 0, 250, 300};
  mapping.Setup(setup);
  HRGN region = a.ToRegion(mapping);
  ASSERT_NE(region, nullptr);
  // Pixels clear of every edge: in the region exactly when an even-odd
  // test of the mapped loops puts their centre inside.
  std::vector<std::vector<FPOINT>> loops;
  for (const NODE& n : a.Nodes) {
    if (n.flags & NODE_START) loops.emplace_back();
    // The loops are rounded to whole device pixels by the same mapping that ToRegion gets, so both
    // sides of the comparison work on the same polygon.
    POINT p = mapping.RealToWindow(FPOINT(static_cast<float>(n.x), static_cast<float>(n.y)));
    loops.back().emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  int inside = 0;
  for (int y = 0; y < 300; y += 3) {
    for (int x = 0; x < 250; x += 3) {
      const double cx = x + 0.5, cy = y + 0.5;
      bool odd = false;
      double nearest = 1e9;
      for (const auto& loop : loops) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
          const FPOINT& p = loop[i];
          const FPOINT& q = loop[(i + 1) % loop.size()];
          // Counts edges that cross the pixel's row to the right of its centre. Taking one end as
          // inclusive and the other as exclusive counts a shared corner once, and skips level
          // edges, for which the division would be by zero.
          if ((p.y <= cy) != (q.y <= cy) && p.x + (cy - p.y) * (q.x - p.x) / (q.y - p.y) > cx) {
            odd = !odd;
          }
          nearest = std::min(nearest, std::hypot(cx - p.x, cy - p.y));
        }
      }
      const double dc = std::hypot(cx - 100, cy - 150);
      // The nearest distance is to nodes, not to edges, so a pixel beside the middle of a chord
      // could slip past it. The two circles around (100, 150), with radii 100 and 50, cover the
      // curved edges in between.
      if (nearest < 3 || std::fabs(dc - 100) < 3 || std::fabs(dc - 50) < 3) continue;
      EXPECT_EQ(PtInRegion(region, x, y) != 0, odd) << x << "," << y;
      inside += odd;
    }
  }
  // Makes sure the samples were not all skipped or all outside.
  EXPECT_GT(inside, 100);
  // The region belongs to the caller, who has to delete it.
  DeleteObject(region);
  EXPECT_EQ(CNodeArray().ToRegion(mapping), nullptr);
}

TEST(NodeArrayFlattening, CurvesChordsAndOpenLoops) {
  // Fixes the chord setting for this test, because the node counts below depend on it.
  ScopedGeometrySetting chords("Globals.BezChords", "16");
  VECLIST list;
  list.AddVec(Start(0, 0));
  list.AddVec(BezTo(FPOINT(0, 4), FPOINT(4, 4), FPOINT(4, 0)));
  // Half a turn around (2, 0) leads from (4, 0) back to (0, 0), which closes the first loop.
  list.AddVec(ArcTo(0, 0, 2, 0, -kPi, VT_END));
  // A vector that both starts and ends a loop has no edge, so flattening must leave it out.
  VEC marker(VT_START | VT_END, 9, 9);
  list.AddVec(marker);
  list.AddVec(Start(10, 0));
  list.AddVec(Line(11, 0));
  list.AddVec(Line(11, 1, VT_END));  // ends away from its start
  CNodeArray a;
  const int count = a.BuildFromVecList(list, true);
  ASSERT_EQ(count, static_cast<int>(a.Nodes.size()));
  // Looks for the start of the second loop, from index 1 because node 0 starts the first one. Its
  // index is also the number of nodes in the first loop.
  std::size_t second = 1;
  while (second < a.Nodes.size() && !(a.Nodes[second].flags & NODE_START)) ++second;
  ASSERT_LT(second, a.Nodes.size());
  ARC arc;
  arc.InitFromPoints(FPOINT(4, 0), FPOINT(0, 0), FPOINT(2, 0), -kPi);
  ARCPOLY cut(arc, 0, false);
  // The first loop is one start node, the curve's nodes and the arc's nodes. Cutting the same arc
  // separately gives the arc's share, and what remains is the curve's.
  const int curveNodes = static_cast<int>(second) - 1 - cut.count;
  EXPECT_EQ(curveNodes,
            BEZ(FPOINT(0, 0), FPOINT(0, 4), FPOINT(4, 4), FPOINT(4, 0)).ChordCount(16, 0));
  EXPECT_LE(curveNodes, 16);
  // Node 0 is the start, so the curve's last node has the index curveNodes. It must be exactly the
  // element's end point, not a rounded point on the curve.
  EXPECT_EQ(a.Nodes[curveNodes].x, 4.0);
  EXPECT_EQ(a.Nodes[second - 1].x, 0.0);  // the arc ends on the element's point
  EXPECT_EQ(a.Nodes[second - 1].y, 0.0);
  for (std::size_t i = curveNodes + 1; i < second; ++i) {
    // Every node after the curve lies on the arc's circle of radius 2 around (2, 0).
    EXPECT_NEAR(std::hypot(a.Nodes[i].x - 2, a.Nodes[i].y), 2, 1e-5);
  }
  EXPECT_TRUE(a.Nodes[second - 1].flags & NODE_END);
  EXPECT_FALSE(a.Nodes[0].flags & NODE_OPENLOOP);
  EXPECT_TRUE(a.Nodes[second].flags & NODE_OPENLOOP);
  // The open loop adds its start and two lines.
  EXPECT_EQ(a.Nodes.size(), second + 3);  // the marker added nothing
  EXPECT_FALSE(a.Nodes.back().flags & NODE_END);

  // The open loop is counted while filling of open loops is switched off; the closed first loop
  // does not count.
  ScopedGlobal fill(Globals.FillOpenLoops, 0);
  a.DrawToClipScratchImpl(View(-1, -1, 12, 5, 130, 60), RECT{0, 0, 130, 60}, 1);
  EXPECT_EQ(a.OpenLoopCount, 1);
  // An index one past the end and a negative one both give null.
  EXPECT_EQ(a.GetNode(static_cast<int>(a.Nodes.size())), nullptr);
  EXPECT_EQ(a.GetNode(-1), nullptr);
}

// The coverage a fill renderer reads from the outline: through the prepared
// rasterizer, which adds the outline's whole-pixel shift.
PixelCoverage SweptCoverage(CellOutline& outline) {
  PreparedOutlineRasterizer rasterizer(outline);
  PixelCoverage out;
  agg::scanline_u8 sl;
  // Without cells there is nothing to sweep, and the empty map is the right answer.
  if (!rasterizer.rewind_scanlines()) return out;
  sl.reset(rasterizer.min_x(), rasterizer.max_x());
  while (rasterizer.sweep_scanline(sl)) {
    // The scanline offers a first span and a count but no end, so the loop counts the spans down.
    unsigned spans = sl.num_spans();
    for (auto span = sl.begin(); spans; --spans, ++span)
      for (int i = 0; i < span->len; ++i) out[{span->x + i, sl.y()}] = span->covers[i];
  }
  return out;
}

TEST(NodeArrayCells, AViewMovedByWholePixelsMovesTheCellsAsIfMadeAgain) {
  VECLIST list;
  AddLetter8(list);
  SetDirections(list);
  const PLACEMENT p = Make(10, 10, 20, 10, 0.1, 0, 0.3);
  // Builds and places an array the same way each time, so any difference from a fresh one comes
  // from how the cells were kept.
  auto placed = [&](CNodeArray& a) {
    a.BuildFromVecList(list, true);
    PLACEMENT q = p;
    a.ApplyTransform(q, true, true, 0);
  };
  // Four pixels to the unit, exactly.
  const RECT device{0, 0, 256, 256};
  CNodeArray a;
  placed(a);
  a.DrawToClipScratchImpl(View(0, 0, 64, 64, 256, 256), device, 0);
  ASSERT_FALSE(a.FillCells->IsEmpty());
  a.FillCells->Cells();

  // Scrolled one unit left and two down: the cells move 4 pixels right and
  // 8 down, without being made again, and are those of a fresh array.
  const EngineClipState scrolled = View(-1, 2, 63, 66, 256, 256);
  a.DrawToClipScratchImpl(scrolled, device, 1);
  EXPECT_TRUE(a.FillCells->IsSorted());
  // The view's left edge went from 0 to -1, which moves the picture 1 * 4 = 4 pixels right. Its
  // bottom edge went from 0 to 2; layout y runs up and device y down, so the picture moves 2 * 4 =
  // 8 pixels down.
  EXPECT_EQ(a.FillCells->ShiftX(), 4);
  EXPECT_EQ(a.FillCells->ShiftY(), 8);
  CNodeArray fresh;
  placed(fresh);
  fresh.DrawToClipScratchImpl(scrolled, device, 0);
  const PixelCoverage made = SweptCoverage(*fresh.FillCells);
  // Two empty maps would also be equal, so the coverage must first be shown to hold something.
  ASSERT_GT(made.size(), 100u);
  EXPECT_EQ(SweptCoverage(*a.FillCells), made);

  // A move by part of a pixel, or nodes that changed, make them again:
  // unshifted cells, those of a fresh array.
  const EngineClipState part = View(-1.1f, 2, 62.9f, 66, 256, 256);
  a.DrawToClipScratchImpl(part, device, 1);
  EXPECT_EQ(a.FillCells->ShiftX(), 0);
  CNodeArray partFresh;
  placed(partFresh);
  partFresh.DrawToClipScratchImpl(part, device, 0);
  EXPECT_EQ(SweptCoverage(*a.FillCells), SweptCoverage(*partFresh.FillCells));
  a.Nodes.back().x += 0.5;
  a.DrawToClipScratchImpl(scrolled, device, 1);
  EXPECT_EQ(a.FillCells->ShiftX(), 0);
  EXPECT_EQ(a.FillCells->ShiftY(), 0);
}

TEST(NodeArrayCells, LetterCellsMatchPlainAggAndAreKeptWhileTheViewStays) {
  VECLIST list;
  AddLetter8(list);
  SetDirections(list);
  CNodeArray a;
  a.BuildFromVecList(list, true);
  PLACEMENT p = Make(20, 20, 5, 3, 0.1, 0, 0.3);
  a.ApplyTransform(p, true, true, 0);
  const EngineClipState view = View(0, 0, 60, 80, 300, 400);
  const RECT device{0, 0, 300, 400};
  // Tells whether the array remembers this device rectangle as the one last drawn. The fields are
  // compared one by one because RECT has no comparison of its own.
  const auto remembered = [&a, &device]() {
    const RECT& r = a.LastDeviceRect;
    return r.left == device.left && r.top == device.top && r.right == device.right &&
           r.bottom == device.bottom;
  };
  EXPECT_FALSE(remembered());
  a.DrawToClipScratchImpl(view, device, 0);
  EXPECT_TRUE(remembered());
  const auto ours = Coverage(*a.FillCells);
  // Must follow the draw, which gives the nodes the pixel coordinates that plain AGG reads.
  const auto plain = AggNodeCoverage(a.Nodes);
  ASSERT_GT(plain.size(), 1000u);
  EXPECT_EQ(ours, plain);

  // The cells are sorted as they are made. Same view, no force: they stay
  // as they were, even for nodes that moved since.
  EXPECT_TRUE(a.FillCells->IsSorted());
  // The nodes move without the array being told, so unchanged cells prove that the kept ones were
  // used.
  for (NODE& n : a.Nodes) n.x += 1;
  a.DrawToClipScratchImpl(view, device, 0);
  EXPECT_EQ(Coverage(*a.FillCells), plain);
  // Force, or another view, rasterizes again.
  a.DrawToClipScratchImpl(view, device, 1);
  EXPECT_NE(Coverage(*a.FillCells), plain);
  // Puts the nodes back, so the zoomed view differs from the first one only in its scale of 10
  // pixels to the unit instead of 5.
  for (NODE& n : a.Nodes) n.x -= 1;
  const EngineClipState zoomed = View(0, 0, 30, 40, 300, 400);
  a.DrawToClipScratchImpl(zoomed, device, 0);
  EXPECT_TRUE(a.FillCells->IsSorted());
  EXPECT_GT(Coverage(*a.FillCells).size(), plain.size());
  ClearNodeArrayBounds(&a);
  EXPECT_FALSE(remembered());
  // A null array is accepted and does nothing.
  ClearNodeArrayBounds(nullptr);

  // Through the target, unless quick mode.
  CNodeArray b;
  b.BuildFromVecList(list, true);
  // The target only stores the view, the rectangle and the force value; the cells are made by the
  // later DrawToClipScratch. With the quick mode flags that call leaves them empty, even though
  // force is set.
  b.SetClipScratchTarget(view, device, 1);
  b.DrawToClipScratch(DE_RUBBER | 0x800);
  EXPECT_TRUE(b.FillCells->IsEmpty());
  b.DrawToClipScratch(0);
  EXPECT_FALSE(b.FillCells->IsEmpty());
}

TEST(NodeArrayCells, ThinningKeepsTheLastNodeOfEveryLoop) {
  ScopedGlobal thin(Globals.OptimalNodes, 1);
  CNodeArray a;
  // In a 1-pixel-per-unit view every later node lies within 0.4 pixel of
  // the first one.
  a.AddNode(NODE(10, 10, NODE_START));
  a.AddNode(NODE(10.1, 10.2, NODE_LINE));
  a.AddNode(NODE(10.3, 10.1, NODE_LINE));
  a.AddNode(NODE(10.2, 10.35, NODE_LINE | NODE_END));
  a.AddNode(NODE(20, 10, NODE_START));
  a.AddNode(NODE(30, 10, NODE_LINE));
  a.AddNode(NODE(30, 20, NODE_LINE));
  a.AddNode(NODE(20, 10, NODE_LINE));
  // The counters are global and run on from test to test, so only their growth during this draw
  // counts.
  const long considered = g_NodeArrayCounters.fillConsidered;
  const long dropped = g_NodeArrayCounters.fillDropped;
  a.DrawToClipScratchImpl(View(0, 0, 40, 40, 40, 40), RECT{0, 0, 40, 40}, 1);
  EXPECT_EQ(g_NodeArrayCounters.fillConsidered - considered, 6);
  // The six considered are the nodes after each start, three to a loop. The three dropped all
  // belong to the first loop; its last node is counted among them but is still drawn, so just two
  // nodes are missing from the list below.
  EXPECT_EQ(g_NodeArrayCounters.fillDropped - dropped, 3);
  // The kept nodes: the first loop shrank to its first and last node.
  const std::vector<NODE> kept = {a.Nodes[0], a.Nodes[3], a.Nodes[4],
                                  a.Nodes[5], a.Nodes[6], a.Nodes[7]};
  EXPECT_EQ(Coverage(*a.FillCells), AggNodeCoverage(kept));
}

TEST(NodeArrayCells, StrokesBelowSevenTenthsOfAPixelAreDrawnAtThatWidth) {
  VECLIST square;
  AddSquare(square, 1, 1, 3);
  SetDirections(square);
  PixelCoverage results[2];
  // One width below the limit and one exactly at it: if 0.2 is raised to 0.7, both draws give the
  // same coverage.
  const float widths[2] = {0.2f, 0.7f};
  for (int i = 0; i < 2; ++i) {
    CNodeArray a;
    a.BuildFromVecList(square, true);
    // The stroke needs its path built before the draw, and DrawStroke set for StrokeCells to be
    // filled.
    a.BuildStrokePath(false);
    a.DrawStroke = 1;
    a.StrokeDeviceWidth = widths[i];
    a.DrawToClipScratchImpl(View(0, 0, 5, 5, 50, 50), RECT{0, 0, 50, 50}, 1);
    results[i] = Coverage(*a.StrokeCells);
  }
  // Rules out that the two results agree only because nothing was drawn.
  EXPECT_FALSE(results[0].empty());
  EXPECT_EQ(results[0], results[1]);
}

TEST(NodeArrayContents, CopiesAndSnapshots) {
  CNodeArray frame;
  frame.AddNode(NODE(0, 0, NODE_START | NODE_CW));
  frame.AddNode(NODE(1, 0, NODE_LINE | NODE_CW));
  frame.AddNode(NODE(1, 1, NODE_LINE | NODE_CW));
  frame.AddNode(NODE(0, 0, NODE_LINE | NODE_CW | NODE_END));
  EXPECT_EQ(frame.SnapshotNodes(), 4);
  frame.AddNode(NODE(2, 2, NODE_LINE));
  // Adding a node drops the snapshot, which no longer matches the nodes.
  EXPECT_EQ(frame.Snapshot, nullptr);
  // With the switch off no snapshot is taken and the count is 0. It is switched on again right
  // away, because the switch is global and the bounds test counts on a snapshot of five nodes.
  g_bKeepNodeSnapshots = false;
  EXPECT_EQ(frame.SnapshotNodes(), 0);
  g_bKeepNodeSnapshots = true;

  frame.BuildAggPath(false);
  frame.Clamp = 1;
  frame.OpenLoopCount = 2;
  frame.StrokeWidth = 3;
  CNodeArray copy;
  copy.CopyFrom(frame);
  EXPECT_EQ(copy.Nodes.size(), 5u);
  EXPECT_EQ(copy.Copied, 1);
  EXPECT_EQ(copy.Clamp, 1);
  EXPECT_EQ(copy.OpenLoopCount, 2);
  // The stroke width stays at 0 although the source has 3, while the clamp, the open loop count
  // and the stroke path are taken over.
  EXPECT_EQ(copy.StrokeWidth, 0.0f);
  EXPECT_EQ(copy.StrokePath.total_vertices(), frame.StrokePath.total_vertices());
  ASSERT_NE(copy.FillCells, nullptr);
  EXPECT_TRUE(copy.FillCells->IsEmpty());
}

TEST(NodeArrayGeometry, SmoothingMovesGentleTurnsTowardTheirChord) {
  // A shallow zigzag with one kept node and a sharp corner. In radians the path turns by about
  // 0.58 at (1, 0.3) and by about 1.86 at (4, 0), so a limit of 1.0 lets the first move and holds
  // the second.
  auto build = [](CNodeArray& a) {
    a.AddNode(NODE(0, 0, NODE_START));
    a.AddNode(NODE(1, 0.3, NODE_LINE));
    a.AddNode(NODE(2, 0, NODE_LINE));
    a.AddNode(NODE(3, 0.3, NODE_LINE | NODE_KEEP));
    a.AddNode(NODE(4, 0, NODE_LINE));
    a.AddNode(NODE(4, 4, NODE_LINE));  // a sharp corner at (4, 0)
  };
  CNodeArray a;
  build(a);
  a.SmoothNodes(1.0, 1, 1.0f);
  EXPECT_DOUBLE_EQ(a.Nodes[0].y, 0);      // no node before it
  // The chord from (0, 0) to (2, 0) passes under this node at y 0, so it moves from 0.3 by 0.3 / 3
  // = 0.1 to 0.2, with x unchanged.
  EXPECT_NEAR(a.Nodes[1].y, 0.2, 1e-12);  // a third of the way to y = 0
  EXPECT_NEAR(a.Nodes[1].x, 1, 1e-12);
  EXPECT_GT(a.Nodes[2].y, 0);           // pulled toward its moved neighbours
  EXPECT_DOUBLE_EQ(a.Nodes[3].y, 0.3);  // kept
  EXPECT_DOUBLE_EQ(a.Nodes[4].x, 4);    // turns by more than the limit
  EXPECT_DOUBLE_EQ(a.Nodes[4].y, 0);
  CNodeArray stuck;
  build(stuck);
  // Same nodes and same turn limit, so the gentle turn would move again; the drift of 0 alone
  // holds it in place.
  stuck.SmoothNodes(1.0, 3, 0.0f);  // no drift allowed
  EXPECT_DOUBLE_EQ(stuck.Nodes[1].y, 0.3);
}
