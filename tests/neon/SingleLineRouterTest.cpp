// The single-line router and the single-tube drivers: block letters routed
// from their own stroke-centre nodes give the strokes, ends and junctions a
// sign maker would bend; the router's passes keep their documented edge
// rules; the pass-through, the spur filter and the neon command give what
// they promise.
#include "neon/router/SINLetter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "neon/SingleLEDPath.h"
#include "neon/SingleTubeNeon.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"

namespace {

// Block letters 6 high with strokes 1 wide.
constexpr const char* kI = "S 0,0 L 1,0 L 1,6 L 0,6 L 0,0 E";
constexpr const char* kL = "S 0,0 L 4,0 L 4,1 L 1,1 L 1,6 L 0,6 L 0,0 E";
constexpr const char* kT = "S 1.5,0 L 2.5,0 L 2.5,5 L 4,5 L 4,6 L 0,6 L 0,5 L 1.5,5 L 1.5,0 E";
constexpr const char* kO =
    "S 3,0 A 3,6 3,3 3.14159265 A 3,0 3,3 3.14159265 E "
    "S 3,1 A 3,5 3,3 -3.14159265 A 3,1 3,3 -3.14159265 E";
constexpr const char* kA =
    "S 0,0 L 1.1,0 L 1.45,1.5 L 2.55,1.5 L 2.9,0 L 4,0 L 2.6,6 L 1.4,6 L 0,0 E "
    "S 1.7,2.5 L 2.3,2.5 L 2,3.9 L 1.7,2.5 E";
constexpr const char* kS =
    "S 0,0 L 4,0 L 4,3.5 L 1,3.5 L 1,5 L 4,5 L 4,6 L 0,6 L 0,2.5 L 3,2.5 L 3,1 L 0,1 L 0,0 E";

constexpr double kScale = 1.23;

struct Routed {
  std::vector<std::vector<FPOINT>> strokes;
};

// Routes the letter as the single-tube driver does: nodes from its inlines
// at 0.7 percent of its height, spacing 2.1 steps, a tube of the diameter.
Routed RouteShape(const char* shape, double diameter, double scale = kScale) {
  VECLIST letter("VEC");
  AddShape(letter, shape);
  letter.Scale(scale);
  letter.ReorderLoops(nullptr, 0, nullptr, nullptr);
  const double step = -6 * scale * 0.7 / 100;
  const double spacing = std::fabs(step) * 2.1;
  VECLIST* outline = letter.ConvertToLines(0.05235987901687622, 0, nullptr, false, false);
  outline->ReorderLoops(nullptr, 0, nullptr, nullptr);
  VECLIST* nodes =
      GetNeonNodes(nullptr, &letter, nullptr, nullptr, step, 0, spacing, nullptr, nullptr, 0);
  EXPECT_TRUE(RouteSingleTube(*nodes, *outline, spacing, diameter, 0, nullptr));
  Routed r;
  for (VEC* v = nodes->GetFirst(); v; v = nodes->GetNext(v)) {
    if (v->IsStart()) r.strokes.emplace_back();
    if (!r.strokes.empty()) r.strokes.back().push_back(v->end);
  }
  VECLIST::Destroy(nodes);
  VECLIST::Destroy(outline);
  return r;
}

double SegmentDistance(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Stroke ends that stop against another stroke (within the stroke width).
int Junctions(const Routed& r) {
  int junctions = 0;
  for (std::size_t i = 0; i < r.strokes.size(); ++i) {
    for (const FPOINT& end : {r.strokes[i].front(), r.strokes[i].back()}) {
      bool meets = false;
      for (std::size_t j = 0; j < r.strokes.size() && !meets; ++j) {
        if (j == i) continue;
        const std::vector<FPOINT>& s = r.strokes[j];
        for (std::size_t k = 1; k < s.size() && !meets; ++k)
          meets = SegmentDistance(end, s[k - 1], s[k]) < kScale;
      }
      if (meets) ++junctions;
    }
  }
  return junctions;
}

bool InsideBox(const Routed& r, float right, float top) {
  for (const std::vector<FPOINT>& s : r.strokes)
    for (const FPOINT& p : s)
      if (p.x < 0 || p.y < 0 || p.x > right || p.y > top) return false;
  return true;
}

tagSTKPOINT P(int x, int y) {
  tagSTKPOINT p;
  p.x = x;
  p.y = y;
  return p;
}

CStroke Line(std::initializer_list<tagSTKPOINT> points) {
  CStroke s;
  for (const tagSTKPOINT& p : points) s.Add(p);
  return s;
}

std::vector<std::pair<int, int>> Points(const CStroke& s) {
  std::vector<std::pair<int, int>> out;
  for (const tagSTKPOINT& p : s.Points()) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

// Hand-made block letters whose centre lines are plain: each routed point
// lies within a twentieth of the stroke width of the drawn centre line, the
// strokes end within a stroke width of the strokes' own ends, and a stem
// that meets a bar ends on the bar's centre line. Strokes 1.23 wide.
TEST(SingleLineRouter, BlockLettersFollowTheirDrawnCentreLines) {
  const double w = kScale;  // the stroke width
  const double near = 0.05 * w;
  const auto at = [](double x, double y) {
    return FPOINT(static_cast<float>(x * kScale), static_cast<float>(y * kScale));
  };
  // The distance from a point to the nearest of the drawn centre lines.
  const auto off = [](const FPOINT& p, const std::vector<std::vector<FPOINT>>& lines) {
    double best = 1e9;
    for (const std::vector<FPOINT>& line : lines)
      for (std::size_t k = 1; k < line.size(); ++k)
        best = std::min(best, SegmentDistance(p, line[k - 1], line[k]));
    return best;
  };
  const auto farthest = [&](const Routed& r, const std::vector<std::vector<FPOINT>>& lines) {
    double worst = 0;
    for (const std::vector<FPOINT>& s : r.strokes)
      for (const FPOINT& p : s) worst = std::max(worst, off(p, lines));
    return worst;
  };
  const auto distance = [](const FPOINT& a, const FPOINT& b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
  };

  {
    SCOPED_TRACE("I: one stroke up the bar");
    const Routed r = RouteShape(kI, 0.3);
    ASSERT_EQ(r.strokes.size(), 1u);
    EXPECT_LT(farthest(r, {{at(0.5, 0), at(0.5, 6)}}), near);
    const float low = std::min(r.strokes[0].front().y, r.strokes[0].back().y);
    const float high = std::max(r.strokes[0].front().y, r.strokes[0].back().y);
    EXPECT_LT(low, w);
    EXPECT_GT(high, 5 * w);
  }
  {
    SCOPED_TRACE("L: one stroke turning at the corner");
    const Routed r = RouteShape(kL, 0.3);
    ASSERT_EQ(r.strokes.size(), 1u);
    const std::vector<FPOINT>& s = r.strokes[0];
    EXPECT_LT(farthest(r, {{at(0.5, 6), at(0.5, 0.5), at(4, 0.5)}}), near);
    // One end up the stem, the other out along the foot.
    const FPOINT top = s.front().y > s.back().y ? s.front() : s.back();
    const FPOINT foot = s.front().y > s.back().y ? s.back() : s.front();
    EXPECT_GT(top.y, 5 * w);
    EXPECT_GT(foot.x, 3 * w);
    double corner = 1e9;
    for (const FPOINT& p : s) corner = std::min(corner, distance(p, at(0.5, 0.5)));
    EXPECT_LT(corner, w / 2) << "the stroke passes the corner";
  }
  {
    SCOPED_TRACE("T: the bar, and the stem ending on the bar's middle");
    const Routed r = RouteShape(kT, 0.3);
    ASSERT_EQ(r.strokes.size(), 2u);
    EXPECT_LT(farthest(r, {{at(2, 0), at(2, 5.5)}, {at(0, 5.5), at(4, 5.5)}}), near);
    EXPECT_EQ(Junctions(r), 1);
    // The stem: the stroke whose ends differ most in height.
    const auto rise = [](const std::vector<FPOINT>& s) { return std::fabs(s.front().y - s.back().y); };
    const std::vector<FPOINT>& stem = rise(r.strokes[0]) > rise(r.strokes[1]) ? r.strokes[0]
                                                                              : r.strokes[1];
    const FPOINT upper = stem.front().y > stem.back().y ? stem.front() : stem.back();
    const FPOINT lower = stem.front().y > stem.back().y ? stem.back() : stem.front();
    EXPECT_LT(distance(upper, at(2, 5.5)), near) << "the junction at the bar's centre";
    EXPECT_LT(lower.y, w);
  }
  {
    SCOPED_TRACE("O: one ring round the middle of the wall");
    const Routed r = RouteShape(kO, 0.3);
    ASSERT_EQ(r.strokes.size(), 1u);
    double worst = 0;
    for (const FPOINT& p : r.strokes[0])
      worst = std::max(worst, std::fabs(distance(p, at(3, 3)) - 2.5 * w));
    EXPECT_LT(worst, near);
  }
  {
    // The legs meet at the apex, wider there than a stroke, and bend as one
    // tube; the crossbar is a second, both of its ends on a leg.
    SCOPED_TRACE("A: the legs as one stroke, the crossbar ending on both");
    const Routed r = RouteShape(kA, 0.3);
    ASSERT_EQ(r.strokes.size(), 2u);
    EXPECT_EQ(Junctions(r), 2);
    EXPECT_TRUE(InsideBox(r, static_cast<float>(4 * w), static_cast<float>(6 * w)));
  }
  {
    // Its strokes run on without a branch: one stroke, inside the letter.
    SCOPED_TRACE("S: one stroke");
    const Routed r = RouteShape(kS, 0.3);
    ASSERT_EQ(r.strokes.size(), 1u);
    EXPECT_TRUE(InsideBox(r, static_cast<float>(4 * w), static_cast<float>(6 * w)));
    EXPECT_EQ(Junctions(r), 0);
  }
}

TEST(SingleLineRouter, NoNodesOrOneNodeRouteNothing) {
  VECLIST letter("VEC");
  AddShape(letter, kI);
  letter.ReorderLoops(nullptr, 0, nullptr, nullptr);
  STNRouteCall call;
  call.SetOutline(letter);
  call.spacing = 880;
  SingleTubeFlags flags = STNFlags();
  flags.fill(1);
  flags[6] = flags[14] = 0;
  call.flags = flags.data();
  const std::vector<BYTE> before = call.outlineFlags;
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    call.nodes.assign(static_cast<std::size_t>(n), POINT{5000, 30000});
    call.outlineFlags = before;
    call.Route();
    EXPECT_TRUE(call.result.empty());
  }
}

TEST(SingleLineRouter, EmptyNodesStillNormaliseAndSetProgress) {
  // Two groups, the first marking polygons on its first element.
  std::vector<POINT> outline = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 0}, {30, 0}, {20, 0}};
  std::vector<BYTE> flags = {0xC1, 0x42, 0x42, 0x52, 0xC1, 0x42, 0x52};
  CSINLetter router;
  router.RouteLetter(nullptr, 0, 0, 0, 0, 100, outline.data(), 7, flags.data(), nullptr, nullptr,
                     nullptr, nullptr, nullptr, 0.1f, 0, 0);
  EXPECT_EQ(flags, (std::vector<BYTE>{0x41, 0x42, 0x42, 0xD2, 0x41, 0x42, 0x52}));
  EXPECT_EQ(router.ProgressRange(), 10);
  EXPECT_EQ(router.GetPathCount(), 0);
}

