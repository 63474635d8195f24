// The run edit tool and its centreline path edits on hand-made LED letters
// in a hosted layout view: the path edits with their undo steps, and the
// tool under scripted mouse input (the corner choice of a press, Ctrl-clicks
// near and far from the loop start, a reroute between two loops counted in
// runs after the regeneration, a click that records nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logs/ActivityLog.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/CentrelinePathEdits.h"
#include "ledtools/edit/LEDRunEditTool.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tools/vecedit/SelVec.h"

namespace {

class RunEditToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    onDemand_ = Globals.DrawLEDModulesOnDemand;
    Globals.DrawLEDModulesOnDemand = 1;
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
    Editor().m_PageWidth = 30;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Globals.DrawLEDModulesOnDemand = onDemand_;
    DispatchQueuedMessages();
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }

  // An LED letter in Full Auto mode on the given path, its runs built from
  // it; the current object, with an empty history.
  CGraphic* AddLetter(const std::function<void(VECLIST&)>& path, bool module = true) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("R");
    if (!g.Vecs) g.Vecs = new VECLIST("VEC");
    path(*g.Vecs);
    g.CalcBoundsFromVectors();
    g.SetFlag(3, PF3_LED, true);
    if (module) {
      const CLEDModule type = LetterModule();
      g.AssignLEDModule(&type);
    }
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    part->LEDParams.Flags = LEDF_FULLAUTO;
    part->RegenNeonTube(0, 1);
    Editor().ZoomToGraphics(false, 0.1f, false);
    Editor().SelectGraphic(part);
    History().Clear();
    DispatchQueuedMessages();
    return part;
  }
  // The tool that was the editor's goes first (it would leak otherwise).
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
  }
  CLEDRunEditTool* StartTool() {
    EndTool();
    Editor().SetEditTool(CreateEditTool(&LEDRunEditToolProc, &Editor(), 0, 0));
    return dynamic_cast<CLEDRunEditTool*>(Editor().GetTool());
  }
  LPARAM At(CGraphic* g, float x, float y) {
    const POINT p = Editor().RealToWindow(g->LocalToLayoutPoint(x, y));
    return MAKELPARAM(p.x, p.y);
  }
  void Mouse(UINT message, WPARAM keys, LPARAM at) {
    SendMessage(Editor().GetWorkWindow(), message, keys, at);
  }
  void Click(CGraphic* g, float x, float y, WPARAM keys) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(g, x, y));
    Mouse(WM_LBUTTONUP, keys, At(g, x, y));
  }
  std::string LastStepName() {
    CAction* last = History().GetPosition() > 0 ? History().GetAt(History().GetPosition() - 1)
                                                : nullptr;
    return last ? last->GetName() : "";
  }
  static int Runs(CGraphic* g) { return g->LEDParams.Runs ? g->LEDParams.Runs->GetCount() : 0; }
  // The centres of the letter's modules, run by run.
  // How many of the letter's modules the view shows: the module's green
  // at its centre on the display.
  int ShownModules(CGraphic* g) {
    int shown = 0;
    for (const FPOINT& centre : ModuleCentres(g)) {
      const POINT p = Editor().RealToWindow(CBaseGraphic::GetLayoutPoint(g, centre));
      const DWORD* at = g_Display.GetPixelPtrChecked(p.x, p.y);
      if (at && ((*at >> 16) & 0xFF) < 60 && ((*at >> 8) & 0xFF) > 180 && (*at & 0xFF) < 60)
        ++shown;
    }
    return shown;
  }
  static std::vector<FPOINT> ModuleCentres(CGraphic* g) {
    std::vector<FPOINT> centres;
    for (int r = 0; r < Runs(g); ++r)
      if (CLEDRun* run = g->LEDParams.Runs->GetAt(r))
        for (int m = 0; m < run->GetModuleCount(); ++m)
          if (CLEDModule* module = run->GetModule(m)) centres.push_back(module->GetCenter());
    return centres;
  }
  static VEC* Element(CGraphic* g, int index) { return static_cast<VEC*>(g->Vecs->GetAt(index)); }

  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
  int onDemand_ = 0;
};

// ---- The path edits.

