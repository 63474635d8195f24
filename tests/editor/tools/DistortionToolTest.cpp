// The distortion tool on a layout editor: the kinds without a tool, one
// warp as one undo step with its undo, Remove, a selection distorted in the
// frame of the whole, the Undo posted when a combined edit closes unapplied,
// the warp's handles (Shift, Ctrl) and the perspective's drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "core/undo/ActionGroup.h"
#include "effects/EffectList.h"
#include "effects/kinds/WarpEffect.h"
#include "geometry/veclist.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tools/distort/DistortionTool.h"
#include "tools/distort/PerspectiveDistorter.h"
#include "tools/distort/ShadowEffectTool.h"
#include "tools/distort/SphericalDistorter.h"
#include "tools/distort/WarpDistorter.h"

namespace {

std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

LRESULT CommandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) Commands().push_back(wParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class DistortionToolTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = CommandProc;
    wc.lpszClassName = "DistortionTestCommands";
    RegisterClass(&wc);
    window = CreateWindowEx(0, "DistortionTestCommands", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr);
    editor.m_hCommandWnd = window;
    Commands().clear();
  }
  void TearDown() override {
    if (tool) DestroyEditTool(tool, &editor);
    editor.m_hCommandWnd = nullptr;
    DestroyWindow(window);
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  void Pump() {
    MSG m;
    for (int i = 0; i < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
  }
  CDistortionTool* Start(int kind) {
    const LRESULT made = DistortionToolProc(nullptr, &editor, kToolMsgCreate, kind, 0);
    tool = reinterpret_cast<CDistortionTool*>(made);
    return tool;
  }
  void End() {
    DestroyEditTool(tool, &editor);
    tool = nullptr;
  }
  CWarpDistorter* Warp() { return dynamic_cast<CWarpDistorter*>(tool->GetDistorter()); }
  // Lifts the top edge's first control point, as a drag does.
  void LiftTop(CWarpDistorter* warp) {
    warp->Select(1, 1);
    warp->MoveSelected(FPOINT(0.4f, 1.6f), 0);
  }
  std::vector<std::string> MemberNames(CAction* action) {
    std::vector<std::string> out;
    if (auto* group = dynamic_cast<CActionGroup*>(action))
      for (CAction* member : group->GetMembers()) out.push_back(member->GetName());
    return out;
  }

  HWND window = nullptr;
  CDistortionTool* tool = nullptr;
};

TEST_F(DistortionToolTest, KindsWithoutADistorterOrATargetMakeNoTool) {
  CGraphic* square = Square("A", 1, 1, 2);
  editor.SelectGraphic(square);
  for (int kind : {kDistortArcText, kDistortCylinder, kDistortTextOnPath, 9, -1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Start(kind), nullptr);
  }
  editor.SelectGraphic(nullptr);
  EXPECT_EQ(Start(kDistortWarp), nullptr);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_STREQ(DistortionKindName(6), "Arc Text");
  EXPECT_STREQ(DistortionKindName(12), "Distort");
}

// One step "Warp Tool" holds the align step, the effect's modify step and
// the deep copy of the vectors; undo gives both back, redo both again.
TEST_F(DistortionToolTest, AWarpOnOnePartIsOneUndoStep) {
  CGraphic* square = Square("A", 1, 1, 2);
  editor.SelectGraphic(square);
  const std::string flat = ShapeText(*square->Vecs);
  ASSERT_NE(Start(kDistortWarp), nullptr);
  CWarpDistorter* warp = Warp();
  ASSERT_NE(warp, nullptr);
  LiftTop(warp);
  tool->Process(1);
  End();

  ASSERT_EQ(history.GetSize(), 1);
  CAction* step = history.GetAt(0);
  EXPECT_STREQ(step->GetName(), "Warp Tool");
  EXPECT_EQ(MemberNames(step),
            (std::vector<std::string>{"Align", "Modify Warp Effect", "Warp Effect"}));
  ASSERT_TRUE(CGraphic::IsEffectEnabled(square, EFFECT_WARP));
  const std::string warped = ShapeText(*square->Vecs);
  EXPECT_NE(warped, flat);
  EXPECT_GT(square->GetVectorBounds().Height(), 2.5f);

  history.Undo();
  EXPECT_FALSE(CGraphic::IsEffectEnabled(square, EFFECT_WARP));
  EXPECT_EQ(ShapeText(*square->Vecs), flat);
  // The graphic had no effect list before the tool made one.
  if (auto* stored = static_cast<CWarpEffect*>(square->FindEffect(EFFECT_WARP)))
    EXPECT_FLOAT_EQ(stored->Shape.Edges[1].p1.y, 1.0f);
  history.Redo();
  EXPECT_TRUE(CGraphic::IsEffectEnabled(square, EFFECT_WARP));
  EXPECT_EQ(ShapeText(*square->Vecs), warped);
}

TEST_F(DistortionToolTest, RemoveSwitchesTheEffectOff) {
  CGraphic* square = Square("A", 1, 1, 2);
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortWarp), nullptr);
  LiftTop(Warp());
  tool->Process(1);
  End();
  ASSERT_TRUE(CGraphic::IsEffectEnabled(square, EFFECT_WARP));
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortWarp), nullptr);
  tool->GetDistorter()->ApplyNow();
  End();
  EXPECT_FALSE(CGraphic::IsEffectEnabled(square, EFFECT_WARP));
  EXPECT_EQ(history.GetSize(), 2);
}

