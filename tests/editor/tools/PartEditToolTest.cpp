// The layout tool on a part editor drawn into a 200 x 100 pixel surface
// that shows the layout rectangle (0, 0) - (20, 10): ten pixels to the
// unit, y up. Clicks, drags and keys go through the tool's procedure as
// the work window hands them on; the drawing engine answers the edge test
// from a table, and the point-in-polygon caches are set as a filled
// drawing would leave them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/modes/EditorMode.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/groups/Graphics.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/groups/Group.h"
#include "graphics/host/LayersPanelHook.h"
#include "platform/windows/FocusCapture.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDDensityWindow.h"
#include "led/database/LEDModules.h"
#include "platform/files/Archive.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowInternals.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"
#include "tools/MoveAction.h"
#include "tools/Mover.h"

namespace {

// The edge test answers from the table: a listed graphic is hit at its
// distance.
class EdgeEngine : public CRecordingDrawingEngine {
 public:
  // Looks the graphic up by address and ignores the point and the other arguments. A listed
  // graphic is therefore hit wherever the click lands, and an unlisted one is missed even on its
  // outline. The distance is written only when the caller passes a place for it.
  bool IsPtOnEdge(CGraphic* graphic, int, int, int, double* value, int) override {
    auto it = edges.find(graphic);
    if (it == edges.end()) return false;
    if (value) *value = it->second;
    return true;
  }
  // Keyed by address. A test that empties the layout and builds new squares has to refill or clear
  // the table, or the keys of deleted squares stay behind.
  std::map<CGraphic*, double> edges;
};

// The graphics' link to the editor's mapping. It answers with the window handed in and the colour
// view flag, and gives null for any duplicate. It keeps a bare pointer, so the window has to
// outlive it.
class Host : public CGraphicHost {
 public:
  explicit Host(const CRealWnd* window) : window_(window) {}
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return window_; }
  WORD GetViewFlags() const override { return kViewShowColors; }

 private:
  const CRealWnd* window_;
};

// Two of these strings are equal only if the stored bytes agree throughout, so an undo test built
// on them checks the whole record and not just the origin. The length is passed explicitly because
// the bytes may contain zeros.
std::string StoredRecord(CGraphic* part) {
  CArchive ar(CArchive::store);
  part->Serialize7(ar, true);
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

// Feeds a key message to the input state as if it had been taken from the queue. Alt needs this
// route, as a mouse message has no MK_ bit for it, and so do arrow keys, whose WM_KEYDOWN carries
// no Shift or Ctrl. A key stays down until the matching call with false or InputReset().
void HoldKey(int key, bool down) {
  MSG msg{};
  msg.message = down ? WM_KEYDOWN : WM_KEYUP;
  msg.wParam = static_cast<WPARAM>(key);
  InputNoteRetrieved(msg);
}

// Sets up one editor, surface, settings store and undo history per test. Tests put squares in the
// layout, send window messages through Send() and then read the editor, the graphics or the
// pixels. Committed actions reach the history without being handed to it, so tests go straight to
// history->Undo().
class PartEditToolTest : public ::testing::Test {
 protected:
  // The test's own store is in place before the lists, the mapping and the tool are made, so a
  // setting they read comes from it and not from the store of an earlier test.
  void SetUp() override {
    InputReset();
    saved = CurrentSettingsStore;
    CurrentSettingsStore = &store;
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    ASSERT_TRUE(surface.Create(200, 100, 0, "tool"));
    // 200 pixels across 20 units and 100 across 10 give ten pixels a unit on both axes. At(),
    // Cache() and the expected distances rest on this, so a new size or world rectangle means
    // changing them too.
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor.Setup(setup);
    InstallSelectionDisplay();
    editor.SetTool(CreateEditTool(&PartEditToolProc, &editor, 0, 0));
    ASSERT_NE(editor.GetTool(), nullptr);
  }
  // Takes things down from the innermost outwards: a running drag, then a mode, then the tool, the
  // history and the editor. The first two are tested for because a test may stop halfway, as the
  // locked graphic's does with its rubber band still open.
  void TearDown() override {
    if (editor.m_pDirEditOp) EndDirectEditOp(editor.m_pDirEditOp);
    if (editor.m_pMode) editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
    if (editor.GetTool()) DestroyEditTool(editor.GetTool(), &editor);
    // The editor still holds the pointer to the destroyed tool, so it is cleared before Close()
    // runs.
    editor.SetTool(nullptr);
    GetSelectionHooks() = SelectionHooks();
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
    // The store is a member of the fixture and goes away with it, so the global pointer has to be
    // back on the earlier store by then.
    CurrentSettingsStore = saved;
    InputReset();
  }

  // An empty layout with a new layout tool (emptying ends the tool).
  void Reset() {
    // Leaves the undo history and the engine's edge table alone. A looping test that uses edges
    // has to set them anew for each case.
    editor.DeselectObj(true);
    editor.DeleteAllData();
    if (!editor.GetTool()) editor.SetTool(CreateEditTool(&PartEditToolProc, &editor, 0, 0));
  }
  // A filled square of the side at (x, y), drawn as the n-th graphic.
  CGraphic* Square(const char* name, float x, float y, float side, LONG drawn) {
    // The loop runs from (0, 0) to (side, side) in the graphic's own coordinates and Org places
    // it. Square("a", 2, 2, 4, 1) thus covers layout 2 to 6 on both axes, which is window x 20 to
    // 60 and y 40 to 80.
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, side, side, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    CColor6 red;
    red.SetRGB(0x0000FF);
    g->SetFillColor(red, 0);
    g->Editor = &host;
    // Picking takes the later of two overlapping squares from this number. Two squares given the
    // same number have no later one, which the test without a winner uses.
    g->ZOrder = drawn;
    return g;
  }
  // The point-in-polygon cache a filled drawing leaves: the square's
  // device outline.
  void Cache(CGraphic* g) {
    // The outline is in window pixels, fixed at the time of the call. It has to be made after the
    // origin is set, and it does not follow the square when that moves. The fifth point repeats
    // the first to close the polygon.
    const RECT r = editor.RealToWindowRect(g->GetRotatedBounds());
    auto polygon = std::make_unique<CIntPolygon>();
    polygon->Points = {{r.left, r.top},
                       {r.right, r.top},
                       {r.right, r.bottom},
                       {r.left, r.bottom},
                       {r.left, r.top}};
    // The graphic's earlier cache is freed first, since the next line overwrites the only pointer
    // to it. Deleting null is allowed, so a square without a cache needs no test.
    delete g->PolyPolyCache;
    g->PolyPolyCache = new CPolyPolyCache(g->Name);
    g->PolyPolyCache->AddPolygon() = *polygon;
  }
  // Makes a lasting group; AddNewGroup(true) makes the temporary kind that a selection uses.
  // Rebuild comes after all the children are owned, so that it sees every one of them. Groups can
  // be children too, which is how the nested cases are made.
  CGroup* Group(std::initializer_list<CBaseGraphic*> children) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* child : children) CBaseGraphic::SetOwner(child, g, false, false);
    g->Rebuild(true);
    return g;
  }
  // The window pixel of a layout point.
  static LPARAM At(float x, float y) {
    // Layout y runs up and window y runs down, hence the subtraction: At(4, 4) is pixel (40, 60)
    // and At(5, 5) is (50, 50). Points have to lie within the surface, as a negative value does
    // not fit a WORD.
    return MAKELPARAM(static_cast<WORD>(x * 10), static_cast<WORD>(100 - y * 10));
  }
  // Asks the editor for the tool at each call, because Reset() may have replaced it. There has to
  // be a tool, as the pointer is not tested.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return editor.GetTool()->SendToCallback(message, wParam, lParam);
  }
  // The release carries the modifier keys without MK_LBUTTON, since the button is already up when
  // that message arrives.
  void Click(LPARAM at, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    Send(WM_LBUTTONUP, keys, at);
  }
  // The offsets are window pixels, so a positive dy goes down the screen and lowers the layout y.
  // A negative offset is fine while the sum stays at 0 or more: 60 and -10 give 50.
  static LPARAM Offset(LPARAM at, int dx, int dy) {
    return MAKELPARAM(static_cast<WORD>(LOWORD(at) + dx), static_cast<WORD>(HIWORD(at) + dy));
  }
  // Goes halfway first and then to the end, so the move is under way before the last step. The
  // halves are whole pixels: 33 goes by way of 16. The release repeats the end point, which adds
  // no distance.
  void Drag(LPARAM from, int dx, int dy, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, Offset(from, dx / 2, dy / 2));
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, Offset(from, dx, dy));
    Send(WM_LBUTTONUP, keys, Offset(from, dx, dy));
  }
  // Reads the surface row by row, so pixel (x, y) is at index y * 200 + x. Comparing two such
  // copies shows whether anything on the surface changed.
  std::vector<DWORD> Pixels() {
    std::vector<DWORD> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) out.push_back(*surface.GetPixelPtrChecked(x, y));
    return out;
  }
  // Reads the entry with the highest index. A null entry gives an empty name, so a comparison
  // fails instead of crashing.
  std::string LastActionName() const {
    CAction* a = history->GetAt(history->GetSize() - 1);
    return a ? a->GetName() : "";
  }

  CSimpleSettingsStore store;
  CSettingsStore2* saved = nullptr;
  CPartEditor editor;
  // Declared after the editor, whose address it takes, and so destroyed before it.
  Host host{&editor};
  CDIBRenderSurface surface;
  EdgeEngine engine;
  // Declared after the engine, so the scope ends while the engine it refers to still exists.
  ScopedRasterEngine scoped{&engine};
  // Held by pointer so that TearDown can end it before the editor is closed, ahead of the order in
  // which members are destroyed.
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

}  // namespace

