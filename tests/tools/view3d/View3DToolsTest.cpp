// The 3D effect tools over a layout view with their bars, for each of the
// three effects: starting adds the effect as one undo step that undo takes
// back field by field; a drag moves the light (the 3D object's camera, the
// light with Shift) and a Ctrl wheel notch raises it; typed values reach
// the record, a geometry value asks for a rebuild, light x waits for the
// next preview in the bevel's bar; Remove clears every part of a group in
// one step; and the bevel tool on a group edits its first member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>

#include "bitmaps/Color6.h"
#include "core/undo/Action.h"
#include "graphics/groups/Group.h"
#include "led/live/view3d/3DView.h"
#include "platform/gl/GLOffscreen.h"
#include "render/DIBRenderSurface.h"
#include "platform/windows/WinMessages.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/view3d/3DBevelTool.h"
#include "tools/view3d/3DTool.h"
#include "tools/view3d/RealConvexTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/view3d/3DBevelPropBar.h"
#include "ui/propbars/view3d/3DConvexPropBar.h"
#include "ui/propbars/view3d/3DPropBar.h"

namespace {

using namespace cutting_test;

template <class Bar, Effect3DKind Kind, UINT StartCommand, UINT CreationId>
struct ToolKind {
  using BarType = Bar;
  static constexpr Effect3DKind kind = Kind;
  static constexpr UINT command = StartCommand;
  static constexpr UINT creation = CreationId;
};

using Kinds = ::testing::Types<ToolKind<C3DBevelPropBar, Effect3DKind::Bevel, 24773, 1263>,
                               ToolKind<C3DConvexPropBar, Effect3DKind::Convex, 25492, 1264>,
                               ToolKind<C3DPropBar, Effect3DKind::Object, 24873, 1265>>;

template <class K>
class View3DToolsTest : public CuttingToolTest<typename K::BarType> {
 protected:
  using Base = CuttingToolTest<typename K::BarType>;
  UINT BarCreationId() const override { return K::creation; }
  void SetUp() override {
    Base::SetUp();
    InstallView3DTools();
  }
  void TearDown() override {
    Base::TearDown();
    CGLOffscreen::SetDisabled(false);
    C3DView::Get().Release();
  }
  CGraphic* Square(const char* name, float l, float b, float side) {
    return AddShapePart(Base::Editor(), name, Rect(l, b, l + side, b + side));
  }
  C3DEffectTool* Start(CBaseGraphic* g) {
    Base::Select(g);
    Base::Command(K::command);
    return Get3DEffectTool(K::kind);
  }
  void Send(UINT message, WPARAM keys, POINT p) {
    SendMessage(Base::Editor().GetWorkWindow(), message, keys,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }
  void Wheel(int delta, WORD keys) {
    SendMessage(Base::Editor().GetWorkWindow(), WM_MOUSEWHEEL,
                MAKEWPARAM(keys, static_cast<WORD>(static_cast<SHORT>(delta))), 0);
    Pump();
  }
  void Type(int id, const char* text) {
    CEditBox* box = Base::bar_->GetItem(id);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    Pump();
  }
  std::string LastStep() {
    CAction* step = Base::history_->GetAt(Base::history_->GetPosition() - 1);
    return step ? step->GetName() : std::string();
  }
};

TYPED_TEST_SUITE(View3DToolsTest, Kinds);

TYPED_TEST(View3DToolsTest, StartingAddsTheEffectAsOneStepThatUndoTakesBackFieldByField) {
  // The record's fields, not the picture: the bevel is drawn flat, so that
  // no GL driver threads outlive the test (the leak checker at exit could
  // not stop them).
  CGLOffscreen::SetDisabled(true);
  constexpr Effect3DKind kind = TypeParam::kind;
  CGraphic* square = this->Square("square", 0, 0, 2);
  const CGraphic before(*square, 0);
  const int steps = this->history_->GetPosition();
  C3DEffectTool* tool = this->Start(square);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetPart(), square);
  EXPECT_TRUE(HasEffect3D(square, kind));
  EXPECT_EQ(this->history_->GetPosition(), steps + 1);
  const Effect3DValues v = ReadEffect3D(*square, kind);
  EXPECT_FLOAT_EQ(v.specular, 0.4f);
  EXPECT_FLOAT_EQ(v.shininess, 50);
  EXPECT_DOUBLE_EQ(v.light.y, 10);
  EXPECT_EQ(tool->GetMode(), kind == Effect3DKind::Object ? 0 : 1);

