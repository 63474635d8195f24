// The conversion of a graphic's elements into layout units: the plain form
// (scale and origin) and the full form of a stretched, slanted or turned
// graphic, whose arcs are sampled through the placement and refitted as
// circular arcs; the refit itself; and the bounds of the full form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/arc.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/NormalizePass.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"

namespace {

// A bare part holding the shape, placed by the caller.
struct Shape {
  explicit Shape(const char* text) {
    g.Create(nullptr, nullptr, false);
    AddShape(*g.Vecs, text);
  }
  ~Shape() { g.Delete(); }
  // The normalised copy, in a list the shape keeps.
  VECLIST& Normalized(bool keepMarkers = false) {
    results.emplace_back(std::make_unique<VECLIST>("VEC"));
    g.CopyNormalizedVectors(*results.back(), false, keepMarkers);
    return *results.back();
  }
  std::vector<std::unique_ptr<VECLIST>> results;
  CGraphic g;
};

// The distance of a point from the ellipse x^2/a^2 + y^2/b^2 = 1 about
// the origin, measured along its ray from the centre.
double OffEllipse(const FPOINT& p, double a, double b) {
  const double r = std::hypot(p.x, p.y);
  const double t = std::atan2(p.y, p.x);
  const double onEllipse =
      1 / std::sqrt(std::pow(std::cos(t) / a, 2) + std::pow(std::sin(t) / b, 2));
  return std::fabs(r - onEllipse);
}

std::vector<VEC> Elements(VECLIST& list) {
  std::vector<VEC> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(*v);
  return out;
}

TEST(VectorNormalize, PlacedElementsKeepTheirKindsAndLoopBits) {
  struct Case {
    const char* what;
    const char* shape;
    float xScale, rotation, scale;
    FPOINT org;
    const char* expected;
  };
  const Case cases[] = {
      {"a quarter turn moves the corners and keeps start and end",
       "S 0,0 L 2,0 L 2,1 L 0,1 L 0,0 E", 1, static_cast<float>(kHalfPi), 1, FPOINT(0, 0),
       "S 0,0 L 0,2 L -1,2 L -1,0 L 0,0 E"},
      {"the plain form scales and moves", "S 0,0 L 2,0 B 3,0 3,1 2,1 L 0,0 E", 1, 0, 2,
       FPOINT(1, 1), "S 1,1 L 5,1 B 7,1 7,3 5,3 L 1,1 E"},
      {"a stretch maps lines and Beziers point by point", "S 0,0 L 1,0 B 2,0 2,1 1,1 L 0,0 E", 2, 0,
       1, FPOINT(0, 0), "S 0,0 L 2,0 B 4,0 4,1 2,1 L 0,0 E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shape shape(c.shape);
    shape.g.xScale = c.xScale;
    shape.g.Rotation = c.rotation;
    shape.g.scale = c.scale;
    shape.g.Org = c.org;
    VECLIST expected("VEC");
    AddShape(expected, c.expected);
    EXPECT_TRUE(NearVectors(shape.Normalized(), expected, 1e-5));
  }
}

TEST(VectorNormalize, AStretchedArcBecomesArcsOnTheEllipseEndingExactlyAtTheMappedEnd) {
  // A half circle of radius 1 from (1, 0) to (-1, 0), stretched to twice
  // its width: half of the ellipse x^2/4 + y^2 = 1.
  Shape shape("S 1,0 A -1,0 0,0 3.14159265 E");
  shape.g.xScale = 2;
  VECLIST& out = shape.Normalized();
  const std::vector<VEC> v = Elements(out);
  ASSERT_GE(v.size(), 3u);  // the start and more than one arc
  EXPECT_EQ(v.front().flags, VT_START);
  FPOINT start = v.front().end;
  for (std::size_t i = 1; i < v.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(v[i].flags & VT_ARC);
    EXPECT_LT(OffEllipse(v[i].end, 2, 1), 1e-4);
    // Between its ends each arc keeps to the ellipse within a small part of
    // its size.
    const ARC arc = v[i].ToArc(start);
    EXPECT_LT(OffEllipse(arc.GetMidPoint(), 2, 1), 0.02);
    start = v[i].end;
  }
  FPOINT mapped(-1, 0);
  shape.g.ApplyTransform(mapped);
  EXPECT_EQ(v.back().end, mapped);
  EXPECT_EQ(v.back().flags & VT_END, VT_END);
  for (std::size_t i = 1; i + 1 < v.size(); ++i) EXPECT_EQ(v[i].flags & VT_END, 0u);

  // Into an array the arc is refitted alike, element for element.
  VECARRAY array;
  shape.g.CopyNormalizedVectors(array, false, false);
  ASSERT_EQ(static_cast<std::size_t>(array.GetCount()), v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    SCOPED_TRACE(i);
    const VEC& a = array[static_cast<int>(i)];
    EXPECT_EQ(a.flags, v[i].flags);
    EXPECT_EQ(a.end, v[i].end);
    if (a.flags & VT_ARC) EXPECT_EQ(a.GetCentre(), v[i].GetCentre());
  }
}

TEST(VectorNormalize, TheRefitNeedsThreePointsAndLeavesANearlyFullTurnAsALine) {
  const FPOINT end(5, 5);
  const FPOINT three[] = {FPOINT(1, 0), FPOINT(0, 1), FPOINT(-1, 0)};
  {
    VECLIST out("VEC");
    EXPECT_EQ(FitArcsToPoints(out, three, 2, end, 0, 0), nullptr);
    EXPECT_EQ(out.GetCount(), 0);
  }
  {
    VECLIST out("VEC");
    VEC* last = FitArcsToPoints(out, three, 3, three[2], 0, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(out.GetCount(), 1);
    EXPECT_TRUE(last->flags & VT_ARC);
    EXPECT_NEAR(last->GetSweep(), kPi, 1e-5);
    EXPECT_EQ(last->end, three[2]);
  }
  {
    // The array twin gives the same.
    VECARRAY out;
    VEC* last = FitArcsToPointsArray(out, three, 3, three[2], 0, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(out.GetCount(), 1);
  }
  // A full circle, slightly stretched, fits as one arc of nearly a full
  // turn: it becomes a line to the end point.
  Shape circle("S 1,0 A 1,0 0,0 6.28318 E");
  circle.g.xScale = 1.0001f;
  VECLIST& out = circle.Normalized();
  const std::vector<VEC> v = Elements(out);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1].flags, VT_LINE | VT_END);
  EXPECT_EQ(v[1].end, v[0].end);
}

TEST(VectorNormalize, PartMarkersPassOnlyWhenKept) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "full form" : "plain form");
    Shape shape("S 0,0 L 1,0 L 0,0 E");
    shape.g.Vecs->AddVec(VEC(VT_NEWPART, 3, 0));
    AddShape(*shape.g.Vecs, "S 3,0 L 4,0 L 3,0 E");
    shape.g.Org = FPOINT(1, 0);
    if (turned) shape.g.Rotation = static_cast<float>(kHalfPi);
    const auto markers = [](VECLIST& list) {
      int n = 0;
      for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) n += v->IsNewPart();
      return n;
    };
    VECLIST& dropped = shape.Normalized(false);
    VECLIST& kept = shape.Normalized(true);
    EXPECT_EQ(markers(dropped), 0);
    EXPECT_EQ(dropped.GetCount(), 6);
    ASSERT_EQ(markers(kept), 1);
    EXPECT_EQ(kept.GetCount(), 7);
    // The marker's handle point lies where the next loop starts.
    VEC* marker = kept.GetFirst();
    while (!marker->IsNewPart()) marker = kept.GetNext(marker);
    EXPECT_NEAR(marker->end.x, kept.GetNext(marker)->end.x, 1e-5);
    EXPECT_NEAR(marker->end.y, kept.GetNext(marker)->end.y, 1e-5);
  }
}

