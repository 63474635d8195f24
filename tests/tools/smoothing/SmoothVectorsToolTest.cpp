// The smooth vectors tool over a layout view in the main frame with its bar:
// the start with Lines To Arcs on, the two conversions excluding each
// other, Close Loops greying Reorder Loops, loops closed below the gap,
// previews that record nothing, Escape leaving the graphic as it was and
// Done as one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/ShapePart.h"
#include "tests/support/VecListCompare.h"
#include "tools/smoothing/SmoothVectorsTool.h"
#include "ui/propbars/smoothing/SmoothVectorsPropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// A digitised ring: nodes every 360/n degrees, snapped to a fine grid.
std::string RoughCircle(double cx, double cy, double r, int n, double grid) {
  std::string text;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    const double x = std::round((cx + r * std::cos(a)) / grid) * grid;
    const double y = std::round((cy + r * std::sin(a)) / grid) * grid;
    char node[64];
    std::snprintf(node, sizeof node, "%s %.5f,%.5f", i == 0 ? "S" : " L", x, y);
    text += node;
  }
  return text + " E";
}

int Count(VECLIST& list, DWORD bit) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & bit) ++n;
  return n;
}

bool LastMeetsFirst(CGraphic* g) {
  VEC* last = static_cast<VEC*>(g->Vecs->GetAt(g->Vecs->GetCount() - 1));
  return last->end.DistanceTo(g->Vecs->GetFirst()->end) < 1e-4;
}

class SmoothVectorsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1145));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    InstallSmoothVectorsTool();
    rough_ = AddShapePart(Editor(), "rough", RoughCircle(5, 5, 4, 160, 0.0005));
    Editor().ZoomToGraphics(false, 0.5f, false);
    history_ = Editor().m_pHistory;
    ASSERT_NE(history_, nullptr);
  }
  void TearDown() override {
    // A layout tool command the tool posted at its end is taken first, so
    // that the tool it makes is the one ended here.
    Pump();
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // Tools > Optimize Vectors on the graphic.
  CSmoothVectorsTool* Start(CBaseGraphic* selected) {
    Editor().SelectGraphic(selected, false, false, 0, 0, 0, false, true);
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdOptimizeVectors, 0);
    Pump();
    return GetSmoothVectorsTool();
  }
  // The start of "Convert Lines to Arcs": the creation argument 1.
  CSmoothVectorsTool* StartWithLinesToArcs(CBaseGraphic* selected) {
    Editor().SelectGraphic(selected, false, false, 0, 0, 0, false, true);
    // The layout tool goes first, as any start of a tool ends it.
    if (CEditTool* old = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(old, &Editor());
    }
    Editor().SetEditTool(CreateEditTool(&SmoothVectorsToolProc, &Editor(), 1, 0));
    Pump();
    return GetSmoothVectorsTool();
  }
  void Click(int id) {
    bar_->OnBarCommand(static_cast<UINT>(id));
    Pump();
  }
  // A click on a check box of the bar, as the box reports it to the bar.
  void Toggle(int id, bool on) {
    bar_->SetCheck(id, on);
    CWnd* box = bar_->FindItemControl(id);
    ASSERT_NE(box, nullptr);
    SendMessage(bar_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    Pump();
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CSmoothVectorsPropBar* bar_ = nullptr;
  CActionHistory* history_ = nullptr;
  CGraphic* rough_ = nullptr;
};

TEST_F(SmoothVectorsToolTest, LinesToArcsStartAndTheTwoConversionsExcludeEachOther) {
  CSmoothVectorsTool* tool = StartWithLinesToArcs(rough_);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(bar_->GetTool(), tool);
  EXPECT_EQ(bar_->IsItemChecked(kSVLinesToArcs), 1);
  EXPECT_EQ(bar_->IsItemChecked(kSVLinesToBeziers), 0);
  EXPECT_TRUE(bar_->IsItemEnabled(kSVLTATolerance));
  EXPECT_TRUE(bar_->IsItemEnabled(kSVSmoothTolerance));
  // The preview turned the staircase into arcs.
  ASSERT_EQ(tool->preview.Count(), 1);
  EXPECT_GT(Count(*tool->preview.At(0)->Vecs, VT_ARC), 0);
  EXPECT_EQ(Count(*rough_->Vecs, VT_ARC), 0);

  // Lines To Beziers while Lines To Arcs is on: lines to arcs wins.
  Toggle(kSVLinesToBeziers, true);
  EXPECT_EQ(tool->linesToBeziers, 0);
  EXPECT_EQ(bar_->IsItemChecked(kSVLinesToBeziers), 0);
  EXPECT_EQ(bar_->IsItemChecked(kSVLinesToArcs), 1);

  // Arcs off, then Beziers on: the Bezier rebuild, the two tolerances off.
  Toggle(kSVLinesToArcs, false);
  EXPECT_FALSE(bar_->IsItemEnabled(kSVLTATolerance));
  Toggle(kSVLinesToBeziers, true);
  EXPECT_EQ(tool->linesToBeziers, 1);
  EXPECT_EQ(tool->linesToArcs, 0);
  EXPECT_FALSE(bar_->IsItemEnabled(kSVSmoothTolerance));
  EXPECT_GT(Count(*tool->preview.At(0)->Vecs, VT_BEZIER), 0);

  // A plain start has Lines To Arcs off.
  SendMessage(Editor().GetWorkWindow(), WM_CHAR, 27, 0);
  Pump();
  tool = Start(rough_);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->linesToArcs, 0);
  EXPECT_EQ(bar_->IsItemChecked(kSVLinesToArcs), 0);
}