TEST(SingleLineRouter, EmitAndCopyPathKeepTheirRules) {
  CSINLetter router;
  router.Strokes() = {Line({P(0, 0)}), Line({P(0, 0), P(5, 0)}), Line({P(9, 9), P(8, 8), P(7, 7)})};
  router.EmitStrokes();
  ASSERT_EQ(router.GetPathCount(), 5);
  std::vector<POINT> points(5);
  EXPECT_EQ(router.CopyPath(points.data(), nullptr), 5);  // nothing copied
  EXPECT_EQ(router.GetPathCount(), 5);
  std::vector<BYTE> flags(5);
  EXPECT_EQ(router.CopyPath(points.data(), flags.data()), 5);
  EXPECT_EQ(flags, (std::vector<BYTE>{1, 0x12, 1, 2, 0x12}));
  EXPECT_EQ(points[2].x, 9);
  EXPECT_EQ(router.GetPathCount(), 0);
}

TEST(SingleLineRouter, CleanUpPassesFollowTheirEdgeRules) {
  CSINLetter router;
  // Five points closer together than a quarter of the distance: only the
  // second one goes in one pass.
  router.Strokes() = {Line({P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0)})};
  router.RemoveClosePoints(40);
  EXPECT_EQ(Points(router.Strokes()[0]),
            (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 0}, {4, 0}}));

  // A bend of 16 degrees at the third point splits there; the segment after
  // the bend belongs to neither half.
  const int dx = static_cast<int>(1000 * std::cos(0.28)),
            dy = static_cast<int>(1000 * std::sin(0.28));
  router.Strokes() = {
      Line({P(0, 0), P(1000, 0), P(2000, 0), P(2000 + dx, dy), P(2000 + 2 * dx, 2 * dy)})};
  router.SplitAtTurns(0.26179938783333334);
  ASSERT_EQ(router.Strokes().size(), 2u);
  EXPECT_EQ(router.Strokes()[0].Count(), 3);
  EXPECT_EQ(router.Strokes()[1].Count(), 2);

  // The last stroke stays, even of one point.
  router.Strokes() = {Line({P(0, 0)}), Line({P(0, 0), P(1, 0)})};
  router.RemoveShortStrokes(10);
  ASSERT_EQ(router.Strokes().size(), 1u);
}