// ---- Picking.

TEST_F(PartEditToolTest, OverlappingFilledShapesPickTheOneDrawnLater) {
  // The squares cover 2 to 6 and 4 to 8, so they share 4 to 6. The point (5, 5) is in both and (3,
  // 3) in the lower one alone. With no edges listed, the cached fills decide.
  CGraphic* lower = Square("lower", 2, 2, 4, 1);
  CGraphic* upper = Square("upper", 4, 4, 4, 2);
  Cache(lower);
  Cache(upper);
  Click(At(5, 5));
  EXPECT_EQ(editor.GetCurrentObject(), upper);
  // Where only the lower one lies, it is picked.
  Click(At(3, 3));
  EXPECT_EQ(editor.GetCurrentObject(), lower);
}

TEST_F(PartEditToolTest, AClickInsideALettersCounterSelectsTheLetter) {
  // An "O": its drawing left the outer outline and the counter in the
  // cache; the counter is a hole of the fill but still part of the letter.
  CGraphic* letter = Square("O", 2, 2, 6, 1);
  Cache(letter);
  // The letter covers pixels 20 to 80 on both axes, so its middle is (50, 50) and the counter runs
  // from 40 to 60. The click at (5, 5) lands exactly in the middle of the hole.
  const RECT r = editor.RealToWindowRect(letter->GetRotatedBounds());
  const LONG cx = (r.left + r.right) / 2;
  const LONG cy = (r.top + r.bottom) / 2;
  letter->PolyPolyCache->AddPolygon().Points = {{cx - 10, cy - 10},
                                                 {cx + 10, cy - 10},
                                                 {cx + 10, cy + 10},
                                                 {cx - 10, cy + 10},
                                                 {cx - 10, cy - 10}};
  Click(At(5, 5));
  EXPECT_EQ(editor.GetCurrentObject(), letter);
  // Pixel (150, 50) is outside the outer outline as well, so the click hits nothing and clears the
  // selection made just before.
  Click(At(15, 5));
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
}

TEST_F(PartEditToolTest, AnOutlineBelowAFilledShapeLosesOnlyToACachedFill) {
  for (bool cached : {true, false}) {
    SCOPED_TRACE(cached ? "with cache" : "without cache");
    Reset();
    // Without this the second round would start with the first round's square still listed, under
    // an address that a new square might get.
    engine.edges.clear();
    CGraphic* lower = Square("lower", 2, 2, 4, 1);
    CGraphic* upper = Square("upper", 4, 4, 4, 2);
    // The lower square is hit on its edge in both rounds. What changes is the upper one: with a
    // cache its fill is known to cover the click and wins, without one nothing speaks for it and
    // the edge hit stands.
    engine.edges[lower] = 0.5;
    if (cached) Cache(upper);
    Click(At(5, 5));
    EXPECT_EQ(editor.GetCurrentObject(), cached ? static_cast<CBaseGraphic*>(upper) : lower);
  }
}

