// The "LED Tools" bar and the module edit tool in the main frame over a
// hand-made LED letter of two runs (two modules on the lower run, one on
// the upper): the counts and the name, the warning shown once, the mode
// switches, the command states, and the tool's picks, moves, inserts and
// deletions with their undo steps; Export to PDF checked by qpdf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/LEDModuleEditTool.h"
#include "ledtools/edit/LEDPowerSupplyTool.h"
#include "ledtools/edit/LEDRunEditTool.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/files/Archive.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DialogActor.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/MainFrameWithBar.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/led/LEDPropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class TestCmdUI : public CCmdUI {
 public:
  explicit TestCmdUI(UINT id) : CCmdUI(id) {}
  void Enable(bool on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
  int enabled = -1;
  int checked = -1;
};

class LEDPropBarTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallLEDModuleEditTool();
    InstallLEDPowerSupplyTool();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, kLEDPropBarWindowId));
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    EndTool();
    frame_.reset();
    Pump();
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }
  // Every placed module's whole record, in run order, without the caches
  // that follow the last draw (the wire's, the drawn sides, bounds and
  // places): undo gives back the module, not the last picture of it.
  static std::vector<std::vector<BYTE>> Records(CGraphic* g) {
    std::vector<std::vector<BYTE>> records;
    const CLEDModule blank;
    for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) {
      CLEDModule value(*m);
      std::copy(std::begin(blank.Wire), std::end(blank.Wire), value.Wire);
      std::copy(std::begin(blank.Sides), std::end(blank.Sides), value.Sides);
      std::copy(std::begin(blank.Sides2), std::end(blank.Sides2), value.Sides2);
      std::copy(std::begin(blank.DrawnMargins), std::end(blank.DrawnMargins), value.DrawnMargins);
      value.DrawnBounds = blank.DrawnBounds;
      value.DrawnForwardAngle = blank.DrawnForwardAngle;
      value.DrawnRotationAngle = blank.DrawnRotationAngle;
      value.DrawnWindowPos = blank.DrawnWindowPos;
      value.DrawnPoint = blank.DrawnPoint;
      value.DrawnRect = blank.DrawnRect;
      value.DrawnMode = blank.DrawnMode;
      value.WireMark = blank.WireMark;
      CArchive out(CArchive::store);
      value.SerializeRecord(out);
      records.push_back(out.Bytes());
    }
    return records;
  }
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
  }

  // A square letter 4 inches wide with a lower run (y = 1) of
  // modules at x = 1 and 2, an upper run (y = 3) with one at x = 1, and,
  // when asked, a third run (y = 2) without modules.
  CGraphic* AddLetter(DWORD mode, bool emptyRun = false) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("A");
    g.AddRectLoop(0, 4, 4, 0);
    g.CalcBoundsFromVectors();
    g.SetFlag(3, PF3_LED, true);
    const CLEDModule type = LetterModule();
    g.AssignLEDModule(&type);
    CLEDRuns runs;
    auto addRun = [&](float y, std::initializer_list<float> xs) {
      CLEDRun& run = runs.AddRun(nullptr);
      run.AddPoint(FPOINT(0, y), 0);
      run.AddPoint(FPOINT(4, y), 0);
      for (float x : xs) {
        CLEDModule m(type);
        m.x = x;
        m.y = y;
        m.SetAngle(0);
        m.UpdateGeometry(1.0f);
        run.AddModule(m);
      }
    };
    addRun(1, {1, 2});
    addRun(3, {1});
    if (emptyRun) addRun(2, {});
    g.SetLEDRuns(&runs);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    part->LEDParams.Flags = mode;
    part->Update(0, 0);
    part->LEDParams.Runs->SetModuleRuns();
    part->LEDParams.Runs->UpdateModuleGeometry(part->scale);
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(part);
    History().Clear();
    Pump();
    return part;
  }
  std::string Text(int id) {
    CEditBox* box = bar_->GetItem(id);
    return box ? box->GetWindowText() : "(no box)";
  }
  // The bar's name, all modules, modules and runs, as shown.
  std::vector<std::string> Figures() {
    return {Text(kLpbName), Text(kLpbAllModules), Text(kLpbModules), Text(kLpbRuns)};
  }
  CLEDModule* Module(CGraphic* g, int run, int index) {
    return g->LEDParams.Runs->GetAt(run)->GetModule(index);
  }
  // The window point of the letter's own point.
  LPARAM At(CGraphic* g, float x, float y) {
    const POINT p = Editor().RealToWindow(g->LocalToLayoutPoint(x, y));
    return MAKELPARAM(p.x, p.y);
  }
  void Mouse(UINT message, WPARAM keys, LPARAM at) {
    SendMessage(Editor().GetWorkWindow(), message, keys, at);
  }
  CLEDModuleEditTool* StartTool() {
    store_.SetInt("LEDEditToolWarningShown", 1);
    bar_->StartModuleEditTool();
    return dynamic_cast<CLEDModuleEditTool*>(Editor().GetTool());
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CLEDPropBar* bar_ = nullptr;
};

