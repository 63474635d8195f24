// Neon tube outlines from centre lines: the stadium of a straight tube, the
// fillet and outer arc of a corner, the joins of a hairpin with and without
// a special bend, wide arcs split, the stock length limit and the blackouts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonTubeOutline.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/ShapeNotation.h"

namespace {

// A tube diameter that gives the half width 0.25.
constexpr float kDiameter = 12.7f;
constexpr double q = 0.25;

// A setting held in the settings store (the tube builder reads it there)
// for the life of the object.
class ScopedStoreInt {
 public:
  ScopedStoreInt(const char* key, std::int32_t value) : key_(key) {
    if (CurrentSettingsStore) {
      saved_ = CurrentSettingsStore->GetInt(nullptr, key, "1");
      CurrentSettingsStore->SetInt(key, value);
    }
  }
  ~ScopedStoreInt() {
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key_, saved_);
  }

 private:
  const char* key_;
  std::int32_t saved_ = 0;
};

struct ArcInfo {
  FPOINT centre;
  double radius;
  double sweep;
};

class NeonTubeOutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graphic_.Create(nullptr, nullptr, false);
    graphic_.NeonParams.nNeonTubeDiameter = kDiameter;
    graphic_.Flags2 |= PF2_NEONCENTERLINE;
  }
  void TearDown() override { VECLIST::Destroy(out_); }
  // The outline of the first centre line of the shape.
  int Build(const std::string& shape) {
    VECLIST list;
    AddShape(list, shape);
    graphic_.SetVectors(&list, false, true, false);
    VECLIST::Destroy(out_);
    out_ = VECLIST::NewResultList();
    return BuildNeonTubeOutline(graphic_, nullptr, out_, lists_);
  }
  std::vector<ArcInfo> Arcs(VECLIST& list) {
    std::vector<ArcInfo> arcs;
    FPOINT at;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
      if (v->flags & VT_ARC) {
        const ARC a = v->ToArc(at);
        arcs.push_back({a.centre, a.radius, a.sweep});
      }
      at = v->end;
    }
    return arcs;
  }
  static int ArcsAbout(const std::vector<ArcInfo>& arcs, FPOINT c, double radius) {
    int n = 0;
    for (const ArcInfo& a : arcs)
      if (a.centre.DistanceTo(c) < 1e-3 && std::fabs(a.radius - radius) < 1e-3) ++n;
    return n;
  }
  static int ArcsCentredAt(const std::vector<ArcInfo>& arcs, FPOINT c) {
    int n = 0;
    for (const ArcInfo& a : arcs)
      if (a.centre.DistanceTo(c) < 1e-3) ++n;
    return n;
  }

  CGraphic graphic_;
  NeonOutputLists lists_{};
  VECLIST* out_ = nullptr;
};

TEST_F(NeonTubeOutlineTest, AStraightLineGivesAStadium) {
  ASSERT_EQ(Build("S 0,0 L 10,0 E"), 1);
  EXPECT_EQ(out_->CountLoops(), 1);
  EXPECT_EQ(out_->CountFlagged(VT_NEONTUBE), out_->GetCount());
  EXPECT_EQ(out_->CountFlagged(VT_NEWPART), 0);
  // Two sides of 10 at +-q, two half circles of radius q about the ends.
  const auto arcs = Arcs(*out_);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(ArcsAbout(arcs, FPOINT(10, 0), q), 1);
  EXPECT_EQ(ArcsAbout(arcs, FPOINT(0, 0), q), 1);
  for (const ArcInfo& a : arcs) EXPECT_NEAR(std::fabs(a.sweep), kPiExact, 1e-4);
  const FRECT box = out_->GetBounds();
  EXPECT_NEAR(box.left, -q, 1e-4);
  EXPECT_NEAR(box.right, 10 + q, 1e-4);
  EXPECT_NEAR(std::fabs(box.top - box.bottom), 2 * q, 1e-4);
  EXPECT_NEAR(out_->GetLength(), 20 + 2 * kPiExact * q, 1e-3);
  // The centre line itself is untouched.
  EXPECT_EQ(ShapeText(*graphic_.Vecs), "S 0,0 L 10,0 E");
}

