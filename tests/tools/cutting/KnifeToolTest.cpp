// The knife over a layout view with its bar: overlap mode across two
// letters (the line extended 2 % beyond their union, each piece reaching
// half the overlap past it), gap mode in simple mode cutting exactly
// between the dragged points, a rectangle falling apart into two parts the
// default gap apart, Ctrl squaring within about 5.7 degrees, and a click
// on one point recording nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "graphics/groups/Group.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/cutting/KnifeTool.h"
#include "ui/propbars/cutting/KnifePropBar.h"

namespace {

using namespace cutting_test;

class KnifeToolTest : public CuttingToolTest<CKnifePropBar> {
 protected:
  UINT BarCreationId() const override { return 1201; }
  void SetUp() override {
    CuttingToolTest::SetUp();
    MessageBoxScript::Enable();
    InstallKnifeTool();
  }
  CKnifeTool* Start(CBaseGraphic* selected) {
    if (selected) Select(selected);
    Command(kCmdKnifeTool);
    return GetKnifeTool();
  }
  POINT At(float x, float y) { return Editor().RealToWindow(FPOINT(x, y)); }
  void Drag(POINT from, POINT to, WPARAM keys) {
    HWND w = Editor().GetWorkWindow();
    SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(from.x, from.y));
    SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(to.x, to.y));
    SendMessage(w, WM_LBUTTONUP, keys, MAKELPARAM(to.x, to.y));
    Pump();
  }
  std::vector<CGraphic*> All() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) out.push_back(g);
    return out;
  }
};

TEST_F(KnifeToolTest, OverlapModeCutsBothLettersAlongTheLineExtendedBeyondTheirUnion) {
  AddShapePart(Editor(), "A", Rect(0, 0, 2, 2));
  AddShapePart(Editor(), "B", Rect(4, 0, 6, 2));
  CKnifeTool* tool = Start(nullptr);
  ASSERT_NE(tool, nullptr);
  tool->overlapMode = 1;
  tool->selectedOnly = 0;
  tool->ExtendCutLine(FPOINT(1, 1), FPOINT(5, 1), false);
  // The union (0, 0)-(6, 2) grown by 2 % of its width on every side.
  EXPECT_NEAR(tool->cutStart.x, -0.12, 1e-5);
  EXPECT_NEAR(tool->cutEnd.x, 6.12, 1e-5);
  EXPECT_FLOAT_EQ(tool->cutStart.y, 1);
  EXPECT_FLOAT_EQ(tool->cutEnd.y, 1);
  // Drawn the other way, and on a slant: the line keeps its direction.
  tool->ExtendCutLine(FPOINT(5, 1), FPOINT(1, 1), false);
  EXPECT_NEAR(tool->cutStart.x, 6.12, 1e-5);
  EXPECT_NEAR(tool->cutEnd.x, -0.12, 1e-5);
  tool->ExtendCutLine(FPOINT(5, 1.5f), FPOINT(1, 0.5f), false);
  EXPECT_NEAR(tool->cutStart.x, 6.12, 1e-4);
  EXPECT_NEAR(tool->cutStart.y, 1.78, 1e-4);
  EXPECT_NEAR(tool->cutEnd.x, -0.12, 1e-4);
  EXPECT_NEAR(tool->cutEnd.y, 0.22, 1e-4);
  tool->ExtendCutLine(FPOINT(1, 1), FPOINT(5, 1), false);
  const int steps = history_->GetPosition();
  tool->Cut(false);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  // Two pieces of each letter: above the line down to 0.875, below it up
  // to 1.125 (half the default overlap of 0.25 past the line).
  int above = 0, below = 0;
  for (CGraphic* g : All()) {
    const FRECT b = g->GetRotatedBounds();
    SCOPED_TRACE(b.Format());
    if (b.top > 1.5f) {
      ++above;
      EXPECT_NEAR(b.bottom, 0.875, 1e-3);
      EXPECT_NEAR(LayoutArea(g), 2 * 1.125, 2e-3);
    } else {
      ++below;
      EXPECT_NEAR(b.top, 1.125, 1e-3);
    }
  }
  EXPECT_EQ(above, 2);
  EXPECT_EQ(below, 2);
  ASSERT_TRUE(history_->Undo());
  EXPECT_EQ(CountGraphics(Editor()), 2);
}