TEST_F(LEDPropBarTest, CountsNameAndRename) {
  bar_->SetItemValue(kLpbAllModules, 7, 0);
  bar_->UpdateBar();
  // No LED letter in the layout: no figure of before stays.
  EXPECT_EQ(Text(kLpbAllModules), "");
  CGraphic* letter = AddLetter(LEDF_SEMIAUTO);
  bar_->UpdateBar();
  EXPECT_EQ(bar_->GetCurrentGraphic(), letter);
  EXPECT_EQ(bar_->GetItemInt(kLpbAllModules), 3);
  EXPECT_EQ(bar_->GetItemInt(kLpbModules), 3);
  EXPECT_EQ(bar_->GetItemInt(kLpbRuns), 1);
  char name[100] = {};
  bar_->GetItemData(kLpbName, name);
  EXPECT_STREQ(name, "A");
  bar_->SetItemWindowText(kLpbName, "Letter A");
  bar_->Setting(bar_->FindItemControl(kLpbName));
  EXPECT_STREQ(letter->Name, "Letter A");
  // A graphic without LED data is edited as a path.
  CGraphic plain;
  EXPECT_TRUE(bar_->IsFullAutoEdit(&plain));
  EXPECT_FALSE(bar_->IsFullAutoEdit(letter));
}

TEST_F(LEDPropBarTest, TheFiguresFollowTheSelectionItsUndoAndTheLayout) {
  using Shown = std::vector<std::string>;
  // The bar shown above the view, which hears of every change of the
  // selection.
  bar_->ShowWindow(SW_SHOW);
  CGraphic* letter = AddLetter(LEDF_SEMIAUTO);
  Editor().DeselectObj(false);
  Editor().SelectGraphic(letter, true, true, 0, 0, 0, false, true);
  Pump();
  EXPECT_EQ(Figures(), (Shown{"A", "3", "3", "1"}));
  // Undone, the selection is gone: the layout's total stays, the letter's
  // own figures go.
  Editor().UndoUntil(0);
  Pump();
  EXPECT_EQ(Figures(), (Shown{"", "3", "", ""}));
  Editor().RedoSteps();
  Pump();
  EXPECT_EQ(Figures(), (Shown{"A", "3", "3", "1"}));
  // A command that drops the selection without deselecting.
  Editor().NoSelection();
  Pump();
  EXPECT_EQ(Figures(), (Shown{"", "3", "", ""}));
  // A new layout counts nothing of the one before.
  Editor().SelectGraphic(letter);
  Pump();
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 101, 0);
  Pump();
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  EXPECT_EQ(Figures(), (Shown{"", "", "", ""}));
}

