// The freehand LED bar in the main frame with a recording tool: the codes
// it sends and the queries it asks, "Auto Calc" and "Locked", the key trap
// of its edit boxes, the module picked through its combos with the grid
// settings of a module, and the refresh that leaves the box being typed in
// alone.
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/tools/EditTool.h"
#include "editor/view/LayoutView.h"
#include "led/database/LEDModules.h"
#include "led/faces/FaceMaterialList.h"
#include "led/modules/ModuleTexts.h"
#include "led/stats/EditionConfig.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/View.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/FreehandLEDPropBar.h"

namespace {

// Stops as soon as the queue is empty. The cap of 10000 keeps a window that goes on posting to
// itself from hanging the test. Messages are dispatched without being translated, so no characters
// arise from key messages here.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Records every code and answers the queries from a table.
class RecordingTool : public CEditTool {
 public:
  // Commands and queries come through this one call, so an expected code list holds both, in the
  // order they were made. A code missing from the table is answered 0, which the bar reads as no.
  int NotifyTool(int code) override {
    codes.push_back(code);
    auto found = answers.find(code);
    return found == answers.end() ? 0 : found->second;
  }
  std::vector<int> codes;
  std::map<int, int> answers;
};

// Builds a catalogue record. The part number is fixed at "P", which is why the third record is
// later looked up as "Third - P". maxSpacing is the centre distance that the spacing factor is
// divided by.
CLEDModule Module(const char* brand, const char* name, float maxSpacing) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, "P");
  m.Max_Center_To_Center = maxSpacing;
  return m;
}

// Builds a real frame with a view and a docked bar, and puts a RecordingTool where the editor's
// tool would be. Brand A has two modules and brand B one, so a change of supplier has just one
// possible result.
class FreehandLEDPropBarTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The store is swapped before the frame and the bar exist, so that whatever they read or write
    // while being built goes to store_ and not to the settings in use before.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    modules_.Empty();
    CLEDModules& db = GetLEDModules();
    // The order matters: tests use index 1 of the database as "Second", and the same index in the
    // module combo of supplier A.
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
    // The plain pointer is taken before the move. From AddBar on the frame owns the bar, and bar_
    // is valid just as long as frame_ is.
    bar_ = bar.get();
    frame_->AddBar(std::move(bar));
    ASSERT_EQ(bar_->CreatePropBar(frame_.get(), 1191, "", true, false), 1);
    frame_->DockDefaultBars();
    frame_->ActivateFrame(SW_SHOW);
    bar_->AttachTool(&tool_);
    bar_->OnInitialUpdate();
    Pump();
    // Attaching the tool, the initial update and the pumped messages may all send codes. Clearing
    // them here lets a test see just what it caused itself.
    tool_.codes.clear();
  }
  void TearDown() override {
    // The tool has to be detached first, because resetting the frame destroys the bar and leaves
    // bar_ dangling.
    bar_->AttachTool(nullptr);
    frame_.reset();
    Pump();
    // store_ dies with the fixture, so the global pointer must not go on pointing to it.
    CurrentSettingsStore = saved_;
  }
  // Does what a mouse click does in two steps: BM_SETCHECK flips the box but notifies nobody, so
  // the BN_CLICKED command is sent to the bar by hand. A failed assertion leaves this helper but
  // not the calling test.
  void Click(int id) {
    CWnd* check = bar_->FindItemControl(id);
    ASSERT_NE(check, nullptr);
    const bool on = check->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
    check->SendMessage(BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
    bar_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(check->GetSafeHwnd()));
  }
  // The id must belong to a control of the bar, as the result of the lookup is used without a
  // check.
  bool Enabled(int id) { return IsWindowEnabled(bar_->FindItemControl(id)->GetSafeHwnd()) != 0; }

  ModuleDatabaseScope modules_;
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
    // A lambda that captures nothing converts to this plain function pointer, so the fixture is
    // handed in as an argument.
    void (*act)(FreehandLEDPropBarTest&);
    std::vector<int> codes;
  };
  // The rows run in order on one bar and each starts from the selection the one before it left.
  // The lists are compared whole, so an extra code or a changed order fails as well.
  const Case cases[] = {
      {"power-supply mode", [](FreehandLEDPropBarTest& t) { t.bar_->OnBarCommand(kFhPowerSupplyMode); },
       {5, 14}},
      {"module picked",
       [](FreehandLEDPropBarTest& t) {
         // SetCurSel changes the selection without sending CBN_SELCHANGE, so the notification has
         // to follow by hand. The supplier row below does the same.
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
  // Supplier index 1 is "B", whose one module is "Third". The module combo must therefore have
  // been refilled and a module taken from the new list, not from the "Second" picked a row
  // earlier.
  EXPECT_STREQ(bar_->GetSelectedModule().Module_Name, "Third") << "the supplier's module";

  // Codes 8 and 6 are answered 1 and any other code 0. With these answers the horizontal item must
  // be checked, the vertical one unchecked and the connect item enabled.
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
  // Sets the flag beforehand, so that finding it 0 after the click proves that switching off
  // cleared it.
  bar_->SetUsingDensityData(1, "test");
  tool_.codes.clear();
  Click(kFhAutoCalc);
  EXPECT_EQ(bar_->PFAutoCalc, 0);
  EXPECT_EQ(bar_->m_FSUsingDensityData, 0);
  EXPECT_TRUE(tool_.codes.empty()) << "switching off sends nothing";
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 0);
  Click(kFhAutoCalc);
  EXPECT_EQ(tool_.codes, std::vector<int>{7});
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 1);

  // Locking closes these four boxes and leaves the can depth open. The second click on "Locked"
  // must open all four again.
  for (int id : {kFhStroke, kFhClearance, kFhRunGap, kFhRuns}) EXPECT_TRUE(Enabled(id)) << id;
  Click(kFhLocked);
  for (int id : {kFhStroke, kFhClearance, kFhRunGap, kFhRuns}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(kFhCanDepth));
  Click(kFhLocked);
  for (int id : {kFhStroke, kFhClearance, kFhRunGap, kFhRuns}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Enabled(kFhDensity)) << "the Density check is always disabled";
}

