// The tube commands of the vector edit tool's neon and LED modes: Move
// Opening, Create Doubleback, T-sections, Reverse Loop, the connect box with
// two tube starts and the old Bezier handling. Each is one named step that
// one undo takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "neon/NeonTubeEnds.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/tools/vecedit/VecEditListTest.h"

namespace {

constexpr float kTube = 0.5f;

// The tube's centre line without its generated tube elements.
std::vector<VEC> CentreLine(const CGraphic* g) {
  std::vector<VEC> out;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
    if (!(v->flags & (VT_NEONTUBE | VT_NEONHOUSING))) out.push_back(*v);
  return out;
}

class VecEditTubesTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return shape_; }
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    VecEditListTest::SetUp();
    graphic_->Flags2 |= PF2_NEONCENTERLINE;
    graphic_->NeonParams.nNeonTubeDiameter = kTube;
    tool_->Regenerate();
  }
  void TearDown() override {
    VecEditListTest::TearDown();
    CurrentSettingsStore = saved_;
  }
  // The loop start and end of the first loop of the centre line.
  std::pair<VEC*, VEC*> FirstLoop() {
    VEC* start = graphic_->Vecs->GetFirst();
    while (start && (start->flags & (VT_NEONTUBE | VT_NEONHOUSING)))
      start = graphic_->Vecs->GetNext(start);
    return {start, start ? graphic_->Vecs->FindLoopEnd(start) : nullptr};
  }

  const char* shape_ = "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E";
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

