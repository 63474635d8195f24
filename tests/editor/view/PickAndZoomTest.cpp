// Picking graphics and vector elements, the graphics generated from a
// graphic (sign blank, block shadow), and the view operations (zoom
// clicks, the zoom box, the hand pan, page fitting), on a part editor
// whose 600 x 300 pixel surface shows the page (0, 0) - (60, 30), ten
// pixels to the inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/guides/Grid.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/ZoomModes.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/NormalizeGrp.h"
#include "core/GeomConstants.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"

namespace {

LPARAM At(int x, int y) {
  return static_cast<LPARAM>((static_cast<DWORD>(y) << 16) | (static_cast<DWORD>(x) & 0xFFFF));
}

class PickAndZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "pickzoom"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    parts().Setup(setup);
    parts().SetPageSize(60, 30);
  }

  CPartEditor& parts() { return editor_.parts; }

  // A rectangle outline (left, bottom) - (right, top) at the origin, as a
  // part of its own without undo.
  CGraphic* AddRect(const char* name, float l, float b, float r, float t) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    g.AddRectLoop(0, t - b, r - l, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(l, b);
    CGraphic* part = parts().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }

  // The window pixel of a layout point.
  POINT Pixel(float x, float y) { return parts().RealToWindow(FPOINT(x, y)); }

  void ResetView() {
    parts().m_View = FRECT();
    parts().m_ZoomHistory.Clear();
    parts().GetWorld(&parts().m_World);
    parts().UpdateMapping();
  }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
};

// ---- Picking.

TEST_F(PickAndZoomTest, TheEdgeWithinTheSnapDistanceDecidesBetweenOverlappingAreas) {
  CGraphic* big = AddRect("big", 10, 10, 30, 20);
  CGraphic* small = AddRect("small", 12, 12, 20, 18);
  // Inside both areas, 0.2 inch (2 pixels) from the small one's left edge
  // and far from every edge of the big one.
  const POINT p = Pixel(12.2f, 15);
  EXPECT_EQ(parts().HitTestGraphics(p.x, p.y, 0, EO_PART), small);
  // Near the big one's edge only.
  const POINT q = Pixel(10.2f, 15);
  EXPECT_EQ(parts().HitTestGraphics(q.x, q.y, 0, EO_PART), big);
  // Inside both, near neither edge: no winner.
  const POINT r = Pixel(16, 15);
  EXPECT_EQ(parts().HitTestGraphics(r.x, r.y, 0, EO_PART), nullptr);
  // One candidate wins by its area alone.
  const POINT s = Pixel(25, 15);
  EXPECT_EQ(parts().HitTestGraphics(s.x, s.y, 0, EO_PART), big);
  // A mask the graphics do not share leaves them out; vectors at once
  // take the first near edge.
  EXPECT_EQ(parts().HitTestGraphics(s.x, s.y, 0, EO_TEXTLINE), nullptr);
  EXPECT_EQ(parts().HitTestGraphics(p.x, p.y, CPartEditor::kHitVectorsAtOnce, EO_PART), small);
  EXPECT_EQ(parts().HitTestGraphics(r.x, r.y, CPartEditor::kHitVectorsAtOnce, EO_PART), nullptr);
}

TEST_F(PickAndZoomTest, GroupsCompeteByTheirMembersAndTheTableStopsAtThirty) {
  CGraphic* a = AddRect("a", 10, 10, 20, 20);
  CGraphic* b = AddRect("b", 40, 10, 50, 20);
  CGroup* group = parts().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  group->RecalcBounds(true, true, false, true, false);
  const POINT p = Pixel(10.1f, 15);
  EXPECT_EQ(parts().HitTestGraphics(p.x, p.y, 0, EO_PART), group);
  EXPECT_EQ(parts().HitTestGraphics(p.x, p.y, CPartEditor::kHitNoGroups, EO_PART), a);

  // Forty squares over one another: only thirty compete, the table is not
  // overrun, and the first with an edge at the point wins.
  parts().DeleteAllData();
  std::vector<CGraphic*> stack;
  for (int i = 0; i < 40; ++i) stack.push_back(AddRect("s", 5.0f + i * 0.01f, 5, 25, 25));
  const POINT q = Pixel(5.05f, 15);
  CBaseGraphic* hit = parts().HitTestGraphics(q.x, q.y, 0, EO_PART);
  ASSERT_NE(hit, nullptr);
  EXPECT_LT(std::find(stack.begin(), stack.end(), hit) - stack.begin(), 30);
}

