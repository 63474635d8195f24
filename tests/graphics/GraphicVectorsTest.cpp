// Vector upkeep of a graphic: loop reversal with housings, joining and
// connecting loops, conversions and measures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/loops/LoopJoining.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/MappedHost.h"

namespace {

// A copied snapshot of one element. Because it holds values instead of a pointer, it can be
// checked by index after an operation has reordered or removed list elements.
struct Node {
  DWORD flags;
  float x, y;
};

class GraphicVectors : public ::testing::Test {
 protected:
  // Create comes first because the helpers below write straight into g.Vecs.
  void SetUp() override { g.Create(nullptr, nullptr, false); }

  // An open polyline loop through the points.
  VEC* AddOpen(std::initializer_list<FPOINT> points) {
    // A null start marks the first point, which becomes VT_START; later points become VT_LINE.
    // Pass at least one point, since VT_END goes on whatever element is last in the list. The
    // points {0,0}, {1,0}, {2,1} give a start, a line and a line that ends the loop.
    VEC* start = nullptr;
    for (const FPOINT& p : points) {
      VEC* v = g.Vecs->AddVec(VEC(start ? VT_LINE : VT_START, p.x, p.y));
      if (!start) start = v;
    }
    g.Vecs->GetLast()->flags |= VT_END;
    return start;
  }

  // The housing is appended to the list, so the order of calls decides its neighbours: one with
  // NHA_NEXT is added before the loop it belongs to, one with NHA_PREV after it.
  VEC* AddHousing(WORD attachment) {
    VEC h;
    h.InitHousing(NH_GCUP, attachment, 7);
    return g.Vecs->AddVec(h);
  }

  // A loop of a start at (x, y) and one Bezier to the end point.
  void AddBezierLoop(float x, float y, const FPOINT& cp2, const FPOINT& cp1, const FPOINT& end) {
    // Note the parameter order, cp2 before cp1. The call with (2, 1), (1, 1), (3, 0) gives a curve
    // that runs from the start through the control points (1, 1) and (2, 1) to (3, 0).
    g.Vecs->AddVec(VEC(VT_START, x, y));
    VEC bez;
    bez.SetBezier(cp1, cp2, end);
    // Assigned rather than or-ed, so these two bits are all the flags the element has; one curve
    // both draws and ends the loop.
    bez.flags = VT_END | VT_BEZIER;
    g.Vecs->AddVec(bez);
  }

