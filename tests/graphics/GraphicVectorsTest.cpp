// Vector upkeep of a graphic: loop reversal with housings, joining and
// connecting loops, the angle clean-up, conversions and measures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/loops/LoopJoining.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "services/settings/GlobalSettings.h"

namespace {

struct Node {
  DWORD flags;
  float x, y;
};

class GraphicVectors : public ::testing::Test {
 protected:
  void SetUp() override { g.Create(nullptr, nullptr, false); }

  // An open polyline loop through the points.
  VEC* AddOpen(std::initializer_list<FPOINT> points) {
    VEC* start = nullptr;
    for (const FPOINT& p : points) {
      VEC* v = g.Vecs->AddVec(VEC(start ? VT_LINE : VT_START, p.x, p.y));
      if (!start) start = v;
    }
    g.Vecs->GetLast()->flags |= VT_END;
    return start;
  }

  VEC* AddHousing(WORD attachment) {
    VEC h;
    h.InitHousing(NH_GCUP, attachment, 7);
    return g.Vecs->AddVec(h);
  }

  std::vector<Node> Nodes() {
    std::vector<Node> nodes;
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
      nodes.push_back({v->flags, v->end.x, v->end.y});
    return nodes;
  }

  CGraphic g;
};

TEST_F(GraphicVectors, ReverseLoopSwapsItsHousings) {
  VEC* colour = g.Vecs->AddVec(VEC(0, 0, 0));
  AddHousing(NHA_NEXT);
  VEC* start = AddOpen({{0, 0}, {1, 0}, {2, 1}});
  AddHousing(NHA_PREV);
  VEC* end = g.Vecs->FindLoopEnd(start);

  EXPECT_EQ(g.ReverseLoop(start), end) << "a start answers the loop's end";
  const std::vector<Node> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes[2].x, 2);
  EXPECT_EQ(nodes[2].y, 1);
  EXPECT_EQ(nodes[4].x, 0);
  VEC* first = g.Vecs->GetNext(colour);
  VEC* last = g.Vecs->GetLast();
  EXPECT_TRUE(first->IsNeonHousing());
  EXPECT_TRUE(last->IsNeonHousing());
  EXPECT_TRUE(first->IsAttachedNext()) << "the former trailing housing now precedes";
  EXPECT_FALSE(first->IsAttachedPrev());
  EXPECT_TRUE(last->IsAttachedPrev());

  EXPECT_EQ(g.ReverseLoop(end), start) << "another element answers the loop's start";
  EXPECT_EQ(g.ReverseLoop(colour), colour) << "outside any loop, unchanged";
  VEC stranger(VT_START, 5, 5);
  EXPECT_EQ(g.ReverseLoop(&stranger), &stranger) << "not of this graphic";
}

TEST_F(GraphicVectors, NearestLoopEndsAndStarts) {
  VEC* a = AddOpen({{0, 0}, {1, 0}});
  VEC* b = AddOpen({{1.005f, 0}, {3, 0}});
  double distance = 0;
  VEC* aEnd = g.Vecs->GetNext(a);
  EXPECT_EQ(FindNearestLoopStart(g.Vecs, aEnd, 0.01, &distance), b);
  EXPECT_NEAR(distance, 0.005, 1e-4);
  EXPECT_EQ(FindNearestLoopEnd(g.Vecs, aEnd, 0.01, &distance), nullptr);
  EXPECT_EQ(distance, 1e7);
}

TEST_F(GraphicVectors, JoinLoopsOfOneLoopClosesItInPlace) {
  VEC* start = AddOpen({{0, 0}, {1, 0}, {1, 1}, {0.002f, 0.001f}});
  VEC* end = g.Vecs->GetLast();
  EXPECT_EQ(JoinLoops(&g, start, end, false, 0), end);
  EXPECT_EQ(g.Vecs->GetCount(), 4);
  EXPECT_TRUE(g.Vecs->IsLoopClosed(start));
  EXPECT_EQ(start->end.x, 0.002f);
}