TEST_F(PartEditToolTest, TwoOutlinesPickTheLaterOnlyWhenItIsCloser) {
  struct Case {
    double lowerDistance, upperDistance;
    bool upperWins;
  } cases[] = {{2.0, 1.0, true}, {1.0, 2.0, false}};
  // Both squares are hit on their outlines here. The later one takes over at 1.0 against 2.0, but
  // at 2.0 against 1.0 the earlier one keeps the pick although it lies below.
  for (const Case& c : cases) {
    Reset();
    CGraphic* lower = Square("lower", 2, 2, 4, 1);
    CGraphic* upper = Square("upper", 4, 4, 4, 2);
    engine.edges = {{lower, c.lowerDistance}, {upper, c.upperDistance}};
    Click(At(5, 5));
    EXPECT_EQ(editor.GetCurrentObject(), c.upperWins ? static_cast<CBaseGraphic*>(upper) : lower);
  }
}

TEST_F(PartEditToolTest, AMemberSelectsItsTopGroupAndOneCandidateWinsWithoutTests) {
  CGraphic* a = Square("a", 2, 2, 2, 1);
  CGraphic* b = Square("b", 6, 2, 2, 2);
  // The groups are built from the inside out, so a sits two levels down. The pick has to climb
  // through both owners to reach the outer group.
  CGroup* inner = Group({a, b});
  CGroup* outer = Group({inner});
  // No edge, no cache: the one graphic under the click wins by its box.
  Click(At(3, 3));
  EXPECT_EQ(editor.GetCurrentObject(), outer);
  // The selection and the hit are kept apart: the current object is the top group, while the hit
  // graphic is still the member under the pointer.
  EXPECT_EQ(editor.GetHitGraphic(), a);
}

TEST_F(PartEditToolTest, CandidatesWithoutAWinnerSelectNothing) {
  // Both boxes contain (5, 5), but there is no edge, no cached fill and no difference in drawing
  // order, so no rule can prefer one. Picking either would make the result depend on the list
  // order.
  Square("a", 2, 2, 4, 0);
  Square("b", 4, 4, 4, 0);
  Click(At(5, 5));
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
}

TEST_F(PartEditToolTest, AltClickDeselectsAndDissolvesASelectionGroup) {
  CGraphic* a = Square("a", 2, 2, 2, 1);
  CGraphic* b = Square("b", 6, 2, 2, 2);
  Click(At(3, 3));
  Click(At(7, 3), MK_SHIFT);
  CBaseGraphic* selection = editor.GetCurrentObject();
  ASSERT_NE(selection, nullptr);
  // Shift-clicking a second graphic wraps both in a temporary group, marked by this flag. The rest
  // of the test relies on that group existing, hence the assertion.
  ASSERT_TRUE(selection->Type2 & EO2_SELECTION);
  EXPECT_EQ(a->OwnerGroup, selection);
  HoldKey(VK_MENU, true);
  Click(At(3, 3));
  HoldKey(VK_MENU, false);
  // The click was on a alone, yet the whole selection ends: b is released as well, and no
  // temporary group is left owning either.
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  EXPECT_EQ(a->OwnerGroup, nullptr);
  EXPECT_EQ(b->OwnerGroup, nullptr);
}

TEST_F(PartEditToolTest, ADragOnAGroupMemberMovesWhatTheGroupRulePicks) {
  // Each case groups three squares a, b and c, 2 units wide along the
  // bottom a unit apart, and names the square pressed on; the press picks,
  // the drag moves what may move 2 units right, and one undo puts it back.
  struct Layout {
    CGraphic* pressed;
    CBaseGraphic* picked;  // null: nothing is picked
    std::vector<CGraphic*> moved, kept;
  };
  // make() does the grouping, locking or hiding on three fresh squares and returns what the drag
  // should do. It runs after Reset(), so it may change the squares freely.
  struct Case {
    const char* what;
    std::function<Layout(CGraphic*, CGraphic*, CGraphic*)> make;
  };
  // A selection group that is not the current object, as a command leaves
  // one when it drops the selection without taking it apart.
  const auto leftSelection = [this](std::initializer_list<CBaseGraphic*> members) {
    // The group is made and filled without being selected, so the members are owned by a selection
    // group while the current object is something else.
    CGroup* left = editor.AddNewGroup(true);
    for (CBaseGraphic* m : members) CBaseGraphic::SetOwner(m, left, false, false);
    left->Rebuild(true);
  };
  const Case cases[] = {
      {"a member picks its group",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         // The press is on a alone; b has to come along because the group moves as one, while c
         // stays outside.
         return Layout{a, Group({a, b}), {a, b}, {c}};
       }},
      {"a member of a group in a group picks the outer group",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         return Layout{b, Group({Group({a, b}), c}), {a, b, c}, {}};
       }},
      {"a locked member picks its group, which moves",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         // The lock holds for the one member: a keeps its place while b, its neighbour in the
         // group, moves. That is why a is in neither list.
         a->Type2 |= EO2_LOCKED;
         return Layout{b, Group({a, b}), {b}, {c}};
       }},
      {"a member of a locked group picks the group, which stays",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         // Here the lock is on the group, so it stops both members although neither is locked
         // itself. The group is still picked.
         CGroup* group = Group({a, b});
         group->Type2 |= EO2_LOCKED;
         return Layout{a, group, {}, {a, b, c}};
       }},
      {"a member on a hidden layer is not picked",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         // The layer goes into the shared list, which outlives the case. The layer list call at
         // the start of each case and the one after the loop are there on its account.
         CLayer* hidden = GetGlobalLayerList(false)->FindLayer("Hidden", true);
         hidden->SetFlag(LF_VIEW, false);
         a->LayerID = hidden->GetId();
         Group({a, b});
         // A null pick also means that b, visible and in the same group, is not reached by way of
         // a: the hidden member does not count as a hit at all.
         return Layout{a, nullptr, {}, {a, b, c}};
       }},
      {"a selection left behind is taken apart: the member alone moves",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         leftSelection({a, b, c});
         return Layout{a, a, {a}, {b, c}};
       }},
      {"a selection left behind round a group: the group moves",
       [&](CGraphic* a, CGraphic* b, CGraphic* c) {
         CGroup* group = Group({a, b});
         leftSelection({group, c});
         return Layout{b, group, {a, b}, {c}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    GetGlobalLayerList(true);
    CGraphic* squares[3];
    const char* const names[] = {"a", "b", "c"};
    // The squares start at x 1, 4 and 7 and are 2 wide, so they span 1 to 3, 4 to 6 and 7 to 9
    // with no overlap. A press can hit just one of them.
    for (int i = 0; i < 3; ++i) squares[i] = Square(names[i], 1.0f + 3.0f * i, 2, 2, i + 1);
    const Layout layout = c.make(squares[0], squares[1], squares[2]);
    std::map<CGraphic*, FPOINT> before;
    // Kept before the press, since the drag changes Org and the checks need the starting points
    // for both the move and the undo.
    for (CGraphic* g : squares) before[g] = g->Org;
    // One unit in from the left and one above the bottom at 2 is the middle of a square 2 units
    // wide, well away from the corners.
    const LPARAM at = At(layout.pressed->Org.x + 1, 3);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // Checked between the press and the first move, so it shows that the press alone makes the
    // pick.
    EXPECT_EQ(editor.GetCurrentObject(), layout.picked);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(at, 10, 0));
    Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(at, 20, 0));
    Send(WM_LBUTTONUP, 0, Offset(at, 20, 0));
    for (CGraphic* g : layout.moved) EXPECT_EQ(g->Org, FPOINT(before[g].x + 2, 2)) << g->Name;
    for (CGraphic* g : layout.kept) EXPECT_EQ(g->Org, before[g]) << g->Name;
    // Where nothing moved there is no move of this case to take back, so Undo() is left out.
    if (!layout.moved.empty()) {
      history->Undo();
      for (CGraphic* g : layout.moved) EXPECT_EQ(g->Org, before[g]) << g->Name;
    }
    // Nothing is left in a temporary selection that is not the selection.
    for (CGraphic* g : squares)
      if (g->OwnerGroup && g->OwnerGroup != layout.picked)
        EXPECT_FALSE(g->OwnerGroup->Type2 & EO2_SELECTION) << g->Name;
  }
  GetGlobalLayerList(true);
}

