// "Scale to Additional Sizes" on a hosted layout view with the freehand LED
// tool installed: the size list with its file names, a file run of two
// sizes that saves each size (populated with modules) under the name the
// list shows, a layout without guidelines that reports each size and makes
// nothing, an empty list that saves the template only, a filename base
// that names a folder, and a size file that is there already.
#include "ui/dialogs/led/ScaleToNewSizesDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/Window.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/FileBytes.h"
#include "editor/view/LayoutView.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Sent to the hosted view as a WM_COMMAND, the same route a menu choice takes, so the tests cover
// the command's handler as well as the dialog.
constexpr UINT kCmdScaleToSize = 26443;

class ScaleToNewSizesDlgTest : public HostedLayoutViewTest {
 protected:
  // Globals, the data folder, developer mode, command handlers, tools and the LED module are put
  // in place between PrepareHost and HostView, so the view comes up with them already set.
  // Whatever is changed here is saved first or undone in TearDown.
  void SetUp() override {
    PrepareHost();
    savedGlobals_ = Globals;
    Globals.DrawLEDModulesOnDemand = 0;
    // LUMAFORM_DATA must be set before the test runs, because a std::string cannot be assigned the
    // null that getenv returns for a missing variable.
    savedData_ = std::getenv("LUMAFORM_DATA");
    setenv("LUMAFORM_DATA", root_.c_str(), 1);
    SetDeveloperModeForTest(true);
    ResetLayoutCommandHandlers();
    InstallPartEditTool();
    InstallFreehandLEDTool();
    std::vector<CLEDModule> rows;
    std::string error;
    ASSERT_TRUE(ReadModuleDocumentFile(
        DefaultDataFolder() + "/LED/Modules/SIGNLED.xml", rows, error))
        << error;
    for (const CLEDModule& m : rows)
      if (std::strcmp(m.Part_Number, "SL-1B") == 0) module_.Assign(m);
    // The module list is shared by the whole program, so the fixture notes whether the module was
    // added here. TearDown then removes it in that case alone and leaves a module that was there
    // before.
    added_ = !GetLEDModules().FindModule(module_);
    if (added_) GetLEDModules().Add(module_);
    GetLEDModules().SetLastUsedModule(&module_);
    // One run at a fixed spacing makes the module count depend on the length of the path, which is
    // what lets the file run test expect more modules at the larger size.
    bar_.runs = 1;
    bar_.spacing = 1.5f;
    SetFreehandLEDBar(&bar_);
    savedUnits_ = GetDisplayUnits();
    SetDisplayUnits(0);
    ASSERT_NO_FATAL_FAILURE(HostView());
    // The dialog takes its folder and filename base from this path: root_ and "sign". It can be
    // set only once HostView has made the editor available.
    Editor().SetDocumentPath((root_ / "sign.lm").string());
  }
  void TearDown() override {
    // The dialog is modeless and stays open when a test ends or an assertion leaves it early. It
    // goes first, while the editor it works on still exists.
    if (HWND window = CScaleToNewSizesDlg::GetCurrentWindow()) DestroyWindow(window);
    // The tool is detached from the editor before it is destroyed, so the editor is not left
    // holding a dead pointer. Both steps need the editor and therefore come before CloseHost.
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    CloseHost();
    // The registered bar is a member of this fixture, so the global pointer has to be cleared
    // before the fixture is destroyed.
    SetFreehandLEDBar(nullptr);
    if (added_) GetLEDModules().RemoveModule(module_);
    SetDeveloperModeForTest(false);
    SetDisplayUnits(savedUnits_);
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    Globals = savedGlobals_;
  }

