// The power-supply assignment commands on a layout of LED letters with a
// chosen supply of 100 usable watts: sharing up to exactly 100 %, runs tried
// from fewest to most modules, the simple stack, the deletion question, a
// supply without usable watts, and one undo step a command. Then the
// power-supply tool with scripted mouse input: the lead's end module,
// attaching and detaching while dragging, the target's selection handles,
// box selection with the pane's sum of the selected watts, and the undo
// step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "geometry/RectTests.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/edit/LEDModuleEditTool.h"
#include "ledtools/edit/LEDPowerSupplyTool.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestParentWindow.h"

namespace {

class PowerSupplyCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    savedMode_ = Globals.DefaultPowerSupplyMode;
    chosen_.SetName("PS 110");
    chosen_.SetBrand("Generic");
    chosen_.Watts = 110;
    chosen_.Margin = 10;
    chosen_.Long_Dimension = 2;
    chosen_.Short_Dimension = 1;
    SetPowerSupplyChoiceForTest(&chosen_, true);
    editor.m_PageWidth = 40;
    editor.m_PageHeight = 20;
  }
  void TearDown() override {
    SetPowerSupplyChoiceForTest(nullptr, false);
    Globals.DefaultPowerSupplyMode = savedMode_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }

  // A 4 x 4 square letter at x with one run of modules of the watts for
  // each count given, at y = 0.5, 1, ..., from x + 0.3 at most 0.3 apart.
  CGraphic* Letter(const char* name, float x, std::initializer_list<int> runCounts, float watts) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    g.AddRectLoop(x, 4, x + 4, 0);
    g.CalcBoundsFromVectors();
    g.SetFlag(3, PF3_LED, true);
    CLEDModule type;
    type.Length = 0.2f;
    type.Width = 0.1f;
    type.Max_Center_To_Center = 1;
    type.Watts = watts;
    std::strcpy(type.Brand, "TESTLED");
    std::strcpy(type.Module_Name, "Cell");
    std::strcpy(type.Part_Number, "C-1");
    g.AssignLEDModule(&type);
    CLEDRuns runs;
    float y = 0.5f;
    for (int count : runCounts) {
      CLEDRun& run = runs.AddRun(std::make_unique<CLEDRun>());
      const float step = std::min(0.6f, 3.4f / static_cast<float>(count));
      for (int i = 0; i < count; ++i) {
        CLEDModule m(type);
        m.x = x + 0.3f + step * static_cast<float>(i);
        m.y = y;
        m.SetAngle(0);
        m.UpdateGeometry(1.0f);
        run.AddModule(m);
      }
      run.MarkStartModule(true);
      y += 0.5f;
    }
    g.SetLEDRuns(&runs);
    CGraphic* part = editor.AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    // Placed modules stay when the letter is rebuilt.
    part->LEDParams.Flags = LEDF_SEMIAUTO;
    part->Update(0, 0);
    part->LEDParams.Runs->SetModuleRuns();
    part->LEDParams.Runs->SetGraphic(part);
    part->LEDParams.Runs->UpdateModuleGeometry(part->scale);
    return part;
  }
  std::vector<CGraphic*> Supplies() {
    std::vector<CGraphic*> out;
    CollectPowerSupplyGraphics(editor, out);
    return out;
  }
  // The placed supply a run is attached to; -1 for none.
  int SupplyIndexOf(const CLEDRun* run) {
    const std::vector<CGraphic*> supplies = Supplies();
    for (std::size_t i = 0; i < supplies.size(); ++i)
      if (run->PowerSupply.Link == supplies[i]->LEDParams.PowerSupply.Link)
        return static_cast<int>(i);
    return -1;
  }

  CLEDPowerSupply chosen_;
  int savedMode_ = 0;
};

}  // namespace

