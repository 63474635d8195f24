// The freehand LED bar in the main frame with a recording tool: the codes
// it sends and the queries it asks, "Auto Calc" and "Locked", the key trap
// of its edit boxes, the module picked through its combos with the grid
// settings of a module, and the refresh that leaves the box being typed in
// alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/tools/EditTool.h"
#include "editor/view/LayoutView.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/View.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/controls/EditBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/FreehandLEDPropBar.h"
#include "tests/ui/UiTestSupport.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Records every code and answers the queries from a table.
class RecordingTool : public CEditTool {
 public:
  int NotifyTool(int code) override {
    codes.push_back(code);
    auto found = answers.find(code);
    return found == answers.end() ? 0 : found->second;
  }
  std::vector<int> codes;
  std::map<int, int> answers;
};

CLEDModule Module(const char* brand, const char* name, float maxSpacing) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, "P");
  m.Max_Center_To_Center = maxSpacing;
  return m;
}

class FreehandLEDPropBarTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    CLEDModules& db = GetLEDModules();
    db.clear();
    db.Add(Module("A", "First", 2.0f));
    db.Add(Module("A", "Second", 3.0f));
    db.Add(Module("B", "Third", 4.0f));
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 1400, 600, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    auto bar = std::make_unique<CFreehandLEDPropBar>();
    bar_ = bar.get();
    frame_->AddBar(std::move(bar));
    ASSERT_EQ(bar_->CreatePropBar(frame_.get(), 1191, "", true, false), 1);
    frame_->DockDefaultBars();
    frame_->ActivateFrame(SW_SHOW);
    bar_->AttachTool(&tool_);
    bar_->OnInitialUpdate();
    Pump();
    tool_.codes.clear();
  }
  void TearDown() override {
    bar_->AttachTool(nullptr);
    frame_.reset();
    Pump();
    GetLEDModules().clear();
    CurrentSettingsStore = saved_;
  }
  void Click(int id) {
    CWnd* check = bar_->FindItemControl(id);
    ASSERT_NE(check, nullptr);
    const bool on = check->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
    check->SendMessage(BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
    bar_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(check->GetSafeHwnd()));
  }
  bool Enabled(int id) { return IsWindowEnabled(bar_->FindItemControl(id)->GetSafeHwnd()) != 0; }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CFreehandLEDPropBar* bar_ = nullptr;
  RecordingTool tool_;
};

TEST_F(FreehandLEDPropBarTest, CodesSentAndQueriesAnswered) {
  EXPECT_EQ(GetFreehandLEDBar(), static_cast<CFreehandLEDBarValues*>(bar_));
  struct Case {
    const char* what;
    void (*act)(FreehandLEDPropBarTest&);
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"power-supply mode", [](FreehandLEDPropBarTest& t) { t.bar_->OnBarCommand(kFhPowerSupplyMode); },
       {5, 14}},
      {"module picked",
       [](FreehandLEDPropBarTest& t) {
         t.bar_->ModuleCombo().SetCurSel(1);
         t.bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kFhModuleCombo, CBN_SELCHANGE), 0);
       },
       {24, 36, 1, 41, 7}},
      {"supplier picked",
       [](FreehandLEDPropBarTest& t) {
         t.bar_->SupplierCombo().SetCurSel(1);
         t.bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kFhSupplierCombo, CBN_SELCHANGE), 0);
       },
       {1}},
      {"face material", [](FreehandLEDPropBarTest& t) {
         t.bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kFhFaceCombo, CBN_SELCHANGE), 0);
       },
       {42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tool_.codes.clear();
    c.act(*this);
    EXPECT_EQ(tool_.codes, c.codes);
  }
  EXPECT_STREQ(bar_->GetSelectedModule().Module_Name, "Third") << "the supplier's module";

  tool_.answers = {{8, 1}, {6, 1}};
  CCmdUI horizontal(kFhParallelHorizontal), vertical(kFhParallelVertical), connect(kFhConnectRun);
  bar_->OnUpdateCommand(&horizontal);
  bar_->OnUpdateCommand(&vertical);
  bar_->OnUpdateCommand(&connect);
  EXPECT_EQ(horizontal.GetCheck(), 1);
  EXPECT_EQ(vertical.GetCheck(), 0);
  EXPECT_TRUE(connect.IsEnabled());
  // Without a tool every query reads as no.
  bar_->AttachTool(nullptr);
  EXPECT_FALSE(bar_->QueryTool(8));
  EXPECT_EQ(bar_->NotifyTool(7, true), 0);
}

TEST_F(FreehandLEDPropBarTest, AutoCalcAndLocked) {
  bar_->UpdateBar();
  ASSERT_TRUE(bar_->IsItemChecked(kFhAutoCalc));
  bar_->SetUsingDensityData(1, "test");
  tool_.codes.clear();
  Click(kFhAutoCalc);
  EXPECT_EQ(bar_->PFAutoCalc, 0);
  EXPECT_EQ(bar_->m_FSUsingDensityData, 0);
  EXPECT_TRUE(tool_.codes.empty()) << "switching off sends nothing";
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 0);
  Click(kFhAutoCalc);
  EXPECT_EQ(tool_.codes, std::vector<int>{7});
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 1);

  for (int id : {kFhStroke, kFhClearance, kFhRunGap, kFhRuns}) EXPECT_TRUE(Enabled(id)) << id;
  Click(kFhLocked);
  for (int id : {kFhStroke, kFhClearance, kFhRunGap, kFhRuns}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(kFhCanDepth));
  Click(kFhLocked);
  for (int id : {kFhStroke, kFhClearance, kFhRunGap, kFhRuns}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Enabled(kFhDensity)) << "the Density check is always disabled";
}

