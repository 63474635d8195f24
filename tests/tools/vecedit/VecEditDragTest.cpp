// The drags of the vector edit tool in a hosted layout view: nodes, arc
// centres and bodies, lines, Bezier control points and selections, the
// selection box and the loop join, driven by the work window's mouse
// messages at the view's zoom; each drag one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "core/undo/UndoGroups.h"
#include "platform/windows/FocusCapture.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"
#include "tools/vecedit/SelBox.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditOp.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr UINT kUndoCommand = 23694;
constexpr UINT kRedoCommand = 23695;

class VecEditDragTest : public HostedLayoutViewTest {
 public:
  void SetUp() override {
    PrepareHost();
    InstallPartEditTool();
    InstallVecEditTool();
    ASSERT_NO_FATAL_FAILURE(HostView());
    SetDisplayUnits(kUnitsInches);
    zigzag = AddShapePart("zigzag", "S 0,0 L 3,4 L 6,0 L 9,4 L 12,0 E");
    pair = AddShapePart("pair", "S 14,0 L 17,0 E S 14,3 L 17,3 E");
    curves = AddShapePart("curves",
                          "S 0,-8 A 4,-8 2,-8 -3.14159265 L 4,-11 "
                          "B 5,-13 6,-13 7,-11 +0x2000 B 8,-9 9,-9 10,-11 E");
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(zigzag, false, false, 0, 0, 0, false, true);
    Command(kCmdVecEditTool);
    ASSERT_NE(Tool(), nullptr);
    history = Editor().m_pHistory;
    ASSERT_NE(history, nullptr);
  }
  void TearDown() override {
    Globals.ShiftDeletesVectors = 1;
    SetDisplayUnits(kUnitsMillimetres);
    CloseHost();
  }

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
  // The pixel nearest to the point, so that a press there lands within
  // half a pixel of it.
  POINT Pixel(const FPOINT& p) {
    const FPOINT f = Editor().RealToWindowF(p);
    return POINT{std::lround(f.x), std::lround(f.y)};
  }
  static POINT Right(POINT p, int dx) { return POINT{p.x + dx, p.y}; }
  LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, lParam);
    Pump();
  }
  void Click(POINT p, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(p));
    Send(WM_LBUTTONUP, keys, At(p));
  }
  // Press, two moves and the release, all with the keys.
  void Drag(POINT from, POINT to, WPARAM keys = 0, bool press = true) {
    if (press) Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(from));
    const POINT mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, At(mid));
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, At(to));
    Send(WM_LBUTTONUP, keys, At(to));
  }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  CVecEditTool* Tool() { return dynamic_cast<CVecEditTool*>(Editor().GetTool()); }
  VEC* At(CGraphic* g, int position) { return static_cast<VEC*>(g->Vecs->GetAt(position)); }
  // Makes the graphic the tool's and picks its element.
  void Pick(CGraphic* g, int position, int type) {
    Click(Pixel(g->LocalToLayoutPoint(At(g, position)->end.x, At(g, position)->end.y)));
    ASSERT_EQ(Tool()->GetCurPart(), g);
    Tool()->m_pPick = DeleteSELVEC(Tool()->m_pPick, false);
    const FPOINT point = At(g, position)->end;
    Tool()->m_pPick = CreateSELVEC(&Editor(), g, type, At(g, position), &point, true, false);
    ASSERT_NE(Tool()->m_pPick, nullptr);
  }
  // The element ends in layout units, rounded to hundredths.
  std::string LayoutNodes(CGraphic* g) {
    std::string text;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
      const FPOINT p = g->LocalToLayoutPoint(v->end.x, v->end.y);
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%s%g,%g", text.empty() ? "" : " ",
                    std::round(p.x * 100) / 100 + 0.0, std::round(p.y * 100) / 100 + 0.0);
      text += buffer;
    }
    return text;
  }
  float PixelLength(float pixels) { return Editor().WindowToRealLength(pixels); }
  // The last step's name when the drag recorded exactly one.
  // (Positions: a step after an undo replaces the step undone.)
  std::string OneStep(int before) {
    const int now = history->GetPosition();
    if (now != before + 1) return "steps: " + std::to_string(now - before);
    return history->GetAt(before)->GetName();
  }

  CGraphic* zigzag = nullptr;
  CGraphic* pair = nullptr;
  CGraphic* curves = nullptr;
  CActionHistory* history = nullptr;
};