  // Two upright bars 1 wide and 6 high from y = 2, each with its open
  // centre path (what the tool populates along), with guidelines at their
  // foot and their top.
  void AddSign(bool guides) {
    // The shapes are built in local coordinates from 0 to 6 and then moved by Org. With Org.y = 2
    // the foot lands on 2 and the top on 8, exactly where the two guides go. The centre path runs
    // from 0.5 to 5.5, so it is 5 long and stays inside the outline.
    for (float x : {2.0f, 5.0f}) {
      CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
      g->Create(nullptr, &Editor(), false);
      g->SetName(x < 3 ? "I" : "l");
      g->AddRectLoop(0, 6, 1, 0);
      AddLoop(*g->Vecs, FPOINT(0.5f, 0.5f), {VEC(VT_LINE, 0.5f, 5.5f)});
      g->CalcBoundsFromVectors();
      g->Org = FPOINT(x, 2);
      g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
      g->Update(0, 0);
    }
    if (guides) {
      // The guides are 6 apart, and that distance is what gets scaled to the wanted size. Size 12
      // gives a factor of 2 and size 18 a factor of 3, so the centre paths grow from 5 to 10 and
      // 15.
      Editor().AddHorizontalGuide(2, 1);
      Editor().AddHorizontalGuide(8, 1);
    }
  }
  // Returns null when the command opened no dialog, which the developer mode check at the end of
  // the list test relies on. An already open dialog would be returned too, so it has to be
  // destroyed before such a check.
  HWND OpenDialog() {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdScaleToSize, 0);
    Pump();
    return CScaleToNewSizesDlg::GetCurrentWindow();
  }
  // Types the size into the edit field and presses Add, so the text passes through the dialog's
  // own parsing and checks. A refused size shows up as an unchanged list and a message.
  void AddSize(HWND dialog, const char* size) {
    SetDlgItemText(dialog, 2103, size);
    SendMessage(dialog, WM_COMMAND, 2098, 0);
  }
  // The buffer starts zeroed, so a row that yields no text reads as an empty string and fails the
  // comparison instead of showing leftover bytes.
  static std::string Line(HWND dialog, int index) {
    char text[512] = {};
    SendDlgItemMessage(dialog, 2097, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
    return text;
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  // Dispatches the run's posted steps until the end message or a limit.
  void RunUntilShown(const std::string& text) {
    // The limit keeps a run that never finishes from hanging the test. Reaching it raises no
    // failure here; the caller's checks on the messages and results have to catch it. A message
    // left over from earlier would end the wait after one round.
    for (int round = 0; round < 400; ++round) {
      Pump();
      for (const std::string& shown : Shown())
        if (shown == text) return;
    }
  }
  GlobalSettingsRecord savedGlobals_;
  std::string savedData_;
  CLEDModule module_;
  bool added_ = false;
  int savedUnits_ = 0;
  CFakeFreehandBar bar_;
};

TEST_F(ScaleToNewSizesDlgTest, TheListShowsEachSizeWithTheFileItIsSavedAs) {
  AddSign(true);
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  char text[512] = {};
  GetDlgItemText(dialog, 1023, text, sizeof text);
  EXPECT_EQ(fs::path(text), root_);
  GetDlgItemText(dialog, 2101, text, sizeof text);
  EXPECT_STREQ(text, "sign");
  AddSize(dialog, "10");
  AddSize(dialog, "24.5");
  ASSERT_EQ(CScaleToNewSizesDlg::GetCurrent()->GetSizes().size(), 2u);
  // The list shows a size with two decimals while the file name carries three: "10" becomes
  // "10.00" in the row and "sign - 10.000.lm" on disk.
  EXPECT_EQ(Line(dialog, 0), "10.00\t" + (root_ / "sign - 10.000.lm").string());
  EXPECT_EQ(Line(dialog, 1), "24.50\t" + (root_ / "sign - 24.500.lm").string());
  // Remove takes the selected row; without a selection nothing goes.
  SendDlgItemMessage(dialog, 2097, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessage(dialog, WM_COMMAND, 2099, 0);
  EXPECT_EQ(CScaleToNewSizesDlg::GetCurrent()->GetSizes().size(), 2u);
  // With row 0 removed, the 24.5 entry moves up and becomes the new row 0, which is checked by its
  // prefix below.
  SendDlgItemMessage(dialog, 2097, LB_SETCURSEL, 0, 0);
  SendMessage(dialog, WM_COMMAND, 2099, 0);
  ASSERT_EQ(CScaleToNewSizesDlg::GetCurrent()->GetSizes().size(), 1u);
  EXPECT_EQ(Line(dialog, 0).rfind("24.50\t", 0), 0u);

  // A base that names a folder, or a way out of it, adds nothing.
  for (const char* base : {"../sign", "sub/sign", ".."}) {
    // Cleared for each base, so the count of one below belongs to this attempt and not to an
    // earlier one.
    MessageBoxScript::Clear();
    SetDlgItemText(dialog, 2101, base);
    AddSize(dialog, "12");
    EXPECT_EQ(CScaleToNewSizesDlg::GetCurrent()->GetSizes().size(), 1u) << base;
    EXPECT_EQ(Shown().size(), 1u) << base;
  }

  // Outside the diagnostic mode the command opens nothing.
  DestroyWindow(dialog);
  SetDeveloperModeForTest(false);
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(ScaleToNewSizesDlgTest, AFileRunSavesEachSizePopulatedUnderItsListedName) {
  AddSign(true);
  HWND dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  AddSize(dialog, "12");
  AddSize(dialog, "18");
  SendMessage(dialog, WM_COMMAND, 2100, 0);
  RunUntilShown("All sizes created.");
  EXPECT_EQ(Shown(), std::vector<std::string>{"All sizes created."});
  EXPECT_TRUE(fs::exists(root_ / "_ledscale_tmp.lm"));
  int lastModules = 0;
  for (float size : {12.0f, 18.0f}) {
    // The cast to int works because both sizes are whole numbers: 12 gives "sign - 12.000.lm". A
    // size such as 24.5 would need its real decimals here.
    const fs::path file = root_ / ("sign - " + std::to_string(static_cast<int>(size)) + ".000.lm");
    ASSERT_TRUE(fs::exists(file)) << file;
    ASSERT_TRUE(Editor().OpenFile(file.string().c_str(), 0)) << file;
    // The sign as it was and its copy, whose bars reach from guide to
    // guide at the size; the copy's letters hold modules along their
    // centre paths, more at the larger size; the sign's hold none.
    float tallest = 0;
    int populated = 0;
    int untouched = 0;
    int modules = 0;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) {
      // Height tells the two sets of letters apart: the original bars are 6 high and the copies 12
      // or 18, so 7 lies between them. Graphics flagged PF3_LED are kept out of the untouched
      // count, however short they are.
      const float height = g->GetRotatedBounds().top - g->GetRotatedBounds().bottom;
      if (height > tallest) tallest = height;
      const int count = g->LEDParams.Runs ? g->LEDParams.Runs->GetModuleCount() : 0;
      if (height > 7 && count > 0) ++populated, modules += count;
      if (height < 7 && count == 0 && !(g->Flags3 & PF3_LED)) ++untouched;
    }
    // The tolerance is one percent of the size, so 0.12 at size 12 and 0.18 at size 18.
    EXPECT_NEAR(tallest, size, 0.01f * size) << file;
    EXPECT_EQ(populated, 2) << file;
    EXPECT_EQ(untouched, 2) << file;
    // lastModules starts at 0, so the first file must hold at least one module and the second must
    // hold more than the first.
    EXPECT_GT(modules, lastModules) << file;
    lastModules = modules;
  }
}

TEST_F(ScaleToNewSizesDlgTest, ObjectsStackEachSizeAboveTheOneBefore) {
  AddSign(true);
  // Grouping makes the sign a single top-level object, so each result can be measured as one box
  // instead of as separate letters.
  CBaseGraphic* sign = Editor().GroupAll(true, true, false);
  ASSERT_NE(sign, nullptr);
  HWND dialog = OpenDialog();
  AddSize(dialog, "12");
  AddSize(dialog, "18");
  SendMessage(dialog, WM_COMMAND, 2105, 0);
  RunUntilShown("All sizes created.");
  // The sign and its two sizes, one above the other, 1 apart.
  std::vector<FRECT> boxes;
  void* at = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(at)) {
    // The walk yields letters inside groups, so each one is traced up to its outermost group.
    // Letters of one group give the same box, and comparing the bottoms for exact equality drops
    // the repeats.
    CBaseGraphic* top = g;
    while (top->OwnerGroup) top = top->OwnerGroup;
    const FRECT box = top->GetRotatedBounds();
    if (std::none_of(boxes.begin(), boxes.end(), [&](const FRECT& b) { return b.bottom == box.bottom; }))
      boxes.push_back(box);
  }
  std::sort(boxes.begin(), boxes.end(), [](const FRECT& a, const FRECT& b) { return a.bottom < b.bottom; });
  // The sign reaches from 2 to 8. With a gap of 1, the copy of size 12 stands at about 9 to 21 and
  // the copy of size 18 at about 22 to 40.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NEAR(boxes[1].bottom, boxes[0].top + 1, 1e-3);
  EXPECT_NEAR(boxes[1].top - boxes[1].bottom, 12, 0.12);
  EXPECT_NEAR(boxes[2].bottom, boxes[1].top + 1, 1e-3);
  EXPECT_NEAR(boxes[2].top - boxes[2].bottom, 18, 0.18);
  EXPECT_FALSE(fs::exists(root_ / "sign - 12.000.lm"));
}

TEST_F(ScaleToNewSizesDlgTest, WithoutGuidelinesEachSizeIsReportedAndNothingMade) {
  AddSign(false);
  HWND dialog = OpenDialog();
  AddSize(dialog, "12");
  AddSize(dialog, "18");
  const int before = Editor().GetGraphicCount();
  SendMessage(dialog, WM_COMMAND, 2100, 0);
  // No end message comes in this case, so there is nothing for RunUntilShown to wait for. A fixed
  // number of rounds gives the posted steps time to run.
  for (int i = 0; i < 20; ++i) Pump();
  // Two equal messages for two sizes show that the first failure does not stop the run.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Two horizontal guidelines are not present.",
                                                "Two horizontal guidelines are not present."}));
  EXPECT_EQ(Editor().GetGraphicCount(), before);
  EXPECT_FALSE(fs::exists(root_ / "sign - 12.000.lm"));
  EXPECT_FALSE(fs::exists(root_ / "sign - 18.000.lm"));
}