TEST(SingleLineRouter, NearEndsJoinAtTheInclusiveLimit) {
  struct Case {
    int gap;
    std::size_t strokes;
  };
  for (const Case& c : {Case{200, 1}, Case{201, 2}}) {
    SCOPED_TRACE(c.gap);
    CSINLetter router;
    router.SetGroup(nullptr, 0, nullptr, 0, nullptr, 100, 0);
    // Two strokes heading apart from left ends c.gap apart.
    router.Strokes() = {Line({P(0, 0), P(-1000, 0), P(-2000, 0)}),
                        Line({P(c.gap, 0), P(c.gap + 1000, 0), P(c.gap + 2000, 0)})};
    router.JoinNearEnds(200);
    ASSERT_EQ(router.Strokes().size(), c.strokes);
    if (c.strokes == 1) {
      // The second stroke, reversed, stands before the first.
      const std::vector<std::pair<int, int>> pts = Points(router.Strokes()[0]);
      EXPECT_EQ(pts.front(), std::make_pair(c.gap + 2000, 0));
      EXPECT_EQ(pts.back(), std::make_pair(-2000, 0));
    }
  }
}

TEST(SingleLineRouter, AlignedEndsJoinOnlyOnOneLine) {
  struct Case {
    int offset;
    std::size_t strokes;
  };
  for (const Case& c : {Case{0, 1}, Case{500, 2}}) {
    SCOPED_TRACE(c.offset);
    CSINLetter router;
    router.SetGroup(nullptr, 0, nullptr, 0, nullptr, 100, 0);
    router.Strokes() = {Line({P(-2000, 0), P(-1000, 0), P(0, 0)}),
                        Line({P(400, c.offset), P(1400, c.offset), P(2400, c.offset)})};
    router.JoinAlignedEnds(500);
    EXPECT_EQ(router.Strokes().size(), c.strokes);
  }
}

