// The handle operators on a part editor drawn into a 200 x 100 pixel
// surface that shows the layout rectangle (0, 0) - (20, 10): ten pixels to
// the unit, y up. Presses, moves, releases and keys go through the layout
// tool's procedure as the work window hands them on; the tool's handle
// tests start the operators.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/guides/ObjectSnap.h"
#include "editor/modes/EditorMode.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/PartEditTool.h"
#include "effects/EffectList.h"
#include "effects/kinds/ArcTextEffect.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowInternals.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"
#include "tools/Arcer.h"
#include "tools/Italicizer.h"
#include "tools/Rotator.h"
#include "tools/Scaler.h"
#include "tools/ShearScaler.h"
#include "tools/textspacing/LineSpacer.h"

namespace {

// Stands in for the host a graphic reaches through its Editor field: it supplies the mapping
// window and the view flags, and duplicates nothing. The window is borrowed, so the editor behind
// it has to outlive the host.
class Host : public CGraphicHost {
 public:
  explicit Host(const CRealWnd* window) : window_(window) {}
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return window_; }
  WORD GetViewFlags() const override { return kViewShowColors; }

 private:
  const CRealWnd* window_;
};

// Changes the recorded key state, as if the message had just been taken from the queue; nothing is
// sent to the tool. Key() in the fixture does the opposite: it delivers a WM_KEYDOWN to the
// running operator. A test that holds a key down has to let it go again, or the next case starts
// with it held.
void HoldKey(int key, bool down) {
  MSG msg{};
  msg.message = down ? WM_KEYDOWN : WM_KEYUP;
  msg.wParam = static_cast<WPARAM>(key);
  InputNoteRetrieved(msg);
}

// The placement fields an undo step must give back exactly.
struct Placement {
  FPOINT org;
  float scale, xScale, hslant, vslant, rotation;
  static Placement Of(const CBaseGraphic* g) {
    // The values are listed in the order the fields are declared: Italic fills hslant and Shear
    // fills vslant. Reordering either list alone would still compile and mix the values up.
    return {g->Org, g->scale, g->xScale, g->Italic, g->Shear, g->Rotation};
  }
  // The floats are compared without a tolerance on purpose: an undo that calculated its way back
  // and missed by a rounding error would fail here.
  bool operator==(const Placement& o) const {
    return org == o.org && scale == o.scale && xScale == o.xScale && hslant == o.hslant &&
           vslant == o.vslant && rotation == o.rotation;
  }
};

double Degrees(double radians) { return radians * kRadToDeg; }

class HandleOperatorsTest : public ::testing::Test {
 protected:
  // The settings store and the current editor are in place before the window setup and the tool,
  // and the surface is created before its memory DC is handed to the setup. TearDown puts the
  // previous store back.
  void SetUp() override {
    InputReset();
    saved = CurrentSettingsStore;
    CurrentSettingsStore = &store;
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    ASSERT_TRUE(surface.Create(200, 100, 0, "tool"));
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor.Setup(setup);
    InstallSelectionDisplay();
    editor.SetTool(CreateEditTool(&PartEditToolProc, &editor, 0, 0));
    ASSERT_NE(editor.GetTool(), nullptr);
  }
  // The order matters. A running operator is ended first, while its editor, tool and history still
  // exist, because ending one can still record a step. The mode and the tool follow, and only then
  // do the history and the editor's contents go.
  void TearDown() override {
    if (editor.m_pDirEditOp) EndDirectEditOp(editor.m_pDirEditOp);
    if (editor.m_pMode) editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
    if (editor.GetTool()) DestroyEditTool(editor.GetTool(), &editor);
    editor.SetTool(nullptr);
    GetSelectionHooks() = SelectionHooks();
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
    CurrentSettingsStore = saved;
    InputReset();
  }