TEST_F(PowerSupplyCommandsTest, OptimalByLetterSharesUpToExactlyAFullSupply) {
  struct Case {
    const char* name;
    float secondWatts;  // the first letter draws 10 x 5 W
    int supplies;
  };
  const Case cases[] = {{"exactly 100 %", 5.0f, 1}, {"one watt more", 5.1f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.DeleteAllData();
    CGraphic* a = Letter("A", 0, {10}, 5.0f);
    CGraphic* b = Letter("B", 6, {10}, c.secondWatts);
    history.Clear();
    RunPowerSupplyAssignment(editor, IDM_ADD_OPTIMAL_PS_BY_LETTER);
    ASSERT_EQ(static_cast<int>(Supplies().size()), c.supplies);
    EXPECT_EQ(SupplyIndexOf(a->LEDParams.Runs->GetAt(0)), 0);
    EXPECT_EQ(SupplyIndexOf(b->LEDParams.Runs->GetAt(0)), c.supplies - 1);
    EXPECT_EQ(Globals.DefaultPowerSupplyMode, static_cast<int>(IDM_ADD_OPTIMAL_PS_BY_LETTER));
    // One undo step takes every supply away and detaches the runs.
    EXPECT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_TRUE(Supplies().empty());
    EXPECT_FALSE(Find("A")->LEDParams.Runs->GetAt(0)->PowerSupply.IsSet());
  }
}

TEST_F(PowerSupplyCommandsTest, ByRunTriesRunsFromFewestModulesAndStartsANewSupply) {
  // Runs of 3, 1 and 2 modules of 20 W on 100 usable watts: 1 and 2
  // modules (60 W) share the first supply, the run of 3 does not fit.
  CGraphic* a = Letter("A", 0, {3, 1, 2}, 20.0f);
  RunPowerSupplyAssignment(editor, IDM_ADD_OPTIMAL_PS_BY_RUN);
  ASSERT_EQ(Supplies().size(), 2u);
  const CLEDRuns* runs = a->LEDParams.Runs;
  EXPECT_EQ(SupplyIndexOf(runs->GetAt(1)), 0);
  EXPECT_EQ(SupplyIndexOf(runs->GetAt(2)), 0);
  EXPECT_EQ(SupplyIndexOf(runs->GetAt(0)), 1);
  EXPECT_FLOAT_EQ(Supplies()[0]->LEDParams.PowerSupply.Load, 60.0f);
  EXPECT_FLOAT_EQ(Supplies()[1]->LEDParams.PowerSupply.Load, 60.0f);
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(PowerSupplyCommandsTest, PerLetterAndForAllAttachEveryRun) {
  CGraphic* a = Letter("A", 0, {2, 2}, 1.0f);
  CGraphic* b = Letter("B", 6, {2}, 1.0f);
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_PER_LETTER);
  ASSERT_EQ(Supplies().size(), 2u);
  EXPECT_EQ(SupplyIndexOf(a->LEDParams.Runs->GetAt(1)), 0);
  EXPECT_EQ(SupplyIndexOf(b->LEDParams.Runs->GetAt(0)), 1);
  // Each supply stands below its letter.
  for (CGraphic* s : Supplies()) EXPECT_LT(s->GetRotatedBounds().top, a->GetRotatedBounds().bottom);
  EXPECT_EQ(history.GetSize(), 1);
  history.Undo();
  ASSERT_TRUE(Supplies().empty());

  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_FOR_ALL);
  ASSERT_EQ(Supplies().size(), 1u);
  EXPECT_EQ(SupplyIndexOf(Find("A")->LEDParams.Runs->GetAt(0)), 0);
  EXPECT_EQ(SupplyIndexOf(Find("B")->LEDParams.Runs->GetAt(0)), 0);
  EXPECT_FLOAT_EQ(Supplies()[0]->LEDParams.PowerSupply.Load, 6.0f);
}

// Letters narrower than their supplies' labels: a label that would cover
// the one before steps down below it, and none covers another.
TEST_F(PowerSupplyCommandsTest, PerLetterLabelsOfNarrowLettersDoNotOverlap) {
  CGraphic* a = Letter("A", 0, {2}, 1.0f);
  Letter("B", 5, {3}, 1.0f);
  Letter("C", 16, {4}, 1.0f);
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_PER_LETTER);
  const std::vector<CGraphic*> supplies = Supplies();
  ASSERT_EQ(supplies.size(), 3u);
  const FRECT first = supplies[0]->GetRotatedBounds();
  ASSERT_GT(first.right - first.left, 5) << "the label is wider than a letter and its gap";
  // What a supply shows: its label and, on top of it, its data box.
  const auto shown = [](CGraphic* supply) {
    FRECT r = supply->GetRotatedBounds();
    r.Union(GetPowerSupplyAnchorBox(*supply));
    return r;
  };
  for (std::size_t i = 0; i < supplies.size(); ++i) {
    const FRECT s = shown(supplies[i]);
    EXPECT_LT(supplies[i]->GetRotatedBounds().top, a->GetRotatedBounds().bottom)
        << "supply " << i << " stands below the letters";
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(FRECT_Overlaps(s, shown(supplies[j])))
          << "the label or data box of supply " << i << " covers supply " << j << "'s";
  }
  // The second steps below the first; the third, clear of the first, keeps
  // the first row.
  EXPECT_LT(supplies[1]->GetRotatedBounds().top, first.bottom);
  EXPECT_FLOAT_EQ(supplies[2]->GetRotatedBounds().top, first.top);
}