// Each member is warped in the frame of the whole selection: the member on
// the left rises on its left only as far as the whole frame's edge does,
// and no member stores the effect.
TEST_F(DistortionToolTest, ASelectionIsDistortedInTheFrameOfTheWhole) {
  CGraphic* left = Square("L", 0, 0, 2);
  CGraphic* right = Square("R", 4, 0, 2);
  editor.GroupAll(false, true, false);
  ASSERT_NE(CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject()), nullptr);
  const std::string leftFlat = ShapeText(*left->Vecs);
  ASSERT_NE(Start(kDistortWarp), nullptr);
  EXPECT_EQ(tool->m_Combined, 1);
  LiftTop(Warp());
  tool->Process(1);
  End();
  Pump();
  EXPECT_NE(ShapeText(*left->Vecs), leftFlat);
  EXPECT_FALSE(CGraphic::IsEffectEnabled(left, EFFECT_WARP));
  EXPECT_FALSE(CGraphic::IsEffectEnabled(right, EFFECT_WARP));
  // The frame loop is gone again: each member keeps its one loop.
  EXPECT_EQ(left->Vecs->CountLoops(), 1);
  EXPECT_EQ(right->Vecs->CountLoops(), 1);
  EXPECT_TRUE(std::find(Commands().begin(), Commands().end(), kCmdEditorUndo) == Commands().end());
}

TEST_F(DistortionToolTest, AnUnappliedCombinedEditPostsUndo) {
  Square("L", 0, 0, 2);
  Square("R", 4, 0, 2);
  editor.GroupAll(false, true, false);
  ASSERT_NE(Start(kDistortWarp), nullptr);
  End();
  Pump();
  EXPECT_TRUE(std::find(Commands().begin(), Commands().end(), kCmdEditorUndo) != Commands().end());
}

TEST_F(DistortionToolTest, WarpHandlesMirrorAndStraighten) {
  CGraphic* square = Square("A", 0, 0, 2);
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortWarp), nullptr);
  CWarpDistorter* warp = Warp();
  const WARPSHAPE& shape = warp->Warp().Shape;

  // The top-left corner with Shift: the top-right corner takes the mirror
  // on both edges that share it.
  warp->Select(0, 3);
  warp->MoveSelected(FPOINT(0.1f, 1.3f), 0x4);
  EXPECT_EQ(shape.Edges[0].p3, FPOINT(0.1f, 1.3f));
  EXPECT_EQ(shape.Edges[1].p0, FPOINT(0.1f, 1.3f));
  EXPECT_NEAR(shape.Edges[1].p3.x, 0.9f, 1e-6);
  EXPECT_NEAR(shape.Edges[1].p3.y, 1.3f, 1e-6);
  EXPECT_EQ(shape.Edges[2].p0, shape.Edges[1].p3);

  // Ctrl on a control point straightens its edge between its ends.
  warp->Select(3, 1);
  warp->MoveSelected(FPOINT(0.5f, -0.5f), 0x8);
  const BEZ& bottom = shape.Edges[3];
  EXPECT_NEAR(bottom.p1.y, bottom.p0.y + (bottom.p3.y - bottom.p0.y) * 0.4f, 1e-6);
  EXPECT_EQ(bottom.p0, FPOINT(1, 0));
  EXPECT_EQ(bottom.p3, FPOINT(0, 0));

  int edge = 0, index = 0;
  for (const auto& [e, i, me, mi] :
       {std::tuple{0, 3, 1, 3}, std::tuple{0, 0, 3, 0}, std::tuple{2, 0, 1, 0},
        std::tuple{2, 3, 3, 3}, std::tuple{1, 1, 1, 2}}) {
    CWarpDistorter::FindMirrorPt(e, i, edge, index);
    EXPECT_EQ(edge, me);
    EXPECT_EQ(index, mi);
  }
}

