// The cookie cutter over a layout view with its bar: the cuts of letters
// against Clipper's difference with the grown cutter, the overlap rule of
// boxes that touch at a corner or cross like a plus, selection-only and the
// single target, a dough cut away entirely, the warnings given once, and
// undo bringing every dough back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/undo/ActionGroup.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/support/VecListCompare.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/cutting/CookieCutterTool.h"
#include "ui/propbars/cutting/CookieCutPropBar.h"

namespace {

using namespace cutting_test;

class CookieCutterToolTest : public CuttingToolTest<CCookieCutPropBar> {
 protected:
  UINT BarCreationId() const override { return 1202; }
  void SetUp() override {
    CuttingToolTest::SetUp();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallCookieCutterTool();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    CuttingToolTest::TearDown();
  }
  CCookieCutterTool* Start(CGraphic* cutter, float offset) {
    Select(cutter);
    Command(kCmdCookieCutter);
    CCookieCutterTool* tool = GetCookieCutterTool();
    if (tool) {
      tool->offset = offset;
      tool->Recalc();
    }
    return tool;
  }
  void Done() {
    bar_->OnBarCommand(kCCDone);
    Pump();
  }
  // The actions of the last step.
  std::vector<CAction*> LastStep() {
    auto* step = dynamic_cast<CActionGroup*>(history_->GetAt(history_->GetPosition() - 1));
    return step ? step->GetMembers() : std::vector<CAction*>{};
  }
};

TEST_F(CookieCutterToolTest, CutsLettersByTheCutterGrownByTheOffset) {
  struct Case {
    const char* name;
    LetterShape (*letter)(VECLIST&, FPOINT, bool);
    std::string cutter;
    float offset;
  };
  const Case cases[] = {
      {"O by a bar, offset 0", &AddLetterO, Rect(0.8f, -0.2f, 1.3f, 3.2f), 0},
      {"O by a bar, offset 0.25", &AddLetterO, Rect(0.8f, -0.2f, 1.3f, 3.2f), 0.25f},
      {"B by a circle, offset 0.25", &AddLetterB,
       "S 1.5,1.5 A 0.5,1.5 1,1.5 3.14159265 "
       "A 1.5,1.5 1,1.5 3.14159265 E",
       0.25f},
      {"8 by a thin bar, offset 0.05", &AddLetter8, Rect(-0.5f, 1.4f, 3.5f, 1.6f), 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST letterList("VEC");
    c.letter(letterList, FPOINT(0, 0), true);
    CGraphic* dough = AddListPart(Editor(), "dough", letterList);
    CGraphic* cutter = AddShapePart(Editor(), "cutter", c.cutter);
    dough->ReorderLoops(0, 0);
    const ClipperLib::Paths doughPaths = LayoutPaths(dough);
    const ClipperLib::Paths cutterPaths = LayoutPaths(cutter);
    const double expected = DifferenceArea(doughPaths, Grown(cutterPaths, c.offset));
    const double before = CoveredArea(doughPaths);
    const VECLIST* original = dough->Vecs->Clone();

    ASSERT_NE(Start(cutter, c.offset), nullptr);
    Done();
    EXPECT_EQ(GetCookieCutterTool(), nullptr);
    const double got = LayoutArea(dough);
    EXPECT_LT(got, before * 0.99);
    EXPECT_NEAR(got, expected, expected * 1e-3);
    // The cutter itself stays and is shown again.
    EXPECT_FALSE(cutter->Type & EO_NODRAW);
    EXPECT_NEAR(LayoutArea(cutter), CoveredArea(cutterPaths), 1e-6);

    ASSERT_TRUE(history_->Undo());
    EXPECT_NEAR(LayoutArea(dough), before, before * 1e-6);
    VECLIST::Destroy(const_cast<VECLIST*>(original));
    Editor().DeleteGraphic(dough, false, false);
    Editor().DeleteGraphic(cutter, false, false);
  }
}

TEST_F(CookieCutterToolTest, BoxesTouchingAtACornerOrCrossingLikeAPlusAreCut) {
  // The dough touches the cutter only at its corner (1, 1): it counts as
  // overlapping and is cut (nothing of it lies inside the cutter).
  CGraphic* corner = AddShapePart(Editor(), "corner", Rect(0, 0, 1, 1));
  // A vertical bar under a horizontal cutter bar: no corner of either box
  // lies in the other.
  CGraphic* plus = AddShapePart(Editor(), "plus", Rect(4.9f, 0, 5.1f, 2));
  // Far away: not cut.
  CGraphic* far = AddShapePart(Editor(), "far", Rect(10, 10, 11, 11));
  // The cutters lie on top.
  CGraphic* cutter = AddShapePart(Editor(), "cutter", Rect(1, 1, 2, 2));
  CGraphic* plusCutter = AddShapePart(Editor(), "plus cutter", Rect(4, 0.9f, 6, 1.1f));

  ASSERT_NE(Start(cutter, 0), nullptr);
  Done();
  bool cornerCut = false, farCut = false;
  for (CAction* a : LastStep()) {
    if (a->GetGraphic() == corner) cornerCut = true;
    if (a->GetGraphic() == far) farCut = true;
  }
  EXPECT_TRUE(cornerCut);
  EXPECT_FALSE(farCut);
  EXPECT_NEAR(LayoutArea(corner), 1.0, 1e-4);

  ASSERT_NE(Start(plusCutter, 0), nullptr);
  Done();
  EXPECT_NEAR(LayoutArea(plus), 0.36, 0.36e-3);
  EXPECT_EQ(plus->Vecs->CountLoops(), 2);
}

TEST_F(CookieCutterToolTest, SelectionOnlyAndTheSingleTargetCutOneGraphic) {
  CGraphic* a = AddShapePart(Editor(), "a", Rect(1, 0, 2, 2));
  CGraphic* b = AddShapePart(Editor(), "b", Rect(3, 0, 4, 2));
  CGraphic* c = AddShapePart(Editor(), "c", Rect(5, 0, 6, 2));
  CGraphic* cutter = AddShapePart(Editor(), "cutter", Rect(0, 0.9f, 10, 1.1f));

  store_.SetInt("m_bCCSelOnly", 1);
  CCookieCutterTool* tool = Start(cutter, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->selectionOnly, 1);
  // The selection moves to b while the tool runs.
  Select(b);
  Done();
  EXPECT_NEAR(LayoutArea(a), 2.0, 1e-4);
  EXPECT_NEAR(LayoutArea(b), 1.8, 1.8e-3);
  EXPECT_NEAR(LayoutArea(c), 2.0, 1e-4);

  store_.SetInt("m_bCCSelOnly", 0);
  Editor().ZoomToGraphics(false, 0.5f, false);
  Pump();
  tool = Start(cutter, 0);
  ASSERT_NE(tool, nullptr);
  // Ctrl and a click on c makes it the single target; on empty canvas the
  // target is cleared again.
  const POINT onC = Editor().RealToWindow(FPOINT(5.5f, 1.5f));
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
              MAKELPARAM(onC.x, onC.y));
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(onC.x, onC.y));
  EXPECT_EQ(tool->singleTarget, c);
  const POINT empty = Editor().RealToWindow(FPOINT(8, 5));
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
              MAKELPARAM(empty.x, empty.y));
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(empty.x, empty.y));
  EXPECT_EQ(tool->singleTarget, nullptr);
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
              MAKELPARAM(onC.x, onC.y));
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(onC.x, onC.y));
  Done();
  EXPECT_NEAR(LayoutArea(a), 2.0, 1e-4);
  EXPECT_NEAR(LayoutArea(c), 1.8, 1.8e-3);
}