TEST_F(FreehandLEDPropBarTest, KeyTrapMovesTheFocusToTheLayoutWindow) {
  CWnd target;
  RECT r{0, 0, 10, 10};
  ASSERT_TRUE(target.CreateEx(0, nullptr, "layout", WS_CHILD | WS_VISIBLE, r,
                              frame_->GetSafeHwnd(), 4242));
  bar_->KeyTrapper().SetFocusWindow(target.GetSafeHwnd());
  struct Case {
    UINT ch;
    bool trapped;
  };
  for (Case c : {Case{'#', true}, Case{' ', true}, Case{'-', false}, Case{'.', false},
                 Case{'7', false}, Case{'m', false}}) {
    SCOPED_TRACE(static_cast<char>(c.ch));
    ::SetFocus(bar_->GetItem(kFhClearance)->GetSafeHwnd());
    EXPECT_EQ(bar_->KeyTrapper().Trap(c.ch), c.trapped);
    EXPECT_EQ(::GetFocus() == target.GetSafeHwnd(), c.trapped);
  }
  // The box itself hands a trapped character to the trap.
  CEditBox* box = bar_->GetItem(kFhSpacing);
  ::SetFocus(box->GetSafeHwnd());
  box->SendMessage(WM_CHAR, '#', 0);
  EXPECT_EQ(::GetFocus(), target.GetSafeHwnd());
}

TEST_F(FreehandLEDPropBarTest, GridSettingsOfTheModuleAndTheBoxBeingTypedIn) {
  ScopedDisplayUnits inches(0);
  tool_.answers = {{36, 1}};
  const std::string key = "GridSettings-" + GetLEDModules()[1].GetDisplayName();
  bar_->SetClearance(1.1f);
  bar_->SetRunGap(2.2f);
  // Nothing stored: the values stay.
  bar_->ModuleCombo().SetCurSel(1);
  bar_->ApplySelectedModule();
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhClearance, 0, 0), 1.1f);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhRunGap, 0, 0), 2.2f);
  store_.SetString(key.c_str(), "0.75,2.5,1.2");
  bar_->ApplySelectedModule();
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhClearance, 0, 0), 0.75f);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhRunGap, 0, 0), 2.5f);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhSpacing, 0, 0), 1.2f);
  EXPECT_EQ(store_.GetIntDefault("nSelModule", -1), 1);
  CFreehandLEDPropBar::SaveGridSettings(GetLEDModules()[1], 1, 2, 3);
  float c = 0, g = 0, s = 0;
  ASSERT_TRUE(CFreehandLEDPropBar::LoadGridSettings(GetLEDModules()[1], c, g, s));
  EXPECT_FLOAT_EQ(s, 3);
  store_.SetString(key.c_str(), "1,2");
  EXPECT_FALSE(CFreehandLEDPropBar::LoadGridSettings(GetLEDModules()[1], c, g, s));

  // The clearance box being typed in keeps its text through a refresh.
  bar_->GetItem(kFhClearance)->SetWindowText("0.8");
  bar_->m_EditingItemId = kFhClearance;
  bar_->clearance_ = 3;
  bar_->runGap_ = 4;
  bar_->UpdateBar();
  EXPECT_EQ(bar_->GetItem(kFhClearance)->GetWindowText(), "0.8");
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhRunGap, 0, 0), 4);
  EXPECT_EQ(bar_->GetEditBox(99999), bar_->GetEditBox(88888)) << "the shared dummy box";
}

TEST_F(FreehandLEDPropBarTest, TheDefaultModuleIsTheLastUsedOrTheFirst) {
  CLEDModules& db = GetLEDModules();
  db.LastUsedBrand = "B";
  db.LastUsedModule = "Third - P";
  EXPECT_STREQ(db.GetDefaultModule()->Module_Name, "Third");
  db.LastUsedBrand = "gone";
  EXPECT_STREQ(db.GetDefaultModule()->Module_Name, "First") << "never a blank record";
  CLEDModule placed;
  placed.x = 5;
  ASSERT_TRUE(db.CopyDefaultModule(placed));
  EXPECT_STREQ(placed.Module_Name, "First");
  EXPECT_FLOAT_EQ(placed.x, 5);
  // The bar starts with it selected in both combos.
  db.LastUsedBrand = "B";
  db.LastUsedModule = "Third - P";
  bar_->OnInitialUpdate();
  EXPECT_EQ(bar_->SupplierCombo().GetLBText(bar_->SupplierCombo().GetCurSel()), "B");
  EXPECT_STREQ(bar_->GetSelectedModule().Module_Name, "Third");
  EXPECT_FLOAT_EQ(bar_->GetSpacingAdjustFactor(), bar_->m_SpacingAdjustAbs / 4.0f);
}

}  // namespace