// The bar built in the Solvane configuration: no "Auto Calc" box, and
// "Locked" does its job as well as its own.
class FreehandLEDSolvaneBarTest : public FreehandLEDPropBarTest {
 public:
  void SetUp() override {
    // Must come before the base SetUp, which creates the bar: the choice of controls is made then,
    // and a later change of the setting would not take the "Auto Calc" box away.
    store_.SetInt(kSolvaneConfigurationSetting, 1);
    FreehandLEDPropBarTest::SetUp();
  }
};

TEST_F(FreehandLEDSolvaneBarTest, LockedDrivesTheAutomaticCalculation) {
  EXPECT_EQ(bar_->FindItemControl(kFhAutoCalc), nullptr);
  bar_->UpdateBar();
  ASSERT_FALSE(bar_->IsItemChecked(kFhLocked));
  tool_.codes.clear();
  // One click has to do three things: turn the calculation on, store that, and send 7. The second
  // click undoes the setting and the lock.
  Click(kFhLocked);
  EXPECT_EQ(bar_->PFAutoCalc, 1);
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 1);
  EXPECT_EQ(tool_.codes, std::vector<int>{7});
  EXPECT_FALSE(Enabled(kFhClearance)) << "and it locks";
  Click(kFhLocked);
  EXPECT_EQ(bar_->PFAutoCalc, 0);
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 0);
  EXPECT_TRUE(Enabled(kFhClearance));
}

