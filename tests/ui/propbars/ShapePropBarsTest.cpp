// The polygon and sign-blank bars on shapes of a layout held in memory:
// values shown into their boxes, applied by the changed item, checked
// against the graphic and the undo history.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/propbars/PolygonPropBar.h"
#include "ui/propbars/SignBlankPropBar.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Fixture shared by the bar tests: it joins an in-memory layout with an undo history to a real bar
// in a shown frame. A test selects a graphic through the notifier, fills a box with Enter, carries
// it to the graphic with the bar's ApplyItem, then compares graphic, boxes and history. The
// history pointer is borrowed from editor_ and valid only as long as that member.
template <class Bar>
class ShapeBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "shapebar"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    // 600 x 300 pixels over a 60 x 30 world gives 10 pixels per unit on both axes, so shapes are
    // not distorted.
    setup.device = RECT{0, 0, 600, 300};
    editor_.parts.Setup(setup);
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1500, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<Bar>();
    ASSERT_EQ(bar_->CreatePropBar(&frame_, 1300, "Bar", false, false), 1);
    bar_->ShowWindow(SW_SHOW);
    Drain();
  }
  // Destroys the bar while display units, frame and editor still exist. Left to reverse member
  // order, units_ would go before the bar.
  void TearDown() override { bar_.reset(); }
  void Drain() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  void Select(CBaseGraphic* graphic) {
    GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, true);
  }
  // Fills the box only; the tests call ApplyItem afterwards to change the graphic.
  void Enter(int id, float value) { bar_->ShowItemValue(id, value, 1, 0, 0, 0); }
  float Value(int id) { return bar_->GetItemValue(id, 0, 0); }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
  CFrameWnd frame_;
  std::unique_ptr<Bar> bar_;
  ScopedDisplayUnits units_{kUnitsInches};
};

class PolygonBarTest : public ShapeBarTest<CPolygonPropBar> {
 protected:
  // A six-sided polygon of width 4 at (10, 5), radius and inlines as given.
  CGraphic* AddPolygon(float radius, float inline1, float inline2) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    CGraphic* part = editor_.parts.AddPart(g, false, false, 0);
    part->Type |= EO_PART | EO_SHAPE;
    // A shape keeps its numbers in the text spacing fields: sides in CharSpacing, corner radius in
    // WordSpacing, first inline in LineSpacing.
    part->CharSpacing = 6;
    part->WordSpacing = radius;
    part->LineSpacing = inline1;
    part->SecondInline = inline2;
    FRECT box;
    box.InitLBRT(0, 0, 4, 4);
    part->BuildShapeOutline(box, radius, 6, false);
    part->RebuildShape(0, false, false);
    part->Org = FPOINT(10, 5);
    // Drops whatever the set-up recorded, so a test can expect a history size of exactly 1 after
    // its edit.
    history_->Clear();
    Select(part);
    return part;
  }
};

TEST_F(PolygonBarTest, SidesAndInlinesAreTakenAsTheBarAllows) {
  CGraphic* g = AddPolygon(0, 0, 0);
  ASSERT_EQ(bar_->GetShape(), g);
  EXPECT_EQ(Value(kPolySides), 6);
  struct Case {
    int id;
    float entered;
    float sides, inline1;
  };
  const Case cases[] = {
      {kPolySides, 2, 6, 0},          // two sides and fewer are ignored
      {kPolySides, 8, 8, 0},
      {kPolyInline, 0.25f, 8, -0.25f},  // a positive inline is stored negative
      {kPolyInline, -0.5f, 8, -0.5f},
  };
  // The rows run in order on one polygon and build on each other: the 8 sides entered in the
  // second row are still expected in the inline rows. Both fields are checked each time, so an
  // edit that disturbs the other one fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    Enter(c.id, c.entered);
    bar_->ApplyItem(c.id, 0);
    EXPECT_EQ(g->CharSpacing, c.sides);
    EXPECT_FLOAT_EQ(g->LineSpacing, c.inline1);
  }
  EXPECT_STREQ(g->Name, "8-sided polygon");
  // The box shows the inline without its sign: stored -0.5 reads as 0.5.
  EXPECT_NEAR(Value(kPolyInline), 0.5f, 1e-5);
  // A stored positive inline shows (and counts) as none.
  g->LineSpacing = 0.3f;
  // Refreshing the bar also writes to the shape: the stored 0.3 is 0 afterwards.
  bar_->UpdateBar();
  EXPECT_EQ(Value(kPolyInline), 0);
  EXPECT_EQ(g->LineSpacing, 0);
}