TEST(SingleLineRouter, BackLinksStopAtFourNeighbours) {
  CSINLetter router;
  router.SetGroup(nullptr, 0, nullptr, 0, nullptr, 100, 0);
  router.Strokes() = {Line({P(0, 0), P(10, 0)}), Line({P(20, 0), P(30, 0)})};
  router.BuildNodeTable(1000);
  // Fill the second stroke's left block and insert past its limit.
  for (int n = 0; n < 6; ++n) router.InsertNeighbour(1, 1, 7 + n, 0);
  EXPECT_LE(router.NodeTable()[1].left.count, 4);
}

TEST(SingleLineRouter, PassThroughMakesOneOrTwoStrokes) {
  SingleTubeFlags flags = STNFlags();
  flags.fill(1);
  flags[5] = 0;
  for (int cut : {0, 1}) {
    SCOPED_TRACE(cut);
    flags[6] = cut;
    STNRouteCall call;
    call.flags = flags.data();
    call.nodes = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    call.Route();
    const std::vector<BYTE> expected =
        cut ? std::vector<BYTE>{1, 2, 0x12, 1, 0x12} : std::vector<BYTE>{1, 2, 2, 2, 0x12};
    EXPECT_EQ(call.resultFlags, expected);
  }
}

TEST(SingleLEDPath, SpursIntoCornersAreCut) {
  VECLIST square("VEC");
  AddShape(square, "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E");
  EXPECT_TRUE(FindInlineCorners(square).empty());  // square corners turn by 90 degrees
  // A spike whose tip at (4, 0.3) turns by far more than 100 degrees.
  VECLIST spike("VEC");
  AddShape(spike, "S 0,0 L 4,0.3 L 0,0.6 L 0,0 E");
  const std::vector<FPOINT> corners = FindInlineCorners(spike);
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_FLOAT_EQ(corners[0].x, 4);
  EXPECT_TRUE(IsSpurNearCorners(FPOINT(3.5f, 0.3f), FPOINT(3.9f, 0.3f), corners, 0.3));
  EXPECT_FALSE(IsSpurNearCorners(FPOINT(1, 0.3f), FPOINT(2, 0.3f), corners, 0.3));

  VECLIST path("VEC");
  AddShape(path, "S 3.9,0.3 L 3.5,0.3 L 1,0.3 L 0.5,0.3 E");
  EXPECT_EQ(FilterLEDSpurs(spike, path, 0.3), 1);
  EXPECT_EQ(ShapeText(path), "S 3.5,0.3 L 1,0.3 L 0.5,0.3 E");
}

