// The neon and LED side of the vector edit tool: the digitizing mode by the
// graphic, the refresh after a mark, the housings at a tube's ends (kinds,
// library styles, side, deletion) and the LED compression entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "led/runs/LEDRuns.h"
#include "neon/Housings.h"
#include "services/resources/ResourceStrings.h"
#include "tests/tools/vecedit/VecEditListTest.h"

namespace {

// Positions: 0-2 an open tube from (0, 0) to (10, 5); 3-4 a second one.
constexpr const char* kTubes = "S 0,0 L 10,0 L 10,5 E S 20,0 L 30,0 E";

constexpr UINT kCmdSpecialBend = 166;
constexpr UINT kCmdSwitchSide = 10110;
constexpr UINT kCmdDeleteHousing = 11023;

class VecEditNeonTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return kTubes; }
  void TearDown() override {
    CHousingList::Get().RemoveAll();
    VecEditListTest::TearDown();
  }

  VEC* HousingAt(int position) { return graphic_->Vecs->FindAttachedHousing(At(position)); }
  // Runs the command and answers how many steps it added to the history.
  int StepsOf(UINT id) {
    const int before = history_->GetPosition();
    tool_->OnCommand(id, 0);
    return history_->GetPosition() - before;
  }
};

TEST_F(VecEditNeonTest, HousingKindsGoOnThePickedTubeEndAsOneStep) {
  struct Case {
    UINT id;
    int position;  // 2 the tube's end, 0 its start
    WORD kind;
  };
  const Case cases[] = {{1184, 2, NH_GCUP}, {1185, 2, NH_GGCUP},   {186, 2, NH_QUAD},
                        {1188, 0, NH_PK},   {1190, 2, NH_BOOT_DB}, {1191, 0, NH_BOOT_ST},
                        {10106, 2, NH_100}, {10107, 0, NH_200},    {10108, 2, NH_300}};
  const std::string changeHousing = GetResString(40178);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Pick(c.position, kPickNode);
    EXPECT_TRUE(tool_->CommandApplies(c.id));
    VECLIST* before = graphic_->Vecs->Clone();
    ASSERT_EQ(StepsOf(c.id), 1);
    EXPECT_EQ(history_->GetAt(history_->GetPosition() - 1)->GetName(), changeHousing);
    // The housing sits after the end, or before the start (which moves on
    // to position 1).
    VEC* housing = HousingAt(c.position == 2 ? 2 : 1);
    ASSERT_NE(housing, nullptr);
    EXPECT_EQ(housing->GetHousingKind(), c.kind);
    ASSERT_TRUE(history_->Undo());
    tool_ = dynamic_cast<CVecEditTool*>(parts().GetTool());
    ASSERT_NE(tool_, nullptr);
    EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
    VECLIST::Destroy(before);
  }
  // A node between the ends takes none of them.
  Pick(1, kPickNode);
  EXPECT_FALSE(tool_->CommandApplies(1184));
  EXPECT_FALSE(tool_->CommandApplies(kCmdSwitchSide));
}

TEST_F(VecEditNeonTest, AStyleOfTheLibrarySetsACustomHousingAndIsPassedOn) {
  CHousing* box = CHousingList::Get().NewHousing();
  box->SetId(3);
  box->SetName("Box");
  const std::vector<UINT> styles = CVecEditTool::HousingStyleCommands();
  ASSERT_EQ(styles, std::vector<UINT>{8003});
  Pick(2, kPickNode);
  EXPECT_TRUE(tool_->CommandApplies(8003));
  EXPECT_FALSE(tool_->CommandChecked(8003));
  const int steps = history_->GetPosition();
  // Handled here and still offered to the next dispatcher.
  EXPECT_EQ(tool_->OnCommand(8003, 0), tool_->CEditTool::OnCommand(8003, 0));
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Set Housing");
  VEC* housing = HousingAt(2);
  ASSERT_NE(housing, nullptr);
  EXPECT_EQ(housing->GetHousingKind(), NH_CUSTOM);
  EXPECT_EQ(housing->GetHousingValue(), 3u);
  EXPECT_TRUE(tool_->CommandChecked(8003));
  EXPECT_FALSE(tool_->CommandChecked(8004));
  // The other end of the tube has no housing, so no style shows there.
  Pick(0, kPickNode);
  EXPECT_FALSE(tool_->CommandChecked(8003));
  EXPECT_FALSE(IsHousingStyleCommand(8101));
}