  this->bar_->OnBarCommand(k3DDone);
  Pump();
  EXPECT_EQ(Get3DEffectTool(kind), nullptr);
  EXPECT_TRUE(HasEffect3DFlag(square, kind));
  this->history_->Undo();
  EXPECT_FALSE(HasEffect3DFlag(square, kind));
  EXPECT_EQ(square->Flags4, before.Flags4);
  EXPECT_EQ(square->Flags5, before.Flags5);
  // The drawing's own note of a filled drawing aside.
  EXPECT_EQ(square->Flags6 & ~PF6_LAST_DRAW_FILLED, before.Flags6 & ~PF6_LAST_DRAW_FILLED);
  EXPECT_EQ(square->Bevel.DepthRatio, before.Bevel.DepthRatio);
  EXPECT_EQ(square->Bevel.Count, before.Bevel.Count);
  EXPECT_EQ(square->Bevel.List1 == nullptr, before.Bevel.List1 == nullptr);
  EXPECT_EQ(square->Convex3D.Values[3], before.Convex3D.Values[3]);
  EXPECT_EQ(square->Convex3D.List == nullptr, before.Convex3D.List == nullptr);
  EXPECT_EQ(square->Tool3D.Shininess, before.Tool3D.Shininess);
  EXPECT_EQ(square->Tool3D.Link1, before.Tool3D.Link1);
  this->history_->Redo();
  EXPECT_TRUE(HasEffect3D(square, kind));
}

TYPED_TEST(View3DToolsTest, TheMouseMovesTheLightOrTheCamera) {
  constexpr Effect3DKind kind = TypeParam::kind;
  CGraphic* square = this->Square("square", 0, 0, 2);
  ASSERT_NE(this->Start(square), nullptr);
  const POINT from = this->Editor().RealToWindow(FPOINT(1, 1));
  const POINT to{from.x + 10, from.y};
  const DPOINT3 eye = square->Tool3D.Eye;
  this->Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
  this->Send(WM_MOUSEMOVE, MK_LBUTTON, to);
  this->Send(WM_LBUTTONUP, 0, to);
  const FPOINT at = this->Editor().WindowToReal(to.x, to.y);
  Effect3DValues v = ReadEffect3D(*square, kind);
  if (kind == Effect3DKind::Object) {
    // Ten pixels right: the eye two units right; the light stays.
    EXPECT_NEAR(square->Tool3D.Eye.x, eye.x + 2, 1e-9);
    EXPECT_NEAR(v.light.x, -5, 1e-9);
    // With Shift the drag moves the light instead.
    this->Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, from);
    this->Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, to);
    this->Send(WM_LBUTTONUP, MK_SHIFT, to);
    v = ReadEffect3D(*square, kind);
    EXPECT_NEAR(square->Tool3D.Eye.x, eye.x + 2, 1e-9);
  }
  // The light follows the pointer, relative to the graphic's centre.
  EXPECT_NEAR(v.light.x, at.x - 1, 1e-4);
  EXPECT_NEAR(v.light.y, at.y - 1, 1e-4);

  // A wheel notch with Ctrl (and Shift for the 3D object, in light mode)
  // raises the light by a tenth; less than a notch changes nothing.
  const WORD keys = kind == Effect3DKind::Object ? MK_CONTROL | MK_SHIFT : MK_CONTROL;
  if (kind == Effect3DKind::Object) Get3DEffectTool(kind)->SetMode(1);
  const double z = ReadEffect3D(*square, kind).light.z;
  this->Wheel(120, keys);
  EXPECT_NEAR(ReadEffect3D(*square, kind).light.z, z + 0.1, 1e-5);
  this->Wheel(60, keys);
  EXPECT_NEAR(ReadEffect3D(*square, kind).light.z, z + 0.1, 1e-5);
  if (kind == Effect3DKind::Object) {
    // In camera mode Shift+wheel moves the eye five units a notch.
    Get3DEffectTool(kind)->SetMode(0);
    const double eyeZ = square->Tool3D.Eye.z;
    this->Wheel(-120, MK_SHIFT);
    EXPECT_NEAR(square->Tool3D.Eye.z, eyeZ - 5, 1e-9);
  }
}

