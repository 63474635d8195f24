// The text-on-path editor on a layout editor: the S-shaped default path and
// the effect switched on, a text that has the effect keeping its path, Add
// Curve and Delete Curve with their limits, the start point that selects
// nothing, Shift-click between arc and line, the arc-radius rule, the
// editor's own undo of each edit, the commit as one undo step and Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/ActionGroup.h"
#include "effects/EffectList.h"
#include "effects/kinds/TextOnPathEffect.h"
#include "geometry/veclist.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/NativeFontScope.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "tools/distort/DistortionTool.h"
#include "tools/distort/TextOnPathDistorter.h"

namespace {

namespace fs = std::filesystem;

std::vector<VEC> PathOf(const CTextOnPathEffect& e) {
  return std::vector<VEC>(e.Path, e.Path + e.PathCount);
}

class TextOnPathEditorTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    fonts_ = std::make_unique<NativeFontScope>(folder / "fonts");
  }
  void TearDown() override {
    if (tool) DestroyEditTool(tool, &editor);
    tool = nullptr;
    fonts_.reset();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  CGraphic* Text(const char* words) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, words);
    def.Height = 1;
    def.FlagBits = PF_NEWSPACING;
    CTextEngine::Instance().CreateText(g, def, &editor, 1);
    g->Org = FPOINT(2, 2);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }
  CTextOnPathDistorter* Start(CGraphic* text) {
    editor.SelectGraphic(text);
    tool = reinterpret_cast<CDistortionTool*>(
        DistortionToolProc(nullptr, &editor, kToolMsgCreate, kDistortTextOnPath, 0));
    return tool ? dynamic_cast<CTextOnPathDistorter*>(tool->GetDistorter()) : nullptr;
  }
  void End() {
    DestroyEditTool(tool, &editor);
    tool = nullptr;
  }
  static std::vector<FPOINT> Ends(const CGraphic& g) {
    std::vector<FPOINT> out;
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) out.push_back(v->end);
    return out;
  }

  CDistortionTool* tool = nullptr;
  std::unique_ptr<NativeFontScope> fonts_;
};

// From the text's bottom-left to its bottom-right corner, the first
// control point raised and the second lowered by 0.3 of the length; the
// preview follows the path and the commit stores the effect switched on in
// one undo step, which undo takes back.
TEST_F(TextOnPathEditorTest, APlainTextGetsTheSPathAndTheEffectOn) {
  CGraphic* text = Text("OPEN LATE");
  const std::vector<FPOINT> straight = Ends(*text);
  const FRECT b = text->Actual;
  CTextOnPathDistorter* top = Start(text);
  ASSERT_NE(top, nullptr);
  // The text is not re-based for the edit: its letters stay where they are.
  EXPECT_EQ(Ends(*text), straight);
  const std::vector<VEC> path = PathOf(top->Effect());
  ASSERT_EQ(path.size(), 2u);
  EXPECT_TRUE(path[0].IsStart());
  EXPECT_EQ(path[0].end, FPOINT(b.left, b.bottom));
  EXPECT_TRUE(path[1].IsBezier() && path[1].IsEnd());
  EXPECT_EQ(path[1].end, FPOINT(b.right, b.bottom));
  const float length = b.right - b.left;
  EXPECT_NEAR(path[1].GetCP1().y, b.bottom + 0.3f * length, 1e-3);
  EXPECT_NEAR(path[1].GetCP1().x, b.left + 0.4f * length, 1e-3);
  EXPECT_NEAR(path[1].aux.y, b.bottom - 0.3f * length, 1e-3);
  EXPECT_TRUE(top->Effect().IsEnabled());
  EXPECT_NE(Ends(tool->GetDistorter()->GetPreview()), straight);
  // Nothing reaches the text before the commit.
  EXPECT_FALSE(CGraphic::IsEffectEnabled(text, EFFECT_TEXTONPATH));

  tool->Process(1);
  End();
  ASSERT_TRUE(CGraphic::IsEffectEnabled(text, EFFECT_TEXTONPATH));
  EXPECT_NE(Ends(*text), straight);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Text on Path Tool");
  history.Undo();
  EXPECT_FALSE(CGraphic::IsEffectEnabled(text, EFFECT_TEXTONPATH));
  EXPECT_EQ(Ends(*text), straight);

  // Started again on the text that has the effect, the editor keeps its path.
  history.Redo();
  CTextOnPathDistorter* again = Start(text);
  ASSERT_NE(again, nullptr);
  const std::vector<VEC> kept = PathOf(again->Effect());
  ASSERT_EQ(kept.size(), path.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].end, path[i].end);
}

TEST_F(TextOnPathEditorTest, CancelLeavesTheTextAsItWas) {
  CGraphic* text = Text("OPEN LATE");
  const std::vector<FPOINT> straight = Ends(*text);
  CTextOnPathDistorter* top = Start(text);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(top->AddCurve());
  tool->Cancel();
  End();
  EXPECT_FALSE(CGraphic::IsEffectEnabled(text, EFFECT_TEXTONPATH));
  EXPECT_EQ(Ends(*text), straight);
}