TEST_F(PickAndZoomTest, GetSelectedVectorKeepsToTheSlotWithItsFlag) {
  CGraphic* a = AddRect("a", 10, 10, 20, 20);
  CGraphic* b = AddRect("b", 10.5f, 10, 30, 20);
  // On b's left edge, within a's bounds, 0.5 inch from a's left edge.
  const FPOINT onB(10.5f, 15);
  CGraphic* slot = a;
  int index = -1;
  EXPECT_EQ(parts().GetSelectedVector(&slot, onB, &index, nullptr, CPartEditor::kVecSlotOnly),
            nullptr);
  EXPECT_EQ(slot, a);
  // Without the flag the slot takes b and the element is b's left side.
  VEC* hit = parts().GetSelectedVector(&slot, onB, &index, nullptr, 0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(slot, b);
  EXPECT_EQ(b->Vecs->GetIndex(hit), index);
  // With the flag and the slot on a, a point on a's right edge gives a's
  // element there, never b's.
  slot = a;
  index = -1;
  VEC* own =
      parts().GetSelectedVector(&slot, FPOINT(20, 12), &index, nullptr, CPartEditor::kVecSlotOnly);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(slot, a);
  EXPECT_EQ(a->Vecs->GetIndex(own), index);
  // Leaving the slot alone: the element comes back, the slot stays.
  slot = a;
  EXPECT_NE(parts().GetSelectedVector(&slot, onB, nullptr, nullptr, CPartEditor::kVecLeaveSlot),
            nullptr);
  EXPECT_EQ(slot, a);
  // Nothing within reach.
  EXPECT_EQ(parts().GetSelectedVector(&slot, FPOINT(50, 5), nullptr, nullptr, 0), nullptr);
}

// ---- Generated graphics.

TEST_F(PickAndZoomTest, ASecondSignBlankWithUnchangedSettingsOnlyRecentres) {
  CGraphic* letter = AddRect("letter", 10, 10, 14, 12);
  CPartEditor::SignBlankSettings settings;
  settings.width[0] = 0.25f;  // a quarter of the height: 0.5 inch
  parts().SetSignBlankSettings(letter, settings);
  CGraphic* blank = parts().BuildSignBlank(letter, true);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(history_->GetSize(), 1);
  EXPECT_TRUE(blank->Flags3 & PF3_SIGNBLANK);
  EXPECT_EQ(blank->SourceID, letter->LinkID);
  EXPECT_EQ(parts().FindSignBlank(letter), blank);
  const FRECT b = blank->GetRotatedBounds();
  EXPECT_NEAR(b.left, 9.5f, 0.02f);
  EXPECT_NEAR(b.top, 12.5f, 0.02f);
  const int elements = blank->Vecs->GetCount();

  // The letter moves; the blank follows its centre with the same vectors.
  letter->Org = FPOINT(20, 5);
  EXPECT_EQ(parts().BuildSignBlank(letter, true), blank);
  EXPECT_EQ(history_->GetSize(), 2);
  EXPECT_EQ(blank->Vecs->GetCount(), elements);
  const FPOINT c = blank->GetCenter(false);
  EXPECT_NEAR(c.x, 22, 0.02f);
  EXPECT_NEAR(c.y, 6, 0.02f);
  EXPECT_EQ(parts().GetGraphicCount(), 2);
  // Each is one step: undoing both leaves the letter alone.
  history_->Undo();
  history_->Undo();
  EXPECT_EQ(parts().GetGraphicCount(), 1);
}

TEST_F(PickAndZoomTest, AShadowOutlineOfZeroIsFiveThousandthsOfAnInch) {
  // The top (the letter grown by the outline) with its loops reversed cuts
  // itself out of the bottom (the top moved by the depth); kept loop
  // directions join the two.
  struct Case {
    bool keepLoops;
    FRECT expected;
  };
  const float o = 0.005f;
  FRECT cut, joined;
  cut.InitLBRT(10.5f - o, 9.5f - o, 14.5f + o, 11.5f + o);
  joined.InitLBRT(10 - o, 9.5f - o, 14.5f + o, 12 + o);
  for (const Case& c : {Case{false, cut}, Case{true, joined}}) {
    SCOPED_TRACE(c.keepLoops);
    parts().DeleteAllData();
    CGraphic* letter = AddRect("A", 10, 10, 14, 12);
    // Red, whatever default fill earlier tests chose.
    letter->FillColor.SetFromCOLORREF(RGB(255, 0, 0), true);
    CPartEditor::BlockShadowRequest request;
    request.depthX = 0.5f;
    request.depthY = -0.5f;
    request.keepLoopDirection = c.keepLoops;
    CColor6 blue;
    blue.SetFromCOLORREF(RGB(0, 0, 255), true);
    request.fillColor = &blue;
    CGraphic* shadow = parts().CreateBlockShadow(letter, request);
    ASSERT_NE(shadow, nullptr);
    // The fill colour set on the letter belongs to the same step.
    EXPECT_EQ(letter->FillColor.ToCOLORREF(), blue.ToCOLORREF());
    EXPECT_EQ(std::string(shadow->Name), "A - Shadow");
    EXPECT_EQ(history_->GetSize(), 1);
    const FRECT b = shadow->GetRotatedBounds();
    EXPECT_NEAR(b.left, c.expected.left, 0.002f);
    EXPECT_NEAR(b.top, c.expected.top, 0.002f);
    EXPECT_NEAR(b.right, c.expected.right, 0.002f);
    EXPECT_NEAR(b.bottom, c.expected.bottom, 0.002f);
    // Behind the letter on its layer.
    EXPECT_LT(parts().GetZOrderIndex(shadow, false), parts().GetZOrderIndex(letter, false));
    history_->Undo();
    EXPECT_EQ(parts().GetGraphicCount(), 1);
    EXPECT_EQ(letter->FillColor.ToCOLORREF(), RGB(255, 0, 0));
  }
}

// A letter of a group that was moved and turned: the shadow lies under the
// letter where it is drawn, the top in layout units.
TEST_F(PickAndZoomTest, TheShadowOfAGroupedLetterLiesUnderItsDrawnOutline) {
  parts().DeleteAllData();
  CGraphic* letter = AddRect("A", 10, 10, 14, 12);
  CGraphic* other = AddRect("B", 16, 10, 18, 12);
  CGroup* group = parts().AddNewGroup(false);
  CBaseGraphic::SetOwner(letter, group, false, false);
  CBaseGraphic::SetOwner(other, group, false, false);
  group->Rebuild(true);
  group->Translate(5, 3, 0);
  // Turned 30 degrees about its lower left corner, as the turn handle
  // leaves it.
  const double turn = 30 / kRadToDeg;
  group->Rotation = static_cast<float>(turn);
  NormalizeGrp(group, 0);
  ASSERT_NEAR(letter->Rotation, turn, 1e-4);
  // The letter's corners as they are drawn.
  std::vector<FPOINT> drawn;
  for (VEC* v = letter->Vecs->GetFirst(); v; v = letter->Vecs->GetNext(v))
    drawn.push_back(CBaseGraphic::GetLayoutPoint(letter, v->end));
  VECLIST* own = letter->Vecs->Clone();
  CPartEditor::BlockShadowRequest request;
  request.depthX = 0.5f;
  request.depthY = -0.5f;
  request.keepLoopDirection = true;
  request.customVectors = own;
  CGraphic* shadow = parts().CreateBlockShadow(letter, request);
  VECLIST::Destroy(own);
  ASSERT_NE(shadow, nullptr);
  // Every drawn corner of the letter is a corner of the shadow's outline or
  // lies on it (the top joined with its copy moved by the depth).
  std::vector<FPOINT> outline;
  for (VEC* v = shadow->Vecs->GetFirst(); v; v = shadow->Vecs->GetNext(v))
    outline.push_back(CBaseGraphic::GetLayoutPoint(shadow, v->end));
  FRECT expected;
  expected.InitLBRT(1e9f, 1e9f, -1e9f, -1e9f);
  for (const FPOINT& p : drawn)
    for (const FPOINT& q : {p, FPOINT(p.x + 0.5f, p.y - 0.5f)}) {
      expected.left = std::min(expected.left, q.x);
      expected.right = std::max(expected.right, q.x);
      expected.bottom = std::min(expected.bottom, q.y);
      expected.top = std::max(expected.top, q.y);
    }
  const FRECT b = shadow->GetRotatedBounds();
  EXPECT_NEAR(b.left, expected.left, 0.001f);
  EXPECT_NEAR(b.right, expected.right, 0.001f);
  EXPECT_NEAR(b.top, expected.top, 0.001f);
  EXPECT_NEAR(b.bottom, expected.bottom, 0.001f);
  // The upper drawn corners are not under the moved copy: the shadow's
  // outline passes through them.
  for (const FPOINT& p : drawn) {
    double nearest = 1e9;
    for (const FPOINT& q : outline) nearest = std::min(nearest, static_cast<double>(std::hypot(p.x - q.x, p.y - q.y)));
    if (p.y > expected.top - 0.01f || p.x < expected.left + 0.01f)
      EXPECT_LT(nearest, 0.001) << p.x << ", " << p.y;
  }
}

// ---- Zoom.

TEST_F(PickAndZoomTest, ZoomBoxCases) {
  AddRect("a", 10, 10, 20, 20);
  AddRect("b", 30, 5, 40, 15);
  ScopedGlobalOf<float> gap(Globals.ExtraGapPct, 10.0f);
  parts().SetLayoutFlags(kLayoutFixedPageSize, false);
  struct Case {
    const char* name;
    POINT from, to;
    WPARAM keys;
    bool viewChanges;
  };
  const Case cases[] = {
      {"a click shows all graphics with the gap", {100, 100}, {100, 100}, 0, true},
      {"a box under 3 x 3 pixels does nothing", {100, 100}, {102, 102}, 0, false},
      {"Ctrl with a box records only the zoom rectangle",
       {100, 100},
       {200, 200},
       MK_CONTROL,
       false},
      {"a box becomes the view", {100, 100}, {200, 200}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetView();
    parts().m_ZoomBox = FRECT();
    const FRECT before = parts().GetWorld();
    CEditorMode* mode = CreateMode(&ZoomBoxModeProc, &parts(), 0, At(c.from.x, c.from.y));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->proc(mode, &parts(), WM_LBUTTONDOWN, MK_LBUTTON, At(c.from.x, c.from.y)), 0);
    mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_LBUTTON | c.keys, At(c.to.x, c.to.y));
    EXPECT_EQ(mode->proc(mode, &parts(), WM_LBUTTONUP, c.keys, At(c.to.x, c.to.y)), 1);
    DeleteMode(mode, &parts());
    const FRECT after = parts().GetWorld();
    EXPECT_EQ(!(after == before), c.viewChanges);
    if (c.keys & MK_CONTROL) {
      EXPECT_TRUE(FRECT::IsSet(parts().m_ZoomBox.left, parts().m_ZoomBox.top,
                               parts().m_ZoomBox.right, parts().m_ZoomBox.bottom));
    }
  }
  // The click with an empty history: the extent of the graphics with the
  // page (free page: grown by 10 %, then by 5 % of its width), set
  // directly, so that a second click shows the same view.
  ResetView();
  parts().ZoomClick(0);
  const FRECT first = parts().GetWorld();
  EXPECT_LT(first.left, 0);
  EXPECT_GT(first.right, 60);
  EXPECT_TRUE(parts().GetZoomHistory().IsEmpty());
  parts().ZoomClick(0);
  EXPECT_TRUE(parts().GetWorld() == first);
}