TEST_F(LEDPropBarTest, TheWarningComesOnTheFirstStartOnly) {
  CGraphic* letter = AddLetter(LEDF_FULLAUTO);
  DialogActor actor;
  actor.OnNext("Warning", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
  bar_->StartModuleEditTool();
  EXPECT_TRUE(actor.Acted());
  EXPECT_EQ(store_.GetIntDefault("LEDEditToolWarningShown", 0), 1);
  EXPECT_TRUE(CEditTool::HasType(Editor().GetTool(), kLEDModuleEditToolType));
  // Starting the tool leaves a Full Auto letter in Semi Auto mode.
  EXPECT_EQ(letter->LEDParams.Flags & LED_DATA_MODE_MASK, LEDF_SEMIAUTO);
  bar_->UpdateBar();
  DialogActor again;
  again.OnNext("Warning", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
  bar_->SetManualMode();
  Pump();
  EXPECT_FALSE(again.Acted());
  EXPECT_EQ(letter->LEDParams.Flags & LED_DATA_MODE_MASK, LEDF_MANUAL);
  EXPECT_TRUE(CEditTool::HasType(Editor().GetTool(), kLEDModuleEditToolType));
}

TEST_F(LEDPropBarTest, FullAutoAsksOnlyForHandEditedModules) {
  CGraphic* letter = AddLetter(LEDF_SEMIAUTO);
  bar_->UpdateBar();
  MessageBoxScript::Push(IDNO);
  bar_->SetFullAutoMode();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_FALSE(MessageBoxScript::Shown()[0].text.empty());
  EXPECT_EQ(letter->LEDParams.Flags & LED_DATA_MODE_MASK, LEDF_SEMIAUTO);
  MessageBoxScript::Clear();
  letter->LEDParams.Flags = LEDF_FULLAUTO;
  bar_->SetFullAutoMode();
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(letter->LEDParams.Flags & LED_DATA_MODE_MASK, LEDF_FULLAUTO);
}

TEST_F(LEDPropBarTest, CommandStatesWithAndWithoutATool) {
  AddLetter(LEDF_SEMIAUTO);
  struct Case {
    UINT id;
    int enabled, checked;
  };
  auto check = [&](const char* label, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(label) + " " + std::to_string(c.id));
      TestCmdUI ui(c.id);
      bar_->OnUpdateCommand(&ui);
      EXPECT_EQ(ui.enabled, c.enabled);
      EXPECT_EQ(ui.checked, c.checked);
    }
  };
  check("no tool", {{kLpbDeleteModule, 0, -1},
                    {kLpbModuleTool, -1, 0},
                    {kLpbPowerSupplyTool, -1, 0},
                    {kLpbRunEditTool, -1, 0},
                    {kLpbCenterlineTool, 1, 0}});
  ASSERT_NE(StartTool(), nullptr);
  check("module tool", {{kLpbDeleteModule, 1, -1},
                        {kLpbModuleTool, -1, 1},
                        {kLpbPowerSupplyTool, -1, 0},
                        {kLpbRunEditTool, -1, 0},
                        {kLpbCenterlineTool, 1, 0}});
  // The bar's power-supply button starts that tool in the module tool's
  // place, without the module tool's warning.
  store_.SetInt("LEDEditToolWarningShown", 0);
  bar_->StartPowerSupplyTool();
  ASSERT_TRUE(CEditTool::HasType(Editor().GetTool(), kLEDPowerSupplyToolType));
  EXPECT_EQ(store_.GetIntDefault("LEDEditToolWarningShown", 0), 0);
  check("power-supply tool", {{kLpbDeleteModule, 1, -1},
                              {kLpbModuleTool, -1, 0},
                              {kLpbPowerSupplyTool, -1, 1},
                              {kLpbCenterlineTool, 1, 1}});
  // The run edit tool starts from its button and shows its check mark.
  InstallLEDRunEditTool();
  bar_->OnBarCommand(kLpbRunEditTool);
  ASSERT_NE(dynamic_cast<CLEDRunEditTool*>(Editor().GetTool()), nullptr);
  check("run edit tool", {{kLpbRunEditTool, -1, 1}, {kLpbModuleTool, -1, 0}});
}

