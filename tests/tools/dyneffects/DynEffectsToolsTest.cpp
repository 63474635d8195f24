// The dynamic contour and dynamic shadow tools over a layout view with
// their bars: starting switches the effect on as one step, typed values are
// previewed once after the update delay, previews replace each other so
// that Done leaves one step, the contour's offset drag, a group's contour
// undone, the corner buttons, the shadow tool on a dependant and in
// absolute units, a group member hidden under another one left out of the
// group's contour, a letter typed to a tool focusing the bar control of that
// mnemonic, and a running mode taking the tools' commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "editor/modes/EditorMode.h"
#include "effects/GroupContourQueue.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "raster/AGG2DrawingEngine.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/dyneffects/DynContourTool.h"
#include "tools/dyneffects/DynShadowTool.h"
#include "ui/controls/EditBox.h"
#include "ui/options/PPDefTools.h"
#include "ui/propbars/effects/DynContourPropBar.h"
#include "ui/propbars/effects/DynShadowPropBar.h"

namespace {

using namespace cutting_test;

// What both fixtures share: a square part, typing into a box, the name of
// the last step and finding a graphic by name.
template <class Bar>
class DynToolTest : public CuttingToolTest<Bar> {
 protected:
  using Base = CuttingToolTest<Bar>;
  CGraphic* SquarePart(const char* name, float l, float b, float side) {
    CGraphic* g = AddShapePart(Base::Editor(), name, Rect(l, b, l + side, b + side));
    if (!g->LinkID.IsSet()) g->AssignNewLinkId();
    return g;
  }
  void Type(int id, const char* text) {
    CEditBox* box = Base::bar_->GetItem(id);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    Pump();
  }
  CGraphic* Find(const char* name) {
    void* position = nullptr;
    while (CGraphic* g = Base::Editor().GetNextGraphic(position))
      if (std::string(g->Name) == name) return g;
    return nullptr;
  }
  std::string LastStep() {
    CAction* step = Base::history_->GetAt(Base::history_->GetPosition() - 1);
    return step ? step->GetName() : std::string();
  }
};

class DynContourToolTest : public DynToolTest<CDynContourPropBar> {
 protected:
  UINT BarCreationId() const override { return 1209; }
  void SetUp() override {
    DynToolTest::SetUp();
    InstallDynContourTool();
  }
  void TearDown() override {
    ClearPendingGroupContours();
    DynToolTest::TearDown();
  }
  CDynContourTool* Start(CBaseGraphic* object) {
    Select(object);
    Command(kCmdDynContourTool);
    return GetDynContourTool();
  }
  float ContourLeft() {
    CGraphic* c = Find("Dynamic Contour");
    return c ? c->GetRotatedBounds().left : NAN;
  }
};

TEST_F(DynContourToolTest, TypedOffsetsPreviewAfterTheDelayAndDoneLeavesOneStep) {
  CGraphic* square = SquarePart("square", 0, 0, 2);
  const int steps = history_->GetPosition();
  ASSERT_NE(Start(square), nullptr);
  // The contour is on at once, as one step.
  ASSERT_NE(Find("Dynamic Contour"), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_NEAR(ContourLeft(), 0, 2e-3);

  for (const char* typed : {"0.25", "0.5"}) {
    SCOPED_TRACE(typed);
    const float offset = static_cast<float>(std::atof(typed));
    Type(kDcOffset, typed);
    const DWORD edit = bar_->GetEditTime();
    ASSERT_NE(edit, 0u);
    EXPECT_TRUE(bar_->IsTimerRunning());
    // Not before the delay has passed; then once.
    bar_->OnTimerAt(edit + static_cast<DWORD>(PropBarAutoUpdateTimeout()));
    EXPECT_NEAR(ContourLeft(), offset == 0.25f ? 0 : -0.25f, 2e-3);
    bar_->OnTimerAt(edit + static_cast<DWORD>(PropBarAutoUpdateTimeout()) + 1);
    EXPECT_NEAR(ContourLeft(), -offset, 2e-3);
    EXPECT_EQ(bar_->GetEditTime(), 0u);
    EXPECT_FALSE(bar_->IsTimerRunning());
    EXPECT_EQ(history_->GetPosition(), steps + 1);
  }
  bar_->OnBarCommand(kDcDone);
  Pump();
  EXPECT_EQ(GetDynContourTool(), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(LastStep(), "Dynamic Contour");
  EXPECT_NEAR(ContourLeft(), -0.5f, 2e-3);
  EXPECT_FLOAT_EQ(square->Blender->DynContour.Width, 0.5f);
  // One undo takes the whole use of the tool back.
  history_->Undo();
  EXPECT_EQ(Find("Dynamic Contour"), nullptr);
  EXPECT_FALSE(square->Blender->DynContour.IsOn());
}

TEST_F(DynContourToolTest, TheMenusRouteStartsTheToolAndTheBarsButtonsAct) {
  // The frame offers a menu command to the view's command map (not to the
  // view window): the tool's command, one of the bars' show commands,
  // reaches the editor, and a click on Done ends the tool.
  CGraphic* square = SquarePart("square", 0, 0, 2);
  Select(square);
  ASSERT_TRUE(view_->OnCmdMsg(kCmdDynContourTool, CN_COMMAND, nullptr, nullptr));
  Pump();
  ASSERT_NE(GetDynContourTool(), nullptr);
  ASSERT_NE(Find("Dynamic Contour"), nullptr);
  SendMessage(bar_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kDcDone, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(GetDynContourTool(), nullptr);
  EXPECT_NE(Find("Dynamic Contour"), nullptr);
}

TEST_F(DynContourToolTest, DraggingFromTheEdgeGivesTheOffsetLessTheOutlinesReach) {
  struct Case {
    const char* what;
    float outline;  // dynamic outline width (fraction of the size 2)
    float x;        // the cursor's x, the edge being at 2
    float offset;
  } cases[] = {
      {"outward", 0, 2.3f, 0.3f},
      {"inward", 0, 1.8f, -0.2f},
      {"outward past an outline of 0.1", 0.05f, 2.3f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic* square = SquarePart(c.what, 0, 0, 2);
    if (c.outline > 0) {
      square->Blender->DynOutline.Options |= 1;
      square->Blender->DynOutline.Width = c.outline;
    }
    CDynContourTool* tool = Start(square);
    ASSERT_NE(tool, nullptr);
    tool->PressAt(FPOINT(2, 1));
    tool->DragTo(FPOINT(c.x, 1.1f));
    EXPECT_NEAR(bar_->GetItemValue(kDcOffset, 0, 0), c.offset, 2e-3);
    tool->ReleaseAt(FPOINT(c.x, 1.1f));
    EXPECT_NEAR(square->Blender->DynContour.Width, c.offset, 2e-3);
    EXPECT_FALSE(tool->IsDragging());
    Editor().SetEditTool(nullptr);
    DestroyEditTool(tool, &Editor());
  }
}

TEST_F(DynContourToolTest, CornersExcludeEachOtherAndNeedNoStrokeNorOutline) {
  CGraphic* square = SquarePart("square", 0, 0, 2);
  ASSERT_NE(Start(square), nullptr);
  ASSERT_TRUE(bar_->CornersEnabled());
  bar_->OnBarCommand(kDcRounded);
  EXPECT_EQ(square->Blender->DynContour.Options & 0x30, 0x10u);
  bar_->OnBarCommand(kDcMitered);
  EXPECT_EQ(square->Blender->DynContour.Options & 0x30, 0x20u);
  // An outline on: the buttons do nothing.
  square->Blender->DynOutline.Options |= 1;
  square->Blender->DynOutline.Width = 0.05f;
  EXPECT_FALSE(bar_->CornersEnabled());
  bar_->OnBarCommand(kDcRounded);
  EXPECT_EQ(square->Blender->DynContour.Options & 0x30, 0x20u);
}

TEST_F(DynContourToolTest, UndoingAGroupContourChangeRebuildsItAsItWas) {
  CGraphic* left = SquarePart("left", 0, 0, 2);
  CGraphic* right = SquarePart("right", 4, 0, 2);
  for (CGraphic* g : {left, right}) {
    g->Blender->DynContour.Options = 1;
    g->Blender->DynContour.Width = 0.25f;
  }
  CGroup* group = Editor().AddNewGroup(false);
  for (CGraphic* g : {left, right}) CBaseGraphic::SetOwner(g, group, false, false);
  group->Rebuild(true);
  right->Flags6 |= PF6_SINGLE_CONTOUR;
  group->UpdateContours(0, 0);
  CGraphic* contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  const FRECT before = contour->GetRotatedBounds();
  EXPECT_NEAR(before.left, -0.25f, 2e-3);

  const int steps = history_->GetPosition();
  ASSERT_NE(Start(group), nullptr);
  Type(kDcOffset, "0.5");
  bar_->OnBarCommand(kDcDone);
  Pump();
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(LastStep(), "Group Contour");
  contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  EXPECT_NEAR(contour->GetRotatedBounds().left, -0.5f, 2e-3);
  EXPECT_FLOAT_EQ(left->Blender->DynContour.Width, 0.5f);

  // Undone, the members ask for their group's contour again; the
  // deferred pass (the editor's timer) rebuilds it as it was.
  history_->Undo();
  EXPECT_FLOAT_EQ(left->Blender->DynContour.Width, 0.25f);
  EXPECT_TRUE(HasPendingGroupContours());
  Editor().RegenDirtyContours();
  int contours = 0;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position))
    contours += std::string(g->Name) == "Dynamic Group Contour";
  EXPECT_EQ(contours, 1);
  contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  const FRECT after = contour->GetRotatedBounds();
  EXPECT_NEAR(after.left, before.left, 2e-3);
  EXPECT_NEAR(after.right, before.right, 2e-3);
}

TEST_F(DynContourToolTest, AMemberFullyCoveredByAnotherGetsNoContourAndLosesItsOwn) {
  // The hidden test compares the members' regions, which the raster
  // engine's drawing leaves in their node arrays.
  ScopedRasterEngine raster(&TheFirstAGG2DrawingEngine());
  CGraphic* big = SquarePart("big", 0, 0, 4);
  CGraphic* inner = SquarePart("inner", 1, 1, 1);
  CGraphic* right = SquarePart("right", 6, 0, 2);
  for (CGraphic* g : {big, inner, right}) {
    g->Blender->DynContour.Options = 1;
    g->Blender->DynContour.Width = 0.25f;
  }
  // Grown by its own offset the inner square would reach past the big one.
  inner->Blender->DynContour.Width = 2;
  inner->UpdateDynamicContour(false);
  ASSERT_NE(Find("Dynamic Contour"), nullptr);
  CGroup* group = Editor().AddNewGroup(false);
  for (CGraphic* g : {big, inner, right}) CBaseGraphic::SetOwner(g, group, false, false);
  group->Rebuild(true);
  right->Flags6 |= PF6_SINGLE_CONTOUR;
  Editor().DBUpdate(0, nullptr);
  ASSERT_NE(big->GetRegion(true), nullptr);
  ASSERT_NE(inner->GetRegion(true), nullptr);

  group->UpdateContours(0, 0);
  CGraphic* contour = Find("Dynamic Group Contour");
  ASSERT_NE(contour, nullptr);
  const FRECT r = contour->GetRotatedBounds();
  EXPECT_NEAR(r.left, -0.25f, 2e-3) << "the inner square's offset is not in it";
  EXPECT_NEAR(r.top, 4.25f, 2e-3);
  EXPECT_NEAR(r.right, 8.25f, 2e-3);
  EXPECT_EQ(Find("Dynamic Contour"), nullptr) << "the hidden member's own contour is unlinked";
}

TEST_F(DynContourToolTest, ALetterFocusesTheFirstBarControlOfThatMnemonic) {
  CDynContourTool* tool = Start(SquarePart("square", 0, 0, 2));
  ASSERT_NE(tool, nullptr);
  // "Shadow:" comes before "Stroke:", "Keep Interior" before "Keep Arcs".
  const struct {
    WPARAM key;
    HWND focused;
  } cases[] = {
      {'S', bar_->FindItemControl(kDcSpread)->m_hWnd},
      {'f', bar_->FindItemControl(kDcFilter)->m_hWnd},
      {'K', bar_->FindItemControl(kDcKeepHoles)->m_hWnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    SetFocus(nullptr);
    EXPECT_EQ(tool->WindowProc(WM_CHAR, c.key, 0), 0);
    EXPECT_EQ(GetFocus(), c.focused);
  }
  // A digit, or a letter no label starts with, leaves the focus alone.
  for (WPARAM key : {WPARAM{'7'}, WPARAM{'z'}}) {
    SetFocus(nullptr);
    EXPECT_NE(tool->WindowProc(WM_CHAR, key, 0), 0);
    EXPECT_EQ(GetFocus(), nullptr);
  }
}

class DynShadowToolTest : public DynToolTest<CDynShadowPropBar> {
 protected:
  UINT BarCreationId() const override { return 1210; }
  void SetUp() override {
    DynToolTest::SetUp();
    InstallDynShadowTool();
  }
  CDynShadowTool* Start(CBaseGraphic* object) {
    Select(object);
    Command(kCmdDynShadowTool);
    return GetDynShadowTool();
  }
};

TEST_F(DynShadowToolTest, StartingSwitchesTheShadowOnAndDoneLeavesOneUpdateShadowStep) {
  CGraphic* square = SquarePart("square", 0, 0, 2);
  ASSERT_FALSE(square->Blender->DynShadow.IsOn());
  const int steps = history_->GetPosition();
  ASSERT_NE(Start(square), nullptr);
  EXPECT_TRUE(square->Blender->DynShadow.IsOn());
  EXPECT_FLOAT_EQ(square->Blender->DynShadow.Width, 0.01f);
  EXPECT_NE(Find("Dynamic Shadow"), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps + 1);

  // A typed spread: no preview until more than the delay has passed.
  Type(kDsAmount, "5");
  const DWORD edit = bar_->GetEditTime();
  ASSERT_NE(edit, 0u);
  bar_->OnTimerAt(edit + static_cast<DWORD>(PropBarAutoUpdateTimeout()));
  EXPECT_NE(bar_->GetEditTime(), 0u);
  bar_->OnTimerAt(edit + static_cast<DWORD>(PropBarAutoUpdateTimeout()) + 1);
  EXPECT_EQ(bar_->GetEditTime(), 0u);
  EXPECT_FLOAT_EQ(square->Blender->DynShadow.Width, 0.05f);
  bar_->OnBarCommand(kDsPreview);
  bar_->OnBarCommand(kDsPreview);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  bar_->OnBarCommand(kDsDone);
  Pump();
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(LastStep(), "Update Shadow");
  EXPECT_FLOAT_EQ(square->Blender->DynShadow.Width, 0.05f);
  history_->Undo();
  EXPECT_FALSE(square->Blender->DynShadow.IsOn());
  EXPECT_EQ(Find("Dynamic Shadow"), nullptr);
  // Redone, the shadow is built again as Done left it.
  history_->Redo();
  EXPECT_FLOAT_EQ(square->Blender->DynShadow.Width, 0.05f);
  EXPECT_NE(Find("Dynamic Shadow"), nullptr);
}

TEST_F(DynShadowToolTest, OnADependantTheSourceIsEditedAndAbsoluteUnitsDivideByTheSize) {
  CGraphic* square = SquarePart("square", 0, 0, 2);
  square->Blender->DynOutline.Options |= 1;
  square->Blender->DynOutline.Width = 0.05f;
  square->UpdateDynamicOutline(false, 0, 0);
  CGraphic* ring = Find("Dynamic Outline");
  ASSERT_NE(ring, nullptr);
  CDynShadowTool* tool = Start(ring);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetTarget(), square);
  EXPECT_TRUE(square->Blender->DynShadow.IsOn());
  EXPECT_FALSE(ring->Blender && ring->Blender->DynShadow.IsOn());
  EXPECT_FLOAT_EQ(tool->GetReferenceSize(), 2);

  bar_->OnBarCommand(kDsUnits);
  ASSERT_TRUE(bar_->IsAbsoluteUnits());
  Type(kDsShiftX, "0.1");
  EXPECT_NEAR(square->Blender->DynShadow.OffsetX, 0.1f / 2, 1e-6);
  // Rounded corners on, then the mitered button: mitered only.
  square->Blender->DynShadow.Options = (square->Blender->DynShadow.Options & ~0xCu) | 0x4;
  bar_->OnBarCommand(kDsMitered);
  EXPECT_EQ(square->Blender->DynShadow.Options & 0xC, 0x8u);
}

// A mode that records the commands it is given and ends at the second.
int g_modeCommands = 0;
std::intptr_t CountingModeProc(CEditorMode* mode, CGraphicsEditor*, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case kModeCreate:
      return reinterpret_cast<std::intptr_t>(new CEditorMode);
    case kModeDestroy:
      delete mode;
      return 0;
    case WM_COMMAND:
      return ++g_modeCommands == 2 ? 1 : 0;
    default:
      return 0;
  }
}

TEST_F(DynShadowToolTest, ARunningModeTakesTheCommandsUntilItReportsDone) {
  CDynShadowTool* tool = Start(SquarePart("square", 0, 0, 2));
  ASSERT_NE(tool, nullptr);
  g_modeCommands = 0;
  Editor().m_pMode = CreateMode(&CountingModeProc, &Editor(), 0, 0);
  ASSERT_NE(Editor().m_pMode, nullptr);
  // Cancel would end the tool; the mode takes it instead.
  EXPECT_EQ(tool->OnCommand(IDCANCEL, 0), 0);
  EXPECT_NE(Editor().m_pMode, nullptr);
  EXPECT_EQ(GetDynShadowTool(), tool);
  EXPECT_EQ(tool->OnCommand(IDCANCEL, 0), 0);
  EXPECT_EQ(Editor().m_pMode, nullptr) << "the mode reported done and was dropped";
  EXPECT_EQ(g_modeCommands, 2);
  // Without a mode the letters go to the bar.
  SetFocus(nullptr);
  EXPECT_EQ(tool->WindowProc(WM_CHAR, 'r', 0), 0);
  EXPECT_EQ(GetFocus(), bar_->FindItemControl(kDsRelief)->m_hWnd);
}

TEST_F(DynShadowToolTest, DraggingMovesTheShadowByTheReferenceSize) {
  CGraphic* square = SquarePart("square", 0, 0, 2);
  CDynShadowTool* tool = Start(square);
  ASSERT_NE(tool, nullptr);
  const float x = square->Blender->DynShadow.OffsetX, y = square->Blender->DynShadow.OffsetY;
  tool->PressAt(FPOINT(1, 1), false);
  tool->DragTo(FPOINT(1.5f, 0.8f));
  EXPECT_NEAR(square->Blender->DynShadow.OffsetX, x + 0.25f, 1e-5);
  EXPECT_NEAR(square->Blender->DynShadow.OffsetY, y - 0.1f, 1e-5);
  tool->ReleaseAt(FPOINT(1.5f, 0.8f));
  EXPECT_NEAR(square->Blender->DynShadow.OffsetX, x + 0.25f, 1e-5);
  // The release previews in place of the step before: the bar still shows
  // the new shift (in percent), and Done keeps it.
  EXPECT_NEAR(bar_->GetItemValue(kDsShiftX, 0, 0), (x + 0.25f) * 100, 1e-2);
  const float offsetY = square->Blender->DynShadow.OffsetY;
  // A spread drag: the distance from the edge, as a fraction of the size.
  tool->PressAt(FPOINT(2.4f, 1), true);
  tool->ReleaseAt(FPOINT(2.4f, 1));
  EXPECT_NEAR(square->Blender->DynShadow.Width, 0.4f / 2, 1e-4);
  bar_->OnBarCommand(kDsDone);
  Pump();
  EXPECT_NEAR(square->Blender->DynShadow.OffsetX, x + 0.25f, 1e-4);
  EXPECT_NEAR(square->Blender->DynShadow.OffsetY, offsetY, 1e-4);
  EXPECT_NEAR(square->Blender->DynShadow.Width, 0.4f / 2, 1e-4);
}

}  // namespace