TEST_F(FreehandLEDPropBarTest, TheCanDepthBoxIsOpenAfterAChangeOfLetter) {
  CEditBox* box = bar_->GetItem(kFhCanDepth);
  ASSERT_NE(box, nullptr);
  // The limits are set through the base type, the one that GetFreehandLEDBar hands out.
  CFreehandLEDBarValues& values = *bar_;
  values.SetCanDepthLimits(3.0f, 4.0f);
  float limit = 0;
  // 5.0 lies above the range 3.0 to 4.0, so it is refused and the limit it broke, 4.0, comes back
  // through the pointer.
  EXPECT_FALSE(box->ValidateValue(5.0f, true, &limit));
  EXPECT_EQ(limit, 4.0f);
  // The tool gives the pair 10000000 .. 10000000 on a change of letter:
  // every depth can be typed again.
  values.SetCanDepthLimits(10000000.0f, 10000000.0f);
  for (float depth : {0.5f, 5.0f, 40.0f}) EXPECT_TRUE(box->ValidateValue(depth, true, nullptr));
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
    // The focus goes back to the Clearance box on each round. Otherwise it would still be on the
    // target after a trapped character, and the next row that expects no trap would fail.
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
  // Display units are inches for this test, so the figures in the boxes can be compared directly
  // with the bar's values.
  ScopedDisplayUnits inches(0);
  // With 36 answered 1 the grid counts as on, and picking a module then brings its stored grid
  // settings into the boxes.
  tool_.answers = {{36, 1}};
  const std::string key = "GridSettings-" + GetLEDModules()[1].GetDisplayName();
  bar_->SetClearance(1.1f);
  bar_->SetRunGap(2.2f);
  // Nothing stored: the values stay.
  bar_->ModuleCombo().SetCurSel(1);
  bar_->ApplySelectedModule();
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhClearance, 0, 0), 1.1f);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kFhRunGap, 0, 0), 2.2f);
  // The three figures are clearance, run gap and spacing, in that order. Applying the module also
  // stores its combo index under "nSelModule".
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
  // Two figures instead of three make the entry unreadable as a whole, and the load reports false.
  store_.SetString(key.c_str(), "1,2");
  EXPECT_FALSE(CFreehandLEDPropBar::LoadGridSettings(GetLEDModules()[1], c, g, s));

  // The clearance box being typed in keeps its text through a refresh.
  bar_->GetItem(kFhClearance)->SetWindowText("0.8");
  // Marks the Clearance box as the one being typed in. The refresh must then skip it, so the new
  // clearance of 3 does not replace "0.8", while the run gap of 4 does appear in its box.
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
  // The last used module is kept as name and part number joined by " - ", not as the name alone.
  db.LastUsedModule = "Third - P";
  EXPECT_STREQ(db.GetDefaultModule()->Module_Name, "Third");
  // The module text still names "Third", but without its brand it does not count as a match, and
  // the first record is used.
  db.LastUsedBrand = "gone";
  EXPECT_STREQ(db.GetDefaultModule()->Module_Name, "First") << "never a blank record";
  CLEDModule placed;
  // x belongs to the placed module and not to the catalogue, so copying the default module into it
  // must leave the 5 alone.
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
  // 4.0 is the centre distance of "Third": the factor is the absolute spacing divided by that of
  // the selected module.
  EXPECT_FLOAT_EQ(bar_->GetSpacingAdjustFactor(), bar_->m_SpacingAdjustAbs / 4.0f);
}

}  // namespace

// ---- The automatic settings, the Solvane tables and the delayed
// notification.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDDensityDB.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/EditionConfig.h"

namespace {

namespace fs = std::filesystem;

// The tick source is a plain function without arguments, so the time it returns has to live in a
// global.
DWORD g_now = 0;
DWORD FakeNow() { return g_now; }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Loads one density record that matches module "First" of brand A, with wide depth and stroke
// ranges, so that clearance and runs are what a case varies. Runs of "0" leave the number of runs
// to be calculated.
void Density(const char* clearance, const char* runs) {
  GetLEDDensityDB().ReadDensityXML(
      std::string("<density><record Brand=\"A\" Module_Name=\"First\" Part_Number=\"P\" "
                  "Can_Depth_Range=\"1 - 10\" Stroke_Width_Range=\"0 +\" Clearance=\"") +
          clearance + "\" Runs=\"" + runs + "\"/></density>",
      true, false, false);
}

// Adds a data folder of its own for each test, holding copies of the two tables, and picks module
// "First". The folder is reached through the LUMAFORM_DATA variable, which must already be set
// when a test starts.
class FreehandLEDAutoTest : public FreehandLEDPropBarTest {
 public:
  void SetUp() override {
    FreehandLEDPropBarTest::SetUp();
    saved_data_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(saved_data_) / "freehand-auto" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removes what an earlier run left, so that tables and logs start fresh.
    fs::remove_all(data_);
    fs::create_directories(data_ / "NA");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    for (const char* name : {"PTRatios.csv", "Sidelight.csv"})
      fs::copy_file(fs::path(FixturesFolder()) / "led" / name, data_ / "NA" / name);
    // The supplier comes first because it decides what the module combo lists; index 0 is then
    // "First".
    bar_->ModuleCombo().SelectLastUsed("A");
    bar_->ModuleCombo().SetCurSel(0);
    bar_->ApplySelectedModule();
    tool_.codes.clear();
  }
  void TearDown() override {
    // The density database and the environment variable outlive the test, so both are put back
    // before the base class takes the window down.
    GetLEDDensityDB().clear();
    setenv("LUMAFORM_DATA", saved_data_.c_str(), 1);
    FreehandLEDPropBarTest::TearDown();
  }
  // Setting the text makes the box report a change, so the bar reacts before this returns, as it
  // does to typing.
  void Type(int id, const char* text) { bar_->GetItem(id)->SetWindowText(text); }