TEST_F(NeonTubeOutlineTest, ARightAngleGetsAFilletInsideAndThreeTimesItOutside) {
  ASSERT_EQ(Build("S 0,0 L 10,0 L 10,10 E"), 1);
  // Both bend arcs turn a quarter about the point 2q from both segments.
  const FPOINT c(10 - 2 * q, 2 * q);
  const auto arcs = Arcs(*out_);
  EXPECT_EQ(ArcsAbout(arcs, c, q), 1);
  EXPECT_EQ(ArcsAbout(arcs, c, 3 * q), 1);
  // A quarter turn each (the outer side runs backwards round the tube).
  for (const ArcInfo& a : arcs)
    if (a.centre.DistanceTo(c) < 1e-3) EXPECT_NEAR(std::fabs(a.sweep), kHalfPiExact, 1e-4);
  // The fillet's tangent points are on the inner side walls.
  bool t1 = false, t2 = false;
  for (VEC* v = out_->GetFirst(); v; v = out_->GetNext(v)) {
    t1 |= v->end.DistanceTo(FPOINT(10 - 2 * q, q)) < 1e-4;
    t2 |= v->end.DistanceTo(FPOINT(10 - q, 2 * q)) < 1e-4;
  }
  EXPECT_TRUE(t1);
  EXPECT_TRUE(t2);
}