TEST_F(VecEditNeonTest, SideAndDeletionChangeTheEndsOwnHousingWithoutSteps) {
  Pick(2, kPickNode);
  tool_->OnCommand(1184, 0);
  // The second tube now starts at position 4, after the first one's housing.
  ASSERT_NE(HousingAt(2), nullptr);
  const WORD word = HousingAt(2)->GetHousingWord();
  EXPECT_EQ(StepsOf(kCmdSwitchSide), 0);
  EXPECT_EQ(HousingAt(2)->GetHousingWord(), word ^ 0x2000);
  EXPECT_EQ(StepsOf(kCmdSwitchSide), 0);
  EXPECT_EQ(HousingAt(2)->GetHousingWord(), word);
  // The start of the next tube has no housing of its own: the one before it
  // belongs to the first tube's end and stays.
  const int count = Count();
  Pick(4, kPickNode);
  ASSERT_TRUE(At(4)->IsStart());
  EXPECT_EQ(StepsOf(kCmdDeleteHousing), 0);
  EXPECT_EQ(Count(), count);
  Pick(2, kPickNode);
  EXPECT_EQ(StepsOf(kCmdDeleteHousing), 0);
  EXPECT_EQ(Count(), count - 1);
  EXPECT_EQ(HousingAt(2), nullptr);
  EXPECT_EQ(graphic_->Vecs->CountFlagged(VT_NEONHOUSING), 0);
}

TEST_F(VecEditNeonTest, TheDigitizingModeFollowsTheGraphic) {
  const HACCEL vector = tool_->ToolAccelTableHandle();
  tool_->SetDigMode(true);
  EXPECT_FALSE(tool_->m_Mode & (VEM_NEON | VEM_LED));
  // A mark on a neon tube: one step, and the tool in neon mode.
  graphic_->Flags2 |= PF2_NEONCENTERLINE;
  Pick(1, kPickLine);
  ExpectOneStep(
      "Special Bend", [&] { tool_->OnCommand(kCmdSpecialBend, 0); },
      [&] { EXPECT_TRUE(tool_->m_Mode & VEM_NEON); });
  EXPECT_NE(tool_->ToolAccelTableHandle(), vector);
  // An LED path (LED graphic with runs) takes LED mode; off takes neither.
  graphic_->Flags2 &= ~PF2_NEONCENTERLINE;
  graphic_->Flags3 |= PF3_LED;
  CLEDRuns runs;
  graphic_->LEDParams.SetRuns(&runs);
  tool_->SetDigMode(true);
  EXPECT_EQ(tool_->m_Mode & (VEM_NEON | VEM_LED), VEM_LED);
  tool_->SetDigMode(false);
  EXPECT_FALSE(tool_->m_Mode & (VEM_NEON | VEM_LED));
  EXPECT_EQ(tool_->ToolAccelTableHandle(), vector);
}

// Positions: 0-4 a rectangle across the axis x = 10.
class VecEditMirrorRefreshTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return "S 6,0 L 14,0 L 14,6 L 6,6 L 6,0 E"; }
};

TEST_F(VecEditMirrorRefreshTest, AMarkOnAMirroredLoopRebuildsItAndDropsThePick) {
  graphic_->Flags2 |= PF2_MIRROR_X;
  Pick(2, kPickNode);
  tool_->UpdateMirrorCentre();
  // Moved by hand, the right top corner is mirrored at the refresh.
  At(2)->end = FPOINT(15, 7);
  tool_->RefreshNeonState();
  EXPECT_EQ(tool_->m_pPick, nullptr);
  bool left = false;
  for (VEC* v = graphic_->Vecs->GetFirst(); v; v = graphic_->Vecs->GetNext(v))
    if (v->end == FPOINT(5, 7)) left = true;
  EXPECT_TRUE(left);
}

TEST_F(VecEditNeonTest, LEDCompressionGrowsAtTheNodeWithoutAStep) {
  Pick(2, kPickNode);
  EXPECT_TRUE(tool_->CommandApplies(kCmdLEDCompInc));
  EXPECT_EQ(StepsOf(kCmdLEDCompInc), 0);
  EXPECT_EQ(StepsOf(kCmdLEDCompInc), 0);
  Pick(1, kPickNode);
  EXPECT_EQ(StepsOf(kCmdLEDCompDec), 0);
  const CLEDData& led = graphic_->LEDParams;
  ASSERT_EQ(led.GetCompressionCount(), 2);
  EXPECT_EQ((*led.Compressions)[0].Point, FPOINT(10, 5));
  EXPECT_NEAR((*led.Compressions)[0].Factor, 1.10, 1e-12);
  EXPECT_EQ((*led.Compressions)[1].Point, FPOINT(10, 0));
  EXPECT_NEAR((*led.Compressions)[1].Factor, 0.95, 1e-12);
  // A copy of the graphic owns a copy of the entries.
  CGraphic copy;
  copy.Create(nullptr, nullptr, false);
  ASSERT_NE(CGraphic::CloneInto(*graphic_, copy, 0), nullptr);
  ASSERT_EQ(copy.LEDParams.GetCompressionCount(), 2);
  EXPECT_NE(copy.LEDParams.Compressions, led.Compressions);
  EXPECT_NEAR((*copy.LEDParams.Compressions)[1].Factor, 0.95, 1e-12);
  // Without a pick nothing is kept.
  tool_->Deselect();
  EXPECT_FALSE(tool_->ChangeLEDCompression(0.05));
  EXPECT_EQ(led.GetCompressionCount(), 2);
}

}  // namespace