TEST_F(GraphicVectors, JoinLoopsMovesTheStartingLoopBehindTheEnd) {
  // Loop two meets loop one with its end: two ends, so loop one turns
  // round first and follows loop two.
  VEC* one = AddOpen({{5, 0}, {3, 0}, {1, 0}});
  AddOpen({{-2, 0}, {0, 0}, {1, 0}});
  VEC* oneEnd = g.Vecs->FindLoopEnd(one);
  VEC* twoEnd = g.Vecs->GetLast();
  ASSERT_NE(JoinLoops(&g, oneEnd, twoEnd, false, 0), nullptr);
  EXPECT_EQ(g.Vecs->CountLoops(), 1);
  const std::vector<Node> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 5u);
  const float xs[] = {-2, 0, 1, 3, 5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nodes[i].x, xs[i]) << i;
  EXPECT_EQ(nodes[2].flags & VT_END, 0u);
  EXPECT_EQ(nodes[4].flags & VT_END, VT_END);
  EXPECT_EQ(g.Type & EO_REGEN, EO_REGEN);
}

TEST_F(GraphicVectors, ConnectJoinsMeetingOpenLoopsAndTestsWithoutChanging) {
  g.AddRectLoop(10, 11, 11, 10);
  AddOpen({{0, 0}, {1, 0}});
  AddOpen({{1.004f, 0}, {1, 1}});
  AddOpen({{1.003f, 1.002f}, {0, 1}});
  const int count = g.Vecs->GetCount();
  EXPECT_TRUE(g.Connect(true));
  EXPECT_EQ(g.Vecs->GetCount(), count) << "test mode changes nothing";

  EXPECT_TRUE(g.Connect(false));
  EXPECT_EQ(g.Vecs->CountLoops(), 2);
  EXPECT_EQ(g.Vecs->CountOpenLoops(), 1);

  CGraphic closed;
  closed.Create(nullptr, nullptr, false);
  closed.AddRectLoop(0, 1, 1, 0);
  closed.AddCircleLoop(5, 5, 1);
  EXPECT_FALSE(closed.Connect(true));
  EXPECT_EQ(closed.Vecs->GetCount(), 10);
}

TEST_F(GraphicVectors, CleanUpRemovesOnlyNodesThatDoNotTurn) {
  // A square with a collinear node on its top side and one slightly bent
  // node on its right side.
  g.Vecs->AddVec(VEC(VT_START, 0, 0));
  g.Vecs->AddVec(VEC(VT_LINE, 0, 2));
  g.Vecs->AddVec(VEC(VT_LINE | VT_SHARP_TURN, 1, 2));
  g.Vecs->AddVec(VEC(VT_LINE, 2, 2));
  g.Vecs->AddVec(VEC(VT_LINE, 2.01f, 1));
  g.Vecs->AddVec(VEC(VT_LINE, 2, 0));
  g.Vecs->AddVec(VEC(VT_LINE, 0, 0));
  g.Vecs->AddVec(VEC(VT_START, 5, 5));  // the previous loop lacks its end mark
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, 6, 5));

  EXPECT_EQ(g.CleanUp(0, 0, 0), 0) << "no angle removes nothing";
  EXPECT_EQ(g.Vecs->GetCount(), 9);
  EXPECT_EQ(g.Vecs->GetAt(6) == nullptr, false);
  EXPECT_EQ(static_cast<VEC*>(g.Vecs->GetAt(6))->flags & VT_END, VT_END)
      << "but the end mark before a loop start is set";

  EXPECT_EQ(g.CleanUp(2, 0, 0), 1) << "the sharp node stays, the bent one goes";
  std::vector<Node> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 8u);
  EXPECT_EQ(nodes[2].x, 1);
  EXPECT_EQ(nodes[4].x, 2);
  EXPECT_EQ(nodes[4].y, 0);
}