TEST_F(NeonTubeOutlineTest, AHairpinIsJoinedAtTheVertexUnlessItIsASpecialBend) {
  // A turn of about 163 degrees, sharper than the 150 of the threshold.
  ScopedGlobalOf<float> threshold(Globals.ElevationChangeThreshold, 2.6179938f);
  const struct {
    const char* shape;
    bool vertexCentred;
  } cases[] = {
      {"S 0,0 L 10,0 L 0,3 E", true},
      {"S 0,0 L 10,0 +0x800 L 0,3 E", false},
      // A gentle turn with the special bend is joined at the vertex.
      {"S 0,0 L 10,0 +0x800 L 20,3 E", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    ASSERT_EQ(Build(c.shape), 1);
    const auto arcs = Arcs(*out_);
    EXPECT_EQ(ArcsCentredAt(arcs, FPOINT(10, 0)) > 0, c.vertexCentred);
    EXPECT_EQ(out_->CountLoops(), 1);
  }
}

TEST_F(NeonTubeOutlineTest, ArcsOverThreeQuarterTurnsAreSplit) {
  // 300 degrees about the origin, radius 5.
  ASSERT_EQ(Build("S 5,0 A 2.5,-4.330127 0,0 5.2359878 E"), 1);
  const auto arcs = Arcs(*out_);
  int halves = 0;
  for (const ArcInfo& a : arcs) {
    EXPECT_LE(std::fabs(a.sweep), 4.712388981 + 1e-6);
    if (std::fabs(std::fabs(a.sweep) - 5.2359878 / 2) < 1e-3) ++halves;
  }
  EXPECT_EQ(halves, 4);  // each side in two
  EXPECT_EQ(ArcsAbout(arcs, FPOINT(0, 0), 5 - q), 2);
  EXPECT_EQ(ArcsAbout(arcs, FPOINT(0, 0), 5 + q), 2);
}

TEST_F(NeonTubeOutlineTest, TubesStopAtTheStockLength) {
  ScopedGlobal limit(Globals.LimitTubesToMaxLength, 1);
  ScopedGlobalOf<float> stock(Globals.MaxTubeLength, 132);
  ASSERT_EQ(Build("S 0,0 L 100,0 L 150,0 E"), 1);
  EXPECT_NEAR(out_->GetBounds().right, 132 + q, 1e-3);
  // The stock length used up at a bend: the tube ends there with its
  // plain cap, and the next segment (a line or an arc) adds nothing.
  for (const char* shape :
       {"S 0,0 L 100,0 L 132,0 L 132,10 E", "S 0,0 L 100,0 L 132,0 A 142,0 137,0 3.1415927 E"}) {
    SCOPED_TRACE(shape);
    ASSERT_EQ(Build(shape), 1);
    const FRECT box = out_->GetBounds();
    EXPECT_NEAR(box.right, 132 + q, 1e-3);
    EXPECT_NEAR(std::fabs(box.top - box.bottom), 2 * q, 1e-3);
    const auto arcs = Arcs(*out_);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(ArcsAbout(arcs, FPOINT(132, 0), q), 1);
  }
  {
    // No stock length: no tube.
    ScopedGlobalOf<float> none(Globals.MaxTubeLength, 0);
    EXPECT_EQ(Build("S 0,0 L 10,0 E"), 0);
  }
  // At scale 2 the layout length counts: 66 local units.
  graphic_.scale = 2;
  ASSERT_EQ(Build("S 0,0 L 100,0 E"), 1);
  EXPECT_NEAR(out_->GetBounds().right, 66 + q / 2, 1e-3);
}

TEST_F(NeonTubeOutlineTest, BlackoutsAreBandsOrMarkersOrGapsInPreview) {
  const char* shape = "S 0,0 L 10,0 L 20,0 +0x1000 L 30,0 E";
  VECLIST blackouts;
  lists_.Blackouts = &blackouts;
  {
    SCOPED_TRACE("band");
    ScopedStoreInt draw("Globals.AlwaysDrawBlackouts", 1);
    ASSERT_EQ(Build(shape), 1);
    EXPECT_EQ(out_->CountLoops(), 1);
    ASSERT_EQ(blackouts.CountLoops(), 1);
    const FRECT band = blackouts.GetBounds();
    EXPECT_NEAR(std::fabs(band.top - band.bottom), q, 1e-4);  // half the tube
    EXPECT_NEAR(band.left, 10 - q / 2, 1e-4);
    EXPECT_NEAR(band.right, 20 + q / 2, 1e-4);
  }
  {
    SCOPED_TRACE("markers");
    ScopedStoreInt draw("Globals.AlwaysDrawBlackouts", 0);
    blackouts.RemoveAll();
    ASSERT_EQ(Build(shape), 1);
    ASSERT_EQ(blackouts.CountLoops(), 2);
    const auto arcs = Arcs(blackouts);
    EXPECT_EQ(ArcsAbout(arcs, FPOINT(10, 0), q / 2), 3);
    EXPECT_EQ(ArcsAbout(arcs, FPOINT(20, 0), q / 2), 3);
    EXPECT_EQ(blackouts.CountFlagged(VT_BLACKOUT), blackouts.GetCount());
  }
  {
    SCOPED_TRACE("preview");
    blackouts.RemoveAll();
    graphic_.Flags3 |= PF3_BLACKOUTPREVIEW;
    ASSERT_EQ(Build(shape), 1);
    EXPECT_EQ(out_->CountLoops(), 2);
    EXPECT_EQ(blackouts.GetCount(), 0);
    // Blacked out from its first segment: no tube at all.
    EXPECT_EQ(Build("S 0,0 L 10,0 +0x1000 E"), 0);
    // Blacked out to its end: the lit stretch before is still a tube.
    ASSERT_EQ(Build("S 0,0 L 10,0 L 20,0 +0x1000 E"), 1);
    EXPECT_EQ(out_->CountLoops(), 1);
    EXPECT_NEAR(out_->GetBounds().right, 10 + q, 1e-4);
  }
}

TEST_F(NeonTubeOutlineTest, DegenerateLinesAndScalesGiveNoOutline) {
  EXPECT_EQ(Build("S 0,0"), 0);
  // A zero-length segment adds nothing but breaks nothing.
  ASSERT_EQ(Build("S 0,0 L 0,0 L 10,0 E"), 1);
  EXPECT_EQ(Arcs(*out_).size(), 2u);
  EXPECT_EQ(Build("S 0,0 L 0,0 E"), 0);
  // A half circle tighter than the tube is laid as the line across it.
  ASSERT_EQ(Build("S 0,0 A 0.2,0 0.1,0 3.1415927 E"), 1);
  EXPECT_EQ(Arcs(*out_).size(), 2u);
  EXPECT_NEAR(out_->GetBounds().right, 0.2 + q, 1e-4);
  graphic_.scale = 0;
  EXPECT_EQ(Build("S 0,0 L 10,0 E"), 0);
}

}  // namespace