TEST_F(PartEditToolTest, ShiftClicksBuildASelectionGroupThatUndoTakesApart) {
  CGraphic* a = Square("a", 2, 2, 2, 1);
  CGraphic* b = Square("b", 6, 2, 2, 2);
  CGraphic* c = Square("c", 10, 2, 2, 3);
  Click(At(3, 3));
  // Shift-click on the current object changes nothing.
  const int steps = history->GetSize();
  // The check that follows finds a still without an owner: a selection of one graphic is not
  // wrapped in a group.
  Click(At(3, 3), MK_SHIFT);
  EXPECT_EQ(editor.GetCurrentObject(), a);
  EXPECT_EQ(a->OwnerGroup, nullptr);
  Click(At(7, 3), MK_SHIFT);
  CBaseGraphic* selection = editor.GetCurrentObject();
  ASSERT_NE(selection, a);
  EXPECT_EQ(a->OwnerGroup, selection);
  EXPECT_EQ(b->OwnerGroup, selection);
  Click(At(11, 3), MK_SHIFT);
  // The third graphic joins the existing temporary group. A new group round the old one would
  // change the current object and fail here.
  EXPECT_EQ(editor.GetCurrentObject(), selection);
  EXPECT_EQ(c->OwnerGroup, selection);
  EXPECT_EQ(LastActionName(), "Extend Selection");
  history->Undo();
  // Undo takes out only what the last click added: c is free again, while a is still in the
  // selection group.
  EXPECT_EQ(c->OwnerGroup, nullptr);
  EXPECT_EQ(a->OwnerGroup, selection);
  history->Redo();
  EXPECT_EQ(c->OwnerGroup, selection);
  EXPECT_GT(history->GetSize(), steps);
}

// ---- Thresholds of the drag.

TEST_F(PartEditToolTest, TwoPixelsDoNotMoveAndThreeDo) {
  Square("a", 2, 2, 4, 1);
  const LPARAM at = At(4, 4);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  // Two pixels on each axis stay under the limit. The next message, measured from the press and
  // not from here, reaches 3 on one axis and starts the move.
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(at, 2, -2));
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(at, 3, 0));
  // The press selects and the move starts the operation, so the cast is checked here and not after
  // the button goes down.
  EXPECT_NE(dynamic_cast<MOVER*>(editor.m_pDirEditOp), nullptr);
  Send(WM_LBUTTONUP, 0, Offset(at, 3, 0));
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
}

TEST_F(PartEditToolTest, ALockedGraphicStartsTheRubberBandFromTwoPixels) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  a->Type2 |= EO2_LOCKED;
  const LPARAM at = At(4, 4);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(editor.GetCurrentObject(), a);
  // One pixel each way is still a click. At 2 the rubber band starts, one pixel sooner than a move
  // would, and no drag operation is made because a locked graphic cannot be moved.
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(at, 1, 1));
  EXPECT_EQ(editor.m_pMode, nullptr);
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(at, 2, 0));
  EXPECT_NE(editor.m_pMode, nullptr);
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
  EXPECT_EQ(a->Org, FPOINT(2, 2));
}

// ---- Moving.

TEST_F(PartEditToolTest, ADragMovesByTheMappedDistanceAsOneUndoStep) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  // Taken after the click that selects, so that a difference found after the undo comes from the
  // move and not from selecting.
  const std::string before = StoredRecord(a);
  // 40 pixels right are 4 units and 20 pixels down are 2 units less in y, so the origin goes from
  // (2, 2) to (6, 0).
  Drag(At(4, 4), 40, 20);
  EXPECT_FLOAT_EQ(a->Org.x, 6);
  EXPECT_FLOAT_EQ(a->Org.y, 0);
  EXPECT_EQ(LastActionName(), "Move 'a'");
  history->Undo();
  EXPECT_EQ(StoredRecord(a), before);
  history->Redo();
  EXPECT_EQ(a->Org, FPOINT(6, 0));
}

TEST_F(PartEditToolTest, ShiftKeepsTheMoveOnTheLargerAxis) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  // 30 pixels across outweigh 10 up, so x gains 3 units and y stays at 2.
  Drag(At(4, 4), 30, -10, MK_SHIFT);
  EXPECT_FLOAT_EQ(a->Org.x, 5);
  EXPECT_FLOAT_EQ(a->Org.y, 2);
  // A tie moves vertically.
  Drag(At(7, 4), 10, -10, MK_SHIFT);
  // The second drag starts at (7, 4) because the square now covers x 5 to 9. Its 10 pixels are
  // equal on both axes: x keeps its 5 and y gains 1 unit.
  EXPECT_FLOAT_EQ(a->Org.x, 5);
  EXPECT_FLOAT_EQ(a->Org.y, 3);
}