TEST_F(KnifeToolTest, GapModeCutsExactlyBetweenThePointsAndSplitsARectangle) {
  CGraphic* rect = AddShapePart(Editor(), "R", Rect(0, 0, 2, 2));
  CKnifeTool* tool = Start(rect);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->simple, 1);
  EXPECT_FLOAT_EQ(tool->gapAmount, 0.002f);
  // A line inside the rectangle: in simple mode it is not extended, so the
  // strip is a slot from y 0.5 to 1.5.
  tool->ExtendCutLine(FPOINT(1, 1.5f), FPOINT(1, 0.5f), false);
  EXPECT_EQ(tool->cutStart, FPOINT(1, 1.5f));
  EXPECT_EQ(tool->cutEnd, FPOINT(1, 0.5f));
  tool->Cut(true);
  EXPECT_NEAR(LayoutArea(rect), 4 - 0.002, 1e-5);
  ASSERT_TRUE(history_->Undo());
  EXPECT_NEAR(LayoutArea(rect), 4, 1e-6);

  // Across the whole rectangle: two parts, 0.002 apart.
  tool->ExtendCutLine(FPOINT(1, 3), FPOINT(1, -1), false);
  tool->Cut(true);
  std::vector<FRECT> parts;
  for (CGraphic* g : All()) parts.push_back(g->GetRotatedBounds());
  ASSERT_EQ(parts.size(), 2u);
  if (parts[0].left > parts[1].left) std::swap(parts[0], parts[1]);
  EXPECT_NEAR(parts[1].left - parts[0].right, 0.002, 1e-5);
  // The strip lies on the right of the drawn direction (downwards: x below 1).
  EXPECT_NEAR(parts[1].left, 1, 1e-5);
}

TEST_F(KnifeToolTest, AnOCutThroughBothSidesFallsApartIntoTwoParts) {
  // Two loops before (the ring and its hole) and two after (the halves):
  // the pieces, not the loops, decide.
  VECLIST o("VEC");
  AddLetterO(o, FPOINT(0, 0), true);
  CGraphic* letter = AddListPart(Editor(), "O", o);
  CKnifeTool* tool = Start(letter);
  ASSERT_NE(tool, nullptr);
  tool->ExtendCutLine(FPOINT(1, 3), FPOINT(1, 0), false);
  tool->Cut(true);
  EXPECT_EQ(CountGraphics(Editor()), 2);
  ASSERT_TRUE(history_->Undo());
  EXPECT_EQ(CountGraphics(Editor()), 1);
}

TEST_F(KnifeToolTest, AGroupCutInOverlapModeEndsAsTwoGroupsOneOnEachSide) {
  CGraphic* a = AddShapePart(Editor(), "A", Rect(0, 0, 2, 2));
  CGraphic* b = AddShapePart(Editor(), "B", Rect(3, 0, 5, 2));
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  CKnifeTool* tool = Start(group);
  ASSERT_NE(tool, nullptr);
  tool->overlapMode = 1;
  tool->selectedOnly = 0;
  tool->ExtendCutLine(FPOINT(1, 1), FPOINT(4, 1), false);
  tool->Cut(false);
  // Four pieces in two new groups: the upper halves and the lower ones.
  std::vector<CGroup*> groups;
  void* position = nullptr;
  while (CGroup* g = Editor().GetNextGroup(position))
    if (g != group && g->GetMemberCount() > 0) groups.push_back(g);
  ASSERT_EQ(groups.size(), 2u);
  for (CGroup* g : groups) {
    ASSERT_EQ(g->GetMemberCount(), 2);
    const FRECT first = g->GetMembers()[0]->GetRotatedBounds();
    const FRECT second = g->GetMembers()[1]->GetRotatedBounds();
    EXPECT_EQ(first.top > 1.5f, second.top > 1.5f);
  }
}

TEST_F(KnifeToolTest, CtrlSquaresTheLineWithinFiveDegreesButNotSix) {
  AddShapePart(Editor(), "R", Rect(0, 0, 10, 10));
  Editor().ZoomToGraphics(false, 0.5f, false);
  Pump();
  CKnifeTool* tool = Start(nullptr);
  ASSERT_NE(tool, nullptr);
  struct Case {
    double degrees;
    bool squared;
  } cases[] = {{5, true}, {6, false}, {85, true}, {84, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const POINT from = At(1, 1);
    const double a = c.degrees * kPi / 180, length = 300;
    const POINT to{from.x + static_cast<int>(std::lround(length * std::cos(a))),
                   from.y - static_cast<int>(std::lround(length * std::sin(a)))};
    HWND w = Editor().GetWorkWindow();
    SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(from.x, from.y));
    SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(to.x, to.y));
    const bool horizontal = tool->lineEnd.y == tool->lineStart.y;
    const bool vertical = tool->lineEnd.x == tool->lineStart.x;
    EXPECT_EQ(horizontal || vertical, c.squared);
    // Released on its start: no cut.
    SendMessage(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y));
  }
}

TEST_F(KnifeToolTest, APressAndReleaseOnOnePointCutsNothingAndRecordsNothing) {
  CGraphic* rect = AddShapePart(Editor(), "R", Rect(0, 0, 2, 2));
  Editor().ZoomToGraphics(false, 0.5f, false);
  Pump();
  ASSERT_NE(Start(rect), nullptr);
  const int steps = history_->GetPosition();
  const POINT p = At(1, 1);
  Drag(p, p, 0);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_NEAR(LayoutArea(rect), 4, 1e-6);
  // A real drag across it cuts.
  Drag(At(1, 3), At(1, -1), 0);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(CountGraphics(Editor()), 2);
  // The settings are stored when the tool ends.
  Editor().ResetEditTool(true);
  Pump();
  EXPECT_NEAR(store_.GetFloat(nullptr, "m_nKnifeGapAmt", "9"), 0.002, 1e-6);
  EXPECT_EQ(store_.GetInt(nullptr, "m_bKnifeSimple", "9"), 1);
}

}  // namespace
