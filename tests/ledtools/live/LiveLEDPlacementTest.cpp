// The live LED tool's placement and commands on an "L" (a stem 1 wide and
// 6 high on a foot 4 long): clicks, the probe, the automatic fill, the
// commands on lights and their undo steps.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettings.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/LiveLEDSettingsScope.h"
#include "tests/support/LiveTestModule.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"

namespace {

const char* kLetterL = "S 0,0 L 0,6 L 1,6 L 1,1 L 4,1 L 4,0 L 0,0 E";
constexpr WPARAM kShift = 0x4;
constexpr WPARAM kCtrl = 0x8;

class LiveLEDPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    LightCache::Clear();
    settings_.store.SetString("LEDCellSize", "0.02");
    settings_.store.SetString("LEDSideReflections", "0");
    history_ = &editor_.EnableHistory();
    module_ = LiveTestModule();
    LiveLEDModule = &module_;
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("L");
    VECLIST list;
    AddShape(list, kLetterL);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    letter_ = editor_.parts.AddPart(g, false, false, 0);
    tool_ = std::make_unique<CLiveLEDTool>();
    tool_->CEditTool::Init(nullptr);
    ASSERT_EQ(tool_->Init(letter_), 0);
    tool_->Activate();
    history_->Clear();
  }
  void TearDown() override {
    tool_.reset();
    LiveLEDModule = nullptr;
    LightCache::Clear();
    MessageBoxScript::Clear();
  }
  // A press and release at the layout point.
  void Click(float x, float y, WPARAM flags = 0) {
    tool_->ClickAt(flags, FPOINT(x, y));
    tool_->OnLButtonUp(0, 0);
  }
  int Lights() const { return static_cast<int>(tool_->m_pLights->size()); }
  FPOINT LightPlace(int i) const {
    const LEDLight* light = (*tool_->m_pLights)[static_cast<std::size_t>(i)];
    return FPOINT(light->x, light->y);
  }
  bool InsideL(const FPOINT& p) const {
    return letter_->Vecs && letter_->Vecs->IsPointInside(p.x, p.y);
  }

  LiveLEDSettingsScope settings_;
  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CLEDModule module_;
  CGraphic* letter_ = nullptr;
  std::unique_ptr<CLiveLEDTool> tool_;
};

}  // namespace

// Ctrl-clicks put lights where clicked, in order, each one undo step; a
// click outside the letter's cells places nothing and records nothing;
// undo and redo take the lights away and back, place by place.
TEST_F(LiveLEDPlacementTest, ClicksPlaceLightsInOrderAndEachIsOneUndoStep) {
  Click(0.5f, 5.0f, kCtrl);
  Click(0.5f, 4.3f, kCtrl);
  Click(0.5f, 3.6f, kCtrl);
  ASSERT_EQ(Lights(), 3);
  EXPECT_NEAR(LightPlace(0).y, 5.0f, 1e-5);
  EXPECT_NEAR(LightPlace(2).x, 0.5f, 1e-5);
  EXPECT_NEAR(LightPlace(2).y, 3.6f, 1e-5);
  EXPECT_EQ(tool_->m_nCurLight, 2);
  EXPECT_EQ(history_->GetSize(), 3);

  Click(3.0f, 4.0f, kCtrl);  // right of the stem, above the foot
  EXPECT_EQ(Lights(), 3);
  EXPECT_EQ(history_->GetSize(), 3);

  history_->Undo();
  ASSERT_EQ(Lights(), 2);
  EXPECT_NEAR(LightPlace(1).y, 4.3f, 1e-5);
  history_->Redo();
  ASSERT_EQ(Lights(), 3);
  EXPECT_NEAR(LightPlace(2).y, 3.6f, 1e-5);
  // The tool let go of the lights the undo step made anew.
  EXPECT_EQ(tool_->m_pHitLight, nullptr);
}