TEST_F(DistortionToolTest, PerspectiveDragsTurnAndMoveTheCamera) {
  CGraphic* square = Square("A", 0, 0, 2);
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortPerspective), nullptr);
  auto* perspective = dynamic_cast<CPerspectiveDistorter*>(tool->GetDistorter());
  ASSERT_NE(perspective, nullptr);
  CPerspectiveEffect& effect = perspective->Perspective();
  perspective->DragBy(10, 0, 0);
  EXPECT_NEAR(effect.XAngle, -1.0, 1e-9);
  perspective->DragBy(0, -10, 0);
  EXPECT_NEAR(effect.YAngle, 1.0, 1e-9);
  // dx 1, dy -5: the slope -5 turns about the vertical axis.
  perspective->DragBy(1, -5, 0);
  EXPECT_NEAR(effect.XAngle, -1.1, 1e-9);
  EXPECT_NEAR(effect.YAngle, 1.0, 1e-9);
  // Ctrl 200 pixels down from 20 would reach -20: the distance stays.
  perspective->DragBy(0, 200, 0x8);
  EXPECT_DOUBLE_EQ(effect.Distance, 20.0);
  perspective->DragBy(0, 10, 0x8);
  EXPECT_DOUBLE_EQ(effect.Distance, 18.0);
}

// The click places the ball's centre in fractions of the copy's bounds, the
// drag sets its radius over the width; the commit stores the sphere.
TEST_F(DistortionToolTest, TheSpheresCentreAndRadiusComeFromTheDrag) {
  CGraphic* square = Square("A", 0, 0, 2);
  editor.SelectGraphic(square);
  const std::string flat = ShapeText(*square->Vecs);
  ASSERT_NE(Start(kDistortSphere), nullptr);
  auto* sphere = dynamic_cast<CSphericalDistorter*>(tool->GetDistorter());
  ASSERT_NE(sphere, nullptr);
  const FRECT b = sphere->GetSourceCopy().GetVectorBounds();
  sphere->PlaceCentre(FPOINT(b.left + b.Width() / 2, b.bottom + b.Height() / 4));
  EXPECT_FLOAT_EQ(sphere->Sphere().Anchor.x, 0.5f);
  EXPECT_FLOAT_EQ(sphere->Sphere().Anchor.y, 0.25f);
  EXPECT_FLOAT_EQ(sphere->Sphere().Amount, 0);
  sphere->DragRadiusTo(FPOINT(b.left + b.Width(), b.bottom + b.Height() / 4));
  EXPECT_FLOAT_EQ(sphere->Sphere().Amount, 0.5f);
  tool->Process(1);
  End();
  EXPECT_TRUE(CGraphic::IsEffectEnabled(square, EFFECT_SPHERE));
  EXPECT_NE(ShapeText(*square->Vecs), flat);
}