  ScopedDisplayUnits inches_{0};
  fs::path data_;
  std::string saved_data_;
};

}  // namespace

TEST_F(FreehandLEDAutoTest, ClearanceRunsAndRunGapFromTheDensityGuide) {
  struct Case {
    const char* clearance;
    const char* runs;
    float stroke;
    bool direct;
    float wantClearance, wantRunGap;
    int wantRuns;
  };
  // In the first two rows the stroke is shared out evenly: four runs leave five equal spaces, 5 /
  // 5 = 1.0, and three leave four, 5 / 4 = 1.25. In the last row the guide names the runs, so its
  // clearance of 0.75 is taken as it is and the run gap ends at the 3.0 set beforehand.
  const Case cases[] = {
      {"1.5", "0", 5.0f, false, 1.0f, 1.0f, 4},
      {"2.5", "0", 5.0f, false, 1.25f, 1.25f, 3},
      {"0.75", "3", 5.0f, true, 0.75f, 3.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clearance) + "/" + c.runs);
    Density(c.clearance, c.runs);
    bar_->strokeWidth_ = c.stroke;
    bar_->runGap_ = 3.0f;
    bar_->actualRunGap_ = 2.0f;
    EXPECT_EQ(bar_->CalcAutoClearanceRunGap(false), c.direct);
    EXPECT_FLOAT_EQ(bar_->clearance_, c.wantClearance);
    EXPECT_FLOAT_EQ(bar_->runGap_, c.wantRunGap);
    EXPECT_EQ(bar_->GetRuns(), c.wantRuns);
    EXPECT_EQ(bar_->m_FSUsingDensityData, 1);
    EXPECT_FLOAT_EQ(bar_->strokeCircle_, bar_->runGap_);
    bar_->CalcActualRunGap(true);
    EXPECT_FLOAT_EQ(bar_->actualRunGap_, c.wantRuns >= 4 ? bar_->actualRunGap_ : 2.0f)
        << "fewer than four runs leave the actual run gap alone";
  }
  // No calculation asked for, or "Auto Calc" off: no density data.
  EXPECT_FALSE(bar_->CalcAutoClearanceRunGap(true));
  EXPECT_EQ(bar_->m_FSUsingDensityData, 0);

  // Runs 5, clearance 0.5, stroke 6: (6 - 1) / (3 + 1).
  bar_->runs_ = 5;
  bar_->clearance_ = 0.5f;
  bar_->strokeWidth_ = 6.0f;
  // The 1 taken off the stroke is the clearance of 0.5 on both sides, and five runs have four gaps
  // between them. The result reaches runGap_ as well as actualRunGap_.
  bar_->CalcActualRunGap(true);
  EXPECT_FLOAT_EQ(bar_->actualRunGap_, 1.25f);
  EXPECT_FLOAT_EQ(bar_->runGap_, 1.25f);

  // The spacing factor over the picked module's centre distance.
  bar_->ModuleCombo().SetCurSel(1);  // "Second", 3.0
  bar_->ShowItemValue(kFhSpacing, 1.5f, 1, 0, 0, 0);
  EXPECT_FLOAT_EQ(bar_->GetSpacingAdjustFactor(), 0.5f);
  // The factor falls in steps as the depth grows: 1.0 at 1.9, 0.95 at 3.9, 0.90 at 5.0 and 0.85 at
  // 7.9.
  EXPECT_FLOAT_EQ(GetUtilisationFactor(3.9f), 0.95f);
  EXPECT_FLOAT_EQ(GetUtilisationFactor(7.9f), 0.85f);
  EXPECT_FLOAT_EQ(GetUtilisationFactor(1.9f), 1.0f);
  EXPECT_FLOAT_EQ(GetUtilisationFactor(5.0f), 0.90f);
}