TEST_F(ScaleToNewSizesDlgTest, AnEmptyListSavesTheTemplateOnly) {
  AddSign(true);
  HWND dialog = OpenDialog();
  const int before = Editor().GetGraphicCount();
  SendMessage(dialog, WM_COMMAND, 2100, 0);
  for (int i = 0; i < 20; ++i) Pump();
  EXPECT_TRUE(fs::exists(root_ / "_ledscale_tmp.lm"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Editor().GetGraphicCount(), before);
}

TEST_F(ScaleToNewSizesDlgTest, ASizeFileThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
  AddSign(true);
  // The name has to match what the dialog builds for size 12, or the run would write elsewhere and
  // ask nothing.
  const fs::path file = root_ / "sign - 12.000.lm";
  { std::ofstream(file) << "keep"; }
  HWND dialog = OpenDialog();
  AddSize(dialog, "12");
  // The answer is queued before the run starts, because the question comes up while the run's
  // steps are being dispatched.
  MessageBoxScript::Push(IDNO);
  SendMessage(dialog, WM_COMMAND, 2100, 0);
  // A refused file does not abort the run, so the end message still comes and is the second of the
  // two messages.
  RunUntilShown("All sizes created.");
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("already exists"), std::string::npos) << shown[0];
  EXPECT_EQ(ReadBytes(file.string()), "keep");
}

}  // namespace