TEST_F(PickAndZoomTest, ZoomToGraphicNeverZoomsInAndZoomObjectFramesTheCurrentObject) {
  CGraphic* a = AddRect("a", 10, 10, 20, 20);
  const FRECT world = parts().GetWorld();
  parts().ZoomToGraphic(a, 0, false);
  EXPECT_TRUE(parts().GetWorld() == world);
  // A border pushes the sides out, never in.
  parts().ZoomToGraphic(a, 0.1f, false);
  const FRECT bordered = parts().GetWorld();
  EXPECT_LE(bordered.left, world.left);
  EXPECT_GE(bordered.right, world.right);
  ResetView();

  parts().SelectGraphic(a, false, false, 0, 0, 0, true, false);
  parts().ZoomToCurrent();
  const FRECT v = parts().GetWorld();
  EXPECT_NEAR(v.left, 9.5f, 1e-4);
  EXPECT_NEAR(v.right, 20.5f, 1e-4);
  EXPECT_NEAR(v.top, 20.5f, 1e-4);
  // An object without height cannot become the view: the view stays.
  CGraphic* line = AddRect("line", 30, 25, 40, 25);
  parts().SelectGraphic(line, false, false, 0, 0, 0, true, false);
  parts().ZoomToCurrent();
  EXPECT_TRUE(parts().GetWorld() == v);
  EXPECT_TRUE(std::isfinite(parts().GetXScale()));
  // From there, a graphic outside the view widens it to show it.
  CGraphic* far = AddRect("far", 40, 2, 50, 8);
  parts().ZoomToGraphic(far, 0, false);
  EXPECT_GE(parts().GetWorld().right, 50);
  EXPECT_LE(parts().GetWorld().left, 9.5f);
}