TEST_F(VecEditTubesTest, MoveOpeningLeavesTheGapOfItsSettings) {
  struct Case {
    const char* name;
    const char* shape;
    int pick;          // the picked segment
    int type;          // its pick type
    FPOINT at;         // the pick point
    int cleanup;       // "Globals.UseNewBezierCleanupToolForLED"
    double gap;        // between the new start and end
    double tolerance;  // trimmed along an arc, the chord is a little shorter
  };
  // Twice the tube and "Globals.TubeEndGap" (1.5); with the defaults a line
  // end is cut back by half the spacing of no module (3) instead.
  const double tubeGap = 2 * kTube + 1.5;
  const Case cases[] = {
      {"old clean-up", "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E", 2, kPickLine, FPOINT(10, 5), 0,
       tubeGap, 0.01},
      {"defaults, arc end", "S 0,0 L 10,0 A 10,10 10,5 3.1415927 L 0,10 L 0,0 E", 2, kPickArc,
       FPOINT(15, 5), 1, tubeGap, 0.05},
      {"defaults, line end", "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E", 2, kPickLine, FPOINT(10, 5), 1,
       0.125 + kTube + 3, 0.01},
      // A line end shorter than the cut keeps its length: no element of a
      // run is left with none.
      {"defaults, short line end", "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E", 2, kPickLine,
       FPOINT(10, 1), 1, 0.125 + kTube, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.SetInt("Globals.UseNewBezierCleanupToolForLED", c.cleanup);
    VECLIST list;
    AddShape(list, c.shape);
    graphic_->SetVectors(&list, false, true, false);
    tool_->m_pVecs = graphic_->Vecs;
    Pick(c.pick, c.type, &c.at);
    ASSERT_TRUE(tool_->CommandApplies(kCmdMoveOpening));
    ExpectOneStep(
        "Move Opening", [&] { tool_->OnCommand(kCmdMoveOpening, 0); },
        [&] {
          auto [start, end] = FirstLoop();
          ASSERT_NE(start, nullptr);
          ASSERT_NE(end, nullptr);
          EXPECT_FALSE(graphic_->Vecs->IsLoopClosed(start));
          EXPECT_NEAR(start->end.DistanceTo(end->end), c.gap, c.tolerance);
        });
  }
}

TEST_F(VecEditTubesTest, ATSectionBecomesOneTubeWithABlackedOutDoubleback) {
  struct Case {
    const char* name;
    const char* shape;
    int branchEnd;
    std::vector<std::pair<DWORD, FPOINT>> tube;
  };
  const DWORD kDoubleback = VT_END | VT_LINE | VT_BLACKOUT | VT_NEONDOUBLEBACK;
  const Case cases[] = {
      // The branch is the shortest leg: first part, branch, doubleback back
      // to the T point, second part.
      {"short branch",
       "S 0,0 L 20,0 E S 10,4 L 10,0 E",
       3,
       {{VT_START, {0, 0}},
        {VT_LINE, {10, 0}},
        {VT_LINE, {10, 4}},
        {kDoubleback & ~VT_END, {10, 0}},
        {VT_LINE | VT_END, {20, 0}}}},
      // T to the target's end is the shortest: it doubles back, the branch
      // follows.
      {"short target leg",
       "S 0,0 L 20,0 E S 16,10 L 16,0 E",
       3,
       {{VT_START, {0, 0}},
        {VT_LINE, {20, 0}},
        {kDoubleback & ~VT_END, {16, 0}},
        {VT_LINE | VT_END, {16, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST list;
    AddShape(list, c.shape);
    graphic_->SetVectors(&list, false, true, false);
    tool_->m_pVecs = graphic_->Vecs;
    Pick(c.branchEnd, kPickNode);
    const int steps = history_->GetPosition();
    tool_->OnCommand(kCmdJoinTSection, 0);
    ASSERT_EQ(history_->GetPosition(), steps + 1);
    EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Join T-Section");
    const std::vector<VEC> v = CentreLine(graphic_);
    ASSERT_EQ(v.size(), c.tube.size()) << ShapeText(*graphic_->Vecs);
    for (size_t i = 0; i < v.size(); ++i) {
      SCOPED_TRACE(i);
      const DWORD kinds = VT_START | VT_LINE | VT_END | VT_BLACKOUT | VT_NEONDOUBLEBACK;
      EXPECT_EQ(v[i].flags & kinds, c.tube[i].first);
      EXPECT_NEAR(v[i].end.DistanceTo(c.tube[i].second), 0, 1e-3);
    }
    ASSERT_TRUE(history_->Undo());
    tool_ = dynamic_cast<CVecEditTool*>(parts().GetTool());
    ASSERT_NE(tool_, nullptr);
    EXPECT_EQ(graphic_->Vecs->CountLoops(), 2);
  }
  // Not neon: nothing joins and nothing is recorded.
  graphic_->Flags2 &= ~PF2_NEONCENTERLINE;
  RemoveTubeElements(graphic_, nullptr);
  tool_->m_pVecs = graphic_->Vecs;
  Pick(3, kPickNode);
  const int steps = history_->GetPosition();
  EXPECT_EQ(tool_->JoinTSection(true), 0);
  EXPECT_EQ(history_->GetPosition(), steps);
}

TEST_F(VecEditTubesTest, DoublebacksAndReversalsAreOneStepEach) {
  VECLIST list;
  AddShape(list, "S 0,0 L 10,0 L 10,5 E S 20,0 L 30,0 E");
  graphic_->SetVectors(&list, false, true, false);
  tool_->m_pVecs = graphic_->Vecs;
  Pick(2, kPickNode);
  ExpectOneStep(
      "Create Doubleback", [&] { tool_->OnCommand(kCmdCreateDoubleback, 0); },
      [&] {
        int doublebacks = 0;
        for (const VEC& v : CentreLine(graphic_)) doublebacks += (v.flags & VT_NEONDOUBLEBACK) != 0;
        EXPECT_EQ(doublebacks, 1);
      });
  // The loop of the last added element turned round.
  Pick(1, kPickNode);
  tool_->m_pLastAdded = At(1);
  ExpectOneStep(
      "Reverse Loop", [&] { tool_->OnCommand(kCmdReverseNeonLoop, 0); },
      [&] {
        const std::vector<VEC> v = CentreLine(graphic_);
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v[0].end, FPOINT(10, 5));
        EXPECT_EQ(v[2].end, FPOINT(0, 0));
      });
}

TEST_F(VecEditTubesTest, TwoTubeStartsInTheConnectBoxTurnTheFirstLoopRound) {
  VECLIST list;
  AddShape(list, "S 10,0 L 0,0 E S 12,0 L 22,0 E");
  graphic_->SetVectors(&list, false, true, false);
  tool_->m_pVecs = graphic_->Vecs;
  const int steps = history_->GetPosition();
  ASSERT_TRUE(tool_->ConnectTubes(FPOINT(9, -1), FPOINT(13, 1)));
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Connect Tubes");
  const std::vector<VEC> v = CentreLine(graphic_);
  ASSERT_EQ(v.size(), 4u) << ShapeText(*graphic_->Vecs);
  EXPECT_EQ(v[0].end, FPOINT(0, 0));
  EXPECT_EQ(v[1].end, FPOINT(10, 0));
  EXPECT_EQ(v[2].end, FPOINT(12, 0));
  EXPECT_EQ(v[3].end, FPOINT(22, 0));
}

TEST_F(VecEditTubesTest, TheOldBezierHandlingTurnsATubesBeziersIntoArcs) {
  VECLIST list;
  AddShape(list, "S 0,0 B 3,4 7,4 10,0 L 20,0 E");
  graphic_->SetVectors(&list, false, true, false);
  tool_->m_pVecs = graphic_->Vecs;
  // With the default handling the Bezier stays.
  int steps = history_->GetPosition();
  tool_->OnCommand(kCmdStartNeon, 0);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_TRUE(graphic_->HasBeziers());
  store_.SetInt("Globals.UseNewBezierCleanupToolForLED", 0);
  tool_->OnCommand(kCmdStartNeon, 0);
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Remove Beziers");
  EXPECT_FALSE(graphic_->HasBeziers());
  EXPECT_GT(graphic_->Vecs->CountFlagged(VT_ARC), 0);
}

}  // namespace