TEST_F(PolygonBarTest, ScaledRescalesCornersWithTheShapeElseKeepsThem) {
  for (bool scaled : {false, true}) {
    SCOPED_TRACE(scaled);
    CGraphic* g = AddPolygon(0.2f, -0.1f, 0);
    // The height alone, the shape scaled uniformly.
    if (bar_->IsAlterAspect()) bar_->ToggleAlterAspect();
    // The bar outlives both rounds, so the switch is flipped only in the second; the first expects
    // it to be off from the start.
    if (scaled) bar_->ToggleScaled();
    EXPECT_EQ((g->Flags6 & PF6_SHAPE_CORNERS_SCALED) != 0, scaled);
    const float height = g->GetHeight();
    Enter(kPolyHeight, 2 * height);
    bar_->ApplyItem(kPolyHeight, 1);
    EXPECT_NEAR(g->GetHeight(), 2 * height, 1e-3);
    // Layout radius and inline: doubled with Scaled, kept without.
    const float factor = scaled ? 2.0f : 1.0f;
    // The stored radius is in the shape's own units and scale brings it to layout size. At scale
    // 2, keeping 0.2 on the layout needs a stored 0.1, while a scaled corner keeps its stored 0.2
    // and measures 0.4.
    EXPECT_NEAR(g->WordSpacing * g->scale, 0.2f * factor, 1e-4);
    EXPECT_NEAR(-g->LineSpacing * g->scale, 0.1f * factor, 1e-4);
    EXPECT_EQ(history_->GetSize(), 1);
    // Removes this round's polygon, so g must not be used past here.
    editor_.parts.DeleteAllData();
  }
  // The loop leaves Alter Aspect off, so this turns it on again.
  bar_->ToggleAlterAspect();
}

TEST_F(PolygonBarTest, AlterAspectOffShowsTheSizeTheShapeGets) {
  CGraphic* g = AddPolygon(0, 0, 0);
  if (bar_->IsAlterAspect()) bar_->ToggleAlterAspect();
  const float ownWidth = g->Actual.right - g->Actual.left;
  const float ownHeight = g->Actual.top - g->Actual.bottom;
  Enter(kPolyHeight, 2 * ownHeight);
  bar_->ApplyItem(kPolyHeight, 0);
  EXPECT_NEAR(g->scale, 2, 1e-4);
  // Nothing was typed into the width box; its value must come from the uniform scale that the new
  // height caused.
  EXPECT_NEAR(Value(kPolyWidth), 2 * ownWidth, 1e-3);
  EXPECT_NEAR(g->GetWidth(), 2 * ownWidth, 1e-3);
  bar_->ToggleAlterAspect();
}

TEST_F(PolygonBarTest, CreateSeparateObjectsSplitsTheInlinesOffAsOneStep) {
  CGraphic* g = AddPolygon(0.2f, -0.25f, -0.25f);
  // The outer outline and two inlines make three loops. The split leaves one here and moves two to
  // the new shape.
  ASSERT_EQ(g->Vecs->CountLoops(), 3);
  EXPECT_TRUE(bar_->CanExtractInlines());
  bar_->ExtractInlines();
  EXPECT_EQ(g->LineSpacing, 0);
  EXPECT_EQ(g->SecondInline, 0);
  EXPECT_EQ(g->Vecs->CountLoops(), 1);
  ASSERT_EQ(editor_.Graphics().size(), 2u);
  CGraphic* made = editor_.Graphics()[1];
  // The new shape starts at the first inline, so its radius is the old one plus that offset: 0.2 -
  // 0.25 = -0.05. The former second inline becomes its first, still at -0.25.
  EXPECT_NEAR(made->WordSpacing, 0.2f - 0.25f, 1e-6);
  EXPECT_EQ(made->LineSpacing, -0.25f);
  EXPECT_EQ(made->SecondInline, 0);
  EXPECT_EQ(made->Vecs->CountLoops(), 2);
  EXPECT_EQ(history_->GetSize(), 1);
}

