// The shadow tool over a layout view with its bar: the default shift, the
// outline percentage, the drags with the mouse, the mode buttons, Apply as
// one step and Esc changing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/ActionGroup.h"
#include "editor/BasePartEditor.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiDrawing.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/cutting/CookieCut.h"
#include "tools/shadow/ShadowTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/shadow/ShadowPropBar.h"

namespace {

using namespace cutting_test;

// Each test selects a graphic, starts the tool by its command, drives it through bar items or
// messages to the work window, and then reads the tool's fields, the bar's values, the graphic
// list and the undo history. The square from (1, 1) to (3, 3) supplies the numbers the tests
// expect. Stored settings have to be in place before the tool starts, since it takes its shift
// from them then. Done and Esc end the tool, so its pointer must not be used after either.
class ShadowToolTest : public CuttingToolTest<CShadowPropBar> {
 protected:
  UINT BarCreationId() const override { return 1092; }
  // The base set-up comes first, because the square is added to the editor it provides.
  void SetUp() override {
    CuttingToolTest::SetUp();
    InstallShadowTool();
    // A square 2 high.
    square_ = AddShapePart(Editor(), "square", Rect(1, 1, 3, 3));
  }
  // Selects the square anew on each call, so one test can start the tool several times. The result
  // is null when no shadow tool is running, so callers assert on it before using it.
  CShadowTool* Start(UINT command = kCmdShadowTool) {
    Select(square_);
    Command(command);
    return GetShadowTool();
  }
  // Returns void because ASSERT_NE needs that. A failed assert leaves only this helper, and the
  // calling test carries on.
  void Type(int id, const char* text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    Pump();
  }
  // Takes a layout point and sends it as the window pixel it falls on, so results carry pixel
  // rounding. The keys are the button state the message reports: MK_LBUTTON during a drag, and 0
  // for the release of a plain one.
  void Mouse(UINT message, const FPOINT& p, WPARAM keys) {
    const POINT at = Editor().RealToWindow(p);
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(at.x, at.y));
    Pump();
  }
  CGraphic* square_ = nullptr;
};

TEST_F(ShadowToolTest, StartsThreePercentRightAndBelowAndTakesTheOutlinePercentage) {
  CShadowTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  // The square is 2 wide and 2 high, so 3 % is 0.06. The y part is negative because y grows
  // upwards in the layout and the shadow lies below.
  EXPECT_NEAR(tool->shift.x, 0.06, 1e-5);
  EXPECT_NEAR(tool->shift.y, -0.06, 1e-5);
  EXPECT_NEAR(bar_->GetItemValue(kShShiftX, -100, 100), 0.06, 1e-3);
  // The shadow preview sits at the shift from the graphic.
  EXPECT_NEAR(tool->GetShadowPreview()->Org.x - square_->Org.x, 0.06, 1e-5);
  // 50 % of a graphic 2 high is an outline of 1.
  Type(kShOutlinePct, "50");
  EXPECT_NEAR(tool->outline, 1, 1e-5);
  // The outline box follows the percentage box, so both show the same amount in their own units.
  EXPECT_NEAR(bar_->GetItemValue(kShOutline, -100, 100), 1, 1e-3);
}

TEST_F(ShadowToolTest, AStoredShiftOutOfTheWindowGivesTheDefault) {
  // Both values are stored before Start, as a later change would not reach the running tool's
  // starting shift.
  store_.SetFloat("ShadowShift.x", 5000);
  store_.SetFloat("ShadowShift.y", -5000);
  CShadowTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  EXPECT_NEAR(tool->shift.x, 0.06, 1e-5);
  EXPECT_NEAR(tool->shift.y, -0.06, 1e-5);
}

