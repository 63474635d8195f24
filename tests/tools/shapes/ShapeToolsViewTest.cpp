// The shape tools in a hosted layout view: each tool started by its
// command, then presses, moves and releases sent to the work window
// through the platform layer at the view's own zoom. Points are taken
// relative to the middle of the view and compared within a pixel or two.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tools/border/BorderTool.h"
#include "tools/shapes/MakeArrowTool.h"
#include "tools/shapes/MakeRoundedRectTool.h"
#include "tools/shapes/ShapeStrings.h"
#include "tools/shapes/ShapeTools.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

class ShapeToolsViewTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    InstallPartEditTool();
    InstallShapeTools();
    // A view of 20 inches across: a pixel is 1/32 inch.
    FRECT shown;
    shown.InitLBRT(0, 0, 20, 12.5f);
    Editor().SetView(shown);
    const FRECT view = Editor().GetViewRect();
    middle = FPOINT((view.left + view.right) / 2, (view.bottom + view.top) / 2);
    pixel = Editor().WindowToRealLength(1);
  }
  LPARAM At(const FPOINT& offset) {
    const POINT w = Editor().RealToWindow(FPOINT(middle.x + offset.x, middle.y + offset.y));
    return MAKELPARAM(static_cast<WORD>(w.x), static_cast<WORD>(w.y));
  }
  // The layout point a window point of At lands on.
  FPOINT Landed(const FPOINT& offset) {
    const LPARAM p = At(offset);
    return Editor().WindowToReal(static_cast<SHORT>(LOWORD(p)), static_cast<SHORT>(HIWORD(p)));
  }
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, lParam);
  }
  void Command(int id) {
    Send(WM_COMMAND, static_cast<WPARAM>(id), 0);
    Pump();
  }
  void Drag(const FPOINT& from, const FPOINT& to, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(from));
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, At(FPOINT((from.x + to.x) / 2, (from.y + to.y) / 2)));
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, At(to));
    Send(WM_LBUTTONUP, keys, At(to));
    Pump();
  }
  int Steps() { return Editor().m_pHistory ? Editor().m_pHistory->GetSize() : 0; }
  int Count() {
    int n = 0;
    void* position = nullptr;
    while (Editor().GetNextGraphic(position)) ++n;
    return n;
  }
  CGraphic* Newest() {
    // New shapes go to the head of the list (beneath the others).
    void* position = nullptr;
    return Editor().GetNextGraphic(position);
  }
  template <class Tool>
  Tool* CurrentTool() {
    return dynamic_cast<Tool*>(Editor().GetTool());
  }
  static int VecCount(const CGraphic* g) { return g && g->Vecs ? g->Vecs->GetCount() : 0; }

  FPOINT middle;
  float pixel = 0;
};

TEST_F(ShapeToolsViewTest, DragsGiveTheirShapes) {
  struct Case {
    const char* what;
    int command;
    FPOINT from, to;
    WPARAM keys;
    const char* name;
    FPOINT lowerLeft;  // offsets from the press; NAN: not checked
    float width, height;
  };
  const Case cases[] = {
      // Up and to the left: the origin is the box's lower-left corner.
      {"rectangle up-left", kCmdMakeRect, {2, 1}, {-1, 3}, 0, "Rectangle", {-3, 0}, 3, 2},
      // Ctrl: a square whose side follows the vertical distance.
      {"rectangle with Ctrl", kCmdMakeRect, {0, 0}, {1, 3}, MK_CONTROL, "Rectangle", {0, 0}, 3, 3},
      // Shift in inches: whole-inch sides, 3.7 becomes 3.
      {"rectangle with Shift", kCmdMakeRect, {-2, -1}, {1.7f, 1.4f}, MK_SHIFT, "Rectangle",
       {0, 0}, 3, 2},
      {"ellipse", kCmdMakeEllipse, {-2, -1}, {2, 1}, 0, "Ellipse", {0, 0}, 4, 2},
      {"ellipse with Ctrl", kCmdMakeEllipse, {0, 0}, {2.5f, 2}, MK_CONTROL, "Circle", {0, 0}, 2, 2},
      // A polygon grows from its centre in a square box of half-size 3.
      {"polygon", kCmdMakePolygon, {0, 0}, {3, 1}, 0, "5-sided polygon", {-3, NAN}, 6, NAN},
  };
  // Inches: Shift rounds to whole inches.
  ScopedGlobal inches(Globals.Metric, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int steps = Steps();
    const int count = Count();
    Command(c.command);
    Drag(c.from, c.to, c.keys);
    ASSERT_EQ(Count(), count + 1);
    CGraphic* g = Newest();
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->Name, c.name);
    const FPOINT press = Landed(c.from);
    const FRECT box = g->GetRotatedBounds();
    const float tolerance = 2.5f * pixel;
    if (!std::isnan(c.lowerLeft.x)) {
      EXPECT_NEAR(box.left - press.x, c.lowerLeft.x, tolerance);
    }
    if (!std::isnan(c.lowerLeft.y)) {
      EXPECT_NEAR(box.bottom - press.y, c.lowerLeft.y, tolerance);
    }
    EXPECT_NEAR(box.right - box.left, c.width, tolerance);
    if (!std::isnan(c.height)) {
      EXPECT_NEAR(box.top - box.bottom, c.height, tolerance);
    }
    // Exact sizes where the tool makes them so.
    if (c.keys == MK_SHIFT) {
      // Whole inches, to the float rounding of the bounds' own edges.
      EXPECT_FLOAT_EQ(g->GetRotatedBounds().right - g->GetRotatedBounds().left, 3.0f);
      EXPECT_FLOAT_EQ(g->GetRotatedBounds().top - g->GetRotatedBounds().bottom, 2.0f);
    }
    EXPECT_GT(Steps(), steps);
    Command(kShapeToolEndCommand);
  }
}

