// The freehand drawing tool over a layout view in the main frame with its
// bar, driven by mouse messages to the work window: the fitted path against
// the sampled points, straight lines squared by Ctrl, continuing, reversing
// and closing loops, and the undo steps.
#include "tools/FreehandDrawingTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "render/ViewFlags.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/drawing/FreehandDrawingPropBar.h"

namespace {

// Sent to the frame as the WM_COMMAND id that undoes one step.
constexpr UINT kCmdUndo = 23694;
constexpr double kDegree = 3.14159265358979323846 / 180;

// Dispatches what is already queued and returns when the queue is empty. The cap of 10000 keeps a
// window that goes on posting messages to itself from hanging the test.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Strokes reach the tool as window messages sent to the editor's work window, and the tests then
// read the design's elements back. The settings store and the display units are global, so SetUp
// replaces both and TearDown sets them again.
class FreehandDrawingToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1193));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    // The tool the view started with is detached before it is destroyed, so that the editor does
    // not keep a pointer to a dead tool.
    if (CEditTool* layoutTool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(layoutTool, &Editor());
    }
    // With this view flag off, any squaring seen in the Ctrl test comes from the key alone.
    Editor().SetViewFlags(kViewAutoSquare, false);
    CEditTool* tool = CreateEditTool(&FreehandDrawingToolProc, &Editor(), 0, 0);
    Editor().SetEditTool(tool);
    tool_ = dynamic_cast<CFreehandDrawingTool*>(tool);
    ASSERT_NE(tool_, nullptr);
    Pump();
  }
  // The order matters: the tool goes while its editor still exists, then the frame with the view,
  // and the test's store stays current until the frame is gone.
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // Packs the window point into the low and high words of lParam, then pumps, so that messages
  // posted in response are handled before the caller checks anything.
  void Send(UINT message, WPARAM wParam, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, wParam,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }
  // A stroke through the window points: pressed at the first, moved to
  // every one, released at the last.
  void Stroke(const std::vector<POINT>& points, WPARAM keys = 0) {
    // Needs at least one point. The first point is sent again as a move, so that move covers no
    // distance. The release carries only the extra keys, since the button is up by then.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, points.front());
    for (const POINT& p : points) Send(WM_MOUSEMOVE, MK_LBUTTON | keys, p);
    Send(WM_LBUTTONUP, keys, points.back());
  }
  // Returns copies, so a list taken before a stroke can still be compared after the design has
  // changed. Without a design the list is empty.
  std::vector<VEC> Elements() {
    std::vector<VEC> out;
    CGraphic* design = tool_->GetDesign();
    if (!design || !design->Vecs) return out;
    for (VEC* v = design->Vecs->GetFirst(); v; v = design->Vecs->GetNext(v)) out.push_back(*v);
    return out;
  }
  static int Count(const std::vector<VEC>& elements, DWORD bit) {
    int n = 0;
    for (const VEC& v : elements) n += (v.flags & bit) ? 1 : 0;
    return n;
  }
  FPOINT Layout(POINT p) { return Editor().WindowToReal(p.x, p.y); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CFreehandDrawingPropBar* bar_ = nullptr;
  CFreehandDrawingTool* tool_ = nullptr;
};

