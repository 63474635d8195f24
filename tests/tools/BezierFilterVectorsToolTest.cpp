// The Bezier filter tool over a layout view in the main frame with its bar:
// Close Loops greying Reorder Loops, previews on fresh copies, Esc leaving
// the selection as it was, Done on a group as one step of one action per
// member, and the options the filter does not take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/ShapePart.h"
#include "tests/support/VecListCompare.h"
#include "tools/BezierFilterVectorsTool.h"
#include "ui/propbars/BezierFilterVectorsPropBar.h"

namespace {

// Drives the filter tool through a real main frame, view and property bar, and compares the
// previews and the filtered graphics with copies taken beforehand. A test selects a graphic and
// starts the tool with Start, changes options through Click, and ends it with Done or Esc, after
// which pointers to the tool must not be used. Messages are pumped after each such step so that
// posted work has run before the checks. The settings store is a global that the fixture swaps for
// its own and puts back.
void Pump() {
  MSG m;
  // The loop ends as soon as the queue is empty; the limit keeps a window that goes on posting
  // messages from hanging the test.
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// A traced circle: nodes every 360/n degrees.
std::string Circle(float cx, float cy, float r, int n) {
  std::string text;
  for (int i = 0; i <= n; ++i) {
    // The modulo brings the last node back to angle 0, so with n = 200 node 200 prints the same
    // text as node 0 and the loop closes exactly.
    const double a = 2 * M_PI * (i % n) / n;
    char node[64];
    std::snprintf(node, sizeof node, "%s %.5f,%.5f", i == 0 ? "S" : " L", cx + r * std::cos(a),
                  cy + r * std::sin(a));
    text += node;
  }
  return text + " E";
}

int Count(const VECLIST& list, DWORD bit) {
  int n = 0;
  // The casts are there only to walk the list; nothing in it is changed.
  for (VEC* v = const_cast<VECLIST&>(list).GetFirst(); v; v = const_cast<VECLIST&>(list).GetNext(v))
    if (v->flags & bit) ++n;
  return n;
}

// The largest distance of the list's drawing, sampled, from the polyline
// of the reference's nodes.
double Deviation(CGraphic* g, const std::vector<FPOINT>& reference) {
  double worst = 0;
  std::vector<FPOINT> points;
  FPOINT last;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
    points.clear();
    // A curve stores its control points and end but not its start, so the end of the previous
    // element is passed in.
    if (v->flags & VT_BEZIER) v->ToPoints(last, 0.01, 64, points);
    if (v->flags & VT_LINE) points.push_back(v->end);
    for (const FPOINT& p : points) {
      double best = 1e30;
      for (size_t i = 0; i + 1 < reference.size(); ++i) {
        const FPOINT a = reference[i], b = reference[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // The point is projected onto the segment and t is clamped to its ends. From (0,0) to
        // (4,0), the point (5,1) gives t = 20 / 16 = 1.25, clamped to 1, so the distance is taken
        // to (4,0). Two equal nodes have no length; t = 0 then avoids a division by zero.
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::fmin(1, std::fmax(0, t));
        best = std::fmin(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
      }
      worst = std::fmax(worst, best);
    }
    // Updated for start elements too, although they add no points: the first curve of a loop
    // begins there.
    last = v->end;
  }
  return worst;
}

class BezierFilterVectorsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    // Replaced before the frame and bar are built, so that whatever they and the tool read or
    // store goes to the test's own store. TearDown restores the old one last, after the frame is
    // gone.
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1189));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    InstallBezierFilterVectorsTool();
    circle_ = AddShapePart(Editor(), "circle", Circle(5, 5, 4, 200));
    Editor().ZoomToGraphics(false, 0.5f, false);
    history_ = Editor().m_pHistory;
    ASSERT_NE(history_, nullptr);
  }
  void TearDown() override {
    // This has to precede the frame's reset, because Editor() reaches the editor through the view
    // that the frame hosts.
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
  CBezierFilterVectorsTool* Start(CBaseGraphic* selected) {
    Editor().SelectGraphic(selected, false, false, 0, 0, 0, false, true);
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdBezierFilterVectors, 0);
    Pump();
    // Null when the command did not start the tool, so callers check the result before using it.
    return GetBezierFilterVectorsTool();
  }
  void Click(int id) {
    // Calls the bar's command handler directly, which does not press the button. For a check item
    // the caller sets the new state with SetCheck first.
    bar_->OnBarCommand(static_cast<UINT>(id));
    Pump();
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CBezierFilterVectorsPropBar* bar_ = nullptr;
  CActionHistory* history_ = nullptr;
  CGraphic* circle_ = nullptr;
};