TEST_F(ShadowToolTest, TheMouseMovesTheShadowAndAnInwardOutlineDragGivesZero) {
  CShadowTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  // The mouse lands on whole pixels.
  const double pixel = 1.5 * Editor().WindowToRealLength(1.0f);
  Mouse(WM_LBUTTONDOWN, FPOINT(2, 2), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, FPOINT(2.5f, 1.5f), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, FPOINT(2.5f, 1.5f), 0);
  // The drag adds to the shift the tool already had: 0.06 + 0.5 = 0.56 across and -0.06 - 0.5 =
  // -0.56 upwards.
  EXPECT_NEAR(tool->shift.x, 0.56, pixel);
  EXPECT_NEAR(tool->shift.y, -0.56, pixel);
  // Kept to show at the end that an outline drag leaves the shift alone. Nothing is recomputed
  // from pixels in between, so the comparison there can be exact.
  const FPOINT moved = tool->shift;
  // Shift on the right edge: outwards sets the outline, inwards past the
  // edge gives 0, never a negative amount.
  Mouse(WM_LBUTTONDOWN, FPOINT(3, 2), MK_LBUTTON | MK_SHIFT);
  // The square's right edge is at x = 3, so a pointer at 3.25 gives an outline of 0.25.
  Mouse(WM_MOUSEMOVE, FPOINT(3.25f, 2), MK_LBUTTON | MK_SHIFT);
  EXPECT_NEAR(tool->outline, 0.25, pixel);
  // The pointer is now 0.5 inside the edge, which would be -0.5 without the lower limit.
  Mouse(WM_MOUSEMOVE, FPOINT(2.5f, 2), MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(tool->outline, 0);
  Mouse(WM_LBUTTONUP, FPOINT(2.5f, 2), 0);
  EXPECT_EQ(tool->outline, 0);
  EXPECT_EQ(tool->shift.x, moved.x);
  EXPECT_EQ(tool->shift.y, moved.y);
}

// Two squares whose lower edges are 160 short lines each: 300 elements or
// more start with the partial preview, which outlines the first loop only
// until the Preview box asks for the whole graphic.
TEST_F(ShadowToolTest, ALargeGraphicStartsWithThePartialPreviewOfOneLoop) {
  std::string shape;
  // The squares span x = 1 to 3 and x = 5 to 7, and the gap between them lets the bounds tell one
  // loop from two.
  for (const float left : {1.0f, 5.0f}) {
    char text[64];
    std::snprintf(text, sizeof text, "S %g,1 ", left);
    shape += text;
    for (int i = 1; i <= 160; ++i) {
      // The step is 2 / 160, so the last line, i = 160, ends exactly on the lower-right corner at
      // left + 2.
      std::snprintf(text, sizeof text, "L %g,1 ", left + 2.0f * i / 160);
      shape += text;
    }
    // The other three sides close the loop. That makes 163 lines for each square and 326 for both,
    // above the limit of 300.
    std::snprintf(text, sizeof text, "L %g,3 L %g,3 L %g,1 E ", left + 2, left, left);
    shape += text;
  }
  CGraphic* big = AddShapePart(Editor(), "big", shape);
  ASSERT_GE(big->Vecs->GetCount(), 300);
  Select(big);
  Command(kCmdShadowTool);
  CShadowTool* tool = GetShadowTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(tool->fullPreview);
  // An outline is entered so that the face preview has vectors whose loops can be counted.
  Type(kShOutlinePct, "10");
  ASSERT_NE(tool->GetFacePreview()->Vecs, nullptr);
  EXPECT_EQ(tool->GetFacePreview()->Vecs->CountLoops(), 1);
  // The first square ends at 3 and 10 % of its height adds 0.2, while the second starts at 5. A
  // right edge below 4 therefore means that only the first was outlined.
  EXPECT_LT(tool->GetFacePreview()->Vecs->GetBounds().right, 4);
  // The box is checked before the command is handled, so it already shows the new state when the
  // tool reacts.
  bar_->SetItemCheck(kShPreview, true);
  tool->OnCommand(kShPreview, 0);
  EXPECT_TRUE(tool->fullPreview);
  EXPECT_EQ(tool->GetFacePreview()->Vecs->CountLoops(), 2);
}

TEST_F(ShadowToolTest, CastTurnsExtrudedAndPerspectiveOffAndPerspectiveTurnsExtrudedOn) {
  CShadowTool* tool = Start(kCmdPerspectiveShadowTool);
  ASSERT_NE(tool, nullptr);
  // The perspective command alone switches both flags on, since a perspective shadow is an
  // extruded one too.
  EXPECT_TRUE(tool->extruded);
  EXPECT_TRUE(tool->perspective);
  EXPECT_TRUE(tool->IsToolId(kCmdPerspectiveShadowTool));
  bar_->OnBarCommand(kShCast);
  EXPECT_TRUE(tool->cast);
  EXPECT_FALSE(tool->extruded);
  EXPECT_FALSE(tool->perspective);
  // One button changes all three flags: cast excludes the other two, and perspective brings
  // extruded with it.
  bar_->OnBarCommand(kShPerspective);
  EXPECT_FALSE(tool->cast);
  EXPECT_TRUE(tool->extruded);
  EXPECT_TRUE(tool->perspective);
}

TEST_F(ShadowToolTest, ThePerspectiveSpinnerStepsByOneBetweenZeroAndHundred) {
  CShadowTool* tool = Start(kCmdPerspectiveShadowTool);
  ASSERT_NE(tool, nullptr);
  CEditBox* box = bar_->GetItem(kShPerspPct);
  ASSERT_NE(box, nullptr);
  struct Case {
    const char* start;
    int direction;
    float expected;
  };
  // 40 goes to 41 or 39. 99.5 + 1 would be 100.5 and stops at 100, and a step up from 100 or down
  // from 0 changes nothing.
  for (const Case c : {Case{"40", 1, 41}, Case{"40", -1, 39}, Case{"99.5", 1, 100},
                       Case{"100", 1, 100}, Case{"0", -1, 0}}) {
    SCOPED_TRACE(std::string(c.start) + (c.direction > 0 ? " up" : " down"));
    Type(kShPerspPct, c.start);
    box->Spin(c.direction);
    Pump();
    EXPECT_NEAR(tool->perspectivePct, c.expected, 1e-4);
    EXPECT_NEAR(bar_->GetItemValue(kShPerspPct, -1000, 1000), c.expected, 1e-3);
  }
}

TEST_F(ShadowToolTest, ApplyIsOneStepForEachKindAndEscLeavesTheLayout) {
  for (UINT command : {kCmdShadowTool, kCmdExtrudedShadowTool, kCmdCastShadowTool}) {
    SCOPED_TRACE(command);
    // Count and position are taken again for each kind, as each round is undone before the next
    // begins.
    const int count = CountGraphics(Editor());
    const int steps = history_->GetPosition();
    ASSERT_NE(Start(command), nullptr);
    bar_->OnBarCommand(kShDone);
    Pump();
    EXPECT_EQ(GetShadowTool(), nullptr);
    // The new step sits at index steps, the position before it was added. The assert keeps GetAt
    // below from reading an index that was never filled.
    ASSERT_EQ(history_->GetPosition(), steps + 1);
    EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Shadow");
    EXPECT_EQ(CountGraphics(Editor()), count + 1);
    // The shadow lies behind the square, beyond it by the shift.
    CGraphic* shadow = nullptr;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::string(g->Name) == "square - Shadow") shadow = g;
    ASSERT_NE(shadow, nullptr);
    // The list runs from back to front, so a lower index means drawn beneath.
    EXPECT_LT(GraphicListIndex(Editor(), shadow), GraphicListIndex(Editor(), square_));
    EXPECT_FALSE(square_->Type & EO_NODRAW);
    history_->Undo();
    EXPECT_EQ(CountGraphics(Editor()), count);
    // Applying stores the tool's values, so the shift is cleared to keep one kind's result from
    // becoming the next kind's start.
    store_.SetFloat("ShadowShift.x", 0);
    store_.SetFloat("ShadowShift.y", 0);
  }
  // The values are written on apply.
  EXPECT_TRUE(store_.Contains("DropShadow"));

  const int steps = history_->GetPosition();
  const int count = CountGraphics(Editor());
  ASSERT_NE(Start(kCmdExtrudedShadowTool), nullptr);
  // 27 is the character code of the Esc key.
  SendMessage(Editor().GetWorkWindow(), WM_CHAR, 27, 0);
  Pump();
  EXPECT_EQ(GetShadowTool(), nullptr);
  // The position is compared rather than the number of steps held, because the steps undone above
  // may still be there for redo.
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_EQ(CountGraphics(Editor()), count);
  EXPECT_FALSE(square_->Type & EO_NODRAW);
}