TEST_F(PolygonBarTest, ButtonStatesReadTheRadiusWithoutAskingForANumber) {
  auto checked = [&](int command) {
    TBBUTTON b{};
    EXPECT_TRUE(bar_->GetButton(bar_->CommandToIndex(command), &b));
    return (b.fsState & TBSTATE_CHECKED) != 0;
  };
  auto infoText = [] {
    return CInfoBarCtrl::Get().GetAreaText(CInfoBarCtrl::Get().GetCurrentArea());
  };
  struct Case {
    const char* name;
    bool shape;
    float radius;
    bool round, notched;
  };
  // Without a shape the boxes are empty, as the idle update finds them
  // after another tool's bar or a weld.
  const Case cases[] = {
      {"no shape", false, 0, false, false},
      {"round", true, 0.2f, true, false},
      {"notched", true, -0.2f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.shape) {
      AddPolygon(c.radius, 0, 0);
    } else {
      bar_->ResetItemTexts(0);
    }
    // Blanked beforehand, so any text found after the update was put there by the update itself.
    SetInfoBarText("", 0, 0);
    bar_->OnUpdateCmdUI(&frame_, true);
    EXPECT_EQ(infoText(), "");
    EXPECT_EQ(checked(kPolyRound), c.round);
    EXPECT_EQ(checked(kPolyNotched), c.notched);
    editor_.parts.DeleteAllData();
  }
}

class SignBlankBarTest : public ShapeBarTest<CSignBlankPropBar> {};

TEST_F(SignBlankBarTest, TheSizeEditResizesTheBlankAboutItsCentreAsOneStep) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName("Blank");
  g.AddRectLoop(0, 2, 4, 0);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(10, 5);
  CGraphic* blank = editor_.parts.AddPart(g, false, false, 0);
  blank->Type |= EO_PART;
  blank->Flags3 |= PF3_SIGNBLANK;
  // The inline is held as a share of the height: 0.25 of 2 shows as 0.5 in the box, where the
  // width of 4 would give 1.
  blank->SignBlank.Shares[0] = 0.25f;
  history_->Clear();
  Select(blank);
  ASSERT_EQ(bar_->GetBlank(), blank);
  EXPECT_NEAR(Value(kSbHeight), 2, 1e-5);
  EXPECT_NEAR(Value(kSbWidth), 4, 1e-5);
  EXPECT_NEAR(Value(kSbInline), 0.5f, 1e-5);

  // Taken before the edit as the fixed point: height 2 to 4 doubles the width from 4 to 8, and the
  // centre must not move.
  const FPOINT centre = blank->GetCenter(true);
  Enter(kSbHeight, 4);
  bar_->ApplyItem(kSbHeight);
  EXPECT_NEAR(blank->GetHeight(), 4, 1e-4);
  EXPECT_NEAR(blank->GetWidth(), 8, 1e-4);
  EXPECT_NEAR(Value(kSbWidth), 8, 1e-4);
  EXPECT_NEAR(blank->GetCenter(true).x, centre.x, 1e-4);
  EXPECT_NEAR(blank->GetCenter(true).y, centre.y, 1e-4);
  EXPECT_EQ(history_->GetSize(), 1);
  history_->Undo();
  EXPECT_NEAR(blank->GetHeight(), 2, 1e-4);
}

}  // namespace
