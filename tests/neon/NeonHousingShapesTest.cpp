// Electrode housings and tube supports of a neon graphic: PK housings at
// both tube ends, a kind set twice, the two boots against hand-computed
// points, a handle of no kind, custom housings placed by their marker or
// missing from the library, and the supports at scale 2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/loops/NeonHousing.h"
#include "neon/Housings.h"
#include "neon/NeonDataGeneration.h"
#include "neon/NeonHousingShapes.h"
#include "neon/NeonOutputLists.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/ShapeNotation.h"

namespace {

constexpr double q = 0.25;  // the half width of a 12.7 mm tube

class NeonHousingShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graphic_.Create(nullptr, nullptr, false);
    graphic_.NeonParams.nNeonTubeDiameter = 12.7f;
    graphic_.Flags2 |= PF2_NEONCENTERLINE;
    lists_.Tubes = &tubes_;
    lists_.Housings = &housings_;
    lists_.HousingHoles = &holes_;
    lists_.TubeSupports = &supports_;
    lists_.TubeSupportHoles = &supportHoles_;
    lists_.TinyLines = &tiny_;
  }
  // The centre line (0,0)-(10,0) with a housing of each kind given at its
  // start (attached to the next line) and its end (to the previous one).
  void Line(WORD startKind, WORD endKind, const char* shape = "S 0,0 L 10,0 E") {
    VECLIST list;
    if (startKind) {
      VEC h;
      h.InitHousing(startKind, NHA_NEXT, 0);
      list.AddVec(h);
    }
    AddShape(list, shape);
    if (endKind) {
      VEC h;
      h.InitHousing(endKind, NHA_PREV, 0);
      list.AddVec(h);
    }
    graphic_.SetVectors(&list, false, true, false);
  }
  int Generate() {
    graphic_.NeonOutputs = lists_;
    const int result = GenerateNeonTubes(graphic_, nullptr);
    graphic_.NeonOutputs.Reset();
    return result;
  }
  // The points of the elements of the list, in order.
  static std::vector<FPOINT> Points(VECLIST& list) {
    std::vector<FPOINT> points;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) points.push_back(v->end);
    return points;
  }
  static bool Has(const std::vector<FPOINT>& points, FPOINT p) {
    for (const FPOINT& at : points)
      if (at.DistanceTo(p) < 2e-4) return true;
    return false;
  }

  CGraphic graphic_;
  NeonOutputLists lists_{};
  VECLIST tubes_, housings_, holes_, supports_, supportHoles_, tiny_;
};

TEST_F(NeonHousingShapesTest, PKHousingsAtBothEndsAreCentredCirclesWithHoles) {
  Line(NH_PK, NH_PK);
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(tubes_.CountLoops(), 1);
  // Per housing: the vertical and the horizontal line and the circle.
  EXPECT_EQ(housings_.CountLoops(), 6);
  ASSERT_EQ(holes_.CountLoops(), 2);
  const double r = 1.3125 / 2;
  for (FPOINT end : {FPOINT(0, 0), FPOINT(10, 0)}) {
    SCOPED_TRACE(end.x);
    EXPECT_TRUE(Has(Points(housings_), FPOINT(end.x, static_cast<float>(end.y + r))));
    EXPECT_TRUE(Has(Points(housings_), FPOINT(static_cast<float>(end.x + r), end.y)));
    EXPECT_TRUE(Has(Points(holes_), FPOINT(static_cast<float>(end.x + r), end.y)));
  }
  EXPECT_NEAR(holes_.GetBounds().left, -r, 1e-4);
  EXPECT_NEAR(holes_.GetBounds().right, 10 + r, 1e-4);
  // The graphic's own handles stay records.
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_NEONHOUSING), 2);
  EXPECT_TRUE(graphic_.Flags2 & PF2_NEONCENTERLINE);
}