TEST_F(PickAndZoomTest, HandPanDropsTheStepAtTheClientEdge) {
  ScopedGlobal middle(Globals.MiddleButtonUsage, 1);
  AddRect("a", 10, 10, 20, 20);
  parts().m_View.InitLBRT(10, 5, 40, 20);
  parts().GetWorld(&parts().m_World);
  parts().UpdateMapping();
  CEditorMode* mode = CreateMode(&HandPanModeProc, &parts(), kHandPanByMiddle, 0);
  ASSERT_NE(mode, nullptr);
  EXPECT_NE(PanState, 0);
  const FRECT start = parts().GetWorld();
  mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_MBUTTON, At(100, 100));
  EXPECT_TRUE(parts().GetWorld() == start);  // the first move only sets the position
  mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_MBUTTON, At(0, 100));
  EXPECT_TRUE(parts().GetWorld() == start);  // x = 0: no step
  mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_MBUTTON, At(50, 100));
  EXPECT_TRUE(parts().GetWorld() == start);  // the position was missing
  const float scale = parts().GetXScale();
  mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_MBUTTON, At(70, 90));
  const FRECT moved = parts().GetWorld();
  // Dragged 20 pixels right and 10 up: the view moves left and down.
  EXPECT_NEAR(moved.left, start.left - 20 / scale, 1e-3);
  EXPECT_NEAR(moved.bottom, start.bottom - 10 / scale, 1e-3);
  // A move that arrives while a step is still repainting is dropped; the
  // next one pans the whole distance from the last position.
  auto* state = static_cast<CHandPanState*>(mode);
  state->queued = 1;
  mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_MBUTTON, At(90, 90));
  EXPECT_TRUE(parts().GetWorld() == moved);
  EXPECT_EQ(state->queued, 1);
  state->queued = 0;
  mode->proc(mode, &parts(), WM_MOUSEMOVE, MK_MBUTTON, At(90, 90));
  EXPECT_NEAR(parts().GetWorld().left, moved.left - 20 / scale, 1e-3);
  // Without the button the mode ends; the button coming up clears the flag.
  EXPECT_EQ(mode->proc(mode, &parts(), WM_MOUSEMOVE, 0, At(80, 80)), 1);
  EXPECT_EQ(PanState, 0);
  PanState = 1;
  EXPECT_EQ(mode->proc(mode, &parts(), WM_MBUTTONUP, 0, At(80, 80)), 1);
  EXPECT_EQ(PanState, 0);
  DeleteMode(mode, &parts());
}

