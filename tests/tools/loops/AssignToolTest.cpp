// The assign letters tool over a layout view: typed characters name the
// LED letters of a group from left to right and label their runs; '%'
// steps back, Left stops at the first and Right wraps past the last; a
// group mixing letters and other graphics offers only the letters; the
// Assign bar shows with the tool and its Apply ends it; with no LED
// graphic the tool does not start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tools/loops/AssignTool.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/loops/AssignPropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class AssignToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    view_->OnInitialUpdate();
    Pump();
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CGraphic* Letter(const char* name, float x, bool led) {
    CGraphic g;
    if (led) {
      ledtest::FillLetter(g, name, x, 0, {2}, nullptr);
    } else {
      g.Create(nullptr, nullptr, false);
      g.SetName(name);
      g.AddRectLoop(0, 1, 1, 0);
      g.CalcBoundsFromVectors();
      g.Org = FPOINT(x, 0);
    }
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  CAssignTool* StartOnGroup(std::initializer_list<CGraphic*> members) {
    CGroup* group = Editor().AddNewGroup(false);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    Editor().SelectGraphic(group);
    StartAssignTool(Editor());
    return dynamic_cast<CAssignTool*>(Editor().GetTool());
  }
  static char RunLetter(CGraphic* g) {
    return g->LEDParams.Runs && g->LEDParams.Runs->GetCount() > 0
               ? g->LEDParams.Runs->GetAt(0)->Letter[0]
               : 0;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(AssignToolTest, TypedKeysNameTheLettersLeftToRightAndLabelTheirRuns) {
  // Added right to left: the tool orders them by their left edges.
  CGraphic* c = Letter("x3", 8, true);
  CGraphic* a = Letter("x1", 0, true);
  CGraphic* b = Letter("x2", 4, true);
  CAssignTool* tool = StartOnGroup({c, a, b});
  ASSERT_NE(tool, nullptr);
  for (char ch : std::string("ABC")) tool->OnChar(static_cast<WPARAM>(ch), 0);
  EXPECT_STREQ(a->Name, "A");
  EXPECT_STREQ(b->Name, "B");
  EXPECT_STREQ(c->Name, "C");
  EXPECT_EQ(RunLetter(a), 'A');
  EXPECT_EQ(RunLetter(c), 'C');
  // The index wrapped: a fourth character names the first letter again.
  EXPECT_EQ(tool->GetIndex(), 0);
  tool->OnChar('D', 0);
  EXPECT_STREQ(a->Name, "D");

  // '%' steps back instead of naming; Left stops at the first; Right
  // wraps past the last.
  tool->OnChar('%', 0);
  EXPECT_EQ(tool->GetIndex(), 0);
  EXPECT_STREQ(a->Name, "D");
  EXPECT_TRUE(tool->OnKey(VK_END));
  EXPECT_EQ(tool->GetIndex(), 2);
  EXPECT_TRUE(tool->OnKey(VK_RIGHT));
  EXPECT_EQ(tool->GetIndex(), 0);
  EXPECT_TRUE(tool->OnKey(VK_LEFT));
  EXPECT_EQ(tool->GetIndex(), 0);
  EXPECT_FALSE(tool->OnKey('Q'));
}

TEST_F(AssignToolTest, TheAssignBarShowsWithTheToolAndItsApplyEndsIt) {
  ASSERT_EQ(frame_->CreateToolbars(), 1);
  frame_->ActivateFrame(SW_SHOW);
  Pump();
  CAssignTool* tool = StartOnGroup({Letter("x1", 0, true), Letter("x2", 4, true)});
  ASSERT_NE(tool, nullptr);
  Pump();
  CAssignPropBar* bar = GetAssignPropBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetTool(), tool);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(frame_->GetCurrentPropBar(), bar);
  // A click on Apply.
  const RECT r = bar->GetItemRect(bar->CommandToIndex(kPropBarApplyCommand));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessage(bar->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(bar->m_hWnd, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(dynamic_cast<CAssignTool*>(Editor().GetTool()), nullptr);
  EXPECT_EQ(bar->GetTool(), nullptr);
}

TEST_F(AssignToolTest, AMixedGroupOffersOnlyItsLEDLetters) {
  CGraphic* plain = Letter("frame", 0, false);
  CGraphic* led = Letter("L", 3, true);
  CAssignTool* tool = StartOnGroup({plain, led});
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetLetters().GetSize(), 1);
  EXPECT_EQ(tool->GetLetters().GetAt(0), led);
}

TEST_F(AssignToolTest, WithoutLEDGraphicsTheToolDoesNotStart) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  Letter("plain", 0, false);
  StartAssignTool(Editor());
  EXPECT_EQ(dynamic_cast<CAssignTool*>(Editor().GetTool()), nullptr);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No LED objects found.");
  MessageBoxScript::Clear();
}

}  // namespace