TEST_F(PartEditToolTest, ControlMovesACopyThatOneUndoTakesAway) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(4, 4));
  // Ctrl counts at the step that starts the move. The next message no longer has it, and the copy
  // is still the one that moves.
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Offset(At(4, 4), 50, 0));
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(At(4, 4), 60, 0));
  Send(WM_LBUTTONUP, 0, Offset(At(4, 4), 60, 0));
  EXPECT_EQ(editor.GetGraphicCount(), 2);
  EXPECT_EQ(a->Org, FPOINT(2, 2));
  CBaseGraphic* copy = editor.GetCurrentObject();
  ASSERT_NE(copy, a);
  // The copy started at the original's x of 2 and was taken 60 pixels, or 6 units, from the press.
  // The 50 of the first step are not added on top.
  EXPECT_FLOAT_EQ(copy->Org.x, 8);
  // Making the copy and moving it are one step, so a single undo removes the copy, and the
  // original was not moved in the first place.
  history->Undo();
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_EQ(a->Org, FPOINT(2, 2));
}

TEST_F(PartEditToolTest, TheGridSnapsTheMove) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  editor.GetGrid().xSpacing = 1;
  editor.GetGrid().ySpacing = 1;
  editor.GetGrid().flags = kGridSnap;
  Click(At(4, 4));
  // 33 pixels are 3.3 units, which would put the origin at 5.3. With lines one unit apart it snaps
  // to 5.
  Drag(At(4, 4), 33, 0);
  EXPECT_FLOAT_EQ(a->Org.x, 5);
  EXPECT_FLOAT_EQ(a->Org.y, 2);
}

TEST_F(PartEditToolTest, ThePointerShowsTheCursorsOfWhatItIsOver) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  CEditTool* tool = editor.GetTool();
  // No button is down, so this only hovers and the tool's own cursor field is read. During the
  // drag further down, the cursor actually set is read with GetCursor() instead.
  Send(WM_MOUSEMOVE, 0, At(4, 4));
  EXPECT_EQ(tool->m_hCursor, LoadResCursor(23230));
  Send(WM_MOUSEMOVE, 0, At(15, 8));
  EXPECT_EQ(tool->m_hCursor, LoadResCursor(22));
  // A move shows the move cursor, and the snap cursor while it snaps.
  Click(At(4, 4));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(4, 4));
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(At(4, 4), 14, 0));
  EXPECT_EQ(GetCursor(), LoadResCursor(21));
  // The grid is switched on in the middle of the drag, and the next step already follows it: 23
  // pixels would give 4.3, and the origin snaps to 4.
  editor.GetGrid().xSpacing = 1;
  editor.GetGrid().ySpacing = 1;
  editor.GetGrid().flags = kGridSnap;
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(At(4, 4), 23, 0));
  EXPECT_EQ(GetCursor(), LoadResCursor(39));
  Send(WM_LBUTTONUP, 0, Offset(At(4, 4), 23, 0));
  EXPECT_FLOAT_EQ(a->Org.x, 4);
}

// ---- Keys.

TEST_F(PartEditToolTest, ArrowKeysNudgeByTheSetAmount) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  // With no nudge setting in the store, a plain press moves 0.5 unit, which is 5 pixels here.
  // Shift makes it five times as much, Ctrl a fifth, and with both held the step is Shift's.
  struct Case {
    int key;
    bool shift, control;
    float dx, dy;
  } cases[] = {{VK_RIGHT, false, false, 0.5f, 0},
               {VK_UP, true, false, 0, 2.5f},
               {VK_LEFT, false, true, -0.1f, 0},
               {VK_DOWN, true, true, 0, -2.5f}};
  for (const Case& c : cases) {
    const FPOINT before = a->Org;
    // Set on every pass, to false as well, so a key held for one case is let go before the next.
    HoldKey(VK_SHIFT, c.shift);
    HoldKey(VK_CONTROL, c.control);
    Send(WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
    EXPECT_NEAR(a->Org.x - before.x, c.dx, 1e-4) << c.key;
    EXPECT_NEAR(a->Org.y - before.y, c.dy, 1e-4) << c.key;
  }
  HoldKey(VK_SHIFT, false);
  HoldKey(VK_CONTROL, false);
  EXPECT_EQ(LastActionName(), "Nudge");
  // The y went from 2 up to 4.5 and back down to 2. Undo takes back the last press alone and so
  // returns to 4.5: each press is its own step.
  history->Undo();
  EXPECT_NEAR(a->Org.y, 4.5f, 1e-4);
}

TEST_F(PartEditToolTest, ANudgeInLayoutUnitsIgnoresTheZoom) {
  // With this off the amount is in layout units, so 0.1 takes x from 2 to 2.1. Read as pixels, the
  // same 0.1 would be just 0.01 of a unit at this zoom.
  store.SetString("Globals.NudgeByPixels", "0");
  store.SetString("Globals.NudgeAmt", "0.1");
  // Pins the unit for this test and puts the earlier value back when it ends, since the settings
  // record is shared by all tests.
  ScopedGlobal inches(Globals.Metric, kUnitsInches);
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  Send(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_NEAR(a->Org.x, 2.1f, 1e-4);
}

TEST_F(PartEditToolTest, DeleteRemovesTheSelectionAndUndoBringsItBack) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  // The Delete key stands for command 11109 in the tool's table.
  auto* tool = dynamic_cast<CPartEditTool*>(editor.GetTool());
  ASSERT_NE(tool, nullptr);
  ACCEL entry{};
  // Send() does not translate keys into commands, so the table row is checked here and the command
  // is sent by hand below. One entry is asked for, which is the first row.
  ASSERT_EQ(CopyAcceleratorTable(tool->ToolAccelTableHandle(), &entry, 1), 1);
  EXPECT_EQ(entry.key, VK_DELETE);
  EXPECT_EQ(entry.cmd, kCmdDeleteSelection);
  EXPECT_EQ(Send(WM_COMMAND, kCmdDeleteSelection, 0), 0);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  history->Undo();
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  // Looks for the same address, not for an equal copy: the deleted graphic is kept for the undo,
  // so older pointers to it hold again.
  EXPECT_TRUE(editor.GetGraphicList()->ContainsPresent(a));
}