TEST_F(ShapeToolsViewTest, AnEllipseIsAStretchedCircleOfItsHeight) {
  Command(kCmdMakeEllipse);
  Drag({-2, -1}, {2, 1});
  CGraphic* g = Newest();
  ASSERT_EQ(VecCount(g), 5);
  const FRECT box = g->GetRotatedBounds();
  const float height = g->Actual.top - g->Actual.bottom;
  EXPECT_NEAR(box.top - box.bottom, 2, 2 * pixel);
  EXPECT_NEAR(g->xScale, (box.right - box.left) / (box.top - box.bottom), 1e-4);
  EXPECT_NEAR(g->xScale, 2, 0.05);
  // A circle of radius height / 2 about (height / 2, height / 2), starting
  // at its leftmost point, four quarter arcs clockwise.
  VEC* v = g->Vecs->GetFirst();
  EXPECT_NEAR(v->end.x, 0, 1e-5);
  EXPECT_NEAR(v->end.y, height / 2, 1e-5);
  v = g->Vecs->GetNext(v);
  EXPECT_NEAR(v->GetCentre().x, height / 2, 1e-5);
  EXPECT_NEAR(v->GetSweep(), -1.570796327, 1e-6);
  EXPECT_TRUE(g->Vecs->GetLast()->IsEnd());
}

TEST_F(ShapeToolsViewTest, APressAndReleaseOnOneSpotDrawsAndRecordsNothing) {
  for (int command : {kCmdMakeRect, kCmdMakeCircle, kCmdMakeRoundedRect, kCmdMakeArrow}) {
    SCOPED_TRACE(command);
    const int steps = Steps();
    const int count = Count();
    Command(command);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At({1, 1}));
    Send(WM_LBUTTONUP, 0, At({1, 1}));
    Pump();
    EXPECT_EQ(Count(), count);
    EXPECT_EQ(Steps(), steps);
    Command(kShapeToolEndCommand);
  }
}