TEST_F(ShadowToolTest, TheShadowsOfAGroupsMembersMakeAGroupOfTheirOwnInTheSameStep) {
  CGraphic* other = AddShapePart(Editor(), "other", Rect(5, 1, 7, 3));
  CGroup* group = Editor().AddNewGroup(false);
  group->SetName("pair");
  CBaseGraphic::SetOwner(square_, group, false, false);
  CBaseGraphic::SetOwner(other, group, false, false);
  // The group is rebuilt after both members have joined it, and selected only then.
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  const int count = CountGraphics(Editor());
  const int steps = history_->GetPosition();
  Command(kCmdShadowTool);
  ASSERT_NE(GetShadowTool(), nullptr);
  bar_->OnBarCommand(kShDone);
  Pump();
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  // Two shadows raise the count by two although a group is made as well, so the count leaves
  // groups out.
  EXPECT_EQ(CountGraphics(Editor()), count + 2);
  int gathered = 0;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    if (std::string(g->Name).find(" - Shadow") == std::string::npos) continue;
    CGroup* owner = CBaseGraphic::GetOwnerGroup(g);
    ASSERT_NE(owner, nullptr) << g->Name;
    EXPECT_NE(owner, group);
    EXPECT_STREQ(owner->Name, "pair - Shadow");
    ++gathered;
  }
  EXPECT_EQ(gathered, 2);
  // A single undo removes both shadows and leaves the square in its first group.
  history_->Undo();
  EXPECT_EQ(CountGraphics(Editor()), count);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(square_), group);
}