TEST_F(FreehandLEDAutoTest, SolvaneSettingsFromThePTAndSideLightTables) {
  // The bar was already built without this setting, so its controls are the usual ones; the
  // calculations look the setting up when they run.
  store_.SetInt(kSolvaneConfigurationSetting, 1);
  CLEDModules& db = GetLEDModules();
  // The record is changed in the database itself, so the combo must be filled and the module
  // applied again before the bar works with the new part number.
  CopyStr51(db[0].Part_Number, "PT50");
  bar_->ModuleCombo().SelectLastUsed("A");
  bar_->ModuleCombo().SetCurSel(0);
  bar_->ApplySelectedModule();
  EXPECT_NEAR(bar_->GetEditBox(kFhCanDepth)->GetMinimum(), 50 * 0.03937008f, 0.0001f);

  bar_->canDepth_ = 4.0f;
  bar_->strokeWidth_ = 12.0f;
  CFreehandLEDPropBar::SolvaneSettings out;
  // The spacing is the PT value times the depth, 1.4064 x 4.0 = 5.6256. A stroke of 12 needs three
  // runs at that spacing, 12 / 3 = 4.0 apart, with half a gap, 2.0, at either edge: 2 + 4 + 4 + 2
  // = 12.
  bar_->Solvane_CalcSettings(&out);
  EXPECT_NEAR(bar_->ptValue_, 1.4064f, 0.0001f);
  EXPECT_NEAR(out.spacing, 5.6256f, 0.001f);
  EXPECT_EQ(out.runs, 3);
  EXPECT_NEAR(out.runGap, 4.0f, 0.0001f);
  EXPECT_NEAR(out.clearance, 2.0f, 0.0001f);
  EXPECT_FALSE(bar_->CalcAutoClearanceRunGap(false));
  EXPECT_EQ(bar_->GetRuns(), 3);
  EXPECT_NEAR(bar_->m_SpacingAdjustAbs, 5.6256f, 0.001f);

  // A depth of 0, or one outside the record: no valid PT and no division.
  for (float depth : {0.0f, 151.0f / 25.4f}) {
    SCOPED_TRACE(depth);
    bar_->canDepth_ = depth;
    // A value that the calculation would not produce, so finding 7 again shows that a refused
    // depth leaves the run gap untouched.
    bar_->runGap_ = 7;
    bar_->Solvane_CalcSettings(nullptr);
    EXPECT_EQ(bar_->m_FSUsingDensityData, 0);
    EXPECT_FLOAT_EQ(bar_->runGap_, 7);
    EXPECT_FALSE(Enabled(kFhSpacing));
  }

  // The side-light module P1: lit up to 15.748 in at 80 mm.
  CopyStr51(db[0].Part_Number, "P1");
  std::strcpy(db[0].Codes, "SIDELIGHT;");
  db[0].Width = 1.0f;
  bar_->ApplySelectedModule();
  // The bar holds depths in inches while the side-light lookup takes millimetres, hence the
  // division by 25.4.
  bar_->canDepth_ = 80 / 25.4f;
  bar_->strokeWidth_ = 10.0f;
  bar_->Solvane_CalcSettings(&out);
  EXPECT_EQ(bar_->m_FSUsingDensityData, 1);
  // One run along each side: the clearance is half the module width of 1.0, and the gap is what
  // remains of the stroke, 10 - 2 x 0.5 = 9.
  EXPECT_EQ(out.runs, 2);
  EXPECT_FLOAT_EQ(out.clearance, 0.5f);
  EXPECT_FLOAT_EQ(out.runGap, 9.0f);
  float low = 0, high = 0;
  EXPECT_NEAR(bar_->LookupSideLight("P1", 80, &low, &high), 15.748f, 0.001f);
  bar_->canDepth_ = 130 / 25.4f;
  bar_->Solvane_CalcSettings(nullptr);
  EXPECT_EQ(bar_->m_FSUsingDensityData, 0);
  // 130 mm is beyond the depths of P1, so the width is 0, but the limits still come back: 40 mm is
  // 1.575 in and 120 mm is 4.724 in.
  EXPECT_EQ(bar_->LookupSideLight("P1", 130, &low, &high), 0);
  EXPECT_NEAR(low, 1.575f, 0.001f);
  EXPECT_NEAR(high, 4.724f, 0.001f);
  // Five lines or fewer: every side-light module fails.
  std::ofstream(data_ / "NA" / "Sidelight.csv") << "1\n2\n3\n4\nP1,40,x,120,300,y,500\n";
  bar_->canDepth_ = 80 / 25.4f;
  // The P1 line covers a depth of 80, so the refusal comes from the length of the table. It also
  // shows that the rewritten file is read anew.
  EXPECT_FALSE(bar_->ConfigSideLighting(80, &low, &high));
}