// A second curve and back; one curve cannot be deleted; the path stops at
// 49 elements; each edit is one step of the editor's undo (Ctrl+Z).
TEST_F(TextOnPathEditorTest, CurvesAreAddedAndDeletedWithinTheirLimits) {
  CTextOnPathDistorter* top = Start(Text("OPEN LATE"));
  ASSERT_NE(top, nullptr);
  const std::vector<VEC> first = PathOf(top->Effect());
  EXPECT_FALSE(top->DeleteCurve());
  EXPECT_EQ(PathOf(top->Effect()).size(), 2u);
  ASSERT_TRUE(top->AddCurve());
  std::vector<VEC> two = PathOf(top->Effect());
  ASSERT_EQ(two.size(), 3u);
  EXPECT_FALSE(two[1].IsEnd());
  EXPECT_TRUE(two[1].flags & VT_TANGENT);
  EXPECT_TRUE(two[2].IsBezier() && two[2].IsEnd());
  // Brought back to the text's width, from the same start.
  EXPECT_EQ(two[0].end, first[0].end);
  EXPECT_NEAR(two[2].end.x - two[0].end.x, first[1].end.x - first[0].end.x, 1e-3);
  EXPECT_NEAR(two[2].end.y, two[0].end.y, 1e-3);

  // Ctrl+Z takes the curve back.
  top->OnCommand(kCmdEditorUndo, 0);
  EXPECT_EQ(PathOf(top->Effect()).size(), 2u);
  EXPECT_EQ(PathOf(top->Effect())[1].end, first[1].end);

  int added = 0;
  while (top->AddCurve()) ++added;
  EXPECT_EQ(added, 47);
  EXPECT_EQ(top->Effect().PathCount, 49);
  ASSERT_TRUE(top->DeleteCurve());
  EXPECT_EQ(top->Effect().PathCount, 48);
  EXPECT_TRUE(top->Effect().Path[47].IsEnd());
}

// The start point selects nothing; a click elsewhere on the path selects
// the element; Shift-click turns an arc into a line and a line into an
// arc, each one step of the editor's undo.
TEST_F(TextOnPathEditorTest, ClicksSelectAndShiftClicksToggleArcAndLine) {
  CTextOnPathDistorter* top = Start(Text("OPEN LATE"));
  ASSERT_NE(top, nullptr);
  CGraphic& path = top->PathGraphic();
  const double tolerance = 0.05;
  const FPOINT start =
      path.LocalToLayoutPoint(top->Effect().Path[0].end.x, top->Effect().Path[0].end.y);
  EXPECT_NE(top->SelectAt(start, tolerance), 0);
  EXPECT_EQ(top->GetSelected(), nullptr);

  ASSERT_TRUE(top->ToArc());
  EXPECT_TRUE(top->Effect().Path[1].flags & VT_ARC);
  EXPECT_TRUE(top->Effect().IsSingleArc());
  const VEC arc = top->Effect().Path[1];
  const FPOINT p0 = top->Effect().Path[0].end;
  // The arc's middle, off its nodes.
  const FPOINT centre = arc.GetCentre();
  const double r = p0.DistanceTo(centre);
  const double mid = (centre.AngleTo(p0) + centre.AngleTo(arc.end)) / 2;
  FPOINT onArc(static_cast<float>(centre.x + r * std::cos(mid)),
               static_cast<float>(centre.y + r * std::sin(mid)));
  if (onArc.y < p0.y) onArc.y = static_cast<float>(2 * centre.y - onArc.y);
  const FPOINT layout = path.LocalToLayoutPoint(onArc.x, onArc.y);
  EXPECT_EQ(top->SelectAt(layout, tolerance), SEL_ARC);
  ASSERT_NE(top->GetSelected(), nullptr);

  ASSERT_TRUE(top->ToggleArcLine(top->GetSelected()));
  EXPECT_TRUE(top->Effect().Path[1].flags & VT_LINE);
  EXPECT_FALSE(top->Effect().IsSingleArc());
  ASSERT_TRUE(top->ToggleArcLine(top->GetSelected()));
  EXPECT_TRUE(top->Effect().Path[1].flags & VT_ARC);
  ASSERT_TRUE(top->Undo());
  EXPECT_TRUE(top->Effect().Path[1].flags & VT_LINE);
  ASSERT_TRUE(top->Undo());
  EXPECT_TRUE(top->Effect().Path[1].flags & VT_ARC);
  ASSERT_TRUE(top->Undo());
  EXPECT_TRUE(top->Effect().Path[1].IsBezier());
  EXPECT_FALSE(top->Undo());
}