  // An empty layout with a new layout tool (emptying ends the tool).
  void Reset() {
    editor.DeselectObj(true);
    editor.DeleteAllData();
    // The tool is created again only if emptying the layout has ended it. Without this, the next
    // Send would go through a null tool.
    if (!editor.GetTool()) editor.SetTool(CreateEditTool(&PartEditToolProc, &editor, 0, 0));
  }
  // A square of the side with its lower-left corner at (x, y), selected.
  CGraphic* Square(float x, float y, float side, const char* name = "a") {
    // The outline is drawn from local (0, 0) and then placed by Org. Square(2, 2, 4), used in many
    // tests, therefore covers (2, 2) to (6, 6), with its right middle at (6, 4), its lower middle
    // at (4, 2) and its upper middle at (4, 6).
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, side, side, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->Editor = &host;
    return g;
  }
  void Select(CBaseGraphic* g) { editor.SelectGraphic(g, false, false, 0, 0, 0, false, false); }
  // A text line of letters 2 wide and 2 high at (x, y), as the text engine
  // builds it: a part marker with origin, advance, bottom and top ahead of
  // each letter's outline.
  // A centred one has its origin in the middle of its base line.
  CGraphic* TextLine(const char* text, float x, float y, bool centred = false) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(text);
    g->Type |= EO_TEXTLINE;
    const int n = static_cast<int>(std::string(text).size());
    // For "AB" a centred line starts at -2, so its letters cover -2 to 0 and 0 to 2 around the
    // origin. A plain line starts at 0 and covers 0 to 4.
    const float start = centred ? -1.0f * n : 0;
    if (centred) {
      g->Type |= EO_CENTERED;
      g->Align = 1;
    }
    for (int i = 0; i < n; ++i) {
      const float left = start + 2.0f * i;
      VEC marker(VT_NEWPART, left, 0);
      marker.SetWidth(2.0);
      marker.aux = FPOINT(0, 2);
      g->AddVector(marker, false, false, false);
      // The outline is inset by 0.2 on both sides, so a letter is 1.6 wide within its advance of
      // 2.
      g->AddRectLoop(left + 0.2f, 2, left + 1.8f, 0);
    }
    g->CalcBoundsFromVectors();
    g->Size = {2.0f * n, 2.0f};
    g->Org = FPOINT(x, y);
    g->Editor = &host;
    return g;
  }
  // The window pixel of a layout point.
  LPARAM At(const FPOINT& p) const {
    // At ten pixels to the unit, coordinates in tenths fall on whole pixels, which lets many tests
    // use a tolerance of 1e-3. Other points are off by a fraction of a pixel. The conversion uses
    // the current view, so the result is good only until the view changes.
    const POINT w = editor.RealToWindow(p);
    return MAKELPARAM(static_cast<WORD>(w.x), static_cast<WORD>(w.y));
  }
  LPARAM At(float x, float y) const { return At(FPOINT(x, y)); }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    // Goes straight to the current tool's procedure, so a tool has to be set; the fixture and
    // Reset see to that.
    return editor.GetTool()->SendToCallback(message, wParam, lParam);
  }
  void Press(LPARAM at, WPARAM keys = 0) { Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, at); }
  void MoveTo(LPARAM at, WPARAM keys = 0) { Send(WM_MOUSEMOVE, MK_LBUTTON | keys, at); }
  // MK_LBUTTON is left out here because the button is already up when this message is sent.
  void Release(LPARAM at, WPARAM keys = 0) { Send(WM_LBUTTONUP, keys, at); }
  void Key(int key) { Send(WM_KEYDOWN, static_cast<WPARAM>(key), 0); }
  // Press, two moves (half way, then there) and release.
  void Drag(LPARAM from, LPARAM to, WPARAM pressKeys = 0, WPARAM moveKeys = 0) {
    Press(from, pressKeys);
    // LOWORD and HIWORD read the coordinates back unsigned, so both ends must lie at pixel 0 or
    // above for the half-way point to be right. From (6, 6) to (8, 7), pixels (60, 40) and (80,
    // 30), it is (70, 35).
    const int fx = LOWORD(from), fy = HIWORD(from), tx = LOWORD(to), ty = HIWORD(to);
    MoveTo(MAKELPARAM(static_cast<WORD>((fx + tx) / 2), static_cast<WORD>((fy + ty) / 2)), moveKeys);
    MoveTo(to, moveKeys);
    Release(to, moveKeys);
  }
  std::string LastActionName() const {
    CAction* a = history->GetAt(history->GetSize() - 1);
    return a ? a->GetName() : "";
  }

  CSimpleSettingsStore store;
  CSettingsStore2* saved = nullptr;
  CPartEditor editor;
  Host host{&editor};
  CDIBRenderSurface surface;
  CRecordingDrawingEngine engine;
  // Declared after the engine it points to, so it is destroyed first and the engine is still alive
  // at that moment.
  ScopedRasterEngine scoped{&engine};
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

void ExpectNear(const FPOINT& got, float x, float y, const char* what) {
  // A thousandth of a unit is a hundredth of a pixel at this fixture's scale, so an answer that is
  // one pixel off fails.
  EXPECT_NEAR(got.x, x, 1e-3) << what;
  EXPECT_NEAR(got.y, y, 1e-3) << what;
}

}  // namespace

// ---- Scaling.

