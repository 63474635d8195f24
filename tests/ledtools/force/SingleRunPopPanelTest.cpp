// The single-run population as a user runs it: the freehand LED tool on the
// "I" of tests/fixtures/led/single-run-i.txt in a hosted layout, the "Single
// Run Pop" panel opened by the tool's command, a density typed into it and
// "Pop" pressed. The letter gets one run with the module count of the
// panel's density, from one end of the centre path to the other; nothing
// else in the layout changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/force/RunCorner.h"
#include "ledtools/freehand/force/SingleRunPopDlg.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestPaths.h"

namespace {

// Sent as a WM_COMMAND id to the editor's work window while the freehand tool is active; the test
// expects CSingleRunPopDlg::Window() to return a window afterwards.
constexpr UINT kCmdSingleRunPopPanel = 26479;

// The fixture: the letter's outline, its open centre path and the module.
struct SingleRunFixture {
  // Both are kept in shape notation, so AddLetters can join them into one string and AddShape can
  // parse either alone.
  std::string shape, centre;
  CLEDModule module;
  FPOINT centreStart, centreEnd;
};

// The first word of each line picks its meaning, and lines with another first word are skipped.
SingleRunFixture ReadSingleRunFixture() {
  SingleRunFixture f;
  std::ifstream in(FixturesFolder() + "/led/single-run-i.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "shape") {
      // Drops "shape " (five letters and a space); the centre line below drops seven characters
      // for the same reason.
      f.shape = line.substr(6);
    } else if (kind == "centre") {
      f.centre = line.substr(7);
    } else if (kind == "module") {
      std::string part;
      float length = 0, width = 0, perFoot = 0, most = 0;
      // The order of the columns is fixed, and the part name can't contain spaces because the
      // extraction stops at whitespace.
      words >> part >> length >> width >> perFoot >> most;
      CopyStr51(f.module.Brand, "SIGNLED");
      CopyStr51(f.module.Module_Name, part.c_str());
      CopyStr51(f.module.Part_Number, part.c_str());
      f.module.Length = length;
      f.module.Width = width;
      f.module.LEDs = 1;
      f.module.Watts = 0.25f;
      f.module.Modules_Per_Foot = perFoot;
      f.module.Max_Center_To_Center = most;
    }
  }
  // A scratch list, parsed only to learn where the path begins and ends; the points are copied out
  // before it goes.
  VECLIST centre("VEC");
  AddShape(centre, f.centre);
  // The path's starting point is the end of its first vector.
  f.centreStart = centre.GetFirst()->end;
  f.centreEnd = centre.GetLast()->end;
  return f;
}