TEST_F(BezierFilterVectorsToolTest, CloseLoopsOffGreysReorderLoopsAndLeavesOpenLoopsOpen) {
  // An open loop whose end lies near its start.
  CGraphic* open = AddShapePart(Editor(), "open", "S 20,0 L 24,0 L 24,4 L 20,4 L 20,0.5 E");
  CBezierFilterVectorsTool* tool = Start(open);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->previews.size(), 1u);
  EXPECT_TRUE(bar_->IsItemEnabled(kBFReorderLoops));
  EXPECT_EQ(bar_->IsItemChecked(kBFReorderLoops), 1);
  // With Close Loops on, the preview is closed at its start.
  auto closed = [](CGraphic* g) {
    VEC* last = static_cast<VEC*>(g->Vecs->GetAt(g->Vecs->GetCount() - 1));
    return last->end == g->Vecs->GetFirst()->end;
  };
  EXPECT_TRUE(closed(tool->previews[0]));

  // The check state goes first, since the handler run by Click takes the option from it.
  bar_->SetCheck(kBFCloseLoops, false);
  Click(kBFCloseLoops);
  EXPECT_EQ(tool->optClose, 0);
  EXPECT_FALSE(bar_->IsItemEnabled(kBFReorderLoops));
  EXPECT_EQ(bar_->IsItemChecked(kBFReorderLoops), 0);
  EXPECT_FALSE(closed(tool->previews[0]));
  // The selected graphic keeps its gap of 0.5; closing happened on the preview alone.
  EXPECT_FALSE(closed(open));
}

TEST_F(BezierFilterVectorsToolTest, PreviewFiltersFreshCopiesAndEscLeavesTheSelectionAsItWas) {
  CBezierFilterVectorsTool* tool = Start(circle_);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->selection, circle_);
  // The view's first paint marks the loop's direction and smooth nodes.
  Pump();
  // Cloned only after the paint above, so that the marks set by drawing are already in the copy.
  // The test owns the clone and destroys it at the end.
  VECLIST* before = circle_->Vecs->Clone();
  // The original is hidden while the tool runs; the same flag must be gone again after Esc.
  EXPECT_TRUE(circle_->Type & EO_NODRAW);
  Click(kBFPreview);
  ASSERT_EQ(tool->previews.size(), 1u);
  const std::string first = ShapeText(*tool->previews[0]->Vecs);
  EXPECT_LE(Count(*tool->previews[0]->Vecs, VT_BEZIER), 8);
  Click(kBFPreview);
  ASSERT_EQ(tool->previews.size(), 1u);
  // Filtering the last preview again would move its control points.
  EXPECT_EQ(ShapeText(*tool->previews[0]->Vecs), first);
  EXPECT_TRUE(SameVectors(*circle_->Vecs, *before));

  // The options the filter does not take change nothing.
  tool->smoothing = 1;
  // These two are set on the tool itself, whereas the corners option goes through the bar, so its
  // way from the check item to the tool is tested as well.
  tool->minLength = 3;
  bar_->SetCheck(kBFCorners, false);
  Click(kBFCorners);
  EXPECT_EQ(tool->corners, 0);
  Click(kBFPreview);
  EXPECT_EQ(ShapeText(*tool->previews[0]->Vecs), first);

  const int steps = history_->GetPosition();
  // 27 is the character code of Esc. It ends the tool, so the tool pointer is not used from here
  // on.
  SendMessage(Editor().GetWorkWindow(), WM_CHAR, 27, 0);
  Pump();
  EXPECT_EQ(GetBezierFilterVectorsTool(), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps);
  // Byte for byte, but for the marks of direction and smooth nodes that
  // drawing the graphic again sets.
  VECLIST* after = circle_->Vecs->Clone();
  // The flags are cleared on two clones, which leaves the graphic's own list as the tool left it.
  after->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  before->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  EXPECT_TRUE(SameVectors(*after, *before));
  VECLIST::Destroy(after);
  EXPECT_FALSE(circle_->Type & EO_NODRAW);
  VECLIST::Destroy(before);
}