// The radius of the selected arc: a radius that reaches gives the arc of
// that radius between the same ends, signed by its turn; one a little too
// short pulls the ends together in x until the circles meet; one far too
// short gives up after nine tries, changing nothing.
TEST_F(TextOnPathEditorTest, TheArcRadiusRuleTriesNineTimes) {
  CTextOnPathDistorter* top = Start(Text("OPEN LATE"));
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(top->ToArc());
  const FPOINT s = top->Effect().Path[0].end, e = top->Effect().Path[1].end;
  const double half = s.DistanceTo(e) / 2;
  CGraphic& path = top->PathGraphic();
  top->Select(path.Vecs->GetNext(path.Vecs->GetFirst()), SEL_ARC);
  double r = 0;
  ASSERT_TRUE(top->GetSelectedArcRadius(r));
  EXPECT_GT(r, 0);  // raised in the middle: clockwise

  struct Case {
    double radius;
    bool set;
    bool endsMoved;
  };
  std::vector<bool> signs;
  for (const Case& c :
       {Case{2 * half, true, false}, Case{-2 * half, true, false}, Case{0.85 * half, true, true},
        Case{0.3 * half, false, false}, Case{0, false, false}}) {
    SCOPED_TRACE(c.radius);
    const std::vector<VEC> before = PathOf(top->Effect());
    top->Select(path.Vecs->GetNext(path.Vecs->GetFirst()), SEL_ARC);
    EXPECT_EQ(top->SetArcRadius(c.radius), c.set);
    const std::vector<VEC> after = PathOf(top->Effect());
    if (!c.set) {
      EXPECT_EQ(after[1].end, before[1].end);
      EXPECT_EQ(after[1].aux, before[1].aux);
      continue;
    }
    double got = 0;
    ASSERT_TRUE(top->GetSelectedArcRadius(got));
    EXPECT_NEAR(std::fabs(got), std::fabs(c.radius), 1e-3 * half);
    signs.push_back(got > 0);
    EXPECT_EQ(after[1].end.x != before[1].end.x, c.endsMoved);
    top->Undo();
    EXPECT_EQ(PathOf(top->Effect())[1].end, before[1].end);
  }
  // The two signs of one radius give the two arcs, turning opposite ways.
  ASSERT_GE(signs.size(), 2u);
  EXPECT_NE(signs[0], signs[1]);
}

}  // namespace

namespace {

// The mouse: a press on the path's end node and a move beyond two pixels
// drags the node; the release ends the drag as one step of the editor's
// undo. Shift and a press on an arc make it a line.
TEST_F(TextOnPathEditorTest, TheEndNodeIsDraggedWithTheMouse) {
  // The view shows the layout rectangle (0, 0) - (20, 10), 40 pixels to
  // the unit.
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(800, 400, 0, "view"));
  REALWNDSETUP setup;
  setup.dc = surface.GetMemDC();
  setup.world.InitLBRT(0, 0, 20, 10);
  setup.device = RECT{0, 0, 800, 400};
  CTextOnPathDistorter* top = Start(Text("OPEN LATE"));
  ASSERT_NE(top, nullptr);
  editor.Setup(setup);
  CGraphic& path = top->PathGraphic();
  const FPOINT end = top->Effect().Path[1].end;
  const POINT at = editor.RealToWindow(path.LocalToLayoutPoint(end.x, end.y));
  ASSERT_EQ(top->OnLButtonDown(MK_LBUTTON, at), 0);
  ASSERT_EQ(top->GetSelectedKind(), SEL_NODE);
  const POINT up{at.x, at.y - 30};
  top->OnMouseMove(MK_LBUTTON, POINT{at.x, at.y - 10});
  top->OnMouseMove(MK_LBUTTON, up);
  top->OnLButtonUp(0, up);
  const FPOINT moved = top->Effect().Path[1].end;
  EXPECT_GT(moved.y, end.y);
  EXPECT_NEAR(moved.x, end.x, 0.05 * (end.x - top->Effect().Path[0].end.x));
  ASSERT_TRUE(top->Undo());
  EXPECT_EQ(top->Effect().Path[1].end, end);
  EXPECT_FALSE(top->Undo());

  // Shift and a press on the middle of an arc: a line.
  ASSERT_TRUE(top->ToArc());
  const FPOINT s0 = top->Effect().Path[0].end;
  const FPOINT mid((s0.x + end.x) / 2, (s0.y + end.y) / 2 + s0.DistanceTo(end) / 10);
  const POINT on = editor.RealToWindow(path.LocalToLayoutPoint(mid.x, mid.y));
  top->Select(nullptr, 0);
  ASSERT_EQ(top->OnLButtonDown(MK_LBUTTON | MK_SHIFT, on), 0);
  top->OnLButtonUp(0, on);
  EXPECT_TRUE(top->Effect().Path[1].flags & VT_LINE);
}

}  // namespace