// Each edit that changes the path is one step whose undo gives back a list
// with the checksum the path had before; one that cannot act changes
// nothing and records nothing.
TEST_F(RunEditToolTest, PathEditsAreOneStepThatUndoesToTheOriginal) {
  CGraphic* g = AddLetter([](VECLIST& l) { AddSquare(l, 0, 0, 10); });
  struct Case {
    const char* name;
    std::function<bool(CGraphic*)> edit;  // false: nothing to change
    const char* step;
  };
  const Case cases[] = {
      {"split at the loop start",
       [](CGraphic* letter) {
         SELVEC* pick = CreateSELVEC(nullptr, letter, kPickLine, letter->Vecs->GetFirst(),
                                     nullptr, true, true);
         // A closed loop's start picks its end node; the start itself is
         // passed to the split.
         pick->element = letter->Vecs->GetFirst();
         const bool split = SplitVector(letter, pick, FPOINT(1, 1), 0) != nullptr;
         DeleteSELVEC(pick, false);
         return split;
       },
       ""},
      {"split of a side",
       [](CGraphic* letter) {
         SELVEC* pick = CreateSELVEC(nullptr, letter, kPickLine, Element(letter, 1), nullptr,
                                     true, true);
         const bool split = SplitVector(letter, pick, FPOINT(4, 0.5f), 0) != nullptr;
         EXPECT_EQ(pick, nullptr);
         EXPECT_EQ(Element(letter, 1)->end, FPOINT(4, 0));
         return split;
       },
       "Add Vector"},
      {"move the opening",
       [](CGraphic* letter) {
         SELVEC* pick = CreateSELVEC(nullptr, letter, kPickNode, Element(letter, 2),
                                     &Element(letter, 2)->end, true, true);
         MoveOpening(letter, pick, true);
         EXPECT_FALSE(letter->Vecs->IsLoopClosed(letter->Vecs->GetFirst()));
         DeleteSELVEC(pick, false);
         return true;
       },
       "Move Opening"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    History().Clear();
    const int checksum = g->Vecs->Checksum();
    const int count = g->Vecs->GetCount();
    const bool changed = c.edit(g);
    EXPECT_EQ(changed, *c.step != 0);
    if (!changed) {
      EXPECT_EQ(History().GetSize(), 0);
      EXPECT_EQ(g->Vecs->Checksum(), checksum);
      continue;
    }
    ASSERT_EQ(History().GetSize(), 1);
    EXPECT_EQ(LastStepName(), c.step);
    EXPECT_NE(g->Vecs->Checksum(), checksum);
    History().Undo();
    EXPECT_EQ(g->Vecs->Checksum(), checksum);
    EXPECT_EQ(g->Vecs->GetCount(), count);
    History().Redo();
    EXPECT_NE(g->Vecs->Checksum(), checksum);
    History().Undo();
  }
}

// MoveToStartEnd keeps the loop's element count and starts and ends it on
// the picked node; an open loop's last node cannot be opened again.
TEST_F(RunEditToolTest, StartAtANodeAndNoBreakAtAnOpenLoopsEnd) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    AddSquare(l, 0, 0, 10);
    AddLoop(l, FPOINT(0, 20), {Line(10, 20), Line(10, 30)});
  });
  SELVEC* pick =
      CreateSELVEC(nullptr, g, kPickNode, Element(g, 2), &Element(g, 2)->end, true, true);
  VEC* start = MoveToStartEnd(g, pick);
  EXPECT_EQ(pick, nullptr);
  ASSERT_EQ(start, g->Vecs->GetFirst());
  EXPECT_EQ(start->end, FPOINT(10, 10));
  EXPECT_EQ(g->Vecs->FindLoopEnd(start)->end, FPOINT(10, 10));
  EXPECT_EQ(g->Vecs->GetCount(), 8);

  const int checksum = g->Vecs->Checksum();
  VEC* last = g->Vecs->GetLast();
  pick = CreateSELVEC(nullptr, g, kPickNode, last, &last->end, true, true);
  EXPECT_FALSE(BreakLoopAt(g, pick, 0, nullptr, nullptr));
  EXPECT_EQ(g->Vecs->Checksum(), checksum);
  EXPECT_EQ(g->Vecs->GetCount(), 8);
  DeleteSELVEC(pick, false);
}

