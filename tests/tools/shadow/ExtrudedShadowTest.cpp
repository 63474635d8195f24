// The extruded shadow: one plane per edge, like planes merged and opposite
// ones kept apart, the back's size by the perspective percentage, the face
// kept or cut out, every result a sound closed outline, and the program's
// curve settings back after a build that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "core/LibSettings.h"
#include "effects/extrude/ExtrudedPlaneBuilder.h"
#include "effects/extrude/Plane.h"
#include "geometry/GeometrySettings.h"
#include "geometry/veclist.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/weld/WeldResultCheck.h"
#include "graphics/Graphic.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/support/ShapeNotation.h"
#include "tools/shadow/ExtrudedShadow.h"

namespace {

class ExtrudedShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
  }
  void TearDown() override { CurrentSettingsStore = saved_; }

  // A graphic of the list, origin (0, 0), scale 1.
  static void Make(CGraphic& g, VECLIST& list) {
    g.Create(nullptr, nullptr, false);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
  }
  static void MakeShape(CGraphic& g, const std::string& shape) {
    VECLIST list("VEC");
    AddShape(list, shape);
    Make(g, list);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

// A clockwise polygon of n corners on the unit circle, in the notation.
std::string Polygon(int n, double radius) {
  std::string text;
  for (int k = 0; k <= n; ++k) {
    const double a = -2 * kPi * (k % n) / n + kPi / 2;
    char node[64];
    std::snprintf(node, sizeof node, "%s %.6f,%.6f ", k == 0 ? "S" : "L", radius * std::cos(a),
                  radius * std::sin(a));
    text += node;
  }
  return text + "E";
}

double Area(VECLIST& loop) {
  double twice = 0;
  FPOINT previous;
  bool first = true;
  for (VEC* v = loop.GetFirst(); v; v = loop.GetNext(v)) {
    if (!first) twice += previous.x * v->end.y - v->end.x * previous.y;
    previous = v->end;
    first = false;
  }
  return twice / 2;
}

// The weld's own check of the loops, flattened finely in its integers.
CWeldResultCheck::Fault CheckOutline(VECLIST& list) {
  CWeldContext context;
  CLinesList lines(context);
  constexpr double kScale = 1e5;
  std::vector<FPOINT> loop;
  auto flush = [&] {
    // The loop's corners, the closing repeat of the start left out.
    if (loop.size() > 1 && std::hypot(loop.back().x - loop.front().x,
                                      loop.back().y - loop.front().y) < 1e-6)
      loop.pop_back();
    for (std::size_t k = 0; k < loop.size() && loop.size() > 2; ++k) {
      CLineRec r;
      const FPOINT& a = loop[k];
      const FPOINT& b = loop[(k + 1) % loop.size()];
      r.x1 = static_cast<int>(std::lround(a.x * kScale));
      r.y1 = static_cast<int>(std::lround(a.y * kScale));
      r.x2 = static_cast<int>(std::lround(b.x * kScale));
      r.y2 = static_cast<int>(std::lround(b.y * kScale));
      r.flags = LR_LINE | (k == 0 ? LR_LOOPSTART : 0);
      lines.AddLine(r);
    }
    loop.clear();
  };
  FPOINT previous;
  std::vector<FPOINT> points;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      flush();
      loop.push_back(v->end);
    } else if (v->flags & (VT_LINE | VT_ARC | VT_BEZIER)) {
      points.clear();
      v->ToPoints(previous, 0.002, 200, points);
      for (const FPOINT& p : points) loop.push_back(p);
    }
    previous = v->end;
  }
  flush();
  CWeldResultCheck check;
  return check.CheckLoops(lines);
}

TEST_F(ExtrudedShadowTest, OneClosedLoopOfNEdgesGivesNPlanes) {
  for (int n : {3, 4, 6, 9}) {
    SCOPED_TRACE(n);
    CGraphic front, back, result;
    MakeShape(front, Polygon(n, 1));
    MakeShape(back, Polygon(n, 1));
    back.Vecs->Offset(0.5f, -0.4f);
    ExtrudedPlaneBuilder builder;
    builder.merge = 0;
    builder.Build(&result, FPOINT(0.5f, -0.4f), front, back);
    ASSERT_NE(result.Vecs, nullptr);
    EXPECT_EQ(result.Vecs->CountLoops(), n);
  }
  // The outline factor is written back, so that the key exists.
  EXPECT_TRUE(store_.Contains("ExtrudedShadowOutlinePct"));
}

