// On-screen digitizing with the vector edit tool in a hosted layout view:
// presses, moves and releases reach the tool through the work window at a
// known zoom, and each finished element is one undo step of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/runs/LEDRuns.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestPaths.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr UINT kUndoCommand = 23694;

class VecEditDigitizeTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    InstallPartEditTool();
    InstallVecEditTool();
    ASSERT_NO_FATAL_FAILURE(HostView());
    // Two small marks fix the zoom; digitizing happens between them.
    AddShapePart("mark1", "S 0,0 L 1,0 L 1,1 E");
    AddShapePart("mark2", "S 20,12 L 21,12 L 21,13 E");
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SimpleSelectGraphic(nullptr);
    store_.SetInt("Globals.OSDigMode", static_cast<int>(kCmdDigLine));
    store_.SetInt("Globals.NewOSDigMode", 1);
  }
  void TearDown() override { CloseHost(); }

  CGraphic* AddShapePart(const char* name, const std::string& shape) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    VECLIST list;
    AddShape(list, shape);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  POINT Pixel(const FPOINT& p) { return Editor().RealToWindow(p); }
  static LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, lParam);
    Pump();
  }
  void Move(const FPOINT& p, WPARAM keys = 0) { Send(WM_MOUSEMOVE, keys, At(Pixel(p))); }
  // A press at a, a drag to b (none when equal) and the release at b.
  void Drag(const FPOINT& a, const FPOINT& b, WPARAM keys = 0) {
    Move(a, keys);
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(Pixel(a)));
    if (!(a == b)) {
      Move(FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2), MK_LBUTTON | keys);
      Move(b, MK_LBUTTON | keys);
    }
    Send(WM_LBUTTONUP, keys, At(Pixel(b)));
  }
  void Click(const FPOINT& p, WPARAM keys = 0) { Drag(p, p, keys); }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  void StartTool(UINT command = kCmdOnScreenDig) {
    Command(command);
    ASSERT_NE(Tool(), nullptr);
  }
  // The tool ends and nothing stays selected: the next tool digitizes a
  // graphic of its own.
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    Editor().SimpleSelectGraphic(nullptr);
  }
  CVecEditTool* Tool() { return dynamic_cast<CVecEditTool*>(Editor().GetTool()); }
  CGraphic* Digitized() { return Tool() ? Tool()->GetCurPart() : nullptr; }
  // The digitized graphic's elements with their points in layout units
  // (the graphic keeps its place while its origin follows its bounds).
  std::vector<VEC> Elements() {
    std::vector<VEC> out;
    CGraphic* g = Digitized();
    if (!g || !g->Vecs) return out;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
      VEC e = *v;
      auto map = [&](const FPOINT& p) { return g->LocalToLayoutPoint(p.x, p.y); };
      const FPOINT cp1 = v->GetCP1();
      e.end = map(v->end);
      if (v->flags & (VT_ARC | VT_BEZIER)) e.aux = map(v->aux);
      if (v->flags & VT_BEZIER) e.SetCP1(map(cp1));
      out.push_back(e);
    }
    return out;
  }
  CActionHistory& History() { return *Editor().m_pHistory; }
  std::vector<std::string> StepNames(int from) {
    std::vector<std::string> names;
    for (int i = from; i < History().GetPosition(); ++i)
      names.push_back(History().GetAt(i)->GetName());
    return names;
  }
  static bool Near(const FPOINT& a, const FPOINT& b, float tolerance = 1e-4f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
  }
  // A loop start and two lines, from (5, 3) by way of (12, 3) to (9, 8),
  // moved up by dy.
  void TwoLines(float dy = 0) {
    Click(FPOINT(5, 3 + dy));
    Click(FPOINT(12, 3 + dy));
    Click(FPOINT(9, 8 + dy));
  }
};