TEST(VectorNormalize, APlainArcOfMoreThanAHalfTurnIsSplitInTwo) {
  // Sweep 3.5 about (0, 0) from (1, 0).
  const FPOINT endPt(static_cast<float>(std::cos(3.5)), static_cast<float>(std::sin(3.5)));
  Shape shape("S 1,0");
  VEC arc;
  arc.SetArc(endPt, FPOINT(0, 0), 3.5, VT_END);
  shape.g.Vecs->AddVec(arc);
  VECLIST& out = shape.Normalized();
  const std::vector<VEC> v = Elements(out);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(v[1].flags & VT_ARC);
  EXPECT_TRUE(v[2].flags & VT_ARC);
  EXPECT_NEAR(v[1].GetSweep(), 1.75, 1e-6);
  EXPECT_NEAR(v[2].GetSweep(), 1.75, 1e-6);
  EXPECT_NEAR(std::hypot(v[1].end.x, v[1].end.y), 1, 1e-5);
  EXPECT_EQ(v[2].end, endPt);
  EXPECT_EQ(v[1].flags & VT_END, 0u);
  EXPECT_EQ(v[2].flags & VT_END, VT_END);
}

TEST(VectorNormalize, ASlantedLetterOStaysClosedExactly) {
  CGraphic o;
  o.Create(nullptr, nullptr, false);
  o.AddCircleLoop(0.5f, 0.5f, 0.5f);
  o.AddCircleLoop(0.5f, 0.5f, 0.3f);
  o.Italic = 0.25f;
  o.xScale = 0.8f;
  o.Org = FPOINT(2, 1);
  VECLIST out("VEC");
  o.CopyNormalizedVectors(out, false);
  int loops = 0;
  FPOINT start;
  for (VEC* v = out.GetFirst(); v; v = out.GetNext(v)) {
    if (v->IsStart()) start = v->end, ++loops;
    if (v->IsEnd()) EXPECT_EQ(v->end, start);
  }
  EXPECT_EQ(loops, 2);

  // The bounds of the full form follow the slanted ellipse, not the
  // circle's box.
  const FRECT bounds = o.CalcNormalizedBounds();
  FRECT fromVectors = out.GetBounds();
  EXPECT_NEAR(bounds.left, fromVectors.left, 0.01);
  EXPECT_NEAR(bounds.right, fromVectors.right, 0.01);
  EXPECT_NEAR(bounds.top, fromVectors.top, 0.01);
  EXPECT_NEAR(bounds.bottom, fromVectors.bottom, 0.01);
  o.Delete();
}