TEST_F(CookieCutterToolTest, ADoughCutAwayIsDeletedInTheSameStepAndUndoBringsItBack) {
  CGraphic* inside = AddShapePart(Editor(), "inside", Rect(1, 1, 2, 2));
  CGraphic* half = AddShapePart(Editor(), "half", Rect(3, 1, 5, 2));
  // Above the cutter: not cut.
  CGraphic* above = AddShapePart(Editor(), "above", Rect(3, 3, 5, 5));
  CGraphic* cutter = AddShapePart(Editor(), "cutter", Rect(0, 0, 4, 4));
  Editor().MoveGraphicAfter(above, cutter);
  const int graphics = CountGraphics(Editor());
  const int steps = history_->GetPosition();
  ASSERT_NE(Start(cutter, 0), nullptr);
  Done();
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(CountGraphics(Editor()), graphics - 1);
  EXPECT_NEAR(LayoutArea(half), 1.0, 1e-3);
  EXPECT_NEAR(LayoutArea(above), 4.0, 1e-6);
  ASSERT_TRUE(history_->Undo());
  EXPECT_EQ(CountGraphics(Editor()), graphics);
  EXPECT_NEAR(LayoutArea(inside), 1.0, 1e-4);
  EXPECT_NEAR(LayoutArea(half), 2.0, 1e-4);
}