TEST_F(ShadowToolTest, InPerspectiveAGroupIsShadowedAsOneGraphicBehindItsMembers) {
  CGraphic* other = AddShapePart(Editor(), "other", Rect(5, 1, 7, 3));
  CGroup* group = Editor().AddNewGroup(false);
  group->SetName("pair");
  CBaseGraphic::SetOwner(square_, group, false, false);
  CBaseGraphic::SetOwner(other, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  const int count = CountGraphics(Editor());
  const int steps = history_->GetPosition();
  Command(kCmdPerspectiveShadowTool);
  ASSERT_NE(GetShadowTool(), nullptr);
  bar_->OnBarCommand(kShDone);
  Pump();
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  // One shadow over both squares; the combined graphic is gone again.
  EXPECT_EQ(CountGraphics(Editor()), count + 1);
  std::vector<CGraphic*> shadows;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position))
    if (std::string(g->Name).find(" - Shadow") != std::string::npos) shadows.push_back(g);
  ASSERT_EQ(shadows.size(), 1u);
  const FRECT box = shadows[0]->Actual;
  // The squares together span x = 1 to 7. A shadow of the left one alone would not reach past 5,
  // and one of the right one alone would not begin before 1.5.
  EXPECT_LT(box.left, 1.5f);
  EXPECT_GT(box.right, 5.0f);
  EXPECT_LT(GraphicListIndex(Editor(), shadows[0]), GraphicListIndex(Editor(), square_));
  EXPECT_LT(GraphicListIndex(Editor(), shadows[0]), GraphicListIndex(Editor(), other));
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(square_), group);
  EXPECT_FALSE(square_->Type & EO_NODRAW);
  history_->Undo();
  EXPECT_EQ(CountGraphics(Editor()), count);
}