// Letters short beside their supplies' data boxes (a drop of 0.6 under a
// box 1 high): every command that places supplies under the letters keeps
// the whole of what each shows, its data box too, below them.
TEST_F(PowerSupplyCommandsTest, TheDataBoxesStandBelowTheLettersTheyServe) {
  const struct {
    const char* name;
    UINT id;
  } commands[] = {{"one per letter", IDM_ADD_ONE_PS_PER_LETTER},
                  {"optimal by letter", IDM_ADD_OPTIMAL_PS_BY_LETTER},
                  {"optimal by run", IDM_ADD_OPTIMAL_PS_BY_RUN},
                  {"one for all", IDM_ADD_ONE_PS_FOR_ALL}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    editor.DeleteAllData();
    Letter("A", 0, {2}, 1.0f);
    Letter("B", 6, {3}, 1.0f);
    RunPowerSupplyAssignment(editor, c.id);
    const std::vector<CGraphic*> supplies = Supplies();
    ASSERT_FALSE(supplies.empty());
    for (CGraphic* s : supplies) {
      FRECT shown = s->GetRotatedBounds();
      shown.Union(GetPowerSupplyAnchorBox(*s));
      EXPECT_LT(std::max(shown.top, shown.bottom), 0.0f)
          << "the letters' bottoms are at 0; the supply shows up to " << shown.top;
    }
  }
}

TEST_F(PowerSupplyCommandsTest, SimpleLayoutSplitsTheLoadAndGivesTheLastTheRemainder) {
  // 25 modules of 10 W: 250 W over 100 usable watts make three supplies of
  // 8, 8 and 9 modules.
  Letter("A", 0, {25}, 10.0f);
  SimplePowerSupplyLayoutCommand(editor);
  const std::vector<CGraphic*> supplies = Supplies();
  ASSERT_EQ(supplies.size(), 3u);
  const int modules[] = {8, 8, 9};
  const float watts[] = {80, 80, 90};
  for (int i = 0; i < 3; ++i) {
    const CLEDPowerSupply& s = supplies[static_cast<std::size_t>(i)]->LEDParams.PowerSupply;
    EXPECT_EQ(s.ModuleCount, modules[i]);
    EXPECT_FLOAT_EQ(s.Load, watts[i]);
    EXPECT_EQ(s.Number, i + 1);
    EXPECT_TRUE(s.HasFlags(PSF_FIXED_LOAD));
  }
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(PowerSupplyCommandsTest, NoKeepsTheSuppliesAndNoUsablePowerMakesNothing) {
  Letter("A", 0, {2}, 1.0f);
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_PER_LETTER);
  ASSERT_EQ(Supplies().size(), 1u);
  editor.NoSelection();
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDNO);
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_PER_LETTER);
  EXPECT_EQ(Supplies().size(), 2u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Deleting existing power supplies?");

  // Watts no greater than the margin: nothing made, nothing to undo, and
  // the user is told; the deletion question is not asked.
  const int steps = history.GetSize();
  editor.NoSelection();
  MessageBoxScript::Clear();
  chosen_.Watts = 10;
  for (UINT id : {IDM_ADD_ONE_PS_PER_LETTER, IDM_ADD_ONE_PS_FOR_ALL, IDM_ADD_OPTIMAL_PS_BY_LETTER,
                  IDM_ADD_OPTIMAL_PS_BY_RUN, IDM_SIMPLE_PS_LAYOUT}) {
    SCOPED_TRACE(id);
    editor.OnLEDCommand(id, 0, nullptr);
    EXPECT_EQ(Supplies().size(), 2u);
    EXPECT_EQ(history.GetSize(), steps);
  }
  ASSERT_EQ(Boxes().size(), 5u);
  for (const std::string& text : Boxes())
    EXPECT_EQ(text, "The selected power supply has no usable power.");
}

// ---- The power-supply tool.