// A 12 x 12 letter (one square foot) with 36 modules of 50 lumens.
void MakeLitSquare(CGraphic& letter) {
  letter.Create(nullptr, nullptr, false);
  letter.AddRectLoop(0, 12, 12, 0);
  letter.CalcBoundsFromVectors();
  // Works on a copy, so the output of 50 lumens does not get into the database.
  CLEDModule module = GetLEDModules()[0];
  module.Output_Lumens = 50;
  letter.LEDParams.AssignModule(&module);
  auto run = std::make_unique<CLEDRun>();
  for (int i = 0; i < 36; ++i) run->AddModule(module);
  CLEDRuns runs;
  runs.AddRun(std::move(run));
  letter.LEDParams.SetRuns(&runs);
}

TEST_F(FreehandLEDAutoTest, LuminanceOfALetter) {
  store_.SetInt(kSolvaneConfigurationSetting, 1);
  CGraphic letter;
  MakeLitSquare(letter);
  // A depth of 3.9 gives the utilisation factor of 0.95 used in the expected figure, which comes
  // to about 5859.
  bar_->ShowItemValue(kFhCanDepth, 3.9f, 1, 0, 0, 0);
  float uf = 0, trans = 0;
  const float area = letter.GetArea(false);
  ASSERT_NEAR(area, 144, 0.01f);
  // 144 sq in = 1 sq ft = 0.092903 sq m; 36 x 50 lm x 1 x 0.95 / 0.092903 / pi.
  const float expected = 36 * 50 * 0.95f / 0.092903f / 3.141592654f;
  EXPECT_NEAR(bar_->CalcCDM2(&letter, &uf, &trans, true, true), expected, 0.5f);
  EXPECT_FLOAT_EQ(uf, 0.95f);
  EXPECT_FLOAT_EQ(trans, 1.0f);
  CGraphic empty;
  empty.Create(nullptr, nullptr, false);
  // A letter without area gives 0 instead of a division by zero.
  EXPECT_EQ(bar_->CalcCDM2(&empty, &uf, &trans, true, true), 0.0f);
  store_.SetInt(kSolvaneConfigurationSetting, 0);
  // Outside the Solvane configuration the result is 0 even for the lit letter.
  EXPECT_EQ(bar_->CalcCDM2(&letter, &uf, &trans, false, false), 0.0f);
}

TEST_F(FreehandLEDAutoTest, FaceComboListsThePlexFacesAndItsFaceDimsTheLetter) {
  store_.SetInt(kSolvaneConfigurationSetting, 1);
  // The list of faces is global, so it is copied here and put back at the end, with the combo
  // refilled to match.
  const FaceMaterialList saved = PlexFaces;
  PlexFaces.clear();
  CreateDefaultPlexFaces(PlexFaces);
  CFaceMaterialComboBox& combo = bar_->FaceCombo();
  combo.Fill();
  // Seven faces follow the heading "Face", so a face's place in the combo is its index in the list
  // plus one. SelectMaterial returns the list index: face 2 sits at position 3.
  ASSERT_EQ(combo.GetCount(), 8);
  EXPECT_EQ(combo.GetLBText(0), "Face");
  EXPECT_EQ(combo.GetLBText(7), PlexFaces[6].GetPlexText(false));
  EXPECT_EQ(combo.GetSelectedMaterial(), nullptr);
  EXPECT_EQ(combo.SelectMaterial(nullptr, PlexFaces[2]), 2);
  EXPECT_EQ(combo.GetCurSel(), 3);
  FaceMaterial nudged = PlexFaces[2];
  // Moves the value to the next float above it, the smallest possible difference, to show that
  // faces are compared exactly.
  nudged.trans = std::nextafter(nudged.trans, 1.0f);
  EXPECT_EQ(combo.SelectMaterial(nullptr, nudged), -1);
  EXPECT_EQ(combo.GetCurSel(), 0) << "a face differing in the last bit selects Face";

  CGraphic letter;
  MakeLitSquare(letter);
  bar_->ShowItemValue(kFhCanDepth, 3.9f, 1, 0, 0, 0);
  // The luminance with no face selected is the reference; a face that lets 0.31 of the light
  // through must scale it by that factor.
  const float open = bar_->CalcCDM2(&letter, nullptr, nullptr, false, false);
  combo.SelectMaterial(nullptr, PlexFaces[0]);
  float trans = 0;
  EXPECT_NEAR(bar_->CalcCDM2(&letter, nullptr, &trans, false, false), open * 0.31f, 0.05f);
  EXPECT_FLOAT_EQ(trans, 0.31f);
  PlexFaces[0].trans = 0;
  EXPECT_EQ(bar_->CalcLuminance(&letter, false), 0.0f);
  PlexFaces = saved;
  combo.Fill();
}