// Breaking a closed loop makes it start at the picked node first, and the
// history says so; an open loop opens where it is.
TEST_F(RunEditToolTest, BreakingAClosedLoopStartsItAtThePickedNodeFirst) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    AddSquare(l, 0, 0, 10);
    AddLoop(l, FPOINT(0, 20), {Line(10, 20), Line(10, 30)});
  });
  std::vector<std::string> logged;
  CActivityLog& log = CActivityLog::Global();
  const bool wasEnabled = log.IsEnabled();
  log.SetEntryObserver([&](int, const char*, int, const char* detail) {
    if (detail && std::strncmp(detail, "VET - ", 6) == 0) logged.push_back(detail);
  });
  log.SetEnabled(true);
  struct Case {
    int element;
    std::vector<std::string> history;
  } cases[] = {{2, {"VET - BreakLoopCmd", "VET - MoveToStartEnd"}}, {6, {"VET - BreakLoopCmd"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    logged.clear();
    VEC* node = Element(g, c.element);
    const FPOINT at = node->end;
    SELVEC* pick = CreateSELVEC(nullptr, g, kPickNode, node, &node->end, true, true);
    VEC* start = nullptr;
    VEC* end = nullptr;
    ASSERT_TRUE(BreakLoopCmd(g, pick, 1, -1, &start, &end, false));
    EXPECT_EQ(logged, c.history);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->end, at);
    EXPECT_FALSE(g->Vecs->IsLoopClosed(start));
    DeleteSELVEC(pick, false);
  }
  log.SetEntryObserver(nullptr);
  log.SetEnabled(wasEnabled);
}

// Tiny elements near the point go in one "Remove Tiny" step, but not one
// that ends at a corner of 45 degrees or more.
TEST_F(RunEditToolTest, RemoveTinyKeepsCornersAndIsOneStep) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    AddLoop(l, FPOINT(0, 0),
            {Line(4, 0),
             // Short, but ending at a right-angle corner: it stays.
             Line(4.1f, 0),
             // Two short steps on the straight side beyond the corner.
             Line(4.1f, 0.1f), Line(4.1f, 0.2f), Line(4.1f, 4), Line(0, 4), Line(0, 0)});
  });
  const int checksum = g->Vecs->Checksum();
  const FPOINT near = g->LocalToLayoutPoint(4.1f, 0.1f);
  EXPECT_EQ(RemoveTinyVectors(g, near, 0.5, 0.3, 0.7853981635), 2);
  std::vector<FPOINT> ends;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) ends.push_back(v->end);
  const std::vector<FPOINT> expected = {{0, 0}, {4, 0}, {4.1f, 0}, {4.1f, 4}, {0, 4}, {0, 0}};
  EXPECT_EQ(ends, expected);
  ASSERT_EQ(History().GetSize(), 1);
  EXPECT_EQ(LastStepName(), "Remove Tiny");
  History().Undo();
  EXPECT_EQ(g->Vecs->Checksum(), checksum);
  EXPECT_EQ(g->Vecs->GetCount(), 8);
  // Without a module length (radius and length 0) nothing is tiny.
  EXPECT_EQ(RemoveTinyVectors(g, near, 0, 0, 0.7853981635), 0);
}

// A closed ring of two arcs, each tiny, keeps both: without one of them the
// ring would close on a single element and be gone. A press on it then
// opens it as it would any ring.
TEST_F(RunEditToolTest, RemoveTinyKeepsARingOfTwoArcsAndAPressOpensIt) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    AddSquare(l, -4, -4, 8);
    // Radius 0.25: each half is 0.79 long, under the 2 module lengths of
    // a tiny element, and within the press's 3 module lengths.
    l.AddVec(VEC(VT_START, 0.25f, 0));
    l.AddVec(ArcTo(-0.25f, 0, 0, 0, 3.14159265));
    l.AddVec(ArcTo(0.25f, 0, 0, 0, 3.14159265, VT_END));
  });
  const int checksum = g->Vecs->Checksum();
  EXPECT_EQ(RemoveTinyVectors(g, g->LocalToLayoutPoint(0, -0.25f), 1.5, 1.0, 0.7853981635), 0);
  EXPECT_EQ(g->Vecs->Checksum(), checksum);
  EXPECT_EQ(History().GetSize(), 0);
  ASSERT_NE(StartTool(), nullptr);
  Click(g, 0, -0.25f, MK_SHIFT);
  EXPECT_EQ(LastStepName(), "Break Open");
  EXPECT_EQ(g->Vecs->CountOpenLoops(), 1);
}