TEST(SingleTubeNeon, EachPolygonBecomesOneNeonCentreLine) {
  CMemoryLayoutEditor editor;
  CGraphic letters;
  letters.Create(nullptr, nullptr, false);
  VECLIST shape("VEC");
  // An I and, beside it, an L, both strokes 1.23 wide.
  AddShape(shape, kI);
  VECLIST l("VEC");
  AddShape(l, kL);
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) v->end.x += 3;
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) shape.AddVec(*v);
  shape.Scale(kScale);
  shape.ReorderLoops(nullptr, 0, nullptr, nullptr);
  letters.SetVectors(&shape, true, true, false);
  letters.NeonParams.nNeonTubeDiameter = 10;
  letters.NeonParams.nClearance = 0.1f;
  CGraphics results;
  EXPECT_EQ(
      letters.CreateSingleTubeNeon(true, true, false, 1, nullptr, nullptr, &results, 0.1f, 0, 0, 0),
      1);
  ASSERT_EQ(results.GetSize(), 2);
  for (int i = 0; i < results.GetSize(); ++i) {
    SCOPED_TRACE(i);
    auto* line = static_cast<CGraphic*>(results.GetAt(i));
    EXPECT_NE(line->Flags2 & PF2_NEONCENTERLINE, 0u);
    int starts = 0;
    for (VEC* v = line->Vecs->GetFirst(); v; v = line->Vecs->GetNext(v)) starts += v->IsStart();
    EXPECT_EQ(starts, 1);  // one tube for the letter
  }
}

TEST(SingleLEDPath, TheFreehandCallGivesOneFreeCentreLinePerLetter) {
  CGraphic letter;
  letter.Create(nullptr, nullptr, false);
  VECLIST shape("VEC");
  AddShape(shape, kL);
  shape.Scale(kScale);
  shape.ReorderLoops(nullptr, 0, nullptr, nullptr);
  letter.SetVectors(&shape, true, true, false);
  SingleLEDPathParams params;
  params.letter = &letter;
  params.ringBase = 0.1f;
  std::vector<std::unique_ptr<CGraphic>> out;
  EXPECT_EQ(CalcSingleLEDPath(params, out), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0]->Flags2 & PF2_NEONCENTERLINE, 0u);
  SingleLEDPathParams none;
  EXPECT_EQ(CalcSingleLEDPath(none, out), 0);
}