TEST_F(VecEditDragTest, ANodeLandsOnTheGridUnlessCtrlIsHeldAndEachDragIsOneStep) {
  CGrid& grid = Editor().GetGrid();
  grid.xSpacing = grid.ySpacing = 0.1f;
  grid.flags = kGridShown | kGridSnap;
  VECLIST* before = zigzag->Vecs->Clone();
  const int steps = history->GetPosition();
  const POINT node = Pixel(FPOINT(3, 4));
  Drag(node, Right(node, 20));
  EXPECT_EQ(OneStep(steps), "Move Vector");
  const FPOINT free = Editor().WindowToReal(node.x + 20, node.y);
  const VEC* moved = At(zigzag, 1);
  EXPECT_NEAR(moved->end.x, std::round(free.x * 10) / 10, 1e-4);
  EXPECT_NEAR(moved->end.y, 4, 1e-4);
  EXPECT_NE(moved->end.x, free.x);
  VECLIST* after = zigzag->Vecs->Clone();

  // Ctrl+Z and Ctrl+Y.
  Command(kUndoCommand);
  EXPECT_TRUE(SameVectors(*zigzag->Vecs, *before));
  Command(kRedoCommand);
  EXPECT_TRUE(SameVectors(*zigzag->Vecs, *after));
  Command(kUndoCommand);

  // With Ctrl the node follows the pointer as it is.
  Drag(node, Right(node, 20), MK_CONTROL);
  EXPECT_NEAR(At(zigzag, 1)->end.x, free.x, PixelLength(0.5f));
  EXPECT_NE(std::round(At(zigzag, 1)->end.x * 10) / 10, At(zigzag, 1)->end.x);
  EXPECT_EQ(GetCapture(), nullptr);
  VECLIST::Destroy(before);
  VECLIST::Destroy(after);
}

TEST_F(VecEditDragTest, WithShiftOverAnotherLoopsEndTheNodeSnapsBeepsOnceAndTheReleaseJoins) {
  const int steps = history->GetPosition();
  ASSERT_EQ(pair->Vecs->CountLoops(), 2);
  Click(Pixel(FPOINT(17, 0)));
  ASSERT_EQ(Tool()->GetCurPart(), pair);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  const unsigned beeps = GetMessageBeepCount();
  const POINT target = Pixel(FPOINT(14, 3));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(Pixel(FPOINT(17, 0))));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At(Right(target, 1)));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At(target));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(At(pair, 2)->end, FPOINT(14, 3));
  Send(WM_LBUTTONUP, MK_SHIFT, At(target));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(OneStep(steps), "Move Vector");
  EXPECT_EQ(pair->Vecs->CountLoops(), 1);
  EXPECT_EQ(Tool()->m_pPick, nullptr);
  Command(kUndoCommand);
  EXPECT_EQ(pair->Vecs->CountLoops(), 2);
}

TEST_F(VecEditDragTest, ANeonTubesEndDraggedWithShiftOntoItsOwnStartDoesNotSnap) {
  zigzag->Flags2 |= PF2_NEONCENTERLINE;
  zigzag->NeonParams.nNeonTubeDiameter = 0.5f;
  Click(Pixel(FPOINT(12, 0)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  const unsigned beeps = GetMessageBeepCount();
  const POINT start = Pixel(FPOINT(0, 0));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(Pixel(FPOINT(12, 0))));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At(Right(start, 1)));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At(start));
  Send(WM_LBUTTONUP, MK_SHIFT, At(start));
  EXPECT_EQ(GetMessageBeepCount(), beeps);
  EXPECT_FALSE(zigzag->Vecs->IsLoopClosed(zigzag->Vecs->GetFirst()));
}