double Distance(FPOINT a, FPOINT b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Swaps process-wide state (globals, settings store, freehand bar, developer mode) for test values
// in SetUp and puts it back in TearDown, so that tests don't affect each other.
class SingleRunPopPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGlobals_ = Globals;
    Globals.DrawLEDModulesOnDemand = 0;
    saved_ = CurrentSettingsStore;
    // The store is a member of the fixture, so TearDown has to put the old pointer back before the
    // fixture dies.
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ResetLayoutCommandHandlers();
    InstallPartEditTool();
    InstallFreehandLEDTool();
    fixture_ = ReadSingleRunFixture();
    ASSERT_FALSE(fixture_.shape.empty());
    // Leaves the fixture's module as the one entry and the last used, which the test expects the
    // tool to pick up as its m_Module.
    modules_.Empty();
    GetLEDModules().Add(fixture_.module);
    GetLEDModules().SetLastUsedModule(&fixture_.module);
    SetFreehandLEDBar(&bar_);
    SetDeveloperModeForTest(true);
    // A fatal assertion inside a helper only returns from that helper; this wrapper stops SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 900, 600));
    Pump();
  }
  void TearDown() override {
    // The panel and the tool go before the frame: Editor() reaches the editor through view_, which
    // isn't used once frame_ is reset.
    if (HWND panel = CSingleRunPopDlg::Window()) DestroyWindow(panel);
    if (CEditTool* tool = Editor().GetTool()) {
      // Detached first, so that the editor no longer points at the tool while it is destroyed.
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetDeveloperModeForTest(false);
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
    Globals = savedGlobals_;
    // A global outside the Globals record, so restoring that record doesn't reset it.
    SlpTargetMPF = 0;
  }
  static void Pump() { DispatchQueuedMessages(); }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    // SendMessage returns once the command is handled; the pump then delivers what the handler
    // left in the queue.
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // The "I" as an LED letter of the fixture's module, with its centre path
  // among its vectors, and a plain box beside it.
  CGraphic* AddLetters() {
    CGraphic box;
    box.Create(nullptr, &Editor(), false);
    box.SetName("Box");
    AddShape(*box.Vecs, "S 10,0 L 14,0 L 14,4 L 10,4 L 10,0 E");
    box.RecalcBoundsDefault();
    Editor().AddPart(box, false, false, 0);

    CGraphic letter;
    letter.Create(nullptr, &Editor(), false);
    letter.SetName("I");
    // The space keeps the last token of the outline apart from the first of the centre path.
    AddShape(*letter.Vecs, fixture_.shape + " " + fixture_.centre);
    letter.scale = 1.0f;
    letter.SetFlag(3, PF3_LED, true);
    letter.AssignLEDModule(&fixture_.module);
    letter.RecalcBoundsDefault();
    CGraphic* added = Editor().AddPart(letter, false, false, 0);
    // Later steps use the graphic AddPart returned, not the local one, so the run list is ensured
    // there.
    if (added && !added->LEDParams.Runs) added->LEDParams.Runs = new CLEDRuns();
    return added;
  }
  // Every graphic of the layout but the letter's runs, as text.
  std::string Layout() {
    std::string text;
    // A null position starts the walk; GetNextGraphic advances it until it returns null.
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at))
      text += std::string(g->Name) + ": " + (g->Vecs ? ShapeText(*g->Vecs) : "") + "\n";
    return text;
  }

  GlobalSettingsRecord savedGlobals_;
  CSimpleSettingsStore store_;
  // Borrowed, never deleted here.
  CSettingsStore2* saved_ = nullptr;
  SingleRunFixture fixture_;
  ModuleDatabaseScope modules_;
  CFakeFreehandBar bar_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(SingleRunPopPanelTest, PopFillsOneRunAlongTheCentrePathAtThePanelsDensity) {
  CGraphic* letter = AddLetters();
  ASSERT_NE(letter, nullptr);
  // The selection comes before the command, since the tool is expected to take the selected
  // graphic as its m_pLetter.
  Editor().SelectGraphic(letter, true, true, 0, 0, 1, false, true);
  Command(kCmdFreehandLEDTool);
  auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->m_pLetter, letter);
  ASSERT_STREQ(tool->m_Module.Part_Number, fixture_.module.Part_Number);

  // The tool's command opens the panel; its "Pop" runs the population.
  Command(kCmdSingleRunPopPanel);
  HWND panel = CSingleRunPopDlg::Window();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(IsWindowVisible(panel));
  const double pathLength = Distance(fixture_.centreStart, fixture_.centreEnd);
  // Taken after the panel is open, so a difference can only come from pressing "Pop".
  const std::string before = Layout();
  // The second round populates a letter that already has a run; a count of one then shows that the
  // old run was replaced, not added to.
  for (const char* typed : {"2", "3"}) {
    SCOPED_TRACE(typed);
    SetDlgItemText(panel, CSingleRunPopDlg::kModulesPerFoot, typed);
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(CSingleRunPopDlg::kPop, BN_CLICKED), 0);
    Pump();

    CLEDRuns* runs = letter->LEDParams.Runs;
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->GetCount(), 1) << "one run for the one centre path";
    const CLEDRun* run = runs->GetAt(0);
    // Modules from end to end of the path at the density's spacing, 12
    // inches over the modules per foot.
    const double spacing = 12.0 / std::atof(typed);
    // The first and last centres lie half a module inside the path's ends, so they span the path
    // less one module length; the 1 counts the module at the start. For example, a path of 25 and
    // a module of 1 give 24 / 6 + 1 = 5 modules at density 2, and 24 / 4 + 1 = 7 at density 3.
    const int expected =
        static_cast<int>(std::lround((pathLength - fixture_.module.Length) / spacing)) + 1;
    ASSERT_EQ(run->GetModuleCount(), expected);
    const FPOINT first = run->GetModule(0)->GetCenter();
    const FPOINT last = run->GetModule(run->GetModuleCount() - 1)->GetCenter();
    // The run may start at either end; the end nearer its first module decides which end each of
    // the two checks uses.
    const bool upwards =
        Distance(first, fixture_.centreStart) < Distance(first, fixture_.centreEnd);
    EXPECT_LE(Distance(first, upwards ? fixture_.centreStart : fixture_.centreEnd), spacing);
    EXPECT_LE(Distance(last, upwards ? fixture_.centreEnd : fixture_.centreStart), spacing);
    // Comparing every x with that of the start relies on the fixture's centre path being vertical.
    for (int i = 0; i < run->GetModuleCount(); ++i)
      EXPECT_NEAR(run->GetModule(i)->GetCenter().x, fixture_.centreStart.x, 0.01) << i;
    EXPECT_EQ(Layout(), before) << "only the letter's runs change";
  }
}

}  // namespace