TEST_F(NeonHousingShapesTest, SettingAKindTwiceChangesTheOneHandle) {
  Line(0, 0);
  VEC* end = graphic_.Vecs->GetLast();
  SetHousingAtTubeEnd(&graphic_, end, NH_PK, false, 0);
  SetHousingAtTubeEnd(&graphic_, graphic_.Vecs->FindLoopEnd(graphic_.Vecs->GetFirst()), NH_300,
                      false, 0);
  ASSERT_EQ(graphic_.Vecs->CountFlagged(VT_NEONHOUSING), 1);
  EXPECT_EQ(graphic_.Vecs->GetLast()->GetHousingKind(), NH_300);
  EXPECT_TRUE(graphic_.Vecs->GetLast()->IsAttachedPrev());
  // A handle whose kind bits are clear builds nothing.
  Line(0, NT_PK);
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(housings_.CountLoops(), 0);
}

TEST_F(NeonHousingShapesTest, ACustomHousingIsPlacedByItsMarkerAtBothEnds) {
  // A unit square beside a marker at (0, 0) that points along x, after a
  // circle of one arc (closed: no marker).
  CHousingList& library = CHousingList::Get();
  struct Emptied {
    CHousingList& list;
    ~Emptied() { list.RemoveAll(); }
  } emptied{library};
  CHousing* housing = library.NewHousing();
  housing->SetId(4242);
  AddShape(
      housing->GetVectors(),
      "S 3,0 A 3,0 2.5,0 6.2831853 E S 0,0 L 0.05,0 E S 0,0.5 L 1,0.5 L 1,1.5 L 0,1.5 L 0,0.5 E");
  VECLIST list;
  VEC start;
  start.InitHousing(NH_CUSTOM, NHA_NEXT, 4242);
  list.AddVec(start);
  AddShape(list, "S 0,0 L 10,0 E");
  VEC end;
  end.InitHousing(NH_CUSTOM, NHA_PREV, 4242);
  list.AddVec(end);
  graphic_.SetVectors(&list, false, true, false);
  ASSERT_EQ(Generate(), 1);
  // The marker goes; the square stands beyond each end, turned to face
  // away from the tube.
  ASSERT_EQ(housings_.CountLoops(), 4);
  const auto points = Points(housings_);
  EXPECT_TRUE(Has(points, FPOINT(13, 0)));
  EXPECT_TRUE(Has(points, FPOINT(-3, 0)));
  EXPECT_TRUE(Has(points, FPOINT(11, 1.5f)));
  EXPECT_TRUE(Has(points, FPOINT(10, 0.5f)));
  EXPECT_TRUE(Has(points, FPOINT(-1, -1.5f)));
  EXPECT_TRUE(Has(points, FPOINT(0, -0.5f)));
  const FRECT box = housings_.GetBounds();
  EXPECT_NEAR(box.left, -3, 1e-4);
  EXPECT_NEAR(box.right, 13, 1e-4);
}

TEST_F(NeonHousingShapesTest, ACustomHousingMissingFromTheLibraryLeavesNothingBehind) {
  VECLIST list;
  AddShape(list, "S 4,4 L 10,4 E");
  VEC h;
  h.InitHousing(NH_CUSTOM, NHA_PREV, 987654);
  list.AddVec(h);
  graphic_.SetVectors(&list, false, true, false);
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(housings_.GetCount(), 0);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_NEONHOUSING), 1);
}