// The middle button through the part editor's window procedure, by
// "Globals.MiddleButtonUsage".
TEST_F(PickAndZoomTest, TheMiddleButtonZoomsOrPansBySetting) {
  AddRect("a", 10, 10, 20, 20);
  {
    ScopedGlobal usage(Globals.MiddleButtonUsage, 0);
    ResetView();
    CPartEditor::WindowProc(&parts(), parts().GetWorkWindow(), WM_MBUTTONDOWN, MK_MBUTTON,
                            At(100, 100));
    EXPECT_EQ(parts().m_pMode, nullptr);
    EXPECT_TRUE(FRECT::IsSet(parts().m_View.left, parts().m_View.top, parts().m_View.right,
                             parts().m_View.bottom));  // the zoom click's view
  }
  ScopedGlobal usage(Globals.MiddleButtonUsage, 1);
  ResetView();
  CPartEditor::WindowProc(&parts(), parts().GetWorkWindow(), WM_MBUTTONDOWN, MK_MBUTTON,
                          At(100, 100));
  ASSERT_NE(parts().m_pMode, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(
                   parts().m_pMode->proc(parts().m_pMode, &parts(), kModeName, 0, 0)),
               "HandPan");
  EXPECT_NE(PanState, 0);
  CPartEditor::WindowProc(&parts(), parts().GetWorkWindow(), WM_MBUTTONUP, 0, At(100, 100));
  EXPECT_EQ(parts().m_pMode, nullptr);
  EXPECT_EQ(PanState, 0);
}