// "Show Neon Tubes" (the Neon Tools bar's 1107) during node editing: off,
// the letter's tube data goes and a node drag makes none; on again, it is
// made again; the tool's end leaves the tube in place whatever the switch.
TEST_F(VecEditDragTest, TheNeonTubeSwitchDecidesWhetherTheEditedLettersTubeDataIsThere) {
  const int saved = Globals.ShowNeonTubes;
  Globals.ShowNeonTubes = 1;
  // The tool started again on the letter made a neon centre line.
  Command(kCmdLayoutTool);
  zigzag->Flags2 |= PF2_NEONCENTERLINE;
  zigzag->NeonParams.nNeonTubeDiameter = 0.5f;
  Editor().SelectGraphic(zigzag, false, false, 0, 0, 0, false, true);
  Command(kCmdVecEditTool);
  ASSERT_NE(Tool(), nullptr);
  const auto tubeData = [&] {
    int n = 0;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g != zigzag && (g->Flags2 & PF2_GENDFROMNEON) && zigzag->LinkID.IsSet() &&
          g->DependsOn(zigzag->LinkID))
        ++n;
    return n;
  };
  const auto dragNode = [&](float from, float to) {
    Click(Pixel(FPOINT(6, from)));
    ASSERT_NE(Tool()->m_pPick, nullptr);
    Drag(Pixel(FPOINT(6, from)), Pixel(FPOINT(6, to)));
  };
  dragNode(0, 0.5f);
  ASSERT_GT(tubeData(), 0) << "a drag with the switch on makes the tube";
  Tool()->OnCommand(1107, 0);
  EXPECT_EQ(Globals.ShowNeonTubes, 0);
  EXPECT_EQ(tubeData(), 0);
  dragNode(0.5f, 1.0f);
  EXPECT_EQ(tubeData(), 0);
  Tool()->OnCommand(1107, 0);
  EXPECT_EQ(Globals.ShowNeonTubes, 1);
  EXPECT_GT(tubeData(), 0);
  // Off when the tool ends: the tube is made again all the same.
  Tool()->OnCommand(1107, 0);
  ASSERT_EQ(tubeData(), 0);
  Command(kCmdLayoutTool);
  EXPECT_EQ(Tool(), nullptr);
  EXPECT_GT(tubeData(), 0);
  Globals.ShowNeonTubes = saved;
}