TEST_F(NeonHousingShapesTest, BootsFollowTheirStepTables) {
  // The end (10,0) along 0: the base point is 1.5 - q back.
  const float bx = static_cast<float>(10 - (1.5 - q));
  const struct {
    WORD kind;
    std::vector<FPOINT> points;
  } cases[] = {
      {NH_BOOT_ST,
       {FPOINT(bx, 0.385f), FPOINT(bx + 1, 0.385f), FPOINT(9.937939f, 0.316596f),
        FPOINT(12.125878f, 0.248192f), FPOINT(12.125878f, -0.251808f),
        FPOINT(11.125878f, -0.251808f), FPOINT(bx, -0.388616f), FPOINT(bx, 0.385f)}},
      // The doubleback boot starts q + 0.02 across; its first bend is an arc
      // of 0.25 about the point a quarter turn to the right.
      {NH_BOOT_DB,
       {FPOINT(bx, 0.27f), FPOINT(bx + 2, 0.27f), FPOINT(10.996202f, 0.063412f),
        FPOINT(11.048296f, -0.232030f), FPOINT(bx, 0.27f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    housings_.RemoveAll();
    Line(0, c.kind);
    ASSERT_EQ(Generate(), 1);
    const auto points = Points(housings_);
    for (const FPOINT& p : c.points) EXPECT_TRUE(Has(points, p)) << p.x << "," << p.y;
    EXPECT_EQ(housings_.CountLoops(), 1);
    EXPECT_TRUE(housings_.GetLast()->IsEnd());
    EXPECT_EQ(points.front().DistanceTo(points.back()) < 2e-4, true);
  }
}

TEST_F(NeonHousingShapesTest, SupportCrossesAreTwoInchesOnTheLayoutAtAnyScale) {
  graphic_.scale = 2;
  ScopedGlobal holes(Globals.CreateTubeSupportHoles, 1);
  ScopedGlobalOf<float> shift(Globals.TubeSupportVertShift, 0.5f);
  ScopedGlobalOf<float> size(Globals.TubeStandoffHoleSize, 0.19f);
  Line(0, 0, "S 0,0 L 10,0 +0x10000 L 20,0 E");
  ASSERT_EQ(Generate(), 1);
  ASSERT_EQ(supports_.CountLoops(), 2);
  // Each line of the cross: 1 local unit, 2 inches at scale 2, through (10,0).
  for (VEC* v = supports_.GetFirst(); v; v = supports_.GetNext(v)) {
    if (!v->IsStart()) continue;
    VEC* line = supports_.GetNext(v);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(v->end.DistanceTo(line->end), 1.0, 1e-4);
    const FPOINT mid((v->end.x + line->end.x) / 2, (v->end.y + line->end.y) / 2);
    EXPECT_LT(mid.DistanceTo(FPOINT(10, 0)), 1e-4);
  }
  // The hole: shift and size as they are, without scale.
  ASSERT_EQ(supportHoles_.CountLoops(), 1);
  const FRECT hole = supportHoles_.GetBounds();
  EXPECT_NEAR(hole.right - hole.left, 0.19, 1e-4);
  EXPECT_NEAR((hole.right + hole.left) / 2, 10, 1e-4);
  EXPECT_NEAR((hole.top + hole.bottom) / 2, 0.5, 1e-4);
  ASSERT_EQ(tiny_.CountLoops(), 1);
  EXPECT_NEAR(tiny_.GetFirst()->end.y, 0.5, 1e-5);
  // Without holes: no hole and no tiny line.
  ScopedGlobal none(Globals.CreateTubeSupportHoles, 0);
  supports_.RemoveAll();
  supportHoles_.RemoveAll();
  tiny_.RemoveAll();
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(supports_.CountLoops(), 2);
  EXPECT_EQ(supportHoles_.GetCount(), 0);
  EXPECT_EQ(tiny_.GetCount(), 0);
}

TEST_F(NeonHousingShapesTest, SetAllHousingsPutsOneAtEveryTubeEndAsOneStep) {
  Line(0, NH_PK, "S 0,0 L 10,0 E S 0,5 L 10,5 E");
  SetAllHousings(&graphic_, NH_300, 4);
  // Two lines: four ends, the existing end housing changed in place.
  VECLIST& list = *graphic_.Vecs;
  ASSERT_EQ(list.CountFlagged(VT_NEONHOUSING), 4);
  int prev = 0, next = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!v->IsNeonHousing()) continue;
    EXPECT_EQ(v->GetHousingKind(), NH_300);
    prev += v->IsAttachedPrev();
    next += v->IsAttachedNext();
    // A start housing stands right before its loop, an end housing right after it.
    VEC* beside = v->IsAttachedNext() ? list.GetNext(v) : list.GetPrev(v);
    ASSERT_NE(beside, nullptr);
    EXPECT_TRUE(v->IsAttachedNext() ? beside->IsStart() : beside->IsEnd());
    // The fixture's own end housing (the last element) was made without a place.
    if (v != list.GetLast()) EXPECT_LT(beside->end.DistanceTo(v->end), 1e-6);
  }
  EXPECT_EQ(prev, 2);
  EXPECT_EQ(next, 2);
  // The update finds the handle; nothing is found beside a handle-less end.
  VEC* firstEnd = list.GetFirst();
  while (firstEnd && (firstEnd->IsNeonHousing() || !firstEnd->IsEnd()))
    firstEnd = list.GetNext(firstEnd);
  ASSERT_NE(firstEnd, nullptr);
  EXPECT_EQ(UpdateHousingHandle(&graphic_, firstEnd, NH_PK, NHA_PREV, 0), 1);
  EXPECT_EQ(UpdateHousingHandle(&graphic_, firstEnd, NH_PK, NHA_NEXT, 0), 0);
}

TEST_F(NeonHousingShapesTest, TinyCentreLineStepsGoBeforeTheTubeIsBuilt) {
  // A 0.001 step straight on along the line: gone; a sharp one stays.
  Line(0, 0, "S 0,0 L 5,0 L 5.001,0 L 10,0 E");
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(ShapeText(*graphic_.Vecs), "S 0,0 L 5,0 L 10,0 E");
  Line(0, 0, "S 0,0 L 5,0 L 5,0.001 L 10,0.001 E");
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(graphic_.Vecs->GetCount(), 4);
  // With the older clean-up a curved centre line becomes arcs first.
  ScopedGlobal older(Globals.UseNewBezierCleanupToolForLED, 0);
  Line(0, 0, "S 0,0 B 3,3 7,3 10,0 E");
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_BEZIER), 0);
  EXPECT_GT(graphic_.Vecs->CountFlagged(VT_ARC), 0);
}