TEST_F(VecEditDigitizeTest, ShiftNearTheStartClosesTheLoopExactlyOnIt) {
  struct Case {
    const char* name;
    WPARAM keys;
    bool closed;
    float dy;  // each case digitizes clear of the other's graphic
  };
  for (const Case& c :
       {Case{"with Shift", MK_SHIFT, true, 0}, Case{"without Shift", 0, false, 1.5f}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartTool());
    const int steps = History().GetPosition();
    TwoLines(c.dy);
    const FPOINT start(5, 3 + c.dy);
    // With Shift two pixels beside the start (the press declines the start
    // node it lies on); without, clear of the node's pick zone.
    const POINT beside = c.closed ? POINT{Pixel(start).x + 2, Pixel(start).y + 1}
                                  : POINT{Pixel(start).x - 6, Pixel(start).y + 6};
    const FPOINT near = Editor().WindowToReal(beside.x, beside.y);
    Click(near, c.keys);
    EXPECT_EQ(StepNames(steps), (std::vector<std::string>{"Digitize Start Loop", "Digitize Line",
                                                          "Digitize Line", "Digitize Line"}));
    const std::vector<VEC> v = Elements();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(Near(v[0].end, start, 0.1f));
    EXPECT_TRUE(Near(v[1].end, FPOINT(12, 3 + c.dy), 0.1f));
    EXPECT_EQ(v[3].end == v[0].end, c.closed);
    EXPECT_TRUE(v[3].flags & VT_END);
    // Closing with a line marks the loop's direction.
    EXPECT_EQ((v[0].flags & (VT_CW | VT_CCW)) != 0, c.closed);
    ASSERT_NE(Tool(), nullptr);
    Tool()->RefreshLoopState();
    // After a closed loop the shapes apply, after an open one not.
    EXPECT_EQ(Tool()->DigitizeCommandApplies(kCmdDigCircle), c.closed);
    // In popup-menu mode the next press's menu offers the shapes only
    // after a closed loop.
    store_.SetInt("Globals.NewOSDigMode", 0);
    MenuScript::Enable();
    MenuScript::Clear();
    MenuScript::Push(kCmdDigCancel);
    Click(FPOINT(15, 9 + c.dy));
    const std::vector<MenuScriptRecord> menus = MenuScript::Tracked();
    MenuScript::Clear();
    MenuScript::Disable();
    store_.SetInt("Globals.NewOSDigMode", 1);
    ASSERT_EQ(menus.size(), 1u);
    bool circleOffered = false;
    for (const MenuScriptItem& item : menus[0].items)
      if (item.id == kCmdDigCircle) circleOffered = !(item.flags & MF_GRAYED);
    EXPECT_EQ(circleOffered, c.closed);
    // The next press starts a new loop only after a closed one.
    Click(FPOINT(15, 9 + c.dy));
    const std::vector<VEC> after = Elements();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[4].IsStart(), c.closed);
    // Ctrl+Z takes back exactly the last element.
    Command(kUndoCommand);
    EXPECT_EQ(Elements().size(), 4u);
    EndTool();
  }
}

TEST_F(VecEditDigitizeTest, AThreePointArcTakesItsMidPointFromThePress) {
  struct Case {
    const char* name;
    FPOINT mid;
    DWORD kind;
  };
  const Case cases[] = {{"arc", FPOINT(10, 6), VT_ARC},
                        {"mid point on the chord", FPOINT(9, 9), VT_LINE}};
  float y = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartTool());
    Click(FPOINT(5, y));
    Command(kCmdDigArcMid);
    const int steps = History().GetPosition();
    // The press marks the mid point, the release ends the arc.
    Drag(c.mid, FPOINT(13, y));
    EXPECT_EQ(StepNames(steps), std::vector<std::string>{"Digitize Arc"});
    const std::vector<VEC> v = Elements();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[1].flags & c.kind);
    EXPECT_TRUE(Near(v[1].end, FPOINT(13, y), 0.1f));
    if (c.kind == VT_ARC) {
      const ARC arc = v[1].ToArc(v[0].end);
      EXPECT_NEAR(arc.centre.DistanceTo(c.mid), arc.radius, 0.1);
    }
    EndTool();
    y = 9;
  }
}