// The shadow tool keeps the amount and its percentage of the reference
// size together, and the preview shows the shadow built into the result.
TEST_F(DistortionToolTest, TheShadowToolKeepsAmountAndPercentageTogether) {
  CGraphic* square = Square("A", 0, 0, 2);
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortShadow), nullptr);
  auto* shadow = dynamic_cast<CShadowEffectTool*>(tool->GetDistorter());
  ASSERT_NE(shadow, nullptr);
  shadow->SetItem(kShadowPercentItem, 25);
  EXPECT_FLOAT_EQ(shadow->Shadow().Amount, 2.5f);
  shadow->SetItem(kShadowAmountItem, 5);
  EXPECT_FLOAT_EQ(shadow->Shadow().Percent, 50);
  shadow->SetItem(kShadowAmountItem, 0);
  shadow->SetItem(kShadowShiftXItem, 1);
  EXPECT_GT(shadow->GetResult().GetVectorBounds().Width(),
            shadow->GetSourceCopy().GetVectorBounds().Width());
  // The view shows the shadow, and regenerating what it shows keeps it.
  EXPECT_EQ(tool->m_pDrawGraphic, &shadow->GetResult());
  const float wide = shadow->GetResult().GetVectorBounds().Width();
  shadow->GetResult().Regenerate(0, false, true);
  EXPECT_FLOAT_EQ(shadow->GetResult().GetVectorBounds().Width(), wide);
}

// A loop drawn counter-clockwise (as imported artwork may be) casts the
// same shadow as one drawn clockwise: the weld would keep nothing of it.
TEST_F(DistortionToolTest, TheShadowOfACounterClockwiseLoopIsNotEmpty) {
  CGraphic* square = Square("A", 0, 0, 2);
  square->Vecs->ReverseLoop(square->Vecs->GetFirst());
  square->CalcBoundsFromVectors();
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortShadow), nullptr);
  auto* shadow = dynamic_cast<CShadowEffectTool*>(tool->GetDistorter());
  ASSERT_NE(shadow, nullptr);
  shadow->SetItem(kShadowShiftXItem, 1);
  EXPECT_GT(shadow->GetResult().GetVectorCount(), 0);
  EXPECT_GT(shadow->GetResult().GetVectorBounds().Width(),
            shadow->GetSourceCopy().GetVectorBounds().Width());
}

// The tool's working copies are no graphics of the layout: recalculating
// the shadow on a bar's button moves its preview, which must not become
// the editor's current object (the editor would point at it once the tool
// is gone).
TEST_F(DistortionToolTest, ThePreviewNeverBecomesTheEditorsCurrentObject) {
  CGraphic* square = Square("A", 0, 0, 2);
  editor.SelectGraphic(square);
  ASSERT_NE(Start(kDistortShadow), nullptr);
  editor.SetEditTool(tool);
  auto* shadow = dynamic_cast<CShadowEffectTool*>(tool->GetDistorter());
  ASSERT_NE(shadow, nullptr);
  for (const UINT command : {kShadowWithFace, kShadowWithoutFace}) {
    tool->SendToCallback(WM_COMMAND, command, 0);
    EXPECT_EQ(editor.GetCurrentObject(), square) << command;
  }
  shadow->SetItem(kShadowShiftXItem, 1);
  EXPECT_EQ(editor.GetCurrentObject(), square);
  editor.SetTool(nullptr);
}

// The warp's record: the 200 bytes of its shape behind the version byte
// and the option word.
std::string WarpRecord(CGraphic* g) {
  CEffect* warp = g ? g->FindEffect(EFFECT_WARP) : nullptr;
  if (!warp) return std::string();
  CEffectList one;
  one.Add(warp->Clone());
  return one.ToRecordBytes();
}

// A warped part keeps its warp through the binary layout of version 7, the
// XML layout and the layout database.
TEST_F(DistortionToolTest, AWarpedRecordComesBackFromEveryLayoutFormat) {
  for (Format format : {Format::Binary, Format::Xml, Format::Database}) {
    SCOPED_TRACE(static_cast<int>(format));
    editor.DeleteAllData();
    CGraphic* square = Square("W", 1, 1, 2);
    editor.SelectGraphic(square);
    ASSERT_NE(Start(kDistortWarp), nullptr);
    LiftTop(Warp());
    std::snprintf(Warp()->Warp().Shape.Name, sizeof Warp()->Warp().Shape.Name, "%s", "flag");
    tool->Process(1);
    End();
    const std::string before = WarpRecord(Find("W"));
    ASSERT_EQ(before.size(), 3u + 2u + 203u);
    SaveAndReload(format, "warped");
    CGraphic* back = Find("W");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(WarpRecord(back), before);
    EXPECT_TRUE(CGraphic::IsEffectEnabled(back, EFFECT_WARP));
  }
}

}  // namespace