TEST_F(FreehandDrawingToolTest, ADragOfFiftyPointsIsOneSmoothPathWithinTheToleranceAndOneUndoStep) {
  ASSERT_EQ(GetCurrentFreehandDrawingTool(), tool_);
  bar_->ShowItemValue(kFreehandToleranceItem, 0.2f, 1, 0, 0, 0);
  const int before = Editor().GetGraphicCount();
  std::vector<POINT> points;
  // The x values run from 150 to 738 and the sine reaches 49 / 8 = 6.125 radians, just under one
  // full wave, so the path has to bend both ways.
  for (int i = 0; i < 50; ++i)
    points.push_back(
        POINT{150 + 12 * i, 250 - static_cast<int>(std::lround(60 * std::sin(i / 8.0)))});
  std::vector<FPOINT> sampled;
  for (const POINT& p : points) sampled.push_back(Layout(p));
  Stroke(points);

  ASSERT_NE(tool_->GetDesign(), nullptr);
  EXPECT_EQ(Editor().GetGraphicCount(), before + 1);
  const std::vector<VEC> elements = Elements();
  // A start element holds only the first point, so a path of n elements has n - 1 curves. The end
  // flag sits on the last curve and is not an element of its own.
  ASSERT_GE(elements.size(), 2u);
  EXPECT_EQ(Count(elements, VT_START), 1) << "one path";
  EXPECT_TRUE(elements.back().flags & VT_END);
  EXPECT_EQ(Count(elements, VT_END), 1);
  EXPECT_EQ(Count(elements, VT_BEZIER), static_cast<int>(elements.size()) - 1);
  // Every sampled point lies within the tolerance of the path.
  std::vector<DPOINT> path;
  // A curve does not store its own first point: that is the end of the element before it, which is
  // why it is carried along in the loop.
  FPOINT from = elements.front().end;
  for (std::size_t i = 1; i < elements.size(); ++i) {
    const VEC& v = elements[i];
    const DPOINT control[4] = {DPOINT(from), DPOINT(v.GetCP1()), DPOINT(v.aux), DPOINT(v.end)};
    // Each curve is sampled at 201 parameters. The nearest sample can lie slightly farther away
    // than the curve itself, which the extra 1e-3 in the check below allows for.
    for (int k = 0; k <= 200; ++k) path.push_back(BezierPoint(3, control, k / 200.0));
    from = v.end;
  }
  for (const FPOINT& p : sampled) {
    double nearest = 1e30;
    for (const DPOINT& q : path) nearest = std::min(nearest, std::hypot(q.x - p.x, q.y - p.y));
    EXPECT_LT(nearest, 0.2 + 1e-3) << p.x << "," << p.y;
  }
  // The fit keeps the bar's tolerance for the next drawing.
  float stored = 0;
  // Neither the initial 0 nor the .3 passed here would satisfy the check, so the 0.2 must have
  // been stored by the stroke.
  store_.GetFloat(&stored, kFreehandToleranceKey, ".3");
  EXPECT_NEAR(stored, 0.2f, 1e-6);

  // One undo takes the design out of the layout again.
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(Editor().GetGraphicCount(), before);
  // The tool must also let go of the graphic that the undo took out.
  EXPECT_EQ(tool_->GetDesign(), nullptr);
}

TEST_F(FreehandDrawingToolTest, AClickWithoutAMoveAddsNothingAndLeavesNoStep) {
  const int before = Editor().GetGraphicCount();
  // An editor without a history counts as position 0, and the check at the end is then skipped.
  const int steps = Editor().m_pHistory ? Editor().m_pHistory->GetPosition() : 0;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{300, 300});
  Send(WM_LBUTTONUP, 0, POINT{300, 300});
  EXPECT_EQ(Editor().GetGraphicCount(), before);
  EXPECT_EQ(tool_->GetDesign(), nullptr);
  EXPECT_TRUE(tool_->GetPoints().empty());
  if (Editor().m_pHistory) EXPECT_EQ(Editor().m_pHistory->GetPosition(), steps);
}