// Without Ctrl the new light is pulled toward its predecessor until their
// wire fits; a click on a light makes it current and adds none; Shift
// selects the range from the current light.
TEST_F(LiveLEDPlacementTest, PullsSelectionAndTheRangeDelete) {
  Click(0.5f, 5.5f, kCtrl);
  Click(0.5f, 2.0f);
  ASSERT_EQ(Lights(), 2);
  const double gap = LightPlace(0).DistanceTo(LightPlace(1));
  EXPECT_LT(gap, 3.5 - 1e-3);
  EXPECT_LE(gap, CLEDModule::GetMaxSpacing(&module_) + 1e-3);

  Click(0.5f, 1.2f, kCtrl);
  Click(2.0f, 0.5f, kCtrl);
  Click(3.2f, 0.5f, kCtrl);
  ASSERT_EQ(Lights(), 5);
  const int steps = history_->GetSize();

  // A click on light 1 makes it current; Shift on light 3 selects 1 to 3.
  Click(LightPlace(1).x, LightPlace(1).y);
  EXPECT_EQ(Lights(), 5);
  EXPECT_EQ(tool_->m_nCurLight, 1);
  Click(LightPlace(3).x, LightPlace(3).y, kShift);
  EXPECT_EQ(tool_->m_Selection.size(), 3u);
  EXPECT_EQ(tool_->m_nSelFirst, 1);
  EXPECT_EQ(tool_->m_bDragging, 0);
  EXPECT_EQ(history_->GetSize(), steps);

  const FPOINT first = LightPlace(0), last = LightPlace(4);
  tool_->OnCommand(24891, 0);  // D
  ASSERT_EQ(Lights(), 2);
  EXPECT_EQ(LightPlace(0).DistanceTo(first), 0);
  EXPECT_EQ(LightPlace(1).DistanceTo(last), 0);
  EXPECT_EQ(tool_->m_nCurLight, 1);
  EXPECT_TRUE(tool_->m_Selection.empty());
  EXPECT_EQ(history_->GetSize(), steps + 1);
  history_->Undo();
  EXPECT_EQ(Lights(), 5);
}

// Full Auto fills the letter from the cursor and ends: every light inside
// the letter, no two closer than a tenth of the spacing, never more than
// the limit; Auto Add adds one light at a time.
TEST_F(LiveLEDPlacementTest, AutoFillEndsWithLightsInsideTheLetter) {
  tool_->MoveAt(0, FPOINT(0.5f, 5.0f));
  tool_->OnCommand(7633, 0);  // Q
  EXPECT_EQ(Lights(), 1);
  EXPECT_EQ(history_->GetSize(), 1);

  tool_->OnCommand(24944, 0);  // W
  const int n = Lights();
  EXPECT_GT(n, 3);
  EXPECT_LE(n, tool_->AutoFillLimit() + 1);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(InsideL(LightPlace(i)));
    for (int k = 0; k < i; ++k) EXPECT_GT(LightPlace(i).DistanceTo(LightPlace(k)), 0.08);
  }
  EXPECT_EQ(history_->GetSize(), 2);
  history_->Undo();
  EXPECT_EQ(Lights(), 1);
}

// The keys that switch the display: M the cell map, C the second side
// reflections (in memory only), Shift+D the debug drawing; G, S, Z and
// Shift+F do nothing here.
TEST_F(LiveLEDPlacementTest, DisplayKeysToggleTheirSettings) {
  LiveLEDSettings& s = GetLiveLEDSettings();
  struct Case {
    UINT command;
    int* setting;
  } cases[] = {
      {24948, &s.LEDShowCellMap}, {24938, &s.LEDSideReflections2}, {24897, &s.LEDLiveDebug}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int before = *c.setting;
    EXPECT_EQ(tool_->OnCommand(c.command, 0), 0);
    EXPECT_EQ(*c.setting, before ? 0 : 1);
    tool_->OnCommand(c.command, 0);
    EXPECT_EQ(*c.setting, before);
  }
  for (UINT command : {24900u, 24732u}) EXPECT_EQ(tool_->OnCommand(command, 0), 0);
  EXPECT_EQ(Lights(), 0);
  EXPECT_EQ(history_->GetSize(), 0);
}