// The Delete row of the layout tool's context menus (the part's, the
// group's and the text line's) sends command 109: it deletes the selection
// as the Delete key does, as one undo step.
TEST_F(PartEditToolTest, TheContextMenusDeleteRowDeletesTheSelection) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  ASSERT_EQ(editor.GetCurrentObject(), a);
  EXPECT_EQ(Send(WM_COMMAND, 109, 0), 0);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  history->Undo();
  EXPECT_EQ(editor.GetGraphicCount(), 1);
}

// The two drawing switches the tool toggles are the ones the drawing reads
// (the settings record), and the record's value is what the settings keep.
TEST_F(PartEditToolTest, TheDrawingSwitchesToggleTheValuesTheDrawingReads) {
  ScopedGlobal handles(Globals.AlwaysShowVecHandles, 0);
  ScopedGlobal timer(Globals.ShowTimer, 0);
  // Pairs each command with a pointer to the record's member, so the check reads Globals itself.
  // Sending each command twice takes the value from 0 to 1 and back.
  for (const auto& [command, field] :
       {std::pair{kCmdAlwaysShowVecHandles, &GlobalSettingsRecord::AlwaysShowVecHandles},
        std::pair{kCmdShowTimer, &GlobalSettingsRecord::ShowTimer}}) {
    EXPECT_EQ(Send(WM_COMMAND, command, 0), 0) << command;
    EXPECT_EQ(Globals.*field, 1) << command;
    EXPECT_EQ(Send(WM_COMMAND, command, 0), 0) << command;
    EXPECT_EQ(Globals.*field, 0) << command;
  }
}

namespace {
// The hook is a plain function with no context argument, so the window it compares with and its
// count have to be globals.
HWND g_layersListBox = nullptr;
int g_layersDeleted = 0;
// The answer tells the tool whether the key has been used up. False sends it on to delete the
// selection; true leaves the layout alone.
bool LayersListDeletes(HWND focus) {
  if (focus != g_layersListBox) return false;
  ++g_layersDeleted;
  return true;
}
}  // namespace

TEST_F(PartEditToolTest, TheDeleteKeyInTheLayersListDeletesTheLayerNotTheSelection) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "LayersListTestWindow";
  RegisterClass(&wc);
  g_layersListBox = CreateWindowEx(0, "LayersListTestWindow", "", WS_POPUP, 0, 0, 50, 20, nullptr,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(g_layersListBox, nullptr);
  g_layersDeleted = 0;
  // The earlier hook is kept and put back at the end, because the setting is shared and this one
  // refers to a window that the test destroys.
  const LayersPanelDeleteKey before = SetLayersPanelDeleteKey(&LayersListDeletes);
  Square("a", 2, 2, 4, 1);
  Click(At(4, 4));
  SetFocus(g_layersListBox);
  EXPECT_EQ(Send(WM_COMMAND, kCmdDeleteSelection, 0), 0);
  EXPECT_EQ(g_layersDeleted, 1);
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  // With the focus elsewhere the key deletes the selection again.
  SetFocus(nullptr);
  EXPECT_EQ(Send(WM_COMMAND, kCmdDeleteSelection, 0), 0);
  EXPECT_EQ(g_layersDeleted, 1);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  SetLayersPanelDeleteKey(before);
  DestroyWindow(g_layersListBox);
  g_layersListBox = nullptr;
}

// ---- Marks and information.

TEST_F(PartEditToolTest, MarksDrawnTwiceLeaveTheWindowAsItWas) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  // The reference is taken with the square in the layout but no marks drawn, so every difference
  // below comes from the marks.
  const std::vector<DWORD> clean = Pixels();
  DrawSelectionHandles(a, &editor, 0, true);
  EXPECT_NE(Pixels(), clean);
  // The marks invert the pixels under them, so the same call removes them again. Calls have to
  // come in pairs, and the graphic must not change in between.
  DrawSelectionHandles(a, &editor, 0, true);
  EXPECT_EQ(Pixels(), clean);
  // A locked graphic has marks, a hidden one none.
  a->Type2 |= EO2_LOCKED;
  DrawSelectionHandles(a, &editor, 0, true);
  EXPECT_NE(Pixels(), clean);
  DrawSelectionHandles(a, &editor, 0, true);
  // The marks of the locked state were removed by the call before, so the window is clean again.
  // Setting the flag while they were showing would leave them there, as a hidden graphic draws
  // none to cancel them.
  a->Type |= EO_NODRAW;
  DrawSelectionHandles(a, &editor, 0, true);
  EXPECT_EQ(Pixels(), clean);
}

TEST_F(PartEditToolTest, AClickShowsTheHandlesOfTheCurrentObject) {
  Square("a", 2, 2, 4, 1);
  const std::vector<DWORD> clean = Pixels();
  Click(At(4, 4));
  EXPECT_NE(Pixels(), clean);
  // The handle square at the lower-left corner, pixel (20, 80), is
  // inverted.
  EXPECT_NE(Pixels()[80 * 200 + 20], clean[80 * 200 + 20]);
}

TEST_F(PartEditToolTest, AGroupSummaryCountsItsItemsAndVectors) {
  CGraphic* a = Square("a", 2, 2, 2, 1);
  CGraphic* b = Square("b", 6, 2, 2, 2);
  CGraphic* c = Square("c", 10, 2, 2, 3);
  CGroup* group = Group({a, b, c});
  // Asks the group for its count, so the test checks the wording and does not depend on how many
  // elements a square is made of.
  const long vectors = group->GetVectorCount();
  char expected[120];
  std::snprintf(expected, sizeof expected, "Group of 3 Item(s)   %ld Vector(s)", vectors);
  const std::string summary = SelectionSummary(group, group);
  // rfind() from position 0 can match at the start alone, so this tests for a prefix. The rest of
  // the summary may vary.
  EXPECT_EQ(summary.rfind(expected, 0), 0u) << summary;
  EXPECT_NE(summary.find("("), std::string::npos);
}