TEST_F(ExtrudedShadowTest, LikePlanesMergeAndOppositeOnesStayApart) {
  // A clockwise square pushed right and down: its left and top walls run
  // one way, the right and bottom walls the other; the bottom wall closes
  // the loop.
  CGraphic front, back;
  MakeShape(front, "S 0,0 L 0,2 L 2,2 L 2,0 L 0,0 E");
  MakeShape(back, "S 0,0 L 0,2 L 2,2 L 2,0 L 0,0 E");
  back.Vecs->Offset(1, -1);
  std::vector<std::unique_ptr<CPlane>> planes;
  VEC* fPrev = nullptr;
  VEC* bPrev = nullptr;
  for (VEC *f = front.Vecs->GetFirst(), *b = back.Vecs->GetFirst(); f && b;
       f = front.Vecs->GetNext(f), b = back.Vecs->GetNext(b)) {
    EXPECT_EQ(ExtrudedPlaneBuilder::MakePlane(f, f, b, b) == nullptr, f->IsStart());
    if (fPrev) planes.push_back(ExtrudedPlaneBuilder::MakePlane(f, fPrev, b, bPrev));
    fPrev = f;
    bPrev = b;
  }
  ASSERT_EQ(planes.size(), 4u);
  double areas = 0;
  for (auto& p : planes) p->SetDirection();
  for (int k : {0, 1}) areas += std::fabs(Area(*planes[static_cast<std::size_t>(k)]));
  EXPECT_EQ(planes[0]->direction, planes[1]->direction);
  EXPECT_NE(planes[1]->direction, planes[2]->direction);
  EXPECT_EQ(planes[2]->direction, planes[3]->direction);
  EXPECT_EQ(planes[3]->closesLoop, 1);

  ExtrudedPlaneBuilder::MergePlanes(planes);
  // The left and top walls became one strip of the same area; the right
  // wall stays, and the closing bottom wall never merges.
  ASSERT_EQ(planes.size(), 3u);
  EXPECT_NEAR(std::fabs(Area(*planes[0])), areas, 1e-5);
  EXPECT_EQ(planes[0]->CountLoops(), 1);
  EXPECT_TRUE(VEC::IsEnd(planes[0]->GetLast()));
  EXPECT_EQ(planes[0]->CountFlagged(VT_END), 1);
  EXPECT_EQ(planes[2]->closesLoop, 1);
}

TEST_F(ExtrudedShadowTest, ShadowsOfLettersAreSoundOutlinesWithTheBackSizedByThePerspective) {
  struct Case {
    const char* name;
    int letter;  // 0 square, 1 O, 2 B
    bool perspective;
    float pct;
    bool drop;
    bool merge;
  };
  const Case cases[] = {
      {"square", 0, false, 75, true, true},     {"square in perspective 100", 0, true, 100, true, true},
      {"square in perspective 75", 0, true, 75, true, true},
      {"square, face cut out", 0, false, 75, false, true},
      {"square, planes not merged", 0, false, 75, true, false},
      {"O", 1, false, 75, true, true},          {"O in perspective", 1, true, 75, true, true},
      {"B, face cut out", 2, false, 75, false, true},
  };
  const FPOINT shift(3, -3);
  const float outline = 0.01f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic g, shadow;
    VECLIST list("VEC");
    if (c.letter == 0) AddShape(list, "S 0,0 L 0,2 L 2,2 L 2,0 L 0,0 E");
    if (c.letter == 1) AddLetterO(list);
    if (c.letter == 2) AddLetterB(list);
    // Outlines clockwise, holes counter-clockwise, as the tool leaves them.
    list.ReorderLoops(nullptr, 0, nullptr, nullptr);
    Make(g, list);
    const FRECT own = g.Vecs->GetBounds();
    ExtrudedShadowOptions options;
    options.outline = outline;
    options.perspective = c.perspective;
    options.perspectivePct = c.pct;
    options.dropShadow = c.drop;
    options.merge = c.merge;
    ASSERT_TRUE(BuildExtrudedShadow(g, shift, options, shadow));
    EXPECT_EQ(CheckOutline(*shadow.Vecs), CWeldResultCheck::kSound);
    // The back reaches the shift plus the outlined graphic, scaled about
    // the origin with perspective.
    const double factor = c.perspective ? c.pct / 100.0 : 1.0;
    const FRECT box = shadow.Vecs->GetBounds();
    const float half = c.drop ? 1.0f : 0.5f;
    EXPECT_NEAR(box.right, shift.x + factor * (own.right + outline * half), 0.01);
    EXPECT_NEAR(box.bottom, shift.y + factor * (own.bottom - outline * half), 0.01);
    // The face is part of a drop shadow and cut out of the other kind.
    const FPOINT inside(own.left + 0.02f, (own.top + own.bottom) / 2);
    EXPECT_EQ(shadow.Vecs->IsPointInside(inside.x, inside.y), c.drop);
  }
  EXPECT_TRUE(store_.Contains("ExtShadowOneSeg"));
}

TEST_F(ExtrudedShadowTest, TheCurveSettingsAreBackAfterABuildThatFails) {
  const double span = GetChordAngleSpan();
  const float threshold = GetRoundPointyThreshold();
  SetChordAngleSpan(3 / kRadToDeg);
  SetRoundPointyThreshold(130);
  // A loop of a single node gives no plane: the build fails inside.
  CGraphic g, shadow;
  VECLIST single("VEC");
  single.AddVec(VEC(VT_START | VT_END, 1, 1));
  Make(g, single);
  EXPECT_FALSE(BuildExtrudedShadow(g, FPOINT(1, -1), ExtrudedShadowOptions(), shadow));
  EXPECT_NEAR(GetChordAngleSpan() * kRadToDeg, 3, 1e-9);
  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 130);
  SetChordAngleSpan(span);
  SetRoundPointyThreshold(threshold);
}

}  // namespace