TEST_F(VecEditDigitizeTest, BeziersTakeTheirHandlesFromTheDrag) {
  store_.SetInt("Globals.OSDigMode", static_cast<int>(kCmdDigBezier));
  ASSERT_NO_FATAL_FAILURE(StartTool());
  Click(FPOINT(5, 3));
  const int steps = History().GetPosition();
  // Released without a drag: a line.
  Click(FPOINT(8, 3));
  // Dragged: the outgoing handle follows the pointer, the incoming one
  // mirrors it through the end.
  Drag(FPOINT(11, 5), FPOINT(12, 6));
  // With Ctrl the handle is horizontal, the horizontal distance being the
  // larger.
  Drag(FPOINT(14, 5), FPOINT(16, 5.5f), MK_CONTROL);
  // Released without a drag after a smooth Bezier: a Bezier still, its
  // second control point on its end.
  Click(FPOINT(17, 8));
  EXPECT_EQ(StepNames(steps), (std::vector<std::string>{"Digitize Bezier", "Digitize Bezier",
                                                        "Digitize Bezier", "Digitize Bezier"}));
  const std::vector<VEC> v = Elements();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_TRUE(v[1].flags & VT_LINE);
  ASSERT_TRUE(v[2].flags & VT_BEZIER);
  EXPECT_TRUE(v[2].flags & VT_TANGENT);
  EXPECT_TRUE(Near(v[2].GetCP2(), FPOINT(2 * v[2].end.x - 12, 2 * v[2].end.y - 6), 0.06f));
  ASSERT_TRUE(v[3].flags & VT_BEZIER);
  EXPECT_FLOAT_EQ(v[3].GetCP2().y, v[3].end.y);
  EXPECT_TRUE(Near(v[3].GetCP2(), FPOINT(2 * v[3].end.x - 16, v[3].end.y), 0.06f));
  ASSERT_TRUE(v[4].flags & VT_BEZIER);
  EXPECT_EQ(v[4].GetCP2(), v[4].end);
  // Vertical when the vertical distance is the larger.
  Drag(FPOINT(17, 10), FPOINT(17.5f, 11.5f), MK_CONTROL);
  const std::vector<VEC> w = Elements();
  ASSERT_EQ(w.size(), 6u);
  EXPECT_FLOAT_EQ(w[5].GetCP2().x, w[5].end.x);
  // Closing with a Bezier ends on the start and marks no direction.
  const POINT beside{Pixel(FPOINT(5, 3)).x + 2, Pixel(FPOINT(5, 3)).y};
  Click(Editor().WindowToReal(beside.x, beside.y), MK_SHIFT);
  const std::vector<VEC> closed = Elements();
  ASSERT_EQ(closed.size(), 7u);
  EXPECT_EQ(closed[6].end, closed[0].end);
  EXPECT_EQ(closed[0].flags & (VT_CW | VT_CCW), 0u);
}