// Appends arcs of the unit circle around the origin, clockwise from the
// angle pi, each sweeping the step; the last one ends the loop.
void AddClockwiseArcs(CGraphic& g, double step, int count) {
  g.Vecs->AddVec(VEC(VT_START, -1, 0));
  for (int i = 1; i <= count; ++i) {
    const double angle = 3.14159265358979 - i * step;
    const FPOINT end(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    VEC arc;
    arc.SetArc(end, FPOINT(0, 0), -step, i == count ? VT_END : 0);
    g.Vecs->AddVec(arc);
  }
}

TEST_F(GraphicVectors, CleanUpTurnsFlatArcsIntoLinesAndMergesArcsOfOneCircle) {
  // Two sixth arcs of one circle become one third arc; a nearly flat arc
  // becomes a line.
  AddClockwiseArcs(g, 3.14159265358979 / 3, 2);
  g.Vecs->GetLast()->flags &= ~VT_END;
  VEC flat;
  flat.SetArc(FPOINT(0.6f, 0.866f), FPOINT(0.55f, -100), -0.005, VT_END);
  g.Vecs->AddVec(flat);

  EXPECT_EQ(g.CleanUp(0, 1, 0), 1);
  const std::vector<Node> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  VEC* merged = g.Vecs->GetNext(g.Vecs->GetFirst());
  EXPECT_TRUE(merged->flags & VT_ARC);
  EXPECT_NEAR(merged->GetSweep(), -2 * 3.14159265 / 3, 1e-3);
  EXPECT_EQ(nodes[2].flags & (VT_ARC | VT_LINE), VT_LINE);

  // Three pieces of a little more than a sixth each: the first two merge,
  // but an arc through all three would sweep more than a half turn.
  CGraphic wide;
  wide.Create(nullptr, nullptr, false);
  AddClockwiseArcs(wide, 3.14159265358979 / 3 * 1.05, 3);
  EXPECT_EQ(wide.CleanUp(0, 5, 0), 1);
  EXPECT_EQ(wide.Vecs->GetCount(), 3);
  // A half circle in two quarters sweeps exactly a half turn: kept.
  CGraphic half;
  half.Create(nullptr, nullptr, false);
  AddClockwiseArcs(half, 3.14159265358979 / 2, 2);
  EXPECT_EQ(half.CleanUp(0, 5, 0), 0);
}

TEST_F(GraphicVectors, ToArcsReplacesBeziersAndFlags) {
  g.AddBezierLoop(0, 0, 0, FPOINT(2, 1), FPOINT(1, 1), FPOINT(3, 0));
  g.Type &= ~EO_REGEN;
  EXPECT_EQ(g.ToArcs(0, 0, false, false, false, false), 0);
  EXPECT_FALSE(g.HasBeziers());
  EXPECT_TRUE(g.HasArcs());
  EXPECT_EQ(g.Type & EO_REGEN, EO_REGEN);
  EXPECT_EQ(g.Vecs->GetLast()->end.x, 3);
}

TEST_F(GraphicVectors, ToChordsInPlaceLeavesOnlyLines) {
  g.AddCircleLoop(0, 0, 1);
  g.ToChords(10, 0, 0, 0);
  EXPECT_FALSE(g.HasArcs());
  EXPECT_GE(g.Vecs->GetCount(), 30);
  EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
}

TEST_F(GraphicVectors, PathAndTubeLengths) {
  g.scale = 2;
  AddOpen({{0, 0}, {3, 0}});
  g.AddRectLoop(10, 11, 11, 10);
  VEC* tube = AddOpen({{0, 5}, {5, 5}});
  tube->flags |= VT_NEONTUBE;
  EXPECT_FLOAT_EQ(g.GetPathLength(), (3 + 4 + 5) * 2);
  const float padding = Globals.TubeLengthPadding;
  Globals.TubeLengthPadding = 0.5f;
  EXPECT_FLOAT_EQ(g.GetTubeLength(), 3 * 2 + 0.5f) << "open, not neon tubes";
  Globals.TubeLengthPadding = padding;
}

TEST_F(GraphicVectors, BezierControlPointsAreFoundInLayoutUnits) {
  g.Org = FPOINT(10, 0);
  g.AddBezierLoop(0, 0, 0, FPOINT(2, 1), FPOINT(1, 1), FPOINT(3, 0));
  int handle = 0;
  EXPECT_EQ(g.FindBezierControlPoint(12, 1, 0.1f, &handle), g.Vecs->GetLast());
  EXPECT_EQ(handle, 2);
  EXPECT_EQ(g.FindBezierControlPoint(11, 1.05f, 0.1f, &handle), g.Vecs->GetLast());
  EXPECT_EQ(handle, 3);
  EXPECT_EQ(g.FindBezierControlPoint(2, 1, 0.1f, &handle), nullptr);
}

// A window that keeps the texts a list box would show.
std::vector<std::string> g_listTexts;

LRESULT ListRecorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LB_RESETCONTENT) g_listTexts.clear();
  if (message == LB_ADDSTRING) g_listTexts.emplace_back(reinterpret_cast<const char*>(lParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(GraphicVectors, VectorListBoxShowsEveryElement) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ListRecorder;
  wc.lpszClassName = "VectorListRecorder";
  RegisterClass(&wc);
  HWND box = CreateWindowEx(0, "VectorListRecorder", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(box, nullptr);
  g_listTexts = {"stale"};
  g.AddRectLoop(0, 1, 1, 0);
  g.FillVectorListBox(box);
  ASSERT_EQ(g_listTexts.size(), 5u);
  EXPECT_EQ(g_listTexts[0], VEC::Dump(g.Vecs->GetFirst(), false));
  g.FillVectorListBox(nullptr);
  DestroyWindow(box);
}

// An editor showing the layout 0..20 x 0..10 at 10 pixels per unit.
class MappedHost : public CGraphicHost {
 public:
  MappedHost() {
    REALWNDSETUP setup;
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    window.Setup(setup);
  }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  CRealWnd window;
};

TEST_F(GraphicVectors, PixelTolerancesAndBezierHandleHitsUseTheEditorsWindow) {
  MappedHost host;
  g.scale = 2;
  EXPECT_EQ(g.PixelsToLayout(10), 0) << "no window, no tolerance";
  g.Editor = &host;
  EXPECT_NEAR(g.PixelsToLayout(10), std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(g.PixelsToLocal(10), std::sqrt(2.0) / 2, 1e-5);
  const auto proximity = Globals.VecProx;
  Globals.VecProx = 5;
  EXPECT_NEAR(g.PixelsToLayout(0), std::sqrt(2.0) / 2, 1e-5);
  Globals.VecProx = proximity;

  // In layout units: start (2, 2), control points (4, 6) and (8, 6), end
  // (10, 2); at 10 pixels per unit with y down from the top at 10.
  g.scale = 1;
  g.AddBezierLoop(0, 2, 2, FPOINT(8, 6), FPOINT(4, 6), FPOINT(10, 2));
  VEC* start = g.Vecs->GetFirst();
  VEC* bez = g.Vecs->GetLast();
  int handle = 0;
  FPOINT point;
  EXPECT_TRUE(g.HitBezierControlPoint(bez, &host.window, 81, 41, 3, &handle, &point));
  EXPECT_EQ(handle, 2);
  EXPECT_EQ(point.x, 8);
  EXPECT_TRUE(g.HitBezierControlPoint(bez, &host.window, 40, 39, 3, &handle, &point));
  EXPECT_EQ(handle, 3);
  EXPECT_FALSE(g.HitBezierControlPoint(bez, &host.window, 60, 40, 3, &handle, &point));

  // The first handle line runs from (2, 2) to (4, 6), the second from
  // (8, 6) to (10, 2); (3, 4) lies on the first.
  EXPECT_TRUE(g.HitBezierHandleLine(start, bez, &host.window, POINT{30, 60}, 2, &handle));
  EXPECT_EQ(handle, 1);
  EXPECT_TRUE(g.HitBezierHandleLine(start, bez, &host.window, POINT{90, 60}, 2, &handle));
  EXPECT_EQ(handle, 2);
  EXPECT_FALSE(g.HitBezierHandleLine(start, bez, &host.window, POINT{60, 60}, 2, &handle))
      << "equally near both lines";
  EXPECT_FALSE(g.HitBezierHandleLine(start, bez, &host.window, POINT{20, 60}, 2, &handle))
      << "too far";
  g.Editor = nullptr;
}

}  // namespace