TEST_F(FreehandDrawingToolTest, CtrlDrawsOneLineSquaredWithinTheSnapAngle) {
  struct Case {
    double degrees;
    bool level;
  };
  int row = 0;
  // The angles lie on both sides of the snap limit: 3 and -3 are levelled, 6 stays slanted. 87 is
  // not level either, but it is 3 degrees from vertical, so its x is checked after the loop.
  for (const Case& c : {Case{3, true}, Case{-3, true}, Case{6, false}, Case{87, false}}) {
    SCOPED_TRACE(c.degrees);
    // Each line far from the ends of the others, so that none continues.
    const POINT from{100 + 60 * row, 450 - 40 * row};
    ++row;
    const int length = 200;
    // Window y grows downwards, so the sine is subtracted to make positive angles rise. At 3
    // degrees the end is 200 pixels across and 10 up; at 6 degrees it is 199 across and 21 up.
    const POINT to{from.x + static_cast<int>(std::lround(length * std::cos(c.degrees * kDegree))),
                   from.y - static_cast<int>(std::lround(length * std::sin(c.degrees * kDegree)))};
    // The lines collect in one design, so each stroke's two elements are found behind those
    // already there. The middle point of the stroke must not add one.
    const std::size_t had = Elements().size();
    Stroke({from, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, MK_CONTROL);
    const std::vector<VEC> elements = Elements();
    ASSERT_EQ(elements.size(), had + 2) << "a start and one line";
    const VEC& start = elements[had];
    const VEC& line = elements[had + 1];
    EXPECT_TRUE(start.flags & VT_START);
    EXPECT_TRUE(line.flags & VT_LINE);
    EXPECT_TRUE(line.flags & VT_END);
    if (c.level)
      EXPECT_EQ(line.end.y, start.end.y);
    else
      EXPECT_NE(line.end.y, start.end.y);
  }
  // 87 degrees is within the window of vertical: the line stands upright.
  const std::vector<VEC> elements = Elements();
  // The 87 degree case ran last, so the last two elements are its start and its line.
  EXPECT_EQ(elements.back().end.x, elements[elements.size() - 2].end.x);
}

TEST_F(FreehandDrawingToolTest, AStrokeFromAnOpenEndContinuesItsLoopAndOneFromItsStartReversesIt) {
  // The first stroke, left to right.
  std::vector<POINT> first;
  for (int i = 0; i <= 8; ++i) first.push_back(POINT{200 + 15 * i, 300});
  Stroke(first);
  std::vector<VEC> elements = Elements();
  ASSERT_FALSE(elements.empty());
  const FPOINT start = elements.front().end;
  const FPOINT end = elements.back().end;

  // Pressed 3 pixels from its end: the loop goes on, downwards.
  std::vector<POINT> second{POINT{first.back().x + 3, first.back().y + 3}};
  for (int i = 1; i <= 6; ++i) second.push_back(POINT{first.back().x, 300 + 15 * i});
  const std::size_t firstCount = elements.size();
  Stroke(second);
  elements = Elements();
  EXPECT_EQ(Count(elements, VT_START), 1) << "the same loop";
  EXPECT_EQ(Count(elements, VT_END), 1);
  EXPECT_FALSE(elements[firstCount - 1].flags & VT_END) << "the old end is an end no more";
  EXPECT_EQ(elements[firstCount - 1].end, end);
  EXPECT_TRUE(elements.back().flags & VT_END);
  const FPOINT secondEnd = elements.back().end;

  // Pressed on the loop's start: the loop is turned round and continued
  // from its former start; released near its start now (the former end of
  // the second stroke), it closes exactly there.
  std::vector<POINT> third{POINT{first.front().x + 2, first.front().y - 2}};
  for (int i = 1; i <= 6; ++i) third.push_back(POINT{first.front().x, 300 + 15 * i});
  // Taken from the fitted end and not from the mouse points, so the release 4 pixels left and 3
  // below is measured from where the loop really begins after the reversal.
  const POINT near = Editor().RealToWindow(secondEnd);
  third.push_back(POINT{(third.back().x + near.x) / 2, near.y + 20});
  third.push_back(POINT{near.x - 4, near.y + 3});
  Stroke(third);
  elements = Elements();
  EXPECT_EQ(Count(elements, VT_START), 1);
  EXPECT_EQ(Count(elements, VT_END), 1);
  EXPECT_EQ(elements.front().end, secondEnd) << "the loop was reversed";
  EXPECT_EQ(elements.back().end, elements.front().end) << "closed exactly on its start";
  bool passesFormerStart = false;
  // The former start must survive as an inner node, with exactly the same coordinates, after the
  // reversal and the continuation.
  for (const VEC& v : elements) passesFormerStart |= v.end == start;
  EXPECT_TRUE(passesFormerStart);
}

}  // namespace