// The tools' key table: Shift+E gives the wheel to the camera, L to the
// light, each the command the tool takes for its mode.
TYPED_TEST(View3DToolsTest, ShiftEAndLChooseTheWheelsMode) {
  CGraphic* square = this->Square("square", 0, 0, 2);
  C3DEffectTool* tool = this->Start(square);
  ASSERT_NE(tool, nullptr);
  ACCEL keys[4]{};
  ASSERT_EQ(CopyAcceleratorTable(tool->ToolAccelTableHandle(), keys, 4), 2);
  EXPECT_EQ(keys[0].key, 'E');
  EXPECT_EQ(keys[0].fVirt, FVIRTKEY | FSHIFT);
  EXPECT_EQ(keys[1].key, 'L');
  EXPECT_EQ(keys[1].fVirt, FVIRTKEY);
  tool->SetMode(1);
  SendMessage(this->Editor().GetWorkWindow(), WM_COMMAND, keys[0].cmd, 0);
  Pump();
  EXPECT_EQ(tool->GetMode(), 0) << "Shift+E";
  SendMessage(this->Editor().GetWorkWindow(), WM_COMMAND, keys[1].cmd, 0);
  Pump();
  EXPECT_EQ(tool->GetMode(), 1) << "L";
}

TYPED_TEST(View3DToolsTest, TypedValuesReachTheRecordAndGeometryAsksForARebuild) {
  constexpr Effect3DKind kind = TypeParam::kind;
  CGraphic* square = this->Square("square", 0, 0, 2);
  ASSERT_NE(this->Start(square), nullptr);
  C3DView::Get().rebuildRequest = false;
  this->Type(k3DLightX, "3");
  // The bevel's and the convex's light x waits for the next preview.
  const double x = ReadEffect3D(*square, kind).light.x;
  if (kind == Effect3DKind::Object)
    EXPECT_NEAR(x, 3, 1e-6);
  else
    EXPECT_NEAR(x, -5, 1e-6);
  EXPECT_FALSE(C3DView::Get().rebuildRequest);
  this->Type(k3DDepth, "25");
  EXPECT_FLOAT_EQ(ReadEffect3D(*square, kind).depth, 0.25f);
  EXPECT_NEAR(ReadEffect3D(*square, kind).light.x, 3, 1e-6);
  // The request stands until a 3D drawing takes it: the standard drawing
  // mode shades a bevel at the next paint, rebuilt with the face at a
  // quarter of the height (2) above the outline.
  if (C3DView::Get().rebuildRequest) {
    SUCCEED();
  } else {
    ASSERT_EQ(kind, Effect3DKind::Bevel);
    ASSERT_GT(square->Bevel.List1->GetCount(), 0);
    EXPECT_NEAR((*square->Bevel.List1)[0].z, 0.5, 1e-3);
  }
  this->Type(k3DShininess, "20");
  EXPECT_FLOAT_EQ(ReadEffect3D(*square, kind).shininess, 20);
  // A picked colour is the part's fill colour at once, no undo step either.
  CColor6 green;
  green.SetRGB(RGB(0, 200, 0));
  TOOLCOLORRECORD record{};
  std::memcpy(&record, &green, sizeof green);
  EXPECT_TRUE(this->bar_->OnUpdateColor(record, 0x11));
  EXPECT_EQ(square->GetFillColor().ToCOLORREF() & 0xFFFFFF, static_cast<DWORD>(RGB(0, 200, 0)));
  // Record edits are no undo steps.
  EXPECT_EQ(this->LastStep(), kind == Effect3DKind::Bevel    ? "3D Bevel"
                              : kind == Effect3DKind::Convex ? "Real Convex"
                                                             : "3D Object");
}