// A press whose tiny elements go places the modules anew on the path it
// leaves, as any later regeneration of that path would.
TEST_F(RunEditToolTest, APressThatRemovesTinyElementsPlacesTheModulesAnew) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    // A short jog on the bottom side, 0.2 long, turning by under 45
    // degrees at its end.
    AddLoop(l, FPOINT(0, 0),
            {Line(3.8f, 0), Line(4, 0.08f), Line(8, 0), Line(8, 8), Line(0, 8), Line(0, 0)});
  });
  const std::vector<FPOINT> before = ModuleCentres(g);
  ASSERT_NE(StartTool(), nullptr);
  Click(g, 4, 0.08f, 0);
  ASSERT_EQ(LastStepName(), "Remove Tiny");
  const std::vector<FPOINT> pressed = ModuleCentres(g);
  ASSERT_NE(pressed, before) << "the jog moved modules: the case shows nothing";
  g->RegenNeonTube(0, 1);
  EXPECT_EQ(ModuleCentres(g), pressed);
}

// ---- The tool.

// A press among several near elements takes the one ending at the
// sharpest corner above 45 degrees; at a smooth node the nearest stays.
TEST_F(RunEditToolTest, PressPicksTheSharpCornerOrTheNearest) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    // A right angle at (4, 0); nearly straight at (4, 4) and (3.9, 8).
    AddLoop(l, FPOINT(0, 0),
            {Line(4, 0), Line(4, 4), Line(3.9f, 8), Line(3.8f, 12), Line(0, 12), Line(0, 0)});
  });
  CLEDRunEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->m_Type, kLEDRunEditToolType);
  // Just above the corner (4, 0), on the side leaving it.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, At(g, 4, 0.05f));
  ASSERT_EQ(tool->GetState(), 1);
  EXPECT_EQ(tool->GetStartElement()->end, FPOINT(4, 0));
  Mouse(WM_LBUTTONUP, 0, At(g, 4, 0.05f));
  // Just above the smooth node (4, 4): no corner there, the nearest (the
  // element ending at the node) stays.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, At(g, 3.998f, 4.05f));
  ASSERT_EQ(tool->GetState(), 1);
  EXPECT_EQ(tool->GetStartElement()->end, FPOINT(4, 4));
  Mouse(WM_LBUTTONUP, 0, At(g, 3.998f, 4.05f));
  // Neither click changed the path: no step.
  EXPECT_EQ(History().GetSize(), 0);
}

// Ctrl-click within ten module lengths of the loop's start moves the
// opening; farther away it opens the loop there. Without a module every
// node but the start point is far.
TEST_F(RunEditToolTest, CtrlClickNearMovesTheOpeningFarBreaksOpen) {
  CGraphic* g = AddLetter([](VECLIST& l) { AddSquare(l, 0, 0, 8); });
  // Module length 0.5: near is within 5 of the start point (0, 0).
  EXPECT_TRUE(CLEDRunEditTool::IsFarFromLoopStart(g, Element(g, 1)));   // ends at (8, 0)
  EXPECT_FALSE(CLEDRunEditTool::IsFarFromLoopStart(g, Element(g, 4)));  // ends at (0, 0)
  ASSERT_NE(StartTool(), nullptr);
  Click(g, 8, 0, MK_CONTROL);
  EXPECT_EQ(LastStepName(), "Break Open");
  EXPECT_EQ(History().GetSize(), 1);
  EXPECT_EQ(g->Vecs->CountOpenLoops(), 1);
  History().Undo();
  EXPECT_EQ(g->Vecs->CountOpenLoops(), 0);

  History().Clear();
  Click(g, 0, 4, MK_CONTROL);  // the last side, which ends on the start
  EXPECT_EQ(LastStepName(), "Move Opening");
  EXPECT_EQ(History().GetSize(), 1);
  EXPECT_EQ(g->Vecs->CountOpenLoops(), 1);

  // Without a module every end but the start point itself is far.
  CGraphic bare;
  bare.Create(nullptr, nullptr, false);
  if (!bare.Vecs) bare.Vecs = new VECLIST("VEC");
  AddSquare(*bare.Vecs, 0, 0, 1);
  EXPECT_TRUE(CLEDRunEditTool::IsFarFromLoopStart(&bare, static_cast<VEC*>(bare.Vecs->GetAt(1))));
  EXPECT_FALSE(CLEDRunEditTool::IsFarFromLoopStart(&bare, static_cast<VEC*>(bare.Vecs->GetAt(4))));
}