TEST_F(ShapeToolsViewTest, RoundedRectangleCornersAndInlinesAreOneStepEach) {
  Command(kCmdMakeRoundedRect);
  auto* tool = CurrentTool<CMakeRoundedRectTool>();
  ASSERT_NE(tool, nullptr);
  Drag({-4, -3}, {4, 3});
  CGraphic* g = tool->GetCreated();
  ASSERT_NE(g, nullptr);
  // Radius 0: the plain rectangle loop.
  EXPECT_EQ(VecCount(g), 5);
  EXPECT_TRUE(g->Flags2 & PF2_ROUNDEDRECT);
  EXPECT_STREQ(g->Name, "Rounded Rectangle");
  const FRECT box = g->GetRotatedBounds();

  // The upper-right corner dragged in: the radius follows the pointer's
  // distance from the corner, nine elements.
  int steps = Steps();
  const FPOINT corner(box.right - middle.x, box.top - middle.y);
  Drag(corner, FPOINT(corner.x - 1, corner.y - 1));
  EXPECT_NEAR(g->WordSpacing, std::sqrt(2.0f), 3 * pixel);
  EXPECT_EQ(VecCount(g), 9);
  EXPECT_EQ(Steps(), steps + 1);
  // The info bar counts the new elements.
  ASSERT_NE(CInfoBar::GetViewBar(), nullptr);
  EXPECT_NE(CInfoBar::GetViewBar()->GetLeftText().find("4 arcs"), std::string::npos)
      << CInfoBar::GetViewBar()->GetLeftText();

  // A notched corner stays notched while it is dragged.
  g->WordSpacing = -0.5f;
  tool->RegenRR(false, false, false, false);
  steps = Steps();
  VEC* start = g->Vecs->GetFirst();
  const FPOINT node = g->LocalToLayoutPoint(start->end.x, start->end.y);
  const FPOINT from(node.x - middle.x, node.y - middle.y);
  Drag(from, FPOINT(from.x + 0.5f, from.y + 0.5f));
  EXPECT_LT(g->WordSpacing, 0);
  EXPECT_EQ(Steps(), steps + 1);

  // Inlines 1 and 3 deep from the left edge: stored -1 and -2.
  g->WordSpacing = 0;
  tool->RegenRR(false, false, false, true);
  const FRECT now = g->GetRotatedBounds();
  const FPOINT edge(now.left - middle.x, (now.bottom + now.top) / 2 - middle.y);
  Drag(edge, FPOINT(edge.x + 1, edge.y));
  EXPECT_NEAR(g->LineSpacing, -1, 2 * pixel);
  Drag(edge, FPOINT(edge.x + 3, edge.y), MK_SHIFT);
  EXPECT_NEAR(g->LineSpacing, -1, 2 * pixel);
  EXPECT_NEAR(g->SecondInline, -2, 3 * pixel);
  // The outline and both inlines.
  EXPECT_EQ(g->Vecs->CountLoops(), 3);
}

TEST_F(ShapeToolsViewTest, ANewArrowHoldsItsTipAtThePress) {
  Command(kCmdMakeArrow);
  auto* tool = CurrentTool<CMakeArrowTool>();
  ASSERT_NE(tool, nullptr);
  const int steps = Steps();
  Drag({-2, 0}, {2, 0});
  CGraphic* g = tool->GetCreated();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->IsArrow());
  EXPECT_STREQ(g->Name, "Arrow");
  const FPOINT press = Landed({-2, 0});
  const FPOINT release = Landed({2, 0});
  const FPOINT tip = g->Arrow.GetTipPoint(*g);
  EXPECT_NEAR(tip.x, press.x, 1e-3);
  EXPECT_NEAR(tip.y, press.y, 1e-3);
  const FPOINT tail = g->Arrow.GetTailPoint(*g);
  EXPECT_NEAR(tail.x, release.x, 1e-3);
  EXPECT_NEAR(g->Arrow.GetLength(*g), 4, 2 * pixel);
  EXPECT_NEAR(g->Arrow.Angle, 3.141592654, 1e-4);
  ASSERT_EQ(VecCount(g), 9);
  EXPECT_TRUE(g->Vecs->GetLast()->IsEnd());
  EXPECT_EQ(Steps(), steps + 1);

  // Without Alt and with "Globals.ModalShapeTools" off, a press away from
  // the handles starts no second arrow.
  const int count = Count();
  Drag({-2, 3}, {2, 3});
  EXPECT_EQ(Count(), count);

  // Dragging the tip (node 4) on keeps the tail and the head's size.
  const float headWidth = g->Arrow.Width * g->Arrow.GetLength(*g);
  const float trunkWidth = g->Arrow.StrokeWidth * g->Arrow.GetLength(*g);
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At({-2, 0}));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At({-4, 0}));
  Send(WM_LBUTTONUP, MK_SHIFT, At({-4, 0}));
  EXPECT_NEAR(g->Arrow.GetLength(*g), 6, 2 * pixel);
  EXPECT_NEAR(g->Arrow.Width * g->Arrow.GetLength(*g), headWidth, 1e-3);
  EXPECT_NEAR(g->Arrow.StrokeWidth * g->Arrow.GetLength(*g), trunkWidth, 1e-3);
  EXPECT_NEAR(g->Arrow.GetTailPoint(*g).x, release.x, 1e-3);
  EXPECT_EQ(Steps(), steps + 2);

  // The tool ends with the arrow as it is: its nine elements, its length.
  Command(kShapeToolEndCommand);
  EXPECT_EQ(VecCount(g), 9);
  EXPECT_NEAR(g->GetRotatedBounds().right - g->GetRotatedBounds().left, 6, 2 * pixel);
}