TEST_F(ShadowToolTest, APickedColourColoursTheShadowAndWithBitZeroTheFace) {
  CShadowTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  const CColor6 red("Red", nullptr, RGB(255, 0, 0));
  // The colour passes through the record pointer as a CColor6, and bit 0 of the first argument
  // chooses between shadow and face.
  tool->OnColorPicked(0, reinterpret_cast<const TOOLCOLORRECORD*>(&red));
  EXPECT_STREQ(tool->shadowColor.name, "Red");
  EXPECT_FALSE(tool->faceColor.IsSet());
  const CColor6 blue("Blue", nullptr, RGB(0, 0, 255));
  tool->OnColorPicked(1, reinterpret_cast<const TOOLCOLORRECORD*>(&blue));
  EXPECT_STREQ(tool->faceColor.name, "Blue");
  // No colour: black for the shadow, none for the face.
  tool->OnColorPicked(0, nullptr);
  EXPECT_TRUE(tool->shadowColor.IsRGB());
  tool->OnColorPicked(1, nullptr);
  EXPECT_FALSE(tool->faceColor.IsSet());
  // Red is picked again because the null pick replaced it, and the applied graphic has to carry a
  // colour that can be recognised.
  tool->OnColorPicked(0, reinterpret_cast<const TOOLCOLORRECORD*>(&red));
  bar_->OnBarCommand(kShDone);
  Pump();
  CGraphic* shadow = nullptr;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position))
    if (std::string(g->Name) == "square - Shadow") shadow = g;
  ASSERT_NE(shadow, nullptr);
  EXPECT_STREQ(shadow->FillColor.name, "Red");
}

}  // namespace

namespace {

// The dark and light limits leave a wide band between them, so a blended edge pixel counts as
// neither.
bool IsDark(COLORREF c) { return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64; }
bool IsLight(COLORREF c) { return GetRValue(c) > 192 && GetGValue(c) > 192 && GetBValue(c) > 192; }

}  // namespace

// A drag step draws the shadow over the tool's saved picture of the layout
// and shows it in the window without drawing the layout again: the place
// the shadow left is clean, the place it reached is shadowed; a paint of
// the same view shows that last picture again, and a paint after the view
// changed draws it anew.
TEST_F(ShadowToolTest, DragStepsDrawOverTheSavedLayoutAndAPaintShowsTheLastPicture) {
  store_.SetFloat("ShadowShift.x", 0.5f);
  store_.SetFloat("ShadowShift.y", -0.5f);
  CShadowTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  // A full redraw fills the tool's buffers before any pixel or counter is read.
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  const CToolPreviewBuffers& buffers = tool->GetBuffers();
  ASSERT_TRUE(buffers.IsDrawn());
  // The shadow of the square (1, 1)-(3, 3) lies at (1.5, 0.5)-(3.5, 2.5).
  auto pixel = [&](const FPOINT& p) {
    const POINT at = Editor().RealToWindow(p);
    return GetPixel(Editor().m_hDC, at.x, at.y);
  };
  // The drag by (-1, 1) turns the shift into (-0.5, 0.5) and moves the shadow to (0.5, 1.5)-(2.5,
  // 3.5). The first point lies only in the old shadow and the second only in the new one, and both
  // are outside the square, so its own fill cannot affect them.
  const FPOINT left(3.25f, 0.75f), reached(0.75f, 3.25f);
  EXPECT_TRUE(IsDark(pixel(left)));
  EXPECT_TRUE(IsLight(pixel(reached)));
  const int steps = buffers.GetStepCount();
  Mouse(WM_LBUTTONDOWN, FPOINT(2, 2), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, FPOINT(1, 3), MK_LBUTTON);
  EXPECT_GT(buffers.GetStepCount(), steps);
  EXPECT_TRUE(IsLight(pixel(left)));
  EXPECT_TRUE(IsDark(pixel(reached)));
  Mouse(WM_LBUTTONUP, FPOINT(1, 3), 0);
  const int quick = buffers.GetQuickRefreshCount();
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  // The view has not changed, so this paint is answered from the saved picture and counted as
  // quick.
  EXPECT_EQ(buffers.GetQuickRefreshCount(), quick + 1);
  EXPECT_TRUE(IsLight(pixel(left)));
  EXPECT_TRUE(IsDark(pixel(reached)));
  // Another zoom: the layout and the shadow are drawn anew.
  Editor().ZoomToGraphics(false, 1.0f, false);
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  // The count stays where it was, which shows that the paint after the zoom did not reuse the old
  // picture.
  EXPECT_EQ(buffers.GetQuickRefreshCount(), quick + 1);
  EXPECT_TRUE(buffers.IsDrawn());
  // The helper converts the layout point on each call, so the same two places are found at the new
  // zoom.
  EXPECT_TRUE(IsLight(pixel(left)));
  EXPECT_TRUE(IsDark(pixel(reached)));
}