TEST_F(PartEditToolTest, APartSummaryCountsItsKindsOfVectorsAndTheSmallOnes) {
  // At side 4 none of the four lines is small; at 0.1 all four are. With the automatic count off,
  // the same small square gets its kinds listed but no mention of small vectors.
  struct Case {
    float side;
    const char* autoCalc;
    const char* counts;
    bool small;
  } cases[] = {
      {4, "1", "4 lines   0 arcs  0 beziers  0 small vecs (< ", true},
      {0.1f, "1", "4 lines   0 arcs  0 beziers  4 small vecs (< ", true},
      {0.1f, "0", "4 lines   0 arcs  0 beziers", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Reset();
    // Has to be set before the summary is made, since that is where it takes effect. Each case
    // sets it, so none inherits the one before.
    store.SetString("Globals.SVCAutoCalc", c.autoCalc);
    CGraphic* a = Square("a", 2, 2, c.side, 1);
    const std::string summary = SelectionSummary(a, a);
    EXPECT_NE(summary.find(c.counts), std::string::npos) << summary;
    EXPECT_EQ(summary.find("small vecs") != std::string::npos, c.small) << summary;
  }
}

TEST_F(PartEditToolTest, AnLEDLetterShowsItsModuleDensityInTheDensityWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "DensityTestWindow";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "DensityTestWindow", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetLEDDensityWindow(window);
  GetLEDModules().Add(LetterModule());
  CGraphic* letter = editor.EmplaceGraphic<CGraphic>();
  letter->Create(nullptr, nullptr, false);
  MakeLEDLetter(*letter, 5);
  letter->LEDParams.Runs->SrcPts.clear();
  const int modules = letter->LEDParams.Runs->GetModuleCount();
  // With no modules the density would be 0 whatever the area, and the figures below would show
  // nothing about the division.
  ASSERT_GT(modules, 0);
  auto shown = [&] {
    // Emptied before each drawing, so a case that writes nothing reads as empty and not as the
    // text of the case before.
    SetWindowText(window, "");
    DrawSelInfo(editor, letter, letter, false, true, 0);
    char text[200] = {};
    GetWindowText(window, text, sizeof text);
    return std::string(text);
  };
  char expected[200];
  // The area is kept in square inches and shown in larger units: 72 of 144 is 0.5 square foot, and
  // 144 is one square foot or 0.092903 square metre, printed as 0.1. Ten modules on 0.5 would read
  // 20.0 a square foot.
  struct Case {
    double area;  // square inches
    int metric;
    const char* format;  // with the density, the area and the module count
    double unitArea;
  } cases[] = {{72, 0, "%.1f mod/sqft, %.1f sqft\n%d modules", 0.5},
               {144, 1, "%.1f mod/sqm, %.1f sqm\n%d modules", 0.092903},
               {0, 0, "", 0}};
  const int metric = Globals.Metric;
  for (const Case& c : cases) {
    letter->LEDParams.ChannelArea = c.area;
    Globals.Metric = c.metric;
    // For an area of 0 the expected text stays empty and the division is left out, just as the
    // window is expected to stay empty.
    expected[0] = '\0';
    if (c.unitArea != 0)
      std::snprintf(expected, sizeof expected, c.format, modules / c.unitArea, c.unitArea, modules);
    EXPECT_EQ(shown(), expected) << c.area;
  }
  Globals.Metric = metric;
  // A part that is no LED letter writes nothing.
  CGraphic* a = Square("a", 2, 2, 4, 1);
  SetWindowText(window, "");
  DrawSelInfo(editor, a, a, false, true, 0);
  EXPECT_EQ(GetWindowTextLength(window), 0);
  // The density window is unregistered before it is destroyed, so no later drawing writes to a
  // window that is gone. The module list is shared too and is emptied for the next test.
  SetLEDDensityWindow(nullptr);
  GetLEDModules().clear();
  DestroyWindow(window);
}

TEST_F(PartEditToolTest, TheColourTextOfABitmapLeadsWithThePixelUnderThePointer) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  // Without a bitmap the text starts directly with the fill, and no pointer position is needed.
  EXPECT_EQ(ColorInfoText(a, &editor, nullptr).rfind("Fill: ", 0), 0u);
  ASSERT_NE(a->Blender, nullptr);
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(2, 2, 32), LEAD_SUCCESS);
  // The bytes are alpha, red, green and blue from the top: 0x80 is 128, 0x11 is 17, 0x22 is 34 and
  // 0x33 is 51, as the first case expects.
  bitmap->SetPixel(0, 0, 0x80112233);
  bitmap->SetPixel(1, 1, 0xFF00FF00);
  a->Blender->Bitmap = bitmap;
  // The square covers the window pixels (20, 40) to (60, 80).
  struct Case {
    // The 2 x 2 bitmap is stretched over 40 x 40 window pixels, so each of its pixels covers 20.
    // (25, 45) falls in the upper left one and (55, 75) in the lower right one. (150, 10) is off
    // the square and gives zeros.
    POINT pointer;
    const char* values;
  } cases[] = {{{25, 45}, "R17   G34   B51   A128  Fill: "},
               {{55, 75}, "R0    G255  B0    A255  Fill: "},
               {{150, 10}, "R0    G0    B0    A0    Fill: "}};
  for (const Case& c : cases) {
    const std::string text = ColorInfoText(a, &editor, &c.pointer);
    EXPECT_EQ(text.rfind(c.values, 0), 0u) << text;
  }
}

TEST_F(PartEditToolTest, WithLayerBufferingAMoveMarksTheLayersAboveItsOwn) {
  CLayerList layers;
  CLayer* middle = layers.Add(new CLayer("Middle", false));
  CLayer* top = layers.Add(new CLayer("Top", false));
  // The layers get fixed numbers because a graphic names its layer by number, as the square does
  // below with the middle one.
  middle->Id = 2;
  top->Id = 3;
  // A new list already has a layer at index 0, and the two added lie above it. The square on the
  // middle layer thus has one layer above and one below.
  CLayer* bottom = layers.GetAt(0);
  editor.SetLayerList(&layers);
  editor.m_bLayerBuffering = true;
  CGraphic* a = Square("a", 2, 2, 4, 1);
  a->LayerID = middle->Id;
  Click(At(4, 4));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(4, 4));
  Send(WM_MOUSEMOVE, MK_LBUTTON, Offset(At(4, 4), 10, 0));
  ASSERT_NE(dynamic_cast<MOVER*>(editor.m_pDirEditOp), nullptr);
  // Read while the drag is still running, since the release sets the mark back to 0.
  EXPECT_EQ(top->MoveMarker, 1);
  EXPECT_EQ(middle->MoveMarker, 0);
  EXPECT_EQ(bottom->MoveMarker, 0);
  Send(WM_LBUTTONUP, 0, Offset(At(4, 4), 10, 0));
  EXPECT_EQ(top->MoveMarker, 0);
  // Without buffering nothing is marked.
  editor.m_bLayerBuffering = false;
  // The square went one unit right to cover x 3 to 7, so the press at (5, 4) is still on it.
  Drag(At(5, 4), 10, 0);
  EXPECT_EQ(top->MoveMarker, 0);
  // The list is local to the test, while the editor lives on into TearDown, so the editor has to
  // let go of it here.
  editor.SetLayerList(nullptr);
}