TEST_F(SmoothVectorsToolTest, CloseLoopsGreysReorderLoopsAndClosesOnlyBelowTheGap) {
  struct Case {
    double gap;
    bool closed;
  };
  for (const Case& c : {Case{9, true}, Case{11, false}}) {
    SCOPED_TRACE(c.gap);
    char shape[128];
    std::snprintf(shape, sizeof shape, "S 20,0 L 60,0 L 60,40 L 20,40 L 20,%g E", c.gap);
    CGraphic* open = AddShapePart(Editor(), "open", shape);
    CSmoothVectorsTool* tool = Start(open);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->preview.Count(), 1);
    EXPECT_TRUE(bar_->IsItemEnabled(kSVReorderLoops));
    EXPECT_EQ(bar_->IsItemChecked(kSVReorderLoops), 1);
    EXPECT_EQ(LastMeetsFirst(tool->preview.At(0)), c.closed);

    Toggle(kSVCloseLoops, false);
    EXPECT_EQ(tool->closeLoops, 0);
    EXPECT_FALSE(bar_->IsItemEnabled(kSVReorderLoops));
    EXPECT_EQ(bar_->IsItemChecked(kSVReorderLoops), 0);
    // The tool keeps its reorder value for later.
    EXPECT_EQ(tool->reorderLoops, 1);
    EXPECT_FALSE(LastMeetsFirst(tool->preview.At(0)));
    Toggle(kSVCloseLoops, true);
    EXPECT_TRUE(bar_->IsItemEnabled(kSVReorderLoops));
    EXPECT_EQ(bar_->IsItemChecked(kSVReorderLoops), 1);
    EXPECT_FALSE(LastMeetsFirst(open));
    SendMessage(Editor().GetWorkWindow(), WM_CHAR, 27, 0);
    Pump();
  }
}