TEST_F(FreehandLEDAutoTest, EditsParkTheirCodeUntilTheTimer) {
  // Replaces the clock before the first edit, so that parked codes are timed by g_now and the test
  // needs no real waiting.
  bar_->SetTickSource(&FakeNow);
  struct Step {
    DWORD at;
    const char* what;
    int id;           // the box typed into; 0: the timer fires
    const char* text;
    std::vector<int> codes;  // sent to the tool (queries included)
    int pending;
  };
  // An edit parks its code and the timer sends it once it has waited long enough: 400 ms is too
  // short, 600 ms will do. At 20800 a code has been waiting since 20000, so the new edit sends it
  // at once. The edit at 21100 finds nothing waiting and is parked again. Target density and
  // spacing do not wait.
  const Step steps[] = {
      {10000, "can depth", kFhCanDepth, "6", {41}, 7},
      {10400, "timer too early", 0, nullptr, {}, 7},
      {10600, "timer", 0, nullptr, {7}, 0},
      {20000, "can depth again", kFhCanDepth, "7", {41}, 7},
      {20800, "0.8 s later: at once", kFhCanDepth, "8", {41, 7}, 0},
      {21100, "0.3 s later: parked", kFhCanDepth, "9", {41}, 7},
      {21700, "timer", 0, nullptr, {7}, 0},
      {30000, "target density at once", kFhTargetDensity, "12", {28}, 0},
      {30100, "spacing, grid off", kFhSpacing, "2", {2, 36}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The clock is set before the step acts, since the bar reads it while handling the edit or the
    // timer.
    g_now = s.at;
    tool_.codes.clear();
    if (s.id)
      Type(s.id, s.text);
    else
      bar_->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(tool_.codes, s.codes);
    EXPECT_EQ(bar_->pendingCode_, s.pending);
  }
  // The same clearance again sends nothing.
  bar_->SetClearance(1.5f);
  tool_.codes.clear();
  g_now = 40000;
  Type(kFhClearance, "1.5");
  EXPECT_TRUE(tool_.codes.empty());
  EXPECT_EQ(bar_->pendingCode_, 0);
  // Runs switch "Auto Calc" off on the bar only.
  store_.SetInt("PFAutoCalc", 1);
  bar_->PFAutoCalc = 1;
  // Typing a number of runs overrides the calculation for now; the stored setting keeps its 1.
  // Code 17 is left waiting and serves the wrap check below.
  Type(kFhRuns, "4");
  EXPECT_EQ(bar_->PFAutoCalc, 0);
  EXPECT_FALSE(bar_->IsItemChecked(kFhAutoCalc));
  EXPECT_EQ(store_.GetIntDefault("PFAutoCalc", -1), 1);
  EXPECT_EQ(bar_->pendingCode_, 17);

  // Across the wrap of the tick count: 512 ms fire, 272 ms do not.
  bar_->pendingTick_ = 0xFFFFFF00u;
  // Unsigned subtraction carries over the wrap: 0x10 - 0xFFFFFF00 is 0x110, or 272, and 0x100 -
  // 0xFFFFFF00 is 0x200, or 512.
  g_now = 0x10;
  tool_.codes.clear();
  bar_->OnPendingTimer();
  EXPECT_TRUE(tool_.codes.empty());
  g_now = 0x100;
  bar_->OnPendingTimer();
  EXPECT_EQ(tool_.codes, std::vector<int>{17});

  // No "timer time" line while nothing waits.
  const fs::path log = data_ / "logs" / "pf-pending.log";
  const std::string before = ReadAll(log);
  // Proves that the log was written at all; with a missing file the comparison below would hold
  // between two empty strings.
  EXPECT_NE(before.find("SetPendingNotifyCode(7)"), std::string::npos);
  bar_->OnPendingTimer();
  bar_->OnPendingTimer();
  EXPECT_EQ(ReadAll(log), before);
}