TEST_F(BezierFilterVectorsToolTest, DoneOnAGroupOfThreeIsOneStepWithOneActionPerMember) {
  CGraphic* second = AddShapePart(Editor(), "second", Circle(15, 5, 4, 120));
  CGraphic* third = AddShapePart(Editor(), "third", "S 20,0 L 24,0 L 24,4 L 20,4 L 20,0 E");
  CGroup* group = Editor().AddNewGroup(false);
  for (CBaseGraphic* c : {static_cast<CBaseGraphic*>(circle_), static_cast<CBaseGraphic*>(second),
                          static_cast<CBaseGraphic*>(third)})
    CBaseGraphic::SetOwner(c, group, false, false);
  // Runs once all three members have the group as their owner, so that the rebuilt group covers
  // them all.
  group->Rebuild(true);
  std::vector<FPOINT> reference;
  // The nodes are collected now because Done replaces the elements of the circle.
  for (VEC* v = circle_->Vecs->GetFirst(); v; v = circle_->Vecs->GetNext(v))
    reference.push_back(v->end);
  VECLIST* before = circle_->Vecs->Clone();
  CBezierFilterVectorsTool* tool = Start(group);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->originals.size(), 3u);
  // Copied out because the tool no longer exists after Done.
  const float maxDev = tool->maxDev;
  const int steps = history_->GetPosition();
  Click(kBFDone);
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  // The position counts the steps taken, so the old position is the index of the step just added.
  auto* step = dynamic_cast<CActionGroup*>(history_->GetAt(steps));
  ASSERT_NE(step, nullptr);
  EXPECT_STREQ(step->GetName(), "Bezier Filter Vectors");
  ASSERT_EQ(step->GetMembers().size(), 3u);
  for (CAction* a : step->GetMembers()) EXPECT_STREQ(a->GetName(), "Bezier Filter Vectors");
  EXPECT_EQ(GetBezierFilterVectorsTool(), nullptr);
  // 200 nodes: at most 8 Beziers within the deviation of the height.
  EXPECT_LE(Count(*circle_->Vecs, VT_BEZIER), 8);
  EXPECT_GE(Count(*circle_->Vecs, VT_BEZIER), 2);
  // The deviation is a share of the height, which is 8 for a radius of 4. The factor 1.02 allows
  // two percent more.
  EXPECT_LE(Deviation(circle_, reference), maxDev * 8 * 1.02);
  EXPECT_EQ(Count(*third->Vecs, VT_LINE), 4);
  // The fallback 9 is no value the option takes here, so reading 1 proves that Done stored the
  // setting.
  EXPECT_EQ(store_.GetInt(nullptr, "m_bBFOptClose", "9"), 1);

  // A single undo has to bring the circle back, since all members belong to one step.
  ASSERT_TRUE(history_->Undo());
  EXPECT_TRUE(SameVectors(*circle_->Vecs, *before));
  VECLIST::Destroy(before);
}

}  // namespace