// A double-click of the layout tool on the current object starts what
// edits it: the shape tool, after its questions, the arrow tool, the
// border tool, or the offer of the supply chosen in the pane.
TEST_F(ShapeToolsViewTest, ADoubleClickStartsWhatEditsTheObject) {
  InstallBorderTool();
  // The new shape goes to the head of the list.
  const auto drawn = [&](int command, FPOINT from, FPOINT to) {
    Command(kCmdLayoutTool);
    Editor().SelectGraphic(nullptr);
    Command(command);
    const int count = Count();
    Drag(from, to);
    return Count() == count + 1 ? Newest() : nullptr;
  };
  // The layout tool, the object selected, and a double-click inside it.
  const auto doubleClick = [&](CGraphic* g, int answer) {
    Command(kCmdLayoutTool);
    Editor().SelectGraphic(g);
    Pump();
    MessageBoxScript::Clear();
    if (answer) MessageBoxScript::Push(answer);
    const FRECT b = g->GetRotatedBounds();
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON,
         At(FPOINT((b.left + b.right) / 2 - middle.x, (b.bottom + b.top) / 2 - middle.y)));
    Pump();
  };
  const auto asked = [] {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  };
  const auto shapeToolOn = [&](CGraphic* g) {
    auto* tool = CurrentTool<CMakeRoundedRectTool>();
    return tool && tool->GetCreated() == g;
  };

  // A rounded rectangle: the shape tool edits it, nothing asked.
  CGraphic* rounded = drawn(kCmdMakeRoundedRect, {-8, -5}, {-4, -2});
  ASSERT_NE(rounded, nullptr);
  rounded->WordSpacing = 0.5f;
  ASSERT_TRUE(shapeToolOn(rounded));
  CurrentTool<CMakeRoundedRectTool>()->RegenRR(false, false, false, false);
  ASSERT_GT(VecCount(rounded), 5);
  doubleClick(rounded, 0);
  EXPECT_TRUE(shapeToolOn(rounded));
  EXPECT_TRUE(asked().empty());

  // A vector-edited polygon: No keeps the layout tool, Yes gives the shape
  // tool.
  CGraphic* polygon = drawn(kCmdMakePolygon, {3, 3}, {5, 5});
  ASSERT_NE(polygon, nullptr);
  polygon->Type |= EO_VECEDIT;
  doubleClick(polygon, IDNO);
  EXPECT_EQ(asked(), std::vector<std::string>{GetResString(7266)});
  EXPECT_TRUE(CEditTool::HasType(Editor().GetTool(), kLayoutToolType));
  doubleClick(polygon, IDYES);
  EXPECT_TRUE(shapeToolOn(polygon));

  // A plain five-node rectangle (a rounded rectangle of radius 0): Yes
  // converts it into a rounded rectangle (24907) as one step, then the
  // shape tool edits it.
  CGraphic* plain = drawn(kCmdMakeRoundedRect, {-8, 2}, {-4, 5});
  ASSERT_EQ(VecCount(plain), 5);
  const int steps = Steps();
  doubleClick(plain, IDYES);
  EXPECT_EQ(asked(), std::vector<std::string>{GetResString(7267)});
  bool converted = false;
  for (int i = steps; i < Steps(); ++i)
    converted |= std::string(Editor().m_pHistory->GetAt(i)->GetName()) == "Convert to Rounded Rect";
  EXPECT_TRUE(converted);
  EXPECT_TRUE(shapeToolOn(plain));

  // An arrow: the arrow tool on it.
  CGraphic* arrow = drawn(kCmdMakeArrow, {2, -4}, {6, -4});
  ASSERT_NE(arrow, nullptr);
  doubleClick(arrow, 0);
  auto* arrowTool = CurrentTool<CMakeArrowTool>();
  ASSERT_NE(arrowTool, nullptr);
  EXPECT_EQ(arrowTool->GetCreated(), arrow);

  // A border: the border tool on it.
  CGraphic* border = drawn(kCmdMakeRect, {-2, -5}, {1, -3});
  ASSERT_NE(border, nullptr);
  border->Type |= kBorderTypeBits;
  doubleClick(border, 0);
  auto* borderTool = CurrentTool<CBorderTool>();
  ASSERT_NE(borderTool, nullptr);
  EXPECT_EQ(borderTool->GetGraphic(), border);
  // With "Globals.DCGotoTool" off a double-click opens the context menu,
  // which for a border is the border tool too.
  store_.SetInt("Globals.DCGotoTool", 0);
  doubleClick(border, 0);
  borderTool = CurrentTool<CBorderTool>();
  ASSERT_NE(borderTool, nullptr);
  EXPECT_EQ(borderTool->GetGraphic(), border);
  store_.SetInt("Globals.DCGotoTool", 1);

  // A placed supply while another is chosen: Yes gives it the chosen one,
  // one step that undo takes back; nothing is asked with none chosen.
  CLEDPowerSupply placedRecord, chosenRecord;
  placedRecord.SetName("PS 60");
  placedRecord.Watts = 60;
  placedRecord.Long_Dimension = 2;
  placedRecord.Short_Dimension = 1;
  chosenRecord = placedRecord;
  chosenRecord.SetName("PS 110");
  chosenRecord.Watts = 110;
  CGraphic* supply = CreatePowerSupplyGraphic(Editor(), placedRecord, nullptr);
  ASSERT_NE(supply, nullptr);
  const LINKID link = supply->LEDParams.PowerSupply.Link;
  SetPowerSupplyChoiceForTest(nullptr, true);
  doubleClick(supply, 0);
  EXPECT_TRUE(asked().empty());
  SetPowerSupplyChoiceForTest(&chosenRecord, true);
  const int before = Steps();
  doubleClick(supply, IDYES);
  EXPECT_EQ(asked(), std::vector<std::string>{"Change to 'PS 110'?"});
  EXPECT_STREQ(supply->LEDParams.PowerSupply.Name, "PS 110");
  EXPECT_EQ(supply->LEDParams.PowerSupply.Watts, 110);
  EXPECT_EQ(supply->LEDParams.PowerSupply.Link, link);
  EXPECT_EQ(Steps(), before + 1);
  Editor().UndoUntil(0);
  Pump();
  EXPECT_STREQ(supply->LEDParams.PowerSupply.Name, "PS 60");
  SetPowerSupplyChoiceForTest(nullptr, false);
}