  bool HasArcs() {
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
      if (v->flags & VT_ARC) return true;
    return false;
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
  // The list is colour, housing, three loop elements, housing: six in all. The loop therefore sits
  // at indexes 2 to 4 both before and after the reversal.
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
  // The housings are looked up by position, not kept from AddHousing, because the reversal is
  // expected to swap their places around the loop.
  VEC* first = g.Vecs->GetNext(colour);
  VEC* last = g.Vecs->GetLast();
  EXPECT_TRUE(first->IsNeonHousing());
  EXPECT_TRUE(last->IsNeonHousing());
  EXPECT_TRUE(first->IsAttachedNext()) << "the former trailing housing now precedes";
  EXPECT_FALSE(first->IsAttachedPrev());
  EXPECT_TRUE(last->IsAttachedPrev());

  EXPECT_EQ(g.ReverseLoop(end), start) << "another element answers the loop's start";
  EXPECT_EQ(g.ReverseLoop(colour), colour) << "outside any loop, unchanged";
  // It carries VT_START like a real loop start but is in no list, so the flags alone must not be
  // enough for a reversal.
  VEC stranger(VT_START, 5, 5);
  EXPECT_EQ(g.ReverseLoop(&stranger), &stranger) << "not of this graphic";
}

TEST_F(GraphicVectors, NearestLoopEndsAndStarts) {
  VEC* a = AddOpen({{0, 0}, {1, 0}});
  // The gap to the end of the first loop is 1.005 - 1 = 0.005, inside the tolerance of 0.01. The
  // end of this loop at x = 3 is 2 away, so the search for an end finds nothing.
  VEC* b = AddOpen({{1.005f, 0}, {3, 0}});
  double distance = 0;
  VEC* aEnd = g.Vecs->GetNext(a);
  EXPECT_EQ(FindNearestLoopStart(g.Vecs, aEnd, 0.01, &distance), b);
  EXPECT_NEAR(distance, 0.005, 1e-4);
  EXPECT_EQ(FindNearestLoopEnd(g.Vecs, aEnd, 0.01, &distance), nullptr);
  // The variable still held 0.005 from the search before, so this shows that a failed search
  // overwrites the distance too.
  EXPECT_EQ(distance, 1e7);
}

TEST_F(GraphicVectors, JoinLoopsOfOneLoopClosesItInPlace) {
  // The last point misses the start by about 0.0022. Joining keeps all four elements and adds no
  // closing line: the start moves onto the end, which is why its x becomes 0.002.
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
  // Six elements become five, as the shared point (1, 0) is kept once. It stays at index 2 as an
  // inner point and so must lose VT_END, which now belongs to the last element alone.
  ASSERT_EQ(nodes.size(), 5u);
  const float xs[] = {-2, 0, 1, 3, 5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nodes[i].x, xs[i]) << i;
  EXPECT_EQ(nodes[2].flags & VT_END, 0u);
  EXPECT_EQ(nodes[4].flags & VT_END, VT_END);
  EXPECT_EQ(g.Type & EO_REGEN, EO_REGEN);
}

TEST_F(GraphicVectors, ConnectJoinsMeetingOpenLoopsAndTestsWithoutChanging) {
  // The rectangle is closed and must stay out of the joining. The three open loops meet with gaps
  // of about 0.004 and form one chain, leaving two loops. That chain stays open because its ends,
  // (0, 0) and (0, 1), are a whole unit apart.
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
  // With closed loops only there is nothing to join, so the answer is false.
  EXPECT_FALSE(closed.Connect(true));
  EXPECT_EQ(closed.Vecs->GetCount(), 10);
}

TEST_F(GraphicVectors, ToArcsReplacesBeziersAndFlags) {
  AddBezierLoop(0, 0, FPOINT(2, 1), FPOINT(1, 1), FPOINT(3, 0));
  // Cleared first so that finding the flag set afterwards proves ToArcs set it.
  g.Type &= ~EO_REGEN;
  EXPECT_EQ(g.ToArcs(0, 0, false, false, false, false), 0);
  EXPECT_FALSE(g.HasBeziers());
  EXPECT_TRUE(HasArcs());
  EXPECT_EQ(g.Type & EO_REGEN, EO_REGEN);
  EXPECT_EQ(g.Vecs->GetLast()->end.x, 3);
}

TEST_F(GraphicVectors, ToChordsInPlaceLeavesOnlyLines) {
  g.AddCircleLoop(0, 0, 1);
  g.ToChords(10, 0, 0, 0);
  EXPECT_FALSE(HasArcs());
  // A lower limit, not an exact count, so the test does not depend on how the circle is divided
  // into chords.
  EXPECT_GE(g.Vecs->GetCount(), 30);
  EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
}

TEST_F(GraphicVectors, PathLengthCountsEveryLoop) {
  g.scale = 2;
  AddOpen({{0, 0}, {3, 0}});
  g.AddRectLoop(10, 11, 11, 10);
  VEC* tube = AddOpen({{0, 5}, {5, 5}});
  // The tube flag is set on the start element only, and the length of 5 still counts. The sum is 3
  // for the line, 4 for the rectangle and 5 for the tube, times the scale of 2: 24.
  tube->flags |= VT_NEONTUBE;
  EXPECT_FLOAT_EQ(g.GetPathLength(), (3 + 4 + 5) * 2);
}

TEST_F(GraphicVectors, PixelTolerancesUseTheEditorsWindow) {
  MappedHost host;
  g.scale = 2;
  EXPECT_EQ(g.PixelsToLayout(10), 0) << "no window, no tolerance";
  g.Editor = &host;
  EXPECT_NEAR(g.PixelsToLayout(10), std::sqrt(2.0), 1e-5);
  // Local units are layout units divided by the graphic's scale, here 2.
  EXPECT_NEAR(g.PixelsToLocal(10), std::sqrt(2.0) / 2, 1e-5);
  const auto proximity = Globals.VecProx;
  // A pixel count of 0 falls back on this global setting: 5 pixels give half of what 10 gave. It
  // is put back below because other tests in the process share it.
  Globals.VecProx = 5;
  EXPECT_NEAR(g.PixelsToLayout(0), std::sqrt(2.0) / 2, 1e-5);
  Globals.VecProx = proximity;
  // The host is local to this test while the graphic belongs to the fixture and outlives it, so
  // the pointer is dropped before the host is destroyed.
  g.Editor = nullptr;
}

}  // namespace