TEST_F(VecEditDigitizeTest, CirclesAndRectanglesAreWholeLoops) {
  ASSERT_NO_FATAL_FAILURE(StartTool());
  // A graphic first, by a closed loop.
  Click(FPOINT(3, 3));
  Click(FPOINT(4, 3));
  Command(kCmdDigCloseWithLine);
  ASSERT_EQ(Elements().size(), 3u);
  const int steps = History().GetPosition();
  // The circle: anchor (6, 4), the other end of the diameter (10, 4).
  Move(FPOINT(6, 4));
  Command(kCmdDigCircle);
  Move(FPOINT(8, 6));
  Move(FPOINT(10, 4));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(Pixel(FPOINT(10, 4))));
  Send(WM_LBUTTONUP, 0, At(Pixel(FPOINT(10, 4))));
  // The rectangle from its upper-right corner to its lower-left one.
  Move(FPOINT(18, 9));
  Command(kCmdDigRect);
  Move(FPOINT(13, 5));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(Pixel(FPOINT(13, 5))));
  Send(WM_LBUTTONUP, 0, At(Pixel(FPOINT(13, 5))));
  EXPECT_EQ(StepNames(steps), (std::vector<std::string>{"Digitize Circle", "Digitize Rectangle"}));
  const std::vector<VEC> v = Elements();
  ASSERT_EQ(v.size(), 3u + 4u + 5u);
  const FPOINT anchor = v[3].end;
  EXPECT_TRUE(Near(anchor, FPOINT(6, 4), 0.1f));
  for (int i = 4; i < 7; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(v[i].flags & VT_ARC);
    EXPECT_TRUE(v[i].flags & VT_CW);
    EXPECT_NEAR(v[i].GetSweep(), -2.0943951026666667, 1e-6);
    EXPECT_NEAR(v[i].GetCentre().DistanceTo(FPOINT(8, 4)), 0, 0.1);
  }
  EXPECT_EQ(v[6].end, anchor);
  EXPECT_TRUE(v[6].flags & VT_END);
  // Lower-left first, then up the left side.
  const FPOINT corners[5] = {{13, 5}, {13, 9}, {18, 9}, {18, 5}, {13, 5}};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(v[7 + i].end, corners[i], 0.1f)) << i;
  EXPECT_TRUE(v[7].IsStart());
  EXPECT_TRUE(v[11].flags & VT_END);
  // Ctrl+Z takes the rectangle only.
  Command(kUndoCommand);
  EXPECT_EQ(Elements().size(), 7u);
}

TEST_F(VecEditDigitizeTest, EscDropsTheElementBeingDigitizedOnly) {
  ASSERT_NO_FATAL_FAILURE(StartTool());
  TwoLines();
  const int steps = History().GetPosition();
  // A line band under way, then Esc before the release.
  Move(FPOINT(15, 9));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(Pixel(FPOINT(15, 9))));
  Move(FPOINT(16, 9), MK_LBUTTON);
  Command(23026);
  Send(WM_LBUTTONUP, 0, At(Pixel(FPOINT(16, 9))));
  EXPECT_EQ(History().GetPosition(), steps);
  EXPECT_EQ(Elements().size(), 3u);
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(Tool()->m_OSDFlags & OSD_PENDING, 0u);
}

TEST_F(VecEditDigitizeTest, LEDDigitizingStartsANewLoopWhereALineWouldCrossAnother) {
  CLEDModule module;
  std::snprintf(module.Part_Number, sizeof(module.Part_Number), "%s", "DIG-1");
  if (!GetLEDModules().FindModule(module)) GetLEDModules().Add(module);
  GetLEDModules().SetLastUsedModule(&module);
  // A straight line of another graphic across the way.
  AddShapePart("wall", "S 10,2 L 10,10 E");
  ASSERT_NO_FATAL_FAILURE(StartTool(kCmdLEDDigitize));
  EXPECT_TRUE(Tool()->IsLEDDigitizing());
  Click(FPOINT(5, 4));
  Click(FPOINT(8, 4));
  // (8, 4) to (13, 4) crosses the wall: a new loop at (13, 4).
  Click(FPOINT(13, 4));
  Click(FPOINT(16, 4));
  const std::vector<VEC> v = Elements();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_TRUE(v[2].IsStart());
  EXPECT_TRUE(Near(v[2].end, FPOINT(13, 4), 0.1f));
  EXPECT_TRUE(v[3].flags & VT_LINE);
  CGraphic* g = Digitized();
  EXPECT_TRUE(CBaseGraphic::HasPF3Flags(g, PF3_LED));
  ASSERT_NE(g->LEDParams.Module, nullptr);
  EXPECT_STREQ(g->LEDParams.Module->Part_Number, "DIG-1");
}