// A part that answers as a bitmap graphic does (the graphic list holds
// records of CGraphic's size, so the answers are kept outside it).
bool g_bitmapTransparent = false;
bool g_bitmapBlend = false;
class BitmapPart : public CGraphic {
 public:
  bool NeedsTransparency(int) override { return g_bitmapTransparent; }
  bool HasBlendImage() override { return g_bitmapBlend; }
};

// 1024 x 512 pixels of 4 bytes are 2,097,152 bytes, shown as 2.00 MB. The third case has both
// bitmap answers set as well, yet the photo mask flag makes it read as a plain graphic.
TEST_F(PartEditToolTest, ABitmapPartNamesItsPixelsDepthSizeAndProfile) {
  struct Case {
    bool transparent, blend, photoMask;
    const char* kind;
  } cases[] = {
      {true, false, false, "RGB Bitmap: 1024 x 512 pixels, 32-bit, 2.00 MB, Profile: sRGB  ("},
      {false, true, false, "Blend Image: 1024 x 512 pixels, 32-bit, 2.00 MB, Profile: sRGB  ("},
      {true, true, true, "Graphic   5 Vectors    ("},
  };
  for (const Case& c : cases) {
    Reset();
    auto* part = editor.EmplaceGraphic<BitmapPart>();
    part->Create(nullptr, nullptr, false);
    // Four lines and the element that starts the loop make the 5 vectors of the last case.
    part->AddRectLoop(0, 2, 2, 0);
    part->CalcBoundsFromVectors();
    g_bitmapTransparent = c.transparent;
    g_bitmapBlend = c.blend;
    part->SetFlag(4, PF4_PHOTOMASK, c.photoMask);
    std::snprintf(part->ColorProfile, sizeof part->ColorProfile, "sRGB");
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(bitmap->Create(1024, 512, 32), LEAD_SUCCESS);
    part->Blender->Bitmap = bitmap;
    const std::string summary = SelectionSummary(part, part);
    EXPECT_EQ(summary.rfind(c.kind, 0), 0u) << summary;
  }
}

// ---- Double-click and context menus.

TEST_F(PartEditToolTest, DoubleClickAndThePopupMessageShowTheMenuOfTheCurrentObject) {
  // From here on, popped-up menus are recorded for Tracked() to return. It is switched off again
  // at the end, as the setting is not part of the fixture.
  MenuScript::Enable();
  CGraphic* a = Square("a", 2, 2, 4, 1);
  CGraphic* b = Square("b", 10, 2, 2, 2);
  CGraphic* c = Square("c", 14, 2, 2, 3);
  CGroup* group = Group({b, c});
  // Lists the expected flags and the first and last rows. Both menus begin and end with the same
  // commands, so the Ungroup row is what tells the group's from the part's.
  struct Case {
    const char* name;
    const char* dcGotoTool;
    UINT message;
    CBaseGraphic* selected;
    int tracked;  // -1: no menu
    UINT flags;
    UINT firstId, lastId;
    bool hasUngroup;
  } cases[] = {
      {"double-click, part", "0", WM_LBUTTONDBLCLK, a, 110, 4, 138, 109, false},
      {"double-click, group", "0", WM_LBUTTONDBLCLK, group, 108, 4, 138, 109, true},
      {"popup message, part", "1", kMsgShowPopupMenu, a, 110, 6, 138, 109, false},
      {"double-click goes to the tool", "1", WM_LBUTTONDBLCLK, a, -1, 0, 0, 0, false},
      {"nothing selected", "0", WM_LBUTTONDBLCLK, nullptr, -1, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Drops the menus of the case before, so that the count of one below refers to this case.
    MenuScript::Clear();
    store.SetString("Globals.DCGotoTool", k.dcGotoTool);
    editor.DeselectObj(true);
    if (k.selected) editor.SelectGraphic(k.selected);
    // The result is 1 in a single case: a double-click on a selected object when the setting sends
    // it to the tool. With nothing selected it is 0 although no menu appears either.
    EXPECT_EQ(Send(k.message, MK_LBUTTON, At(4, 4)),
              k.message == WM_LBUTTONDBLCLK && k.tracked < 0 && k.selected ? 1 : 0);
    const auto tracked = MenuScript::Tracked();
    if (k.tracked < 0) {
      EXPECT_TRUE(tracked.empty());
      // There is no recorded menu to look into, and tracked[0] would be out of range.
      continue;
    }
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].flags, k.flags);
    ASSERT_FALSE(tracked[0].items.empty());
    EXPECT_EQ(tracked[0].items.front().id, k.firstId);
    EXPECT_EQ(tracked[0].items.back().id, k.lastId);
    bool ungroup = false;
    for (const MenuScriptItem& item : tracked[0].items) ungroup = ungroup || item.id == 121;
    EXPECT_EQ(ungroup, k.hasUngroup);
  }
  MenuScript::Clear();
  MenuScript::Disable();
}

TEST_F(PartEditToolTest, UndoAndRedoOfAMovePutTheDependantsBack) {
  CGraphic* a = Square("a", 2, 2, 4, 1);
  CGraphic* dependant = Square("d", 10, 2, 2, 2);
  // The count is changed along with the position, so the test shows that undo and redo restore
  // more of a dependant than where it stands.
  dependant->QuickCopies.Count = 3;
  CGraphics dependants;
  dependants.Add(dependant);
  // Made before anything moves, as this is the state that undo returns to. The changes come next
  // and Commit() last, so that redo has the finished state. In another order one of the two would
  // be wrong.
  auto* action = new CMoveAction("Move 'a'", a, false, &dependants);
  a->Translate(1, 0, 0);
  dependant->Translate(1, 0, 0);
  dependant->QuickCopies.Count = 5;
  action->Commit();
  history->Undo();
  EXPECT_EQ(dependant->Org, FPOINT(10, 2));
  EXPECT_EQ(dependant->QuickCopies.Count, 3);
  // Redo does not repeat the move but puts back the state at the commit: the dependant is at 11
  // again and its count at 5.
  history->Redo();
  EXPECT_EQ(dependant->Org, FPOINT(11, 2));
  EXPECT_EQ(dependant->QuickCopies.Count, 5);
}
