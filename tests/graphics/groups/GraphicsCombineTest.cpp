// Combining graphics lists into one part: the order of merging, clipping
// graphics applied last, chord copies, clipping sets; the outlines are
// compared with Clipper's union and intersection of the same loops.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"

namespace {

constexpr double kScale = 1000.0;

// A square of the side with its lower-left corner at (x, y) on the layout.
void MakeSquare(CGraphic& g, const char* name, float x, float y, float side) {
  g.SetName(name);
  g.AddRectLoop(x, y + side, x + side, y);
  g.RecalcBoundsDefault();
}

void SetClips(CGraphic& g, LONG clippingId = 0) {
  g.Type2 |= EO2_CLIPPATH;
  g.ClippingID = clippingId;
}

ClipperLib::Paths LayoutPaths(CGraphic& part) {
  ClipperLib::Paths paths;
  if (!part.Vecs) return paths;
  for (VEC* v = part.Vecs->GetFirst(); v; v = part.Vecs->GetNext(v)) {
    if (v->IsStart()) paths.emplace_back();
    if (paths.empty()) continue;
    const FPOINT p = part.LocalToLayoutPoint(v->end.x, v->end.y);
    paths.back().push_back({static_cast<ClipperLib::cInt>(std::lround(p.x * kScale)),
                            static_cast<ClipperLib::cInt>(std::lround(p.y * kScale))});
  }
  return paths;
}

double PathsArea(const ClipperLib::Paths& paths) {
  double area = 0;
  for (const auto& path : paths) area += std::fabs(ClipperLib::Area(path));
  return area / (kScale * kScale);
}

ClipperLib::Paths Clip(const std::vector<ClipperLib::Paths>& shapes, ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(shapes[0], ClipperLib::ptSubject, true);
  for (std::size_t i = 1; i < shapes.size(); ++i)
    clipper.AddPaths(shapes[i], ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

// Whether the result covers the region exactly: nothing of the region is
// left outside the result and nothing of the result outside the region.
void ExpectCovers(CGraphic& result, const ClipperLib::Paths& region) {
  const ClipperLib::Paths outline = LayoutPaths(result);
  EXPECT_NEAR(PathsArea(Clip({region, outline}, ClipperLib::ctDifference)), 0, 1e-3);
  EXPECT_NEAR(PathsArea(Clip({outline, region}, ClipperLib::ctDifference)), 0, 1e-3);
}

bool HasArcs(const CGraphic& g) {
  for (VEC* v = g.Vecs ? g.Vecs->GetFirst() : nullptr; v; v = g.Vecs->GetNext(v))
    if (v->flags & (VT_ARC | VT_BEZIER)) return true;
  return false;
}

}  // namespace

TEST(CombineAll, ClippingGraphicsAreWeldedLastIntoACopyOfTheFirstThatDoesNotClip) {
  struct Case {
    const char* what;
    bool firstClips, secondClips;
    const char* copied;  // the graphic the target starts as
    int loops;
  };
  // A = [0,2]^2 and B = [1,3]^2 overlap by one square unit. Without a clip
  // both loops stay (mode 0); a clipping graphic is self-welded in.
  const Case cases[] = {
      {"nothing clips", false, false, "A", 2},
      {"first entry clips", true, false, "B", 1},
      {"every entry clips", true, true, "B", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic a, b;
    MakeSquare(a, "A", 0, 0, 2);
    MakeSquare(b, "B", 1, 1, 2);
    if (c.firstClips) SetClips(a);
    if (c.secondClips) SetClips(b);
    const ClipperLib::Paths union_ = Clip({LayoutPaths(a), LayoutPaths(b)}, ClipperLib::ctUnion);
    const ClipperLib::Paths both =
        Clip({LayoutPaths(a), LayoutPaths(b)}, ClipperLib::ctIntersection);

    CGraphics list;
    list.Add(&a);
    list.Add(&b);
    CGraphic target;
    EXPECT_EQ(list.CombineAll(&target, 0, 0, 0, 0, 0, nullptr), 2);
    EXPECT_EQ(std::string(target.Name), c.copied);
    EXPECT_EQ(LayoutPaths(target).size(), static_cast<std::size_t>(c.loops));
    if (c.loops == 1) {
      ExpectCovers(target, union_);
    } else {
      // The overlap is covered twice: the areas add up to union plus overlap.
      EXPECT_NEAR(PathsArea(LayoutPaths(target)), PathsArea(union_) + PathsArea(both), 1e-3);
    }
    // The sources stay as they were.
    EXPECT_EQ(LayoutPaths(a).size(), 1u);
    EXPECT_EQ(LayoutPaths(b).size(), 1u);
  }
}

TEST(CombineAll, ChordToleranceZeroMergesArcsAsTheyAre) {
  for (const float tolerance : {0.0f, 5.0f}) {
    SCOPED_TRACE(tolerance);
    CGraphic square, circle;
    MakeSquare(square, "square", 0, 0, 1);
    circle.SetName("circle");
    circle.AddCircleLoop(5, 5, 1);
    circle.RecalcBoundsDefault();
    CGraphics list;
    list.Add(&square);
    list.Add(&circle);
    CGraphic target;
    list.CombineAll(&target, 0, tolerance, 0, 0, 0, nullptr);
    EXPECT_EQ(HasArcs(target), tolerance == 0);
    EXPECT_TRUE(HasArcs(circle));
  }
}

TEST(CombineAll, AnEmptyListLeavesTheTargetUntouched) {
  CGraphic target;
  MakeSquare(target, "kept", 0, 0, 1);
  CGraphics empty;
  EXPECT_EQ(empty.CombineAll(&target, 1, 0, 0, 0, 0, nullptr), 0);
  empty.CombineAll2(&target, 1, 0, true);
  EXPECT_EQ(std::string(target.Name), "kept");
  EXPECT_EQ(LayoutPaths(target).size(), 1u);
  EXPECT_NEAR(PathsArea(LayoutPaths(target)), 1, 1e-6);
}

TEST(CombineAll2, ClipSetsWithUnsetIdsMergeNormally) {
  CGraphic a, b;
  MakeSquare(a, "A", 0, 0, 2);
  MakeSquare(b, "B", 1, 1, 2);
  SetClips(b, 0);
  const ClipperLib::Paths union_ = Clip({LayoutPaths(a), LayoutPaths(b)}, ClipperLib::ctUnion);
  CGraphics list;
  list.Add(&a);
  list.Add(&b);
  EXPECT_FALSE(list.HasClippingSet());
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  list.CombineAll2(&target, 0, 0, true);
  ASSERT_EQ(LayoutPaths(target).size(), 1u);
  ExpectCovers(target, union_);
}

TEST(CombineAllWithClipping, EachSetIsWeldedIntoTheTargetInOrderOfFirstAppearance) {
  // Set 7: two overlapping squares at the right (union 14); set 5: two
  // smaller ones at the left (union 7);
  // a graphic of no set takes no part.
  CGraphic r1, r2, l1, l2, loose;
  MakeSquare(r1, "r1", 10, 0, 3);
  MakeSquare(r2, "r2", 11, 1, 3);
  MakeSquare(l1, "l1", 0, 0, 2);
  MakeSquare(l2, "l2", 1, 1, 2);
  MakeSquare(loose, "loose", 20, 20, 1);
  SetClips(r1, 7);
  r2.ClippingID = 7;
  SetClips(l1, 5);
  l2.ClippingID = 5;
  CGraphics list;
  for (CGraphic* g : {&r1, &l1, &r2, &loose, &l2}) list.Add(g);
  ASSERT_TRUE(list.HasClippingSet());

  CGraphic target;
  target.Create(nullptr, nullptr, false);
  list.CombineAll2(&target, 1, 0, true);
  const ClipperLib::Paths outline = LayoutPaths(target);
  ASSERT_EQ(outline.size(), 2u);
  const ClipperLib::Paths right = Clip({LayoutPaths(r1), LayoutPaths(r2)}, ClipperLib::ctUnion);
  const ClipperLib::Paths left = Clip({LayoutPaths(l1), LayoutPaths(l2)}, ClipperLib::ctUnion);
  EXPECT_NEAR(PathsArea({outline[0]}), PathsArea(right), 1e-3);
  EXPECT_NEAR(PathsArea({outline[1]}), PathsArea(left), 1e-3);
  ExpectCovers(target, Clip({right, left}, ClipperLib::ctUnion));
}

TEST(AddUniqueInt, AppendsOnlyNewValues) {
  std::vector<int> values;
  EXPECT_TRUE(AddUniqueInt(values, 3));
  EXPECT_FALSE(AddUniqueInt(values, 3));
  EXPECT_TRUE(AddUniqueInt(values, 0));
  EXPECT_EQ(values, (std::vector<int>{3, 0}));
}