TEST_F(VecEditDragTest, EachClickOfTheTubeSupportModeIsOneStepAddTubeSupport) {
  zigzag->Flags2 |= PF2_NEONCENTERLINE;
  zigzag->NeonParams.nNeonTubeDiameter = 0.5f;
  Click(Pixel(FPOINT(3, 4)));
  Command(kCmdAddTubeSupports);
  ASSERT_NE(Tool()->m_pOp, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  auto supports = [&] {
    int n = 0;
    for (VEC* v = zigzag->Vecs->GetFirst(); v; v = zigzag->Vecs->GetNext(v))
      if ((v->flags & VT_NEONTUBESUPPORT) && !(v->flags & VT_NEONTUBE)) ++n;
    return n;
  };
  const int steps = history->GetPosition();
  const POINT middle = Pixel(FPOINT(4.5f, 2));
  Send(WM_MOUSEMOVE, 0, At(middle));
  Click(middle);
  EXPECT_EQ(OneStep(steps), "Add Tube Support");
  EXPECT_EQ(supports(), 1);
  // The mode goes on after the click.
  ASSERT_NE(Tool()->m_pOp, nullptr);
  Command(kUndoCommand);
  EXPECT_EQ(supports(), 0);
}

TEST_F(VecEditDragTest, EveryKindOfDragChangesItsElementAsOneNamedStep) {
  struct Case {
    const char* step;
    CGraphic* VecEditDragTest::*graphic;
    int position;
    int type;
    FPOINT from;  // pressed (a control point), or the pick alone when NaN
    FPOINT to;
    WPARAM keys;
    std::function<void(VecEditDragTest&)> check;
    // The graphic moved first so that its y = to.y lies on a pixel row: the
    // pointer then reaches points of that line exactly.
    bool onPixelRow = false;
  };
  const float none = std::nanf("");
  const float pixel = PixelLength(1.5f);
  const Case cases[] = {
      // The centre within 5 degrees of the vertical through the start:
      // onto it; start and sweep kept, the end swung round.
      {"Move Arc Center", &VecEditDragTest::curves, 1, kPickArcCentre, FPOINT(none, none),
       FPOINT(0.1f, -6), 0,
       [pixel](VecEditDragTest& t) {
         const VEC* arc = t.At(t.curves, 1);
         ASSERT_TRUE(arc->flags & VT_ARC);
         EXPECT_EQ(arc->GetCentre().x, 0.0f);
         EXPECT_NEAR(arc->GetCentre().y, -6, pixel);
         EXPECT_NEAR(arc->GetSweep(), -3.14159265, 1e-5);
         const ARC geometry = arc->ToArc(FPOINT(0, -8));
         EXPECT_NEAR(geometry.GetStartPoint().x, 0, 1e-3);
         EXPECT_NEAR(geometry.GetStartPoint().y, -8, 1e-3);
         EXPECT_TRUE(arc->flags & VT_ARC);
         EXPECT_NEAR(arc->end.x, 0, 1e-3);
       }},
      // Through a point on the chord: a line.
      {"Move Arc", &VecEditDragTest::curves, 1, kPickArc, FPOINT(none, none), FPOINT(2, -8), 0,
       [](VecEditDragTest& t) {
         const VEC* v = t.At(t.curves, 1);
         EXPECT_TRUE(v->flags & VT_LINE);
         EXPECT_FALSE(v->flags & VT_ARC);
         EXPECT_EQ(v->end.x, 4.0f);
         EXPECT_EQ(v->end.y, t.At(t.curves, 0)->end.y);
       },
       true},
      // The first control point beside a smooth node: the one across it
      // turns opposite with its old length.
      {"Move Bezier", &VecEditDragTest::curves, 4, kPickBezier, FPOINT(8, -9), FPOINT(8, -11), 0,
       [pixel](VecEditDragTest& t) {
         const VEC* first = t.At(t.curves, 3);
         const VEC* second = t.At(t.curves, 4);
         EXPECT_NEAR(second->GetCP1().x, 8, pixel);
         EXPECT_NEAR(second->GetCP1().y, -11, pixel);
         const FPOINT node = first->end;
         const double length = std::hypot(6 - 7.0, -13 + 11.0);
         const double angle =
             std::atan2(second->GetCP1().y - node.y, second->GetCP1().x - node.x);
         EXPECT_NEAR(first->GetCP2().x, node.x - length * std::cos(angle), 1e-3);
         EXPECT_NEAR(first->GetCP2().y, node.y - length * std::sin(angle), 1e-3);
       }},
      // Ctrl: offset (3, 5) from the node onto its vertical ...
      {"Move Bezier", &VecEditDragTest::curves, 4, kPickBezier, FPOINT(8, -9), FPOINT(10, -6),
       MK_CONTROL,
       [](VecEditDragTest& t) {
         EXPECT_EQ(t.At(t.curves, 4)->GetCP1().x, t.At(t.curves, 3)->end.x);
       }},
      // ... and (5, 3) onto its horizontal.
      {"Move Bezier", &VecEditDragTest::curves, 4, kPickBezier, FPOINT(8, -9), FPOINT(12, -8),
       MK_CONTROL,
       [](VecEditDragTest& t) {
         EXPECT_EQ(t.At(t.curves, 4)->GetCP1().y, t.At(t.curves, 3)->end.y);
       }},
      // A line moved parallel: both ends by the pointer's way.
      {"Move Line", &VecEditDragTest::zigzag, 2, kPickLine, FPOINT(4.5f, 2), FPOINT(5.5f, 2), 0,
       [pixel](VecEditDragTest& t) {
         EXPECT_NEAR(t.At(t.zigzag, 1)->end.x, 4, pixel);
         EXPECT_NEAR(t.At(t.zigzag, 1)->end.y, 4, pixel);
         EXPECT_NEAR(t.At(t.zigzag, 2)->end.x, 7, pixel);
         EXPECT_EQ(t.At(t.zigzag, 3)->end, FPOINT(9, 4));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    CGraphic* g = this->*c.graphic;
    if (c.onPixelRow) {
      const POINT p = Pixel(c.to);
      g->Vecs->Offset(0, Editor().WindowToReal(p.x, p.y).y - c.to.y);
    }
    VECLIST* before = g->Vecs->Clone();
    ASSERT_NO_FATAL_FAILURE(Pick(g, c.position, c.type));
    const int steps = history->GetPosition();
    const POINT to = Pixel(c.to);
    if (std::isnan(c.from.x)) {
      Drag(Pixel(c.to), to, c.keys, false);
    } else {
      Drag(Pixel(c.from), to, c.keys, true);
    }
    EXPECT_EQ(OneStep(steps), c.step);
    c.check(*this);
    EXPECT_EQ(GetCapture(), nullptr);
    Command(kUndoCommand);
    EXPECT_TRUE(SameVectors(*g->Vecs, *before)) << ShapeText(*g->Vecs);
    VECLIST::Destroy(before);
  }
}

TEST_F(VecEditDragTest, FourSelectedNodesMoveTogetherAsOneStep) {
  Click(Pixel(FPOINT(3, 4)));
  Click(Pixel(FPOINT(12, 0)), MK_SHIFT);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  ASSERT_TRUE(Tool()->m_pPick->IsSelection());
  const int steps = history->GetPosition();
  const POINT press = Pixel(FPOINT(6, 0));
  Drag(press, Right(press, 20));
  EXPECT_EQ(OneStep(steps), "Move Vecs");
  const float d = At(zigzag, 2)->end.x - 6;
  EXPECT_NEAR(d, PixelLength(20), PixelLength(1.5f));
  const FPOINT expected[] = {FPOINT(0, 0), FPOINT(3 + d, 4), FPOINT(6 + d, 0), FPOINT(9 + d, 4),
                             FPOINT(12 + d, 0)};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(At(zigzag, i)->end.x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(At(zigzag, i)->end.y, expected[i].y, 1e-4) << i;
  }
}

TEST_F(VecEditDragTest, EndingTheToolMidDragReleasesTheCaptureAndRecordsNothing) {
  const int steps = history->GetPosition();
  const POINT node = Pixel(FPOINT(3, 4));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(node));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(Right(node, 10)));
  ASSERT_NE(Tool()->m_pOp, nullptr);
  EXPECT_EQ(GetCapture(), Editor().GetWorkWindow());
  Command(1117);
  EXPECT_EQ(Tool(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(history->GetPosition(), steps);
}

TEST_F(VecEditDragTest, AShiftBoxSelectsTheNodesInsideAndThePlainBoxDeletesThem) {
  Globals.ShiftDeletesVectors = 1;
  const POINT a = Pixel(FPOINT(2, -1)), b = Pixel(FPOINT(10, 5));
  // The node (0, 0) lies outside; (3, 4), (6, 0) and (9, 4) strictly inside.
  Drag(a, b, MK_SHIFT);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  ASSERT_TRUE(Tool()->m_pPick->IsSelection());
  std::vector<std::int32_t> positions;
  Tool()->m_pPick->GetSelectionIndices(positions);
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(GetCapture(), nullptr);

  // A box of no width selects nothing.
  Click(Pixel(FPOINT(6, 3)));
  Drag(a, POINT{a.x, b.y}, MK_SHIFT);
  EXPECT_EQ(Tool()->m_pPick, nullptr);

  // Without Shift the same box deletes them as one step.
  const int steps = history->GetPosition();
  Drag(a, b);
  EXPECT_EQ(OneStep(steps), "Delete Vectors");
  EXPECT_EQ(ShapeText(*zigzag->Vecs).substr(0, 13), "S 0,0 L 12,0 ");
}

TEST_F(VecEditDragTest, CloseLoopSnapsTheEndOntoTheStartWithOneBeepAndTheClickCloses) {
  Click(Pixel(FPOINT(12, 0)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  ASSERT_TRUE(Tool()->CommandApplies(kCmdJoinStartEnd));
  const int steps = history->GetPosition();
  Command(kCmdJoinStartEnd);
  ASSERT_NE(Tool()->m_pOp, nullptr);
  const unsigned beeps = GetMessageBeepCount();
  const POINT start = Pixel(FPOINT(0, 0));
  Send(WM_MOUSEMOVE, 0, At(Right(start, 1)));
  Send(WM_MOUSEMOVE, 0, At(start));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  Click(start);
  EXPECT_EQ(Tool()->m_pOp, nullptr);
  EXPECT_EQ(OneStep(steps), "Join Vectors");
  EXPECT_TRUE(zigzag->Vecs->IsLoopClosed(zigzag->Vecs->GetFirst()));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(VecEditDragTest, AConnectCommandGrowsASegmentThatTheClickJoinsAsOneStep) {
  // The wire marks the joining segment a blackout; the stroke connection
  // does not.
  struct Case {
    UINT command;
    const char* step;
    bool blackout;
  };
  for (const Case& c : {Case{kCmdConnectLEDStrokes, "Connect LED Strokes", false},
                        Case{kCmdConnectLEDRunsWithWire, "Connect LED Runs with Wire", true}}) {
    SCOPED_TRACE(c.step);
    const std::string original = ShapeText(*pair->Vecs);
    ASSERT_NO_FATAL_FAILURE(Pick(pair, 1, kPickNode));
    const int steps = history->GetPosition();
    ASSERT_TRUE(Tool()->CommandApplies(c.command));
    Command(c.command);
    ASSERT_NE(Tool()->m_pOp, nullptr);
    EXPECT_TRUE(IsActionGroupOpen());
    const POINT target = Pixel(FPOINT(14, 3));
    Send(WM_MOUSEMOVE, 0, At(Right(target, 1)));
    Send(WM_MOUSEMOVE, 0, At(target));
    Click(target);
    EXPECT_EQ(Tool()->m_pOp, nullptr);
    EXPECT_FALSE(IsActionGroupOpen());
    EXPECT_EQ(OneStep(steps), c.step);
    // The graphic keeps its place while its vectors are based anew.
    EXPECT_EQ(pair->Vecs->CountLoops(), 1);
    EXPECT_EQ(LayoutNodes(pair), "14,0 17,0 14,3 17,3");
    EXPECT_EQ((At(pair, 2)->flags & VT_BLACKOUT) != 0, c.blackout);
    Command(kUndoCommand);
    EXPECT_EQ(ShapeText(*pair->Vecs), original);
  }
}

TEST_F(VecEditDragTest, AConnectionFromALoopStartGrowsFromThatEndOfTheTurnedLoop) {
  ASSERT_NO_FATAL_FAILURE(Pick(pair, 0, kPickNode));
  Command(kCmdConnectLEDStrokes);
  ASSERT_NE(Tool()->m_pOp, nullptr);
  const POINT target = Pixel(FPOINT(14, 3));
  Send(WM_MOUSEMOVE, 0, At(Right(target, 1)));
  Send(WM_MOUSEMOVE, 0, At(target));
  Click(target);
  EXPECT_EQ(pair->Vecs->CountLoops(), 1);
  EXPECT_EQ(LayoutNodes(pair), "17,0 14,0 14,3 17,3");
}

TEST_F(VecEditDragTest, AConnectionEndedBeforeItsClickLeavesNoGroupOpen) {
  ASSERT_NO_FATAL_FAILURE(Pick(pair, 1, kPickNode));
  const int steps = history->GetPosition();
  Command(kCmdConnectNeonTubes);
  ASSERT_NE(Tool()->m_pOp, nullptr);
  Send(WM_MOUSEMOVE, 0, At(Pixel(FPOINT(20, 1))));
  Command(1117);
  EXPECT_EQ(Tool(), nullptr);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // The segment grown stays, and one step takes it back.
  EXPECT_EQ(OneStep(steps), "Connect Neon Tubes");
  EXPECT_EQ(pair->Vecs->CountLoops(), 2);
  Command(kUndoCommand);
  EXPECT_EQ(ShapeText(*pair->Vecs), "S 14,0 L 17,0 E S 14,3 L 17,3 E");
}

TEST_F(VecEditDragTest, TheLEDConnectModesBoxJoinsTheTwoLoopEndsInsideIt) {
  Click(Pixel(FPOINT(17, 0)));
  ASSERT_EQ(Tool()->GetCurPart(), pair);
  Tool()->Deselect();
  Tool()->m_Mode |= VEM_LED;
  Tool()->m_NeonConnectMode = 1;
  // One loop end in the box: a message, and nothing changes.
  MessageBoxScript::Clear();
  int steps = history->GetPosition();
  Drag(Pixel(FPOINT(16, -1)), Pixel(FPOINT(18, 1)));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Must select two loop ends to join them");
  EXPECT_EQ(history->GetPosition(), steps);
  // Both ends: the second loop turned round, and a line joins them.
  Drag(Pixel(FPOINT(16, -1)), Pixel(FPOINT(18, 4)));
  EXPECT_EQ(OneStep(steps), "Connect Tubes");
  EXPECT_EQ(pair->Vecs->CountLoops(), 1);
  EXPECT_EQ(LayoutNodes(pair), "14,0 17,0 17,3 14,3");
}

TEST_F(VecEditDragTest, ABoxDeletionPicksTheElementItLeaves) {
  Globals.ShiftDeletesVectors = 1;
  // The nodes (3, 4) and (6, 0) go; the line to (9, 4) now starts at (0, 0).
  Drag(Pixel(FPOINT(2, -1)), Pixel(FPOINT(7, 5)));
  EXPECT_EQ(ShapeText(*zigzag->Vecs).substr(0, 20), "S 0,0 L 9,4 L 12,0 E");
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_EQ(Tool()->m_pPick->type, kPickNode);
  EXPECT_EQ(Tool()->m_pPick->element, At(zigzag, 1));
}

TEST_F(VecEditDragTest, ARadiusTypedForAnArcKeepsItsEndsAndIsOneStep) {
  // The arc from (0, -8) to (4, -8) about (2, -8): radius 2, a half turn.
  ASSERT_NO_FATAL_FAILURE(Pick(curves, 1, kPickArc));
  const int steps = history->GetPosition();
  ASSERT_TRUE(Tool()->SetPickedRadius(2.5));
  EXPECT_EQ(OneStep(steps), "Move Vector");
  const VEC* arc = At(curves, 1);
  EXPECT_EQ(arc->end, FPOINT(4, -8));
  EXPECT_NEAR(arc->GetCentre().DistanceTo(FPOINT(4, -8)), 2.5, 1e-4);
  EXPECT_NEAR(arc->GetCentre().DistanceTo(FPOINT(0, -8)), 2.5, 1e-4);
  EXPECT_LT(arc->GetSweep(), 0);
  // Shorter than half the chord, none or beyond the bound: refused.
  for (double r : {1.5, 0.0, -1.0, 2e7}) EXPECT_FALSE(Tool()->SetPickedRadius(r)) << r;
  EXPECT_EQ(history->GetPosition(), steps + 1);
}

}  // namespace