// A drag from the start node of an open loop to another loop reverses the
// first loop, so that the connecting line leaves from its end, and the
// letter has one run; undo and redo give back both paths and their runs.
TEST_F(RunEditToolTest, DragFromAnOpenLoopsStartJoinsIntoOneRun) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    // The join turns by less than the runs' sharp-corner limit (30
    // degrees): one run follows the joined path.
    AddLoop(l, FPOINT(0, 0), {Line(6, 3)});
    AddLoop(l, FPOINT(-1, 0), {Line(-7, 0)});
  });
  ASSERT_EQ(Runs(g), 2);
  const int checksum = g->Vecs->Checksum();
  ASSERT_NE(StartTool(), nullptr);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, At(g, 0, 0));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, -0.5f, 0));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, -1, 0));
  Mouse(WM_LBUTTONUP, 0, At(g, -1, 0));
  EXPECT_EQ(LastStepName(), "Reroute LED Runs");
  EXPECT_EQ(History().GetSize(), 1);
  EXPECT_EQ(g->Vecs->CountLoops(), 1);
  EXPECT_EQ(g->Vecs->GetFirst()->end, FPOINT(6, 3));
  EXPECT_EQ(g->Vecs->GetLast()->end, FPOINT(-7, 0));
  EXPECT_EQ(Runs(g), 1);
  const int joined = g->Vecs->Checksum();

  History().Undo();
  EXPECT_EQ(g->Vecs->Checksum(), checksum);
  EXPECT_EQ(g->Vecs->CountLoops(), 2);
  EXPECT_EQ(Runs(g), 2);
  History().Redo();
  EXPECT_EQ(g->Vecs->Checksum(), joined);
  EXPECT_EQ(Runs(g), 1);
}

// A drag from one closed loop to another cuts both and joins them; the
// factory makes no tool without a current object.
TEST_F(RunEditToolTest, DragBetweenClosedLoopsAndNoToolWithoutObject) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    AddSquare(l, 0, 0, 6);
    AddSquare(l, 10, 0, 6);
  });
  ASSERT_NE(StartTool(), nullptr);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, At(g, 6, 3));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, 10, 3));
  Mouse(WM_LBUTTONUP, 0, At(g, 10, 3));
  EXPECT_EQ(LastStepName(), "Reroute LED Runs");
  EXPECT_EQ(g->Vecs->CountLoops(), 1);
  EXPECT_EQ(g->Vecs->CountOpenLoops(), 1);
  History().Undo();
  EXPECT_EQ(g->Vecs->CountLoops(), 2);
  EXPECT_EQ(g->Vecs->CountOpenLoops(), 0);

  EndTool();
  Editor().SelectGraphic(nullptr);
  // Without an object the run edit tool refuses; the editor falls back to
  // the part edit tool when one is installed.
  CEditTool* fallback = CreateEditTool(&LEDRunEditToolProc, &Editor(), 0, 0);
  EXPECT_EQ(dynamic_cast<CLEDRunEditTool*>(fallback), nullptr);
  if (fallback) DestroyEditTool(fallback, &Editor());
}

}  // namespace