class PowerSupplyToolTest : public PowerSupplyCommandsTest {
 protected:
  // The layout from (-2, -2) to (38, 18) on 800 x 400 pixels.
  void SetUp() override {
    PowerSupplyCommandsTest::SetUp();
    Map();
  }
  void Map() {
    editor.m_World.InitLBRT(-2, -2, 38, 18);
    editor.m_DevWidth = 800;
    editor.m_DevHeight = 400;
    editor.m_DevRect = RECT{0, 0, 800, 400};
    editor.UpdateMapping();
  }
  void TearDown() override {
    if (tool_) {
      tool_->OnDestroy();
      delete tool_;
    }
    PowerSupplyCommandsTest::TearDown();
  }
  // The window point; the mapping set again first, since a window-less
  // editor's redraw drops it.
  LPARAM At(const FPOINT& layout) {
    Map();
    const POINT p = editor.RealToWindow(layout);
    return MAKELPARAM(p.x, p.y);
  }
  FPOINT ModulePoint(CGraphic* g, int run, int index) {
    const CLEDModule* m = g->LEDParams.Runs->GetAt(run)->GetModule(index);
    return g->LocalToLayoutPoint(m->x, m->y);
  }
  CLEDPowerSupplyTool& Tool() {
    if (!tool_) {
      tool_ = new CLEDPowerSupplyTool();
      tool_->InitTool(&editor, 0, 0);
      // The tool's drawing start leaves a window-less editor unmapped.
      Map();
    }
    return *tool_;
  }
  CGraphic* PlaceSupply(float x, float y) {
    CGraphic* s = CreatePowerSupplyGraphic(editor, chosen_, nullptr);
    s->MoveTopLeftTo(x, y);
    return s;
  }
  FPOINT Centre(CGraphic* g) {
    const FRECT r = g->GetRotatedBounds();
    return FPOINT((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  CLEDPowerSupplyTool* tool_ = nullptr;
};

TEST_F(PowerSupplyToolTest, ALeadDragAttachesDetachesAndIsOneUndoStep) {
  CGraphic* a = Letter("A", 0, {3}, 1.0f);
  CGraphic* supply = PlaceSupply(8, 6);
  history.Clear();
  CLEDRun* run = a->LEDParams.Runs->GetAt(0);
  ASSERT_TRUE(a->IsLED());
  const FPOINT first = ModulePoint(a, 0, 0);
  const POINT pixel = editor.RealToWindow(first);
  const FPOINT back = editor.WindowToReal(pixel.x, pixel.y);
  ASSERT_NEAR(back.x, first.x, 0.1f);
  ASSERT_NEAR(back.y, first.y, 0.1f);
  ASSERT_NE(FindModuleAt(a, first), nullptr) << first.x << "," << first.y;

  // From the first module the lead leaves the first module.
  Tool().OnLButtonDown(MK_LBUTTON, At(ModulePoint(a, 0, 0)));
  ASSERT_TRUE(Tool().IsLeadDragging());
  EXPECT_TRUE(run->PowerSupply.Flags & kLeadFromFirstModule);
  Tool().OnMouseMove(MK_LBUTTON, At(Centre(supply)));
  EXPECT_EQ(Tool().GetTarget(), supply);
  EXPECT_EQ(run->PowerSupply.Link, supply->LEDParams.PowerSupply.Link);
  EXPECT_TRUE(Tool().HasLead());
  // Away again in the same drag: detached.
  Tool().OnMouseMove(MK_LBUTTON, At(FPOINT(20, 15)));
  EXPECT_FALSE(run->PowerSupply.IsSet());
  Tool().OnLButtonUp(0, At(FPOINT(20, 15)));
  EXPECT_EQ(history.GetSize(), 0);

  Map();
  ASSERT_EQ(FindModuleAt(a, ModulePoint(a, 0, 1)), run->GetModule(1)) << a->PixelsToLocal(0);
  // From another module: the last; the drag ending on the supply is one
  // step, undone to no supply.
  Tool().OnLButtonDown(MK_LBUTTON, At(ModulePoint(a, 0, 1)));
  run = a->LEDParams.Runs->GetAt(0);
  EXPECT_TRUE(run->PowerSupply.Flags & kLeadFromLastModule);
  EXPECT_FALSE(run->PowerSupply.Flags & kLeadFromFirstModule);
  Tool().OnMouseMove(MK_LBUTTON, At(Centre(supply)));
  Tool().OnLButtonUp(0, At(Centre(supply)));
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_EQ(a->LEDParams.Runs->GetAt(0)->PowerSupply.Link, supply->LEDParams.PowerSupply.Link);
  EXPECT_EQ(supply->LEDParams.PowerSupply.ModuleCount, 3);
  history.Undo();
  EXPECT_FALSE(a->LEDParams.Runs->GetAt(0)->PowerSupply.IsSet());

  // A drag that detaches the attached run restores the attachment on undo.
  history.Redo();
  ASSERT_EQ(a->LEDParams.Runs->GetAt(0)->PowerSupply.Link, supply->LEDParams.PowerSupply.Link);
  Tool().OnLButtonDown(MK_LBUTTON, At(ModulePoint(a, 0, 2)));
  Tool().OnMouseMove(MK_LBUTTON, At(Centre(supply)));
  Tool().OnMouseMove(MK_LBUTTON, At(FPOINT(20, 15)));
  Tool().OnLButtonUp(0, At(FPOINT(20, 15)));
  EXPECT_FALSE(a->LEDParams.Runs->GetAt(0)->PowerSupply.IsSet());
  history.Undo();
  EXPECT_EQ(a->LEDParams.Runs->GetAt(0)->PowerSupply.Link, supply->LEDParams.PowerSupply.Link);
}

TEST_F(PowerSupplyToolTest, TheTargetShowsItsSelectionHandlesWhileTheLeadIsOverIt) {
  CGraphic* a = Letter("A", 0, {3}, 1.0f);
  CGraphic* supply = PlaceSupply(8, 6);
  // The tool's overlay painted on white: how many of the supply's eight
  // handle points are no longer white.
  auto handlesShown = [&] {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 800, 400);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 800, 400};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    Map();
    editor.m_hDC = dc;
    Tool().OnPaint();
    editor.m_hDC = nullptr;
    FPOINT frame[8];
    supply->GetFramePoints(frame);
    int shown = 0;
    for (const FPOINT& point : frame) {
      const POINT p = editor.RealToWindow(point);
      shown += (GetPixel(dc, p.x, p.y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return shown;
  };
  Tool().OnLButtonDown(MK_LBUTTON, At(ModulePoint(a, 0, 0)));
  Tool().OnMouseMove(MK_LBUTTON, At(Centre(supply)));
  ASSERT_EQ(Tool().GetTarget(), supply);
  EXPECT_EQ(handlesShown(), 8);
  Tool().OnMouseMove(MK_LBUTTON, At(FPOINT(20, 15)));
  EXPECT_EQ(handlesShown(), 0);
  Tool().OnLButtonUp(0, At(FPOINT(20, 15)));
}

TEST_F(PowerSupplyToolTest, BoxSelectsRunsAddsWithShiftAndSingleModulesWithCtrl) {
  // Two runs: y = 0.5 (3 modules) and y = 1 (3 modules) of 1.5 W each.
  CGraphic* a = Letter("A", 0, {3, 3}, 1.5f);
  // The power-supply pane hears the watts of the selected modules.
  HWND parent = MakeTestParentWindow(260, 400);
  auto pane = std::make_unique<CLEDPSList>(parent);
  ASSERT_EQ(GetLEDPSList(), pane.get());
  const CLEDRuns* runs = a->LEDParams.Runs;
  auto selected = [&](int run) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += runs->GetAt(run)->GetModule(i)->IsSelected() ? 1 : 0;
    return n;
  };
  // A box around the first module of each run, from outside the letter.
  auto drag = [&](WPARAM keys, const FPOINT& from, const FPOINT& to) {
    Tool().OnLButtonDown(MK_LBUTTON | keys, At(from));
    Tool().OnMouseMove(MK_LBUTTON | keys, At(to));
    Tool().OnLButtonUp(keys, At(to));
  };
  const FPOINT below(-0.5f, 0.3f);
  drag(0, below, FPOINT(0.35f, 0.7f));  // the lower run's first module
  EXPECT_EQ(selected(0), 3);
  EXPECT_EQ(selected(1), 0);
  EXPECT_FLOAT_EQ(pane->GetSelectedWatts(), 4.5f);
  drag(MK_SHIFT, FPOINT(-0.5f, 0.8f), FPOINT(0.35f, 1.2f));  // adds the upper run
  EXPECT_EQ(selected(0), 3);
  EXPECT_EQ(selected(1), 3);
  EXPECT_FLOAT_EQ(pane->GetSelectedWatts(), 9.0f);
  drag(0, FPOINT(-0.5f, 0.8f), FPOINT(0.35f, 1.2f));  // replaces
  EXPECT_EQ(selected(0), 0);
  EXPECT_EQ(selected(1), 3);
  drag(MK_CONTROL, below, FPOINT(0.35f, 0.7f));  // one module only
  EXPECT_EQ(selected(0), 1);
  EXPECT_TRUE(runs->GetAt(0)->GetModule(0)->IsSelected());
  EXPECT_EQ(selected(1), 0);
  EXPECT_FLOAT_EQ(pane->GetSelectedWatts(), 1.5f);
  EXPECT_EQ(history.GetSize(), 0);
  pane.reset();
  DestroyWindow(parent);
}