TEST_F(VecEditDigitizeTest, ALEDDigitizedLoopTakesModulesAlongItOnLEDize) {
  // The current module, from the default data set.
  std::vector<CLEDModule> rows;
  std::string error;
  ASSERT_TRUE(ReadModuleDocumentFile(
      FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows, error))
      << error;
  const CLEDModule* module = nullptr;
  for (const CLEDModule& m : rows)
    if (std::strcmp(m.Part_Number, "SL-1B") == 0) module = &m;
  ASSERT_NE(module, nullptr);
  if (!GetLEDModules().FindModule(*module)) GetLEDModules().Add(*module);
  GetLEDModules().SetLastUsedModule(GetLEDModules().FindModule(*module));
  ASSERT_NO_FATAL_FAILURE(StartTool(kCmdLEDDigitize));
  // A closed rectangle, Shift near its start closing it.
  Click(FPOINT(5, 3));
  Click(FPOINT(15, 3));
  Click(FPOINT(15, 9));
  Click(FPOINT(5, 9));
  const POINT beside{Pixel(FPOINT(5, 3)).x + 2, Pixel(FPOINT(5, 3)).y + 1};
  Click(Editor().WindowToReal(beside.x, beside.y), MK_SHIFT);
  CGraphic* g = Digitized();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->Vecs->IsLoopClosed(g->Vecs->GetFirst()));
  ASSERT_NE(g->LEDParams.Module, nullptr);
  EXPECT_STREQ(g->LEDParams.Module->Part_Number, "SL-1B");
  EndTool();
  Editor().SimpleSelectGraphic(g);
  Command(IDM_LEDIZE);
  ASSERT_NE(g->LEDParams.Runs, nullptr);
  EXPECT_GT(g->LEDParams.Runs->GetModuleCount(), 0);
}

TEST_F(VecEditDigitizeTest, PopupMenuModeOpensTheMenuWithTheCurrentItemUnderThePointer) {
  store_.SetInt("Globals.NewOSDigMode", 0);
  MenuScript::Enable();
  MenuScript::Clear();
  ASSERT_NO_FATAL_FAILURE(StartTool());
  const int steps = History().GetPosition();
  MenuScript::Push(kCmdDigStartLoop);
  Click(FPOINT(5, 3));
  MenuScript::Push(kCmdDigLine);
  Click(FPOINT(12, 3));
  const std::vector<MenuScriptRecord> menus = MenuScript::Tracked();
  MenuScript::Clear();
  MenuScript::Disable();
  ASSERT_EQ(menus.size(), 2u);
  // The first menu's current item is Start (index 0), the second's Line
  // (index 1, the segment type remembered), each under the pointer.
  const int itemHeight = GetSystemMetrics(15);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    POINT pointer = Pixel(i == 0 ? FPOINT(5, 3) : FPOINT(12, 3));
    ClientToScreen(Editor().GetWorkWindow(), &pointer);
    EXPECT_EQ(menus[i].point.x, pointer.x - 6);
    EXPECT_EQ(menus[i].point.y, pointer.y - (i * itemHeight + 6));
  }
  // Line needs an open loop, Circle none.
  auto flagsOf = [](const MenuScriptRecord& r, UINT id) {
    for (const MenuScriptItem& item : r.items)
      if (item.id == id) return item.flags;
    return 0xFFFFFFFFu;
  };
  EXPECT_TRUE(flagsOf(menus[0], kCmdDigLine) & MF_GRAYED);
  EXPECT_FALSE(flagsOf(menus[0], kCmdDigCircle) & MF_GRAYED);
  EXPECT_FALSE(flagsOf(menus[1], kCmdDigLine) & MF_GRAYED);
  EXPECT_TRUE(flagsOf(menus[1], kCmdDigCircle) & MF_GRAYED);
  EXPECT_EQ(StepNames(steps), (std::vector<std::string>{"Digitize Start Loop", "Digitize Line"}));
  const std::vector<VEC> v = Elements();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_TRUE(Near(v[1].end, FPOINT(12, 3), 0.1f));
}

}  // namespace