TEST_F(LEDPropBarTest, ModuleToolPicksMovesInsertsAndDeletes) {
  struct Case {
    const char* name;
    DWORD mode;
    bool emptyRun;
    bool records;  // the change is one undo step
    void (*act)(LEDPropBarTest&, CGraphic*, CLEDModuleEditTool*);
  };
  const Case cases[] = {
      {"a click records nothing", LEDF_SEMIAUTO, false, false,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool* tool) {
         t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, t.At(g, 2, 1));
         EXPECT_EQ(tool->GetSelectedModule(), t.Module(g, 0, 1));
         t.Mouse(WM_LBUTTONUP, 0, t.At(g, 2, 1));
         EXPECT_EQ(t.History().GetSize(), 0);
       }},
      {"semi-auto drag stays on the run", LEDF_SEMIAUTO, false, true,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool*) {
         t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, t.At(g, 2, 1));
         t.Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, t.At(g, 2.5f, 1.4f));
         t.Mouse(WM_LBUTTONUP, 0, t.At(g, 2.5f, 1.4f));
         EXPECT_NEAR(t.Module(g, 0, 1)->x, 2.5f, 0.05f);
         EXPECT_NEAR(t.Module(g, 0, 1)->y, 1.0f, 1e-4f);
       }},
      {"manual shift-drag turns", LEDF_MANUAL, false, true,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool*) {
         t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, t.At(g, 2.2f, 1));
         t.Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, t.At(g, 2, 1.2f));
         t.Mouse(WM_LBUTTONUP, 0, t.At(g, 2, 1.2f));
         EXPECT_FLOAT_EQ(t.Module(g, 0, 1)->x, 2.0f);
         EXPECT_NEAR(t.Module(g, 0, 1)->GetAngle(), 1.5708, 0.1);
       }},
      {"full-auto drag refused", LEDF_FULLAUTO, false, false,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool*) {
         g->LEDParams.Flags = LEDF_FULLAUTO;
         t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, t.At(g, 2, 1));
         t.Mouse(WM_MOUSEMOVE, MK_LBUTTON, t.At(g, 2.5f, 1));
         t.Mouse(WM_LBUTTONUP, 0, t.At(g, 2.5f, 1));
         EXPECT_FLOAT_EQ(t.Module(g, 0, 1)->x, 2.0f);
         EXPECT_EQ(t.History().GetSize(), 0);
         ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
         EXPECT_FALSE(MessageBoxScript::Shown()[0].text.empty());
       }},
      {"D deletes the picked module", LEDF_SEMIAUTO, false, true,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool* tool) {
         t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, t.At(g, 1, 3));
         t.Mouse(WM_LBUTTONUP, 0, t.At(g, 1, 3));
         EXPECT_EQ(tool->OnCommandId(kCmdDeleteLEDModule), 0);
         EXPECT_EQ(g->LEDParams.Runs->GetAt(1)->GetModuleCount(), 0);
         EXPECT_EQ(tool->GetSelectedModule(), nullptr);
       }},
      {"insert into an empty run takes the template", LEDF_SEMIAUTO, true, true,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool* tool) {
         tool->SetMousePoint(g->LocalToLayoutPoint(3, 2.1f));
         EXPECT_EQ(tool->OnCommandId(kCmdInsertLEDModule), 0);
         CLEDRun* run = g->LEDParams.Runs->GetAt(2);
         ASSERT_EQ(run->GetModuleCount(), 1);
         EXPECT_NEAR(run->GetModule(0)->x, 3, 1e-4);
         EXPECT_NEAR(run->GetModule(0)->y, 2, 1e-4);
         EXPECT_STREQ(run->GetModule(0)->Part_Number, "P-1");
       }},
      {"insert without a run adds nothing", LEDF_SEMIAUTO, false, false,
       [](LEDPropBarTest& t, CGraphic* g, CLEDModuleEditTool* tool) {
         g->LEDParams.Runs->Clear();
         tool->SetMousePoint(g->LocalToLayoutPoint(3, 2));
         EXPECT_EQ(tool->OnCommandId(kCmdInsertLEDModule), 0);
         ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
         EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Not added");
         EXPECT_EQ(g->LEDParams.Runs->GetCount(), 0);
         EXPECT_EQ(t.History().GetSize(), 0);
         EXPECT_EQ(FindModuleAt(g, g->LocalToLayoutPoint(1, 1)), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndTool();
    MessageBoxScript::Clear();
    CGraphic* g = AddLetter(c.mode == LEDF_FULLAUTO ? LEDF_SEMIAUTO : c.mode, c.emptyRun);
    CLEDModuleEditTool* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    const std::vector<std::vector<BYTE>> before = Records(g);
    c.act(*this, g, tool);
    if (!c.records) {
      EXPECT_EQ(History().GetSize(), 0);
      continue;
    }
    // Each change is one step: undo gives every module back whole, redo the
    // change.
    ASSERT_EQ(History().GetSize(), 1);
    const std::vector<std::vector<BYTE>> after = Records(g);
    EXPECT_NE(after, before);
    History().Undo();
    EXPECT_EQ(Records(g), before);
    History().Redo();
    EXPECT_EQ(Records(g), after);
  }
}

TEST_F(LEDPropBarTest, HitTestPrefersAnEdgeAndTakesTheFirstOnATie) {
  CGraphic* g = AddLetter(LEDF_SEMIAUTO);
  // Modules 2 long and 1 wide: the first spans x 0.4 .. 2.4, the second
  // 1 .. 3, both y 0.5 .. 1.5.
  for (auto [index, x] : {std::pair<int, float>{0, 1.4f}, {1, 2.0f}}) {
    CLEDModule* m = Module(g, 0, index);
    m->Length = 2;
    m->Width = 1;
    m->x = x;
    m->UpdateGeometry(g->scale);
  }
  ASSERT_LT(g->PixelsToLocal(0), 0.4f);
  // Both centres 0.3 away and no edge near: the first in run order.
  EXPECT_EQ(FindModuleAt(g, g->LocalToLayoutPoint(1.7f, 1.0f)), Module(g, 0, 0));
  // On the second module's back edge the edge beats the first module's
  // nearer centre.
  EXPECT_EQ(FindModuleAt(g, g->LocalToLayoutPoint(1.0f, 1.0f)), Module(g, 0, 1));
  // Beside every module: none; a graphic without runs: none.
  EXPECT_EQ(FindModuleAt(g, g->LocalToLayoutPoint(3.5f, 2.3f)), nullptr);
  CGraphic plain;
  EXPECT_EQ(FindModuleAt(&plain, FPOINT(0, 0)), nullptr);
}

TEST_F(LEDPropBarTest, ExportToPDFWritesAFileQpdfAccepts) {
  AddLetter(LEDF_SEMIAUTO);
  Editor().SelectGraphic(nullptr);
  const std::string path = (std::filesystem::temp_directory_path() / "led-bar-export.pdf").string();
  std::filesystem::remove(path);
  FileDialogScript::Enable();
  // "No" to the clip question writes nothing.
  Editor().m_PageWidth = 3;
  MessageBoxScript::Push(IDNO);
  FileDialogScript::Push(FileDialogAnswer{path, 1});
  EXPECT_FALSE(bar_->ExportToPDF());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(FileDialogScript::Shown().empty());
  MessageBoxScript::Clear();
  FileDialogScript::Clear();
  MessageBoxScript::Push(IDYES);
  FileDialogScript::Push(FileDialogAnswer{path, 1});
  // The layout view's own Export to PDF runs the bar's.
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kLpbExportPDF, 0);
  Pump();
  EXPECT_EQ(FileDialogScript::Shown().size(), 1u);
  FileDialogScript::Clear();
  FileDialogScript::Disable();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::system(("qpdf --check " + path + " > /dev/null").c_str()), 0);
  EXPECT_EQ(std::system(("pdftoppm -r 10 -png " + path + " /tmp/led-bar-export").c_str()), 0);
}

}  // namespace