TEST_F(HandleOperatorsTest, CornerAndSideDragsScaleAboutTheirAnchors) {
  struct Case {
    const char* name;
    FPOINT handle, to;
    WPARAM keys;
    bool alt;
    // A width of 0 leaves the exact size open; the test then asks only that the square grew beyond
    // 4.5.
    float width, height;
    // The point that must stay where it was: a corner, the centre, a
    // middle.
    FPOINT fixed;
    // The fixed points in the table show the numbering: 3 is the lower right, 4 the lower left, 5
    // the left middle and 7 the lower middle.
    int fixedHandle;  // GetHandlePoint numbering; 0: the centre
  };
  const Case cases[] = {
      {"upper right about the lower left", {6, 6}, {8, 8}, 0, false, 6, 6, {2, 2}, 4},
      {"Ctrl at the press keeps the centre", {6, 6}, {8, 8}, MK_CONTROL, false, 0, 0, {4, 4}, 0},
      {"Alt scales x and y apart", {6, 6}, {8, 7}, 0, true, 6, 5, {2, 2}, 4},
      {"Shift on a corner: the height only", {6, 6}, {6, 8}, MK_SHIFT, false, 4, 6, {6, 2}, 3},
      {"the right side: the width", {6, 4}, {8, 4}, 0, false, 6, 4, {2, 4}, 5},
      {"the top side: the height", {4, 6}, {4, 8}, 0, true, 4, 6, {4, 2}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CGraphic* g = Square(2, 2, 4);
    Select(g);
    // Alt has to be down before the press, because it also decides which operator starts: a plain
    // press on the upper middle starts a slant, with Alt it starts a scale. That is why the top
    // side case holds it.
    if (c.alt) HoldKey(VK_MENU, true);
    Press(At(c.handle), c.keys);
    ASSERT_NE(dynamic_cast<SCALER*>(editor.m_pDirEditOp), nullptr);
    // The half-way move shows whether a move works from the size at the press. In the first case
    // it gives 5 / 4 = 1.25 and the next move 6 / 4 = 1.5; factors that built on each other would
    // end at 1.875.
    MoveTo(At((c.handle.x + c.to.x) / 2, (c.handle.y + c.to.y) / 2), c.keys);
    MoveTo(At(c.to), c.keys);
    Release(At(c.to), c.keys);
    if (c.alt) HoldKey(VK_MENU, false);
    EXPECT_EQ(editor.m_pDirEditOp, nullptr);
    const FRECT r = g->GetRotatedBounds();
    if (c.width > 0) {
      EXPECT_NEAR(r.right - r.left, c.width, 1e-3);
      EXPECT_NEAR(r.top - r.bottom, c.height, 1e-3);
    } else {
      EXPECT_GT(r.right - r.left, 4.5);
    }
    FPOINT fixed;
    if (c.fixedHandle)
      g->GetHandlePoint(fixed, c.fixedHandle);
    else
      fixed = FPOINT((r.left + r.right) / 2, (r.bottom + r.top) / 2);
    // The size alone would not show a drag about the wrong anchor, since the square could have the
    // right width in the wrong place.
    ExpectNear(fixed, c.fixed.x, c.fixed.y, "fixed point");
    EXPECT_EQ(LastActionName(), "Scale 'a'");
  }
}

// The upper corner scales a centred line about its upper middle; its lower
// corners are the line's spacing handles, which keep the letters' size and
// the lower middle.
TEST_F(HandleOperatorsTest, ACentredTextScalesAboutItsLowerOrUpperMiddle) {
  for (const bool upper : {true, false}) {
    SCOPED_TRACE(upper ? "upper corner" : "lower corner");
    Reset();
    // The line is 4 wide around x = 6 and 2 high from y = 3, and its origin lies in the middle of
    // its base line.
    CGraphic* text = TextLine("AB", 6, 3, true);
    Select(text);
    FPOINT middle;
    // The middle handle is read before the drag and again after it, with the same number, and must
    // not have moved. In the table of the previous test handle 7 is the lower middle.
    text->GetHandlePoint(middle, upper ? 7 : 8);
    const float width = text->GetWidth();
    const FPOINT from = upper ? text->GetAnchorUR() : text->GetAnchorLL();
    const FPOINT to = upper ? FPOINT(from.x + 1, from.y + 1) : FPOINT(from.x - 1, from.y - 1);
    Drag(At(from), At(to));
    FPOINT after;
    text->GetHandlePoint(after, upper ? 7 : 8);
    ExpectNear(after, middle.x, middle.y, "middle");
    if (upper) {
      EXPECT_GT(text->scale, 1.1f);
    } else {
      // Pulling the lower corner outwards may widen the line, but the letters themselves keep
      // their scale.
      EXPECT_FLOAT_EQ(text->scale, 1.0f);
      EXPECT_GE(text->GetWidth(), width);
    }
  }
}

TEST_F(HandleOperatorsTest, CtrlDuringASideDragTakesBackTheWidthAndNothingDuringACornerDrag) {
  CGraphic* g = Square(2, 2, 4);
  Select(g);
  Press(At(6, 4));
  MoveTo(At(8, 4));
  // The right side went from 6 to 8 with the left side held at 2, so the factor is 6 / 4 = 1.5.
  EXPECT_NEAR(g->xScale, 1.5f, 1e-4);
  Key(VK_CONTROL);
  EXPECT_FLOAT_EQ(g->xScale, 1.0f);
  EXPECT_FLOAT_EQ(g->scale, 1.0f);
  // The pointer is still at x = 8 here. The next press at (6, 6) counts on the square being 4 wide
  // again after this release.
  Release(At(8, 4));

  Press(At(6, 6));
  MoveTo(At(8, 8));
  // Taken just before the key, because the test is about what Ctrl leaves alone during a corner
  // drag, not about a certain factor.
  const float scaled = g->scale;
  Key(VK_CONTROL);
  EXPECT_FLOAT_EQ(g->scale, scaled);
  Release(At(8, 8));

  // A group: the drag's width goes back too.
  Reset();
  // The two squares touch at (4, 4), so the group's frame is (2, 2) to (6, 6) and its handles lie
  // where those of the single square were.
  CGraphic* a = Square(2, 2, 2, "a");
  CGraphic* b = Square(4, 4, 2, "b");
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  // Done after both members have joined, since the frame that the handles sit on is built from
  // them.
  group->Rebuild(true);
  Select(group);
  const FRECT before = group->GetRotatedBounds();
  Press(At(6, 4));
  MoveTo(At(8, 4));
  EXPECT_NEAR(group->GetRotatedBounds().right, 8, 1e-3);
  Key(VK_CONTROL);
  EXPECT_NEAR(group->GetRotatedBounds().right, before.right, 1e-3);
  EXPECT_NEAR(group->GetRotatedBounds().left, before.left, 1e-3);
  Release(At(8, 4));
}

// The candidate lines here are x = 0, 4 and 2 and y = 2, 0 and 1. The function does not look for
// the nearest one: a later candidate in reach replaces an earlier one, and the centre line comes
// last.
TEST_F(HandleOperatorsTest, SnapToRectTakesTheLastEdgeInReachStrictlyWithinTheTolerance) {
  FRECT r;
  r.InitLBRT(0, 0, 4, 2);  // centre (2, 1)
  struct Case {
    const char* name;
    float x, y, tolerance;
    bool snapped;
    FPOINT out;
    bool xLine, yLine;
  };
  // In the first row x = 0.3 is 0.3 from the left edge and goes to 0, while y = 5 is 3 above the
  // top and stays. In the second, x = 1 is 1 from both the left edge and the centre line, and
  // becomes 2. In the fourth, y = 1 already lies on the centre line, so the point counts as
  // snapped without moving.
  const Case cases[] = {
      {"left edge", 0.3f, 5, 0.5f, true, {0, 5}, true, false},
      {"left edge and centre line: the centre wins", 1.0f, 5, 1.5f, true, {2, 5}, true, false},
      {"a distance equal to the tolerance", 0.5f, 5, 0.5f, false, {0.5f, 5}, false, false},
      {"top and bottom: the later bottom", 9, 1.0f, 1.5f, true, {9, 1}, false, true},
      {"both axes", 3.9f, 0.1f, 0.5f, true, {4, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FPOINT out(c.x, c.y);
    LINESEG lines[2];
    EXPECT_EQ(SnapToRect(out, lines, c.x, c.y, r, c.tolerance), c.snapped);
    ExpectNear(out, c.out.x, c.out.y, "snapped point");
    // The first segment belongs to a snap in x and the second to a snap in y. On an axis that did
    // not snap, start and end stay equal, so there is no guide line for it.
    EXPECT_EQ(lines[0].start != lines[0].end, c.xLine);
    EXPECT_EQ(lines[1].start != lines[1].end, c.yLine);
  }
}

TEST_F(HandleOperatorsTest, TheScaledGraphicItsGroupAndDimensionsAreNoSnapTargets) {
  CGraphic* a = Square(2, 2, 4, "a");
  CGraphic* b = Square(10, 2, 2, "b");
  CGraphic* member = Square(14, 2, 2, "member");
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(member, group, false, false);
  group->Rebuild(true);
  std::vector<FRECT> rects;
  // Naming the group is enough to leave out its members as well; of the three squares, only b is
  // left to snap to.
  GetAllBounds(&editor, rects, group);
  ASSERT_EQ(rects.size(), 1u);
  // The left edge tells the squares apart: b begins at 10, the group at 2 and its other member at
  // 14.
  EXPECT_FLOAT_EQ(rects[0].left, b->GetRotatedBounds().left);
}

TEST_F(HandleOperatorsTest, AltSnapsTheDraggedCornerToAnotherGraphicsEdge) {
  CGraphic* g = Square(2, 2, 4);
  Square(10, 0, 2, "b");  // left edge at x = 10
  Select(g);
  Press(At(6, 6));
  // Here Alt goes down after the press, so the corner scale is already running when the snapping
  // is switched on.
  HoldKey(VK_MENU, true);
  // The pointer 0.3 units (3 pixels) left of the other square's left edge.
  MoveTo(At(9.7f, 9.7f));
  // Alt is up before the release, so the snapped size has to survive a release without the key.
  HoldKey(VK_MENU, false);
  Release(At(9.7f, 9.7f));
  const FRECT r = g->GetRotatedBounds();
  // The square grows from 4 to 8 wide, a factor of 2, and its height does the same: the top ends
  // at 10 although the pointer is at 9.7.
  EXPECT_NEAR(r.right, 10, 1e-3);
  EXPECT_NEAR(r.top, 10, 1e-3);
}

TEST_F(HandleOperatorsTest, AHandleOnItsAnchorAndAPressWithoutAMoveChangeAndRecordNothing) {
  // An upright line: no width, so a free corner drag has no x factor.
  CGraphic* line = editor.EmplaceGraphic<CGraphic>();
  line->Create(nullptr, nullptr, false);
  line->SetName("line");
  line->AddVector(VEC(VT_NEWPOLY, 0, 0), false, false, false);
  line->AddVector(VEC(VT_LINE, 0, 4), false, false, false);
  line->CalcBoundsFromVectors();
  line->Org = FPOINT(2, 2);
  line->Editor = &host;
  Select(line);
  const Placement before = Placement::Of(line);
  const int steps = history->GetSize();
  HoldKey(VK_MENU, true);
  // The top end of the line is at (2, 6). An x factor would be (5 - 2) / 0, so the whole drag has
  // to be dropped, including the height, which could have been scaled.
  Drag(At(2, 6), At(5, 8));
  HoldKey(VK_MENU, false);
  EXPECT_TRUE(Placement::Of(line) == before);
  EXPECT_EQ(history->GetSize(), steps);

  Reset();
  CGraphic* g = Square(2, 2, 4);
  Select(g);
  // The three handles start a scale, a turn and a slant in that order; the Shift press after the
  // loop adds the shear. All four have to start an operator and then leave no step behind.
  for (const FPOINT& handle : {FPOINT(6, 6), FPOINT(4, 2), FPOINT(4, 6)}) {
    Press(At(handle));
    EXPECT_NE(editor.m_pDirEditOp, nullptr);
    Release(At(handle));
  }
  Press(At(6, 4), MK_SHIFT);
  EXPECT_NE(dynamic_cast<SHEARSCALER*>(editor.m_pDirEditOp), nullptr);
  Release(At(6, 4), MK_SHIFT);
  EXPECT_EQ(history->GetSize(), steps);
  // An untouched square made at the same place serves as the reference, so a tiny shift from a
  // press would show up.
  EXPECT_TRUE(Placement::Of(g) == Placement::Of(Square(2, 2, 4, "same")));
}

// ---- Rotating and slanting.

TEST_F(HandleOperatorsTest, AFullTurnWrapsAndTheInfoBarShowsTheWrappedAngle) {
  CGraphic* g = Square(2, 2, 4);
  Select(g);
  Press(At(4, 2));  // the lower middle; the pivot is (4, 4)
  ASSERT_NE(dynamic_cast<ROTATOR*>(editor.m_pDirEditOp), nullptr);
  // Seen from the pivot these points lie right, above, left and below, so the pointer goes round
  // counter-clockwise in four quarter turns.
  for (const FPOINT& p : {FPOINT(6, 4), FPOINT(4, 6), FPOINT(2, 4), FPOINT(4, 2)}) MoveTo(At(p));
  auto* rotator = static_cast<ROTATOR*>(editor.m_pDirEditOp);
  // A full turn: back at the start angle.
  EXPECT_NEAR(AngleDifference(g->Rotation, 0), 0, 1e-4);
  // Compared through AngleDifference because 0 and a whole turn are the same angle, and rounding
  // may leave the value on either side of it.
  EXPECT_NEAR(AngleDifference(rotator->accumulated, 0), 0, 1e-4);
  MoveTo(At(6, 4));
  // One more quarter after the full turn has to read 90 degrees, not 450.
  EXPECT_NEAR(rotator->accumulated, kHalfPi, 1e-4);
  EXPECT_NEAR(g->Rotation, kHalfPi, 1e-4);
  Release(At(6, 4));
  ExpectNear(g->GetCenter(false), 4, 4, "pivot");
  EXPECT_EQ(LastActionName(), "Rotate 'a'");
}

TEST_F(HandleOperatorsTest, CtrlSnapsTheTurnToAQuarterAndFreezesUntilPressedAgain) {
  CGraphic* g = Square(2, 2, 4);
  Select(g);
  Press(At(4, 2));
  // About 80 degrees: the pointer 10 degrees below the pivot's right.
  MoveTo(At(4 + 9.848f, 4 - 1.736f));
  // The pointer is rounded to a pixel. At about 100 pixels from the pivot one pixel is roughly 0.6
  // degrees, hence the tolerance of 1.
  EXPECT_NEAR(Degrees(g->Rotation), 80, 1);
  Key(VK_CONTROL);
  EXPECT_NEAR(Degrees(g->Rotation), 90, 1e-3);
  // Straight above the pivot would be a turn of 180 degrees; the frozen turn ignores the move.
  MoveTo(At(4, 9));
  EXPECT_NEAR(Degrees(g->Rotation), 90, 1e-3);
  Key(VK_CONTROL);
  // The turn goes on from the snapped place: the lower middle now points
  // right, so a pointer up-right at 45 degrees turns 45 more.
  MoveTo(At(9, 9));
  EXPECT_NEAR(Degrees(g->Rotation), 135, 1);
  Release(At(9, 9));
}

TEST_F(HandleOperatorsTest, SnapAngleTo90KeepsTheQuadrantBoundaries) {
  struct Case {
    double degrees, expected;
  };
  for (const Case& c : {Case{80, 90}, Case{10, 0}, Case{44.9, 0}, Case{45, 45}, Case{135, 135},
                        Case{200, 180}, Case{300, 270}, Case{350, 0}}) {
    // The angle goes in and comes out in radians. An angle exactly half way between two quarters,
    // such as 45 or 135, is returned unchanged, while 44.9 falls to 0. Also, 350 comes back as 0
    // and not as 360.
    EXPECT_NEAR(Degrees(SnapAngleTo90(c.degrees / kRadToDeg, 45)), c.expected, 1e-9) << c.degrees;
  }
}

TEST_F(HandleOperatorsTest, ASlantFollowsTheTopEdgeOnlyAndCtrlSetsZero) {
  CGraphic* g = Square(2, 2, 4);
  Select(g);
  Press(At(4, 6));
  ASSERT_NE(dynamic_cast<ITALICIZER*>(editor.m_pDirEditOp), nullptr);
  MoveTo(At(5, 6));
  const double slant = std::atan(1.0 / 4.0);  // the top moved 1 over a height of 4
  EXPECT_NEAR(g->Italic, slant, 1e-3);
  // Along the upright axis: the same slant.
  MoveTo(At(5, 8));
  EXPECT_NEAR(g->Italic, slant, 1e-3);
  Key(VK_CONTROL);
  EXPECT_EQ(g->Italic, 0.0f);
  // Without the freeze this move would give atan(3 / 4), about 37 degrees.
  MoveTo(At(7, 6));
  EXPECT_EQ(g->Italic, 0.0f);
  // After the second Ctrl the slant is again measured from the press point: x = 5 gives 1 over 4
  // as before. A turn differs here, as it goes on from its snapped place.
  Key(VK_CONTROL);
  MoveTo(At(5, 6));
  EXPECT_NEAR(g->Italic, slant, 1e-3);
  Release(At(5, 6));
  EXPECT_EQ(LastActionName(), "Slant");
}

TEST_F(HandleOperatorsTest, TheShearsRightHandleDraggedUpGivesAPositiveSlantRelativeToTheRotation) {
  for (const double degrees : {0.0, 30.0}) {
    SCOPED_TRACE(degrees);
    Reset();
    CGraphic* g = Square(4, 3, 4);
    g->Rotation = static_cast<float>(degrees / kRadToDeg);
    Select(g);
    // Both handles are read before the press, because the shear moves the right one and the
    // expected angle starts from where the left one stood.
    const FPOINT right = g->GetAnchorMR();
    const FPOINT left = g->GetAnchorML();
    // Two units up across the graphic's own axes.
    const double up = g->Rotation + kHalfPi;
    const FPOINT to(static_cast<float>(right.x + 2 * std::cos(up)),
                    static_cast<float>(right.y + 2 * std::sin(up)));
    Press(At(right), MK_SHIFT);
    ASSERT_NE(dynamic_cast<SHEARSCALER*>(editor.m_pDirEditOp), nullptr);
    MoveTo(At(to), MK_SHIFT);
    Release(At(to), MK_SHIFT);
    // Two units up at a distance of 4 is atan(2 / 4), about 0.46, at either rotation. Pixel
    // rounding over those 40 pixels explains the tolerance of 0.03.
    const double expected = AngleDifference(left.AngleTo(to), g->Rotation);
    EXPECT_GT(g->Shear, 0.3);
    EXPECT_NEAR(g->Shear, expected, 0.03);
    EXPECT_EQ(LastActionName(), "Shear 'a'");
  }
}

// ---- Undo.

TEST_F(HandleOperatorsTest, EachDragIsOneStepThatUndoAndRedoRestoreExactly) {
  struct Case {
    const char* name;
    FPOINT from, to;
    WPARAM keys;
  };
  const Case cases[] = {
      {"scale", {6, 6}, {8, 7}, 0},
      {"extend", {6, 4}, {9, 4}, 0},
      {"rotate", {4, 2}, {7, 3}, 0},
      {"slant", {4, 6}, {5, 7}, 0},
      {"shear", {6, 4}, {6, 6}, MK_SHIFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // A new history for the case, so that Undo and Redo meet the step of this drag and none from
    // an earlier case.
    history = std::make_unique<CActionHistory>();
    CGraphic* g = Square(2, 2, 4);
    Select(g);
    const Placement before = Placement::Of(g);
    const int steps = history->GetSize();
    Drag(At(c.from), At(c.to), c.keys, c.keys);
    const Placement after = Placement::Of(g);
    // Guards the checks below: if the drag had changed nothing, an undo that does nothing would
    // pass as well.
    EXPECT_FALSE(after == before);
    EXPECT_EQ(history->GetSize(), steps + 1);
    history->Undo();
    EXPECT_TRUE(Placement::Of(g) == before);
    history->Redo();
    EXPECT_TRUE(Placement::Of(g) == after);
  }
}

TEST_F(HandleOperatorsTest, EndingWithoutAReleaseRestoresTheMarksAndKeepsTheDrag) {
  CGraphic* g = Square(2, 2, 4);
  Select(g);
  Press(At(6, 6));
  MoveTo(At(8, 8));
  EXPECT_TRUE(SCALER::IsScalingInProgress());
  // Escape ends the drag but does not take it back: the operator is gone, and the change made so
  // far is recorded as a step.
  Key(VK_ESCAPE);
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
  EXPECT_FALSE(SCALER::IsScalingInProgress());
  EXPECT_EQ(SCALER::Current(), nullptr);
  // These bits are set on a graphic for the length of a drag. They have to be cleared however the
  // drag ends, not just on a release.
  EXPECT_EQ(g->Type2 & (0x2000000u | EO2_FAST_FULL_REGEN), 0u);
  EXPECT_EQ(LastActionName(), "Scale 'a'");

  // A tool change in the middle of a rotation.
  Press(At(g->GetAnchorLM()));
  // The square now covers (2, 2) to (8, 8), so the pivot is (5, 5), and (9, 5) lies straight to
  // its right.
  MoveTo(At(9, 5));
  ASSERT_NE(editor.m_pDirEditOp, nullptr);
  // The result is stored back so that the editor does not go on holding an operator that has
  // ended.
  editor.m_pDirEditOp = EndDirectEditOp(editor.m_pDirEditOp);
  EXPECT_EQ(g->Type2 & 0x2000000u, 0u);
  EXPECT_EQ(LastActionName(), "Rotate 'a'");

  // A move ended by a tool change.
  Press(At(g->GetAnchorMM()));
  MoveTo(At(g->GetAnchorMM().x + 2, g->GetAnchorMM().y));
  ASSERT_NE(editor.m_pDirEditOp, nullptr);
  editor.m_pDirEditOp = EndDirectEditOp(editor.m_pDirEditOp);
  // No soft-shadow mark, no moving flag.
  EXPECT_EQ(g->Type2 & (0x2000000u | 0x4000000u), 0u);
  EXPECT_EQ(LastActionName(), "Move 'a'");

  // Another window takes the mouse in the middle of a slant.
  Press(At(g->GetAnchorUM()));
  MoveTo(At(g->GetAnchorUM().x + 1, g->GetAnchorUM().y));
  ASSERT_NE(dynamic_cast<ITALICIZER*>(editor.m_pDirEditOp), nullptr);
  // In this message lParam is the window that gains the mouse; 1 stands for some window other than
  // the editor's.
  Send(WM_CAPTURECHANGED, 0, 1);
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
  EXPECT_EQ(g->Type2 & 0x2000000u, 0u);
  EXPECT_EQ(LastActionName(), "Slant");
}

// ---- Arc text.

TEST_F(HandleOperatorsTest, AShiftDragOfTheLowerMiddleBendsTheTextOntoAnArc) {
  CGraphic* text = TextLine("ABCD", 2, 2);  // 8 wide, 2 high
  Select(text);
  const FPOINT lower = text->GetAnchorLM();
  // The smallest radius is the one whose full circle is as long as the text: for a width of 8 that
  // is 8 / 6.283, about 1.27. A smaller circle would make the text overlap itself.
  const double minimum = text->GetWidth() / 6.283185308;
  struct Case {
    const char* name;
    FPOINT to;
    bool bowl;
    bool closed;
  };
  const Case cases[] = {
      {"above: a bowl", {lower.x + 1, lower.y + 8}, true, false},
      {"below: an arch", {lower.x + 1, lower.y - 1.9f}, false, false},
      {"four minimum radii: a closed circle", {lower.x + static_cast<float>(4 * minimum) + 0.2f,
                                              lower.y - 0.5f}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(At(lower), MK_SHIFT);
    auto* arcer = dynamic_cast<ARCER*>(editor.m_pDirEditOp);
    ASSERT_NE(arcer, nullptr);
    MoveTo(At(c.to), MK_SHIFT);
    EXPECT_GE(arcer->arc.radius, minimum - 1e-6);
    if (c.bowl) {
      EXPECT_GT(arcer->arc.sweep, 0);
      // The sign of the sweep and the side of the centre belong together: positive with the centre
      // above the text, negative with the centre below it.
      EXPECT_GT(arcer->arc.centre.y, text->GetAnchorUM().y);
    } else {
      EXPECT_LT(arcer->arc.sweep, 0);
      EXPECT_LT(arcer->arc.centre.y, lower.y);
    }
    if (c.closed) EXPECT_NEAR(std::fabs(arcer->arc.sweep), 6.283185308, 1e-6);
    // Back onto the press point and released: nothing happens.
    MoveTo(At(lower), MK_SHIFT);
    // With this at 0 the release counts as one without a drag, so the line is not replaced and the
    // next case can press on the same text.
    arcer->dragged = 0;
    Release(At(lower), MK_SHIFT);
  }
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_EQ(history->GetSize(), 0);
}

TEST_F(HandleOperatorsTest, ARotatedTextBendsAboutItsOwnBaseLine) {
  // Turned a quarter: its top points left.
  CGraphic* text = TextLine("AB", 10, 1);
  text->Rotation = static_cast<float>(kHalfPi);
  Select(text);
  const FPOINT lower = text->GetAnchorLM();
  Press(At(lower), MK_SHIFT);
  auto* arcer = dynamic_cast<ARCER*>(editor.m_pDirEditOp);
  ASSERT_NE(arcer, nullptr);
  // For this text "above the base line" means to the left, so the checks that used y in the
  // upright test use x here.
  MoveTo(At(lower.x - 4, lower.y + 0.5f), MK_SHIFT);
  EXPECT_GT(arcer->arc.sweep, 0);
  EXPECT_LT(arcer->arc.centre.x, text->GetAnchorUM().x);
  MoveTo(At(lower.x + 4, lower.y + 0.5f), MK_SHIFT);
  EXPECT_LT(arcer->arc.sweep, 0);
  EXPECT_GT(arcer->arc.centre.x, lower.x);
  MoveTo(At(lower), MK_SHIFT);
  arcer->dragged = 0;
  Release(At(lower), MK_SHIFT);
}

TEST_F(HandleOperatorsTest, TheReleaseMakesOneGraphicThatUndoTurnsBackIntoTheLine) {
  CGraphic* text = TextLine("ABCD", 2, 2);
  // Only the flag is set and the line still begins at its origin; the alignment read from the new
  // graphic shows that the flag was carried over.
  text->Type |= EO_CENTERED;
  auto effect = std::make_unique<CArcTextEffect>();
  // An arbitrary value that makes the effect recognisable, so that a newly made arc effect in its
  // place would be noticed.
  effect->Setting1 = 7;
  text->EffectList->Add(std::move(effect));
  Select(text);
  const FPOINT lower = text->GetAnchorLM();
  Press(At(lower), MK_SHIFT);
  MoveTo(At(lower.x, lower.y - 1.5f), MK_SHIFT);
  Release(At(lower.x, lower.y - 1.5f), MK_SHIFT);
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
  // The count stays at 1 because the arced graphic takes the line's place. From here on the
  // graphics are fetched from the editor again and the old text pointer is not used.
  ASSERT_EQ(editor.GetGraphicCount(), 1);
  void* position = nullptr;
  CGraphic* arced = editor.GetNextGraphic(position);
  ASSERT_NE(arced, nullptr);
  EXPECT_FALSE(arced->Type & EO_TEXTLINE);
  EXPECT_EQ(CBaseGraphic::GetAlignment(arced), 1);
  // The text's effects, its arc effect holding the arc it was bent on.
  ASSERT_NE(arced->EffectList, nullptr);
  auto* arc = dynamic_cast<CArcTextEffect*>(arced->EffectList->Find(EFFECT_ARC));
  ASSERT_NE(arc, nullptr);
  EXPECT_FLOAT_EQ(arc->Setting1, 7);
  EXPECT_LT(arc->Arc.sweep, 0);
  EXPECT_GT(arc->Arc.radius, 0);
  EXPECT_EQ(history->GetSize(), 1);
  EXPECT_EQ(LastActionName(), "Arc Text");

  history->Undo();
  ASSERT_EQ(editor.GetGraphicCount(), 1);
  position = nullptr;
  CGraphic* back = editor.GetNextGraphic(position);
  EXPECT_TRUE(back->Type & EO_TEXTLINE);
  EXPECT_STREQ(back->Name, "ABCD");
  // Undo must not leave a group behind in the layout besides the line it brings back.
  EXPECT_EQ(editor.GetGroupCount(), 0);
  history->Redo();
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  position = nullptr;
  EXPECT_FALSE(editor.GetNextGraphic(position)->Type & EO_TEXTLINE);
}

// ---- Groups.

TEST_F(HandleOperatorsTest, AGroupSlantsTurnsAndShearsAsAPartDoes) {
  struct Case {
    const char* name;
    FPOINT from, to;
    WPARAM keys;
  };
  const Case cases[] = {
      {"slant", {4, 6}, {5, 6}, 0},
      {"rotate", {4, 2}, {6, 4}, 0},
      {"shear", {6, 4}, {6, 5}, MK_SHIFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CGraphic* a = Square(2, 2, 2, "a");
    CGraphic* b = Square(4, 4, 2, "b");
    CGroup* group = editor.AddNewGroup(false);
    CBaseGraphic::SetOwner(a, group, false, false);
    CBaseGraphic::SetOwner(b, group, false, false);
    group->Rebuild(true);
    Select(group);
    Press(At(c.from), c.keys);
    ASSERT_NE(editor.m_pDirEditOp, nullptr);
    // The same point three times: the change is made once.
    for (int i = 0; i < 3; ++i) MoveTo(At(c.to), c.keys);
    Release(At(c.to), c.keys);
    (void)b;
    // Copied by value, because the Reset that follows deletes the group and its members.
    const Placement member = Placement::Of(a);
    // The same drag on a single square of the group's frame.
    Reset();
    CGraphic* single = Square(2, 2, 4, "single");
    Select(single);
    Press(At(c.from), c.keys);
    MoveTo(At(c.to), c.keys);
    Release(At(c.to), c.keys);
    // Only the angles are compared. The origins and sizes differ in any case, as the member is a
    // quarter of the frame and the single square fills it.
    EXPECT_NEAR(member.hslant, single->Italic, 1e-3);
    EXPECT_NEAR(member.rotation, single->Rotation, 1e-3);
    EXPECT_NEAR(member.vslant, single->Shear, 1e-3);
  }
}

TEST_F(HandleOperatorsTest, TheViewFollowsAGrowingGraphicOnlyWithAutoZoomOutAndWhenItWasInView) {
  struct Case {
    const char* name;
    int setting;
    FPOINT at;  // where the square starts
    bool zooms;
  };
  const Case cases[] = {
      {"the switch off", 0, {2, 2}, false},
      {"the switch on", 1, {2, 2}, true},
      {"on, but the graphic was not in view", 1, {2, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    // The window is set up again in every pass, because a case that zooms out leaves a different
    // view behind.
    editor.Setup(setup);
    ScopedGlobal zoom(Globals.TextAutoZoomOut, c.setting);
    editor.SetPageSize(20, 10);
    editor.SetLayoutFlags(kLayoutFixedPageSize, false);
    CGraphic* g = Square(c.at.x, c.at.y, 4);
    Select(g);
    const FRECT before = editor.GetViewRect();
    const FPOINT corner = g->GetAnchorUR();
    Press(At(corner));
    MoveTo(At(corner.x + 6, corner.y + 3));
    // This point is turned into a pixel after the first move, in whatever view that move left. If
    // the view has zoomed out meanwhile, the pixel is a different one but the layout point is the
    // same.
    MoveTo(At(19, 9.8f));
    // During the drag (the release may grow the page).
    const FRECT after = editor.GetViewRect();
    // A growth of the view by more than one unit counts as zooming. In the last case the square
    // starts with its bottom at -1, below the view, and the view has to stay.
    EXPECT_EQ(after.top > before.top + 1, c.zooms) << after.top;
    Release(At(19, 9.8f));
    // The page, not of a fixed size, grew to hold the graphic.
    EXPECT_GE(editor.GetPageHeight(), g->GetRotatedBounds().top - 1e-3);
    EXPECT_GE(editor.GetPageWidth(), g->GetRotatedBounds().right - 1e-3);
  }
}

TEST_F(HandleOperatorsTest, TheGridSnapsTheDraggedCornerUnlessCtrlIsHeld) {
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control ? "Ctrl held" : "plain");
    Reset();
    editor.GetGrid().xSpacing = 1;
    editor.GetGrid().ySpacing = 1;
    editor.GetGrid().flags = kGridSnap;
    CGraphic* g = Square(2, 2, 4);
    Select(g);
    Press(At(6, 6));
    // Ctrl is passed with the moves but not with the press: held at the press, it would make the
    // square scale about its centre, and the right edge would no longer be where the pointer is.
    MoveTo(At(7.8f, 7.8f), control ? MK_CONTROL : 0);
    Release(At(7.8f, 7.8f), control ? MK_CONTROL : 0);
    const FRECT r = g->GetRotatedBounds();
    EXPECT_NEAR(r.right, control ? 7.8f : 8.0f, 1e-3);
    EXPECT_NEAR(r.top, control ? 7.8f : 8.0f, 1e-3);
  }
}

// ---- Line spacing of a text group.

TEST_F(HandleOperatorsTest, TheLineSpacerScalesTheSpacingOfTheGroupsTextLines) {
  // The lines are 2 high at y = 7, 4 and 1, so the group runs from y = 1 to 9.
  CGraphic* lines[3] = {TextLine("AB", 2, 7), TextLine("CD", 2, 4), TextLine("EF", 2, 1)};
  CGraphic* square = Square(8, 3, 1, "plain");
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* g : lines) {
    g->LineSpacing = 1.2f;
    CBaseGraphic::SetOwner(g, group, false, false);
  }
  CBaseGraphic::SetOwner(square, group, false, false);
  group->Rebuild(true);
  // Set after the rebuild, which would not keep the flag for a group with a plain member. Shift on
  // the lower middle starts the line spacer for such a group, where a single text line gets the
  // arc.
  group->Type |= EO_TEXTGROUP;
  Select(group);
  const float oy = group->Org.y;
  const float h = group->GetHeight();
  const FPOINT squareAt = square->Org;
  std::vector<float> before;
  for (CGraphic* g : lines) before.push_back(g->Org.y);

  struct Case {
    const char* name;
    float factor;  // of the group's height the top is dragged to
  };
  // The first case shows that a release without a move still records a step here, with a factor of
  // 1, unlike the scale, turn, slant and shear operators.
  for (const Case& c : {Case{"released without a move", 1.0f}, Case{"halved", 0.5f}}) {
    SCOPED_TRACE(c.name);
    history->Clear();
    const FPOINT lower = group->GetAnchorLM();
    Press(At(lower), MK_SHIFT);
    auto* spacer = dynamic_cast<LINESPACER*>(editor.m_pDirEditOp);
    ASSERT_NE(spacer, nullptr);
    // Two floats per member: its place relative to the group and its height.
    EXPECT_EQ(spacer->lines.size(), 8u);
    // A copy, so that the target is worked out from the frame at the press.
    const FRECT start = spacer->bounds;
    // The press is at the bottom, but the factor comes from the pointer's height above it, not
    // from a distance to the old top: with the bottom at 1 and a height of 8, half is y = 5.
    const float top = start.bottom + c.factor * (start.top - start.bottom);
    if (c.factor != 1.0f) MoveTo(At(lower.x, top), MK_SHIFT);
    Release(At(lower.x, top), MK_SHIFT);
    ASSERT_EQ(history->GetSize(), 1);
    EXPECT_EQ(LastActionName(), "Change Line Spacing");
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lines[k]->LineSpacing, 1.2f * c.factor, 1e-4) << k;
      // The distances from the group's origin shrink with the spacing. With the origin at 1,
      // halving moves the lines from 7, 4 and 1 to 4, 2.5 and 1, and the spacing from 1.2 to 0.6.
      EXPECT_NEAR(lines[k]->Org.y, oy + (before[k] - oy) * c.factor, 1e-3) << k;
    }
    EXPECT_EQ(square->Org, squareAt) << "a member that is no text line stays";
    EXPECT_TRUE(group->Type & EO_TEXTGROUP);
    history->Undo();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lines[k]->LineSpacing, 1.2f, 1e-6) << k;
      EXPECT_NEAR(lines[k]->Org.y, before[k], 1e-5) << k;
    }
    EXPECT_NEAR(group->GetHeight(), h, 1e-4);
    // Rebuilt by the undo, a group with a plain member is no text group of
    // its own accord: it is flagged again for the next drag.
    group->Type |= EO_TEXTGROUP;
    Select(group);
  }
}