TEST(VectorNormalize, ThePlainFormGivesTheSameBytesAsMappingEachPoint) {
  // Arcs within a half turn, lines and curves under scale and origin only:
  // every element is the point-by-point mapping the copy always made.
  Shape shape("S 0.3,0.1 L 2.7,0.1 A 2.7,1.9 2.7,1 3.14 B 1,2.5 0.5,2 0.3,1.9 L 0.3,0.1 E");
  shape.g.scale = 1.37f;
  shape.g.Org = FPOINT(3.3f, -0.7f);
  VECLIST expected("VEC");
  for (VEC* v = shape.g.Vecs->GetFirst(); v; v = shape.g.Vecs->GetNext(v)) {
    VEC m = *v;
    m.end = shape.g.LocalToLayoutPoint(v->end.x, v->end.y);
    if (v->flags & VT_ARC)
      m.SetCentre(shape.g.LocalToLayoutPoint(v->GetCentre().x, v->GetCentre().y));
    if (v->flags & VT_BEZIER) {
      m.SetCP1(shape.g.LocalToLayoutPoint(v->GetCP1().x, v->GetCP1().y));
      m.SetCP2(shape.g.LocalToLayoutPoint(v->GetCP2().x, v->GetCP2().y));
    }
    expected.AddVec(m);
  }
  EXPECT_TRUE(SameVectors(shape.Normalized(), expected));
}

}  // namespace