TYPED_TEST(View3DToolsTest, RemoveClearsEveryPartOfAGroupInOneStep) {
  constexpr Effect3DKind kind = TypeParam::kind;
  if (kind == Effect3DKind::Object) GTEST_SKIP() << "the 3D object's bar has no Remove";
  CGraphic* a = this->Square("a", 0, 0, 2);
  CGraphic* b = this->Square("b", 3, 0, 2);
  CGroup* group = this->Editor().GroupGraphics({a, b}, true);
  ASSERT_NE(group, nullptr);
  C3DEffectTool* tool = this->Start(group);
  ASSERT_NE(tool, nullptr);
  // The tool edits the group's first member only.
  CGraphic* first = tool->GetPart();
  ASSERT_TRUE(first == a || first == b);
  CGraphic* other = first == a ? b : a;
  EXPECT_TRUE(HasEffect3D(first, kind));
  EXPECT_FALSE(HasEffect3DFlag(other, kind));
  // Both parts carry the effect before the removal.
  AddEffect3D(other, kind);
  const int steps = this->history_->GetPosition();
  this->bar_->OnBarCommand(k3DRemove);
  Pump();
  EXPECT_EQ(Get3DEffectTool(kind), nullptr);
  EXPECT_FALSE(HasEffect3DFlag(a, kind));
  EXPECT_FALSE(HasEffect3DFlag(b, kind));
  EXPECT_EQ(this->history_->GetPosition(), steps + 1);
  EXPECT_EQ(this->LastStep(),
            kind == Effect3DKind::Bevel ? "Remove 3D Bevel" : "Remove Real Convex");
  this->history_->Undo();
  EXPECT_TRUE(HasEffect3D(a, kind));
  EXPECT_TRUE(HasEffect3D(b, kind));
}


TYPED_TEST(View3DToolsTest, TheLightPreviewStandsOnThePartNotOnTheLayoutsOrigin) {
  constexpr Effect3DKind kind = TypeParam::kind;
  if (kind == Effect3DKind::Object) GTEST_SKIP() << "the 3D object's preview looks at its bounds";
  CGraphic* square = this->Square("square", 4, 3, 2);
  ASSERT_NE(this->Start(square), nullptr);
  // The light just above the upper right of the square's centre (5, 4).
  Effect3DValues v = ReadEffect3D(*square, kind);
  v.light = DPOINT3{0.5, 0.5, 1, 0};
  WriteEffect3D(*square, kind, v);
  const RECT client = this->Editor().GetClientRect();
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(client.right, client.bottom, RS_TOPDOWN, nullptr));
  surface.FillPixels(0xFFFFFFFFu);
  CRenderSurface* kept = GetCurrentRenderSurface();
  SetCurrentRenderSurface(&surface);
  Get3DEffectTool(kind)->OnPaint();
  SetCurrentRenderSurface(kept);
  if (C3DView::Get().GetContextKind()[0] == '\0') GTEST_SKIP() << "no OpenGL context on this system";
  // Pixels the preview changed within a unit and a half of a layout point.
  auto changedAround = [&](FPOINT at) {
    const POINT lo = this->Editor().RealToWindow(FPOINT(at.x - 1.5f, at.y - 1.5f));
    const POINT hi = this->Editor().RealToWindow(FPOINT(at.x + 1.5f, at.y + 1.5f));
    const int w = static_cast<int>(client.right), h = static_cast<int>(client.bottom);
    const int x0 = std::max(0, static_cast<int>(std::min(lo.x, hi.x)));
    const int x1 = std::min(w - 1, static_cast<int>(std::max(lo.x, hi.x)));
    const int y0 = std::max(0, static_cast<int>(std::min(lo.y, hi.y)));
    const int y1 = std::min(h - 1, static_cast<int>(std::max(lo.y, hi.y)));
    EXPECT_LT(x0, x1) << "the point " << at.x << ", " << at.y << " lies outside the view";
    int changed = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        changed += (*surface.GetPixelPtr(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    return changed;
  };
  EXPECT_GT(changedAround(FPOINT(5, 4)), 20);
  EXPECT_EQ(changedAround(FPOINT(0, 0)), 0);
}

}  // namespace