TEST_F(PickAndZoomTest, ZoomAllWithUndoFitsThePageAndUndoRestoresIt) {
  CGraphic* a = AddRect("a", 10, 10, 20, 20);
  CGraphic* b = AddRect("b", 30, 5, 40, 15);
  parts().GetGrid().xSpacing = 0.5f;
  parts().GetGrid().ySpacing = 0.25f;
  const FPOINT aOrg = a->Org, bOrg = b->Org;
  FPOINT size;
  const FPOINT answer = parts().CalcZoomAllRect(&size, 0, true, true);
  EXPECT_EQ(answer.x, size.x);
  EXPECT_NEAR(size.x, 30, 0.2f);
  EXPECT_NEAR(size.y, 15, 0.2f);
  EXPECT_NEAR(parts().GetPageWidth(), size.x, 1e-6);
  // The page starts at the objects now.
  EXPECT_NEAR(a->GetRotatedBounds().left, 0, 0.2f);
  EXPECT_NEAR(b->GetRotatedBounds().bottom, 0, 0.2f);
  ASSERT_EQ(history_->GetSize(), 1);
  EXPECT_EQ(std::string(history_->GetCurrentAction()->GetName()), "Zoom All");
  history_->Undo();
  EXPECT_EQ(parts().GetPageWidth(), 60);
  EXPECT_EQ(parts().GetPageHeight(), 30);
  EXPECT_EQ(a->Org, aOrg);
  EXPECT_EQ(b->Org, bOrg);
  EXPECT_EQ(parts().GetGrid().xSpacing, 0.5f);
  EXPECT_EQ(parts().GetGrid().ySpacing, 0.25f);

  // Zoom All of the view: every graphic with a 3 % margin, the page kept.
  ResetView();
  EXPECT_FALSE(parts().ZoomToGraphics(false, 0.03f, false));
  const FRECT v = parts().GetWorld();
  EXPECT_LT(v.left, 10);
  EXPECT_GT(v.right, 40);
  EXPECT_EQ(parts().GetPageWidth(), 60);
}

TEST_F(PickAndZoomTest, AZoomBeyondTheMappingsRangeIsRefused) {
  FRECT tiny;
  tiny.InitLBRT(10, 10, 10 + 1e-9f, 10 + 1e-9f);
  EXPECT_FALSE(parts().CheckZoomFits(tiny));
  FRECT fine;
  fine.InitLBRT(10, 10, 11, 10.5f);
  EXPECT_TRUE(parts().CheckZoomFits(fine));
}

}  // namespace