namespace {

// A ring letter: Shift-click on the inner loop, then a drag from the outer
// loop to the inner one; undo takes back the reroute alone.
TEST_F(RunEditToolTest, UndoAfterBreakOpenAndRerouteTakesBackTheReroute) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    l.AddVec(VEC(VT_START, 4, 0));
    l.AddVec(ArcTo(0, 4, 0, 0, 1.5707963));
    l.AddVec(ArcTo(-4, 0, 0, 0, 1.5707963));
    l.AddVec(ArcTo(0, -4, 0, 0, 1.5707963));
    l.AddVec(ArcTo(4, 0, 0, 0, 1.5707963, VT_END));
    l.AddVec(VEC(VT_START, 2, 0));
    l.AddVec(ArcTo(0, -2, 0, 0, -1.5707963));
    l.AddVec(ArcTo(-2, 0, 0, 0, -1.5707963));
    l.AddVec(ArcTo(0, 2, 0, 0, -1.5707963));
    l.AddVec(ArcTo(2, 0, 0, 0, -1.5707963, VT_END));
  });
  ASSERT_NE(StartTool(), nullptr);
  Click(g, 0, -2, MK_SHIFT);
  ASSERT_EQ(LastStepName(), "Break Open");
  const int opened = g->Vecs->Checksum();
  const int openedCount = g->Vecs->GetCount();
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, At(g, 4, 0));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, 3, 0));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, 2, 0));
  Mouse(WM_LBUTTONUP, 0, At(g, 2, 0));
  ASSERT_EQ(LastStepName(), "Reroute LED Runs");
  EXPECT_EQ(History().GetSize(), 2);
  EXPECT_NE(g->Vecs->Checksum(), opened);
  History().Undo();
  EXPECT_EQ(g->Vecs->Checksum(), opened);
  EXPECT_EQ(g->Vecs->GetCount(), openedCount);
}

// The modules follow the path back and forth: after undo of a reroute on
// an opened ring they stand where they stood before it, after redo where
// the reroute put them, and the run counts go with them.
TEST_F(RunEditToolTest, UndoAndRedoOfARerouteMoveTheModulesWithThePath) {
  CGraphic* g = AddLetter([](VECLIST& l) {
    l.AddVec(VEC(VT_START, 4, 0));
    l.AddVec(ArcTo(0, 4, 0, 0, 1.5707963));
    l.AddVec(ArcTo(-4, 0, 0, 0, 1.5707963));
    l.AddVec(ArcTo(0, -4, 0, 0, 1.5707963));
    l.AddVec(ArcTo(4, 0, 0, 0, 1.5707963, VT_END));
    l.AddVec(VEC(VT_START, 2, 0));
    l.AddVec(ArcTo(0, -2, 0, 0, -1.5707963));
    l.AddVec(ArcTo(-2, 0, 0, 0, -1.5707963));
    l.AddVec(ArcTo(0, 2, 0, 0, -1.5707963));
    l.AddVec(ArcTo(2, 0, 0, 0, -1.5707963, VT_END));
  });
  ASSERT_NE(StartTool(), nullptr);
  Click(g, 0, -2, MK_SHIFT);
  ASSERT_EQ(LastStepName(), "Break Open");
  const std::vector<FPOINT> opened = ModuleCentres(g);
  const int openedRuns = Runs(g);
  ASSERT_FALSE(opened.empty());
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, At(g, 4, 0));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, 3, 0));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, At(g, 2, 0));
  Mouse(WM_LBUTTONUP, 0, At(g, 2, 0));
  ASSERT_EQ(LastStepName(), "Reroute LED Runs");
  const std::vector<FPOINT> rerouted = ModuleCentres(g);
  const int reroutedRuns = Runs(g);
  ASSERT_NE(rerouted, opened);
  ASSERT_EQ(ShownModules(g), static_cast<int>(rerouted.size()));

  // Through the editor's Undo and Redo, as Ctrl+Z and Ctrl+Y run them.
  Editor().UndoUntil(0);
  DispatchQueuedMessages();
  EXPECT_EQ(ModuleCentres(g), opened);
  EXPECT_EQ(Runs(g), openedRuns);
  EXPECT_EQ(ShownModules(g), static_cast<int>(opened.size()));
  Editor().RedoSteps();
  DispatchQueuedMessages();
  EXPECT_EQ(ModuleCentres(g), rerouted);
  EXPECT_EQ(Runs(g), reroutedRuns);
  EXPECT_EQ(ShownModules(g), static_cast<int>(rerouted.size()));
}

}  // namespace