TEST_F(CookieCutterToolTest, SelfIntersectionsAreReportedWhileTheFirstGraphicIsCutOnly) {
  // A bow tie crosses itself; so do the cutter and both doughs.
  const std::string bowTie = "S 0,0 L 2,2 L 2,0 L 0,2 L 0,0 E";
  AddShapePart(Editor(), "first", bowTie);
  CGraphic* second = AddShapePart(Editor(), "second", "S 4,0 L 6,2 L 6,0 L 4,2 L 4,0 E");
  CGraphic* cutter =
      AddShapePart(Editor(), "cutter", "S 0.5,0.5 L 7,1.5 L 7,0.5 L 0.5,1.5 L 0.5,0.5 E");
  ASSERT_NE(Start(cutter, 0), nullptr);
  MessageBoxScript::Clear();
  Done();
  std::vector<std::string> contexts;
  for (const MessageBoxRecord& box : MessageBoxScript::Shown()) contexts.push_back(box.text);
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_NE(contexts[0].find("Context: Cookie Cut Dough Pre-processing"), std::string::npos);
  EXPECT_NE(contexts[1].find("Context: Cookie Cutter Pre-processing"), std::string::npos);
  (void)second;
}

TEST_F(CookieCutterToolTest, AWeldThatFailsLeavesTheDoughAsItWasAndNamesIt) {
  // Beyond the weld's integer range: the weld refuses the drawing.
  CGraphic* huge = AddShapePart(Editor(), "huge", Rect(0, 0, 300000, 2));
  CGraphic* cutter = AddShapePart(Editor(), "cutter", Rect(1, -1, 2, 3));
  const std::string before = ShapeText(*huge->Vecs);
  ASSERT_NE(Start(cutter, 0), nullptr);
  MessageBoxScript::Clear();
  Done();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("'huge'"), std::string::npos);
  // As it was, but for the marks of smooth nodes that drawing sets.
  VECLIST* after = huge->Vecs->Clone();
  after->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  EXPECT_EQ(ShapeText(*after), before);
  VECLIST::Destroy(after);
}

TEST_F(CookieCutterToolTest, DraggingTheCuttersEdgeSetsTheOffsetAndRemainActiveCutsAtEachClick) {
  CGraphic* dough = AddShapePart(Editor(), "dough", Rect(0, 0, 6, 2));
  CGraphic* cutter = AddShapePart(Editor(), "cutter", Rect(1, -1, 2, 3));
  Editor().ZoomToGraphics(false, 0.5f, false);
  Pump();
  CCookieCutterTool* tool = Start(cutter, 0);
  ASSERT_NE(tool, nullptr);
  HWND w = Editor().GetWorkWindow();
  // The cutter's right edge dragged 0.25 outward.
  const POINT edge = Editor().RealToWindow(FPOINT(2, 1));
  const POINT out = Editor().RealToWindow(FPOINT(2.25f, 1));
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge.x, edge.y));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(out.x, out.y));
  SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(out.x, out.y));
  const float pixel = Editor().WindowToRealLength(1);
  EXPECT_NEAR(tool->offset, 0.25, 2 * pixel);
  EXPECT_NEAR(bar_->GetItemValue(kCCOffset, 0, 0), tool->offset, 1e-3);
  // Dragged inward: no negative offset.
  const POINT in = Editor().RealToWindow(FPOINT(1.5f, 1));
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge.x, edge.y));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(in.x, in.y));
  EXPECT_EQ(tool->offset, 0);

  // Remain Active: the copy follows the pointer and each click cuts there.
  tool->remainActive = 1;
  const int steps = history_->GetPosition();
  const POINT at = Editor().RealToWindow(FPOINT(4.5f, 1));
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(history_->GetPosition(), steps + 2);
  EXPECT_EQ(GetCookieCutterTool(), tool);
  // The first click cut where the cutter lies, the second where it went.
  EXPECT_NEAR(LayoutArea(dough), 12 - 2 - 2, 12e-3);
  EXPECT_NE(Editor().GetCurrentObject(), tool->moving.get());
}

TEST_F(CookieCutterToolTest, SignedDistanceIsPositiveOutsideTheCutter) {
  // A counter-clockwise arc of radius 1 about the origin, and a line along
  // x: the sign follows the side.
  VEC arc;
  arc.SetArc(FPOINT(0, 1), FPOINT(0, 0), 1.5707963, VT_ARC);
  EXPECT_NEAR(CCookieCutterTool::SignedDistance(arc, FPOINT(1, 0), FPOINT(0, 0.5f)), 0.5, 1e-6);
  arc.SetArc(FPOINT(1, 0), FPOINT(0, 0), -1.5707963, VT_ARC);
  EXPECT_NEAR(CCookieCutterTool::SignedDistance(arc, FPOINT(0, 1), FPOINT(0, 0.5f)), -0.5, 1e-6);
  VEC line(VT_LINE, 4, 0);
  EXPECT_NEAR(CCookieCutterTool::SignedDistance(line, FPOINT(0, 0), FPOINT(2, 0.3f)), 0.3, 1e-6);
  EXPECT_NEAR(CCookieCutterTool::SignedDistance(line, FPOINT(0, 0), FPOINT(2, -0.3f)), -0.3, 1e-6);
}

}  // namespace