TEST_F(SmoothVectorsToolTest, EditedValuesPreviewWithoutHistoryAndEscapeLeavesTheGraphic) {
  Pump();
  VECLIST* before = rough_->Vecs->Clone();
  CSmoothVectorsTool* tool = StartWithLinesToArcs(rough_);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(rough_->Type & EO_NODRAW);
  const int steps = history_->GetPosition();

  // A value of 0 keeps the tolerance; others are taken; the minimum length
  // takes 0 too.
  struct Case {
    int id;
    float typed;
    float* field;
    float expected;
  };
  const float keptTolerance = tool->smoothTolerance;
  for (const Case& c : {Case{kSVSmoothTolerance, 0, &tool->smoothTolerance, keptTolerance},
                        Case{kSVSmoothTolerance, 8, &tool->smoothTolerance, 8},
                        Case{kSVLTATolerance, 0, &tool->ltaTolerance, tool->ltaTolerance},
                        Case{kSVLTATolerance, 12, &tool->ltaTolerance, 12},
                        Case{kSVMaxDev, 0.002f, &tool->maxDeviation, 0.002f}}) {
    SCOPED_TRACE(c.id);
    bar_->ShowItemValue(c.id, c.typed, 0, -1e9f, 1e9f, 0);
    tool->OnItemChanged(c.id, 0x300);
    EXPECT_FLOAT_EQ(*c.field, c.expected);
  }
  // Two previews: the second starts again from the graphic.
  Click(kSVPreview);
  const std::string first = ShapeText(*tool->preview.At(0)->Vecs);
  Click(kSVPreview);
  EXPECT_EQ(ShapeText(*tool->preview.At(0)->Vecs), first);
  // A typed value previews once the edits rest, through the bar's timer.
  tool->ltaTolerance = 20;
  bar_->Setting(bar_->FindItemControl(kSVLTATolerance));
  EXPECT_TRUE(bar_->PreviewPending());
  bar_->OnPreview();
  EXPECT_FALSE(bar_->PreviewPending());
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_TRUE(SameVectors(*rough_->Vecs, *before));

  SendMessage(Editor().GetWorkWindow(), WM_CHAR, 27, 0);
  Pump();
  EXPECT_EQ(GetSmoothVectorsTool(), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_FALSE(rough_->Type & EO_NODRAW);
  // Byte for byte, but for the marks of direction and smooth nodes that
  // drawing the graphic again sets.
  VECLIST* after = rough_->Vecs->Clone();
  after->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  before->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  EXPECT_TRUE(SameVectors(*after, *before));
  VECLIST::Destroy(after);
  VECLIST::Destroy(before);
}

TEST_F(SmoothVectorsToolTest, DoneIsOneUndoStepAndWritesTheSettings) {
  VECLIST* before = rough_->Vecs->Clone();
  const int elements = rough_->Vecs->GetCount();
  CSmoothVectorsTool* tool = StartWithLinesToArcs(rough_);
  ASSERT_NE(tool, nullptr);
  Click(kSVPreview);
  const std::string previewed = ShapeText(*tool->preview.At(0)->Vecs);
  const int steps = history_->GetPosition();
  Click(kSVDone);
  Pump();
  EXPECT_EQ(GetSmoothVectorsTool(), nullptr);
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  auto* step = dynamic_cast<CActionGroup*>(history_->GetAt(steps));
  ASSERT_NE(step, nullptr);
  EXPECT_STREQ(step->GetName(), "Smooth Vectors");
  // The graphic got what the preview showed: far fewer elements, arcs.
  EXPECT_EQ(ShapeText(*rough_->Vecs), previewed);
  EXPECT_LT(rough_->Vecs->GetCount(), elements / 4);
  EXPECT_GT(Count(*rough_->Vecs, VT_ARC), 0);
  EXPECT_FALSE(rough_->Type & EO_NODRAW);
  EXPECT_FLOAT_EQ(store_.GetFloat(nullptr, "m_nSmoothVectorsTolerance", "0"), 6);
  EXPECT_EQ(store_.GetInt(nullptr, "m_bOptClose", "9"), 1);
  EXPECT_NEAR(store_.GetFloat(nullptr, "nMaxTanAllowed", "0"), 6 / 57.29577950560105, 1e-4);

  ASSERT_TRUE(history_->Undo());
  EXPECT_TRUE(SameVectors(*rough_->Vecs, *before));
  VECLIST::Destroy(before);
}

}  // namespace