TEST_F(NeonHousingShapesTest, CupAndQuadHousingsHaveTheirSizesAtScaleTwo) {
  // Sizes in inches on the layout, so half as many local units at scale 2.
  graphic_.scale = 2;
  const struct {
    WORD kind;
    double along, across;
    int loops;
  } cases[] = {
      // The cup: 2.375 along the tube, 1.375 across and the lip standing out
      // half its depth on either side.
      {NH_GCUP, 2.375, 1.375 + 0.125, 3},
      // The quad: 4.375 and the half circle of 1.125 along, 2.25 across; the
      // two marks and the two hooks inside.
      {NH_QUAD, 4.375 + 1.125, 2.25, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    housings_.RemoveAll();
    Line(0, c.kind);
    ASSERT_EQ(Generate(), 1);
    EXPECT_EQ(housings_.CountLoops(), c.loops);
    const FRECT box = housings_.GetBounds();
    EXPECT_NEAR(box.right - box.left, c.along / 2, 1e-4);
    EXPECT_NEAR(std::fabs(box.top - box.bottom), c.across / 2, 1e-4);
  }
}

TEST_F(NeonHousingShapesTest, AStretchedCentreLineIsBakedBeforeItsTubeIsBuilt) {
  // Normalising gives the graphic a new list: the walk must use that one.
  Line(0, 0, "S 0,0 L 10,0 L 10,5 E");
  graphic_.xScale = 2;
  ASSERT_EQ(Generate(), 1);
  EXPECT_EQ(graphic_.xScale, 1);
  EXPECT_NEAR(graphic_.Vecs->GetBounds().right - graphic_.Vecs->GetBounds().left, 20, 1e-4);
  EXPECT_EQ(tubes_.CountLoops(), 1);
}

TEST_F(NeonHousingShapesTest, HousingWordTextListsTheNamedBits) {
  EXPECT_EQ(std::string(HousingWordText(NH_PK | NHA_PREV | 0x2000)), "NH_PK NHA_PREV ");
  EXPECT_EQ(std::string(HousingWordText(0)), "");
}

}  // namespace