// A click on the wire between two lights of a run puts a light between
// them; closing the tool in the middle of a drag ends the drag's step.
TEST_F(LiveLEDPlacementTest, AWireClickInsertsBetweenItsLightsAndDestroyEndsADrag) {
  Click(0.5f, 5.6f, kCtrl);
  Click(0.5f, 5.0f, kCtrl);
  Click(0.5f, 4.4f, kCtrl);
  ASSERT_EQ(Lights(), 3);
  // The wire from light 1 to light 2 runs between them down the stem.
  const FPOINT a = LightPlace(1), b = LightPlace(2);
  FPOINT hit;
  int k = -1;
  const FPOINT middle((a.x + b.x) / 2, (a.y + b.y) / 2);
  ASSERT_NE(tool_->m_pLights->HitTestWires(middle, 0.2f, hit, k), nullptr);
  ASSERT_EQ(k, 1);
  Click(hit.x, hit.y);
  ASSERT_EQ(Lights(), 4);
  EXPECT_EQ(tool_->m_nCurLight, 2);
  EXPECT_LT(LightPlace(2).DistanceTo(middle), 0.25);
  const int steps = history_->GetSize();
  tool_->ClickAt(0, LightPlace(0));
  tool_->MoveAt(0x1, FPOINT(0.5f, 5.8f));
  tool_->OnDestroy();
  EXPECT_EQ(history_->GetSize(), steps + 1);
}

// Alt-click starts the probe: a fixed light and the probe at the point.
// Nearer than the module's spacing the probe only follows the cursor;
// farther, it is fixed at 0.95 of the spacing from the last fixed light,
// centred across the stem, and a new probe starts. The release ends the
// probe with one undo step.
TEST_F(LiveLEDPlacementTest, TheProbeFollowsAndDropsLightsAtTheSpacing) {
  tool_->ClickAt(0, FPOINT(0.5f, 5.5f), true);
  ASSERT_EQ(Lights(), 2);
  EXPECT_EQ(tool_->m_bProbing, 1);
  EXPECT_EQ(tool_->m_nCurLight, -1);
  const double spacing = CLEDModule::GetMaxSpacing(&module_);

  tool_->MoveAt(0x1, FPOINT(0.5f, static_cast<float>(5.5 - spacing / 2)));
  ASSERT_EQ(Lights(), 2);
  EXPECT_NEAR(LightPlace(1).y, 5.5 - spacing / 2, 1e-5);

  tool_->MoveAt(0x1, FPOINT(0.7f, static_cast<float>(5.5 - spacing * 1.5)));
  ASSERT_EQ(Lights(), 3);
  const FPOINT dropped = LightPlace(1);
  EXPECT_NEAR(dropped.x, 0.5, 0.05);
  EXPECT_NEAR(dropped.DistanceTo(LightPlace(0)), 0.95 * spacing, 0.1);
  EXPECT_TRUE(InsideL(dropped));

  tool_->OnLButtonUp(0, 0);
  EXPECT_EQ(tool_->m_bProbing, 0);
  EXPECT_EQ(history_->GetSize(), 1);
  history_->Undo();
  EXPECT_EQ(Lights(), 0);
}

std::map<int, float> g_readouts;

// Each accumulation hands the bar its peak, its variation and, with the
// automatic white point, the white point; the tool's end turns the
// screen's later pass of live lights on.
TEST_F(LiveLEDPlacementTest, AccumulationReadoutsAndTheLightsShownAfterTheEnd) {
  g_readouts.clear();
  SetLiveLEDReadout([](int item, float value) { g_readouts[item] = value; });
  GetLiveLEDSettings().LEDAutoWhitePoint = 1;
  Click(0.5f, 5.0f, kCtrl);
  ASSERT_TRUE(g_readouts.count(kLiveLEDItemPeak));
  EXPECT_GT(g_readouts[kLiveLEDItemPeak], 0.0f);
  EXPECT_TRUE(g_readouts.count(kLiveLEDItemVariation));
  EXPECT_FLOAT_EQ(g_readouts[kLiveLEDItemWhitePoint], g_readouts[kLiveLEDItemPeak]);
  SetLiveLEDReadout(nullptr);

  SetLiveLightsShown(false);
  tool_->OnDestroy();
  EXPECT_TRUE(AreLiveLightsShown());
  SetLiveLightsShown(false);
}