// A gradient arrow whose head is dragged longer: its blend points stay on
// the same place of the arrow (the tail and the shaft stay where they are).
TEST_F(ShapeToolsViewTest, AnArrowsBlendPointsStayWhereTheyWereWhenItsHeadIsEdited) {
  Command(kCmdMakeArrow);
  auto* tool = CurrentTool<CMakeArrowTool>();
  ASSERT_NE(tool, nullptr);
  Drag({-2, 0}, {2, 0});
  CGraphic* g = tool->GetCreated();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->Blender, nullptr);
  // A two-node gradient from the tail to the middle of the shaft.
  g->Blender->SetGradientTypeRaw(1);
  const FPOINT tail = g->Arrow.GetTailPoint(*g);
  const FPOINT shaft((tail.x + g->Arrow.GetTipPoint(*g).x) / 2, tail.y);
  g->LayoutToLocalInto(tail, g->Blender->ControlPoints[0][0]);
  g->LayoutToLocalInto(shaft, g->Blender->ControlPoints[0][1]);
  FPOINT before[2 * CBlender::kControlPoints];
  g->Blender->MapControlPoints(*g, before);
  // The tool ended (the bounds taken again in place) and started again on
  // the arrow.
  Command(kShapeToolEndCommand);
  Command(kCmdLayoutTool);
  Editor().SelectGraphic(g);
  Command(kCmdMakeArrow);
  tool = CurrentTool<CMakeArrowTool>();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetCreated(), g);
  // The tip dragged on (node 4, with Shift the head keeps its size).
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At({-2, 0}));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At({-3, 0.5f}));
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At({-4, 1}));
  Send(WM_LBUTTONUP, MK_SHIFT, At({-4, 1}));
  Pump();
  ASSERT_GT(g->Arrow.GetLength(*g), 4.5f);
  FPOINT after[2 * CBlender::kControlPoints];
  g->Blender->MapControlPoints(*g, after);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
    EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
  }
  EXPECT_NEAR(g->Arrow.GetTailPoint(*g).x, tail.x, 1e-3);
  EXPECT_NEAR(g->Arrow.GetTailPoint(*g).y, tail.y, 1e-3);
}

TEST(ArrowDirectionTest, CtrlSnapsToTheNearestQuarterButNotOnABoundary) {
  const double deg = 3.141592654 / 180;
  const struct {
    double in, out;
  } cases[] = {{30, 0}, {45, 45}, {100, 90}, {200, 180}, {300, 270}, {330, 0}, {135, 135}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(CMakeArrowTool::SnapDirection(c.in * deg), c.out * deg, 1e-6);
  }
}

}  // namespace
