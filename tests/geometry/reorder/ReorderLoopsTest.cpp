// Loop nesting order: holes and islands before their outline, directions
// alternating with depth, outline groups marked; the deletion options, loop
// moves, crossing loops and the line intersection helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/reorder/LoopProximity.h"
#include "geometry/reorder/ReorderLoops.h"
#include "geometry/savec/LineIntersections.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace {

// A square loop from its lower-left corner, counter-clockwise unless cw.
void Square(VECLIST& list, float x, float y, float size, bool cw = false) {
  if (cw) {
    AddLoop(list, {x, y},
            {Line(x, y + size), Line(x + size, y + size), Line(x + size, y), Line(x, y)});
  } else {
    AddSquare(list, x, y, size);
  }
}

struct LoopInfo {
  FPOINT start;
  DWORD direction;  // VT_CW or VT_CCW
  bool groupEnd;    // its end carries VT_NEWPOLY
};

std::vector<LoopInfo> Loops(VECLIST& list) {
  std::vector<LoopInfo> out;
  for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s)) {
    VEC* end = list.FindLoopEnd(s);
    out.push_back({s->end, s->flags & (VT_CW | VT_CCW), (end->flags & VT_NEWPOLY) != 0});
  }
  return out;
}

}  // namespace

TEST(ReorderLoops, EmptyListsAndSingleLoops) {
  VECLIST empty;
  int result = -1;
  EXPECT_EQ(empty.ReorderLoops(nullptr, 0, nullptr, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(empty.HasPolyEnds());

  VECLIST one;
  Square(one, 0, 0, 4);  // counter-clockwise
  EXPECT_EQ(one.ReorderLoops(nullptr, 0, nullptr, nullptr), 0);
  std::vector<LoopInfo> loops = Loops(one);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].direction, VT_CW);
  EXPECT_TRUE(loops[0].groupEnd);  // kept through the reversal
  EXPECT_TRUE(one.HasPolyEnds());
  EXPECT_EQ(one.GetCount(), 5);
}

TEST(ReorderLoops, HolesAndIslandsStandBeforeTheirOutline) {
  // Outline A with hole B, island C in B, and a second outline D, listed
  // A B C D: C B A D, directions by depth, group ends on A and D only.
  VECLIST list;
  Square(list, 0, 0, 10);
  Square(list, 1, 1, 6);
  Square(list, 2, 2, 2);
  Square(list, 20, 0, 5);
  EXPECT_EQ(list.ReorderLoops(nullptr, 0, nullptr, nullptr), 0);
  std::vector<LoopInfo> loops = Loops(list);
  ASSERT_EQ(loops.size(), 4u);
  EXPECT_EQ(loops[0].start, FPOINT(2, 2));
  EXPECT_EQ(loops[1].start, FPOINT(1, 1));
  EXPECT_EQ(loops[2].start, FPOINT(0, 0));
  EXPECT_EQ(loops[3].start, FPOINT(20, 0));
  const DWORD dirs[] = {VT_CW, VT_CCW, VT_CW, VT_CW};
  const bool ends[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loops[i].direction, dirs[i]) << i;
    EXPECT_EQ(loops[i].groupEnd, ends[i]) << i;
  }

  // Two holes listed after their outline come first, in their order.
  VECLIST two;
  Square(two, 0, 0, 10, true);
  Square(two, 1, 1, 2);
  Square(two, 5, 5, 2, true);
  two.ReorderLoops(nullptr, 0, nullptr, nullptr);
  loops = Loops(two);
  ASSERT_EQ(loops.size(), 3u);
  EXPECT_EQ(loops[0].start, FPOINT(1, 1));
  EXPECT_EQ(loops[0].direction, VT_CCW);
  EXPECT_EQ(loops[1].direction, VT_CCW);
  EXPECT_EQ(loops[2].start, FPOINT(0, 0));
  EXPECT_EQ(loops[2].direction, VT_CW);
  EXPECT_FALSE(loops[0].groupEnd);
  EXPECT_FALSE(loops[1].groupEnd);
  EXPECT_TRUE(loops[2].groupEnd);
}

// The pass shows its steps on the second bar of a display that is open, and
// leaves a sink without an open display alone.
TEST(ReorderLoops, ShowsItsStepsOnTheSecondBarOfAnOpenDisplay) {
  struct Recorder : CProgressSink {
    bool open = true;
    std::vector<int> range2, pos2;
    bool IsOpen() const override { return open; }
    void SetRange2(int max) override { range2.push_back(max); }
    void SetPos2(int pos) override { pos2.push_back(pos); }
  };
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    VECLIST list;
    Square(list, 0, 0, 10);
    Square(list, 2, 2, 6);
    Recorder sink;
    sink.open = open;
    list.ReorderLoops(nullptr, 0, &sink, nullptr);
    EXPECT_EQ(sink.range2, open ? std::vector<int>{8} : std::vector<int>{});
    EXPECT_EQ(sink.pos2, open ? (std::vector<int>{1, 2, 3, 4, 5, 6, 7}) : std::vector<int>{});
    EXPECT_EQ(Loops(list).size(), 2u);
  }
}

TEST(ReorderLoops, DeletionOptions) {
  // Only the outlines stay; the pass counts the loops it deleted.
  VECLIST o;
  Square(o, 0, 0, 10);
  Square(o, 2, 2, 6);
  int result = 0;
  EXPECT_EQ(o.ReorderLoops(nullptr, VECLIST::kReorderDeleteInner, nullptr, &result), 1);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Loops(o).size(), 1u);
  EXPECT_EQ(Loops(o)[0].start, FPOINT(0, 0));

  // A hole drawn clockwise: deleted and counted with the option, reversed
  // without it.
  TraceCapture capture;
  VECLIST del;
  Square(del, 0, 0, 10, true);
  Square(del, 2, 2, 6, true);
  EXPECT_EQ(del.ReorderLoops(nullptr, VECLIST::kReorderDeleteOutOfSequence, nullptr, nullptr), 1);
  EXPECT_EQ(Loops(del).size(), 1u);
  EXPECT_NE(TraceCapture::Connection().find("   Deleting out of sequence loop"), std::string::npos);

  VECLIST rev;
  Square(rev, 0, 0, 10, true);
  Square(rev, 2, 2, 6, true);
  EXPECT_EQ(rev.ReorderLoops(nullptr, 0, nullptr, nullptr), 0);
  std::vector<LoopInfo> loops = Loops(rev);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].direction, VT_CCW);

  // Extracting puts the deleted loops into the destination.
  VECLIST ext;
  Square(ext, 0, 0, 10, true);
  Square(ext, 2, 2, 6, true);
  VECLIST out;
  LIST* poly = ext.ToPolyline(0);
  EXPECT_EQ(ReorderVecListLoops(ext, poly,
                                VECLIST::kReorderDeleteOutOfSequence | VECLIST::kReorderNoMoves,
                                nullptr, &out),
            1);
  LIST::Destroy(poly);
  EXPECT_EQ(out.CountLoops(), 1);
  EXPECT_EQ(out.GetFirst()->end, FPOINT(2, 2));
  VECLIST seq;
  Square(seq, 0, 0, 10, true);
  Square(seq, 2, 2, 6, false);
  poly = seq.ToPolyline(0);
  EXPECT_EQ(ReorderVecListLoops(seq, poly, VECLIST::kReorderDeleteOutOfSequence, nullptr, nullptr),
            0);
  LIST::Destroy(poly);
}

TEST(ReorderLoops, SharedVertexCountsAsInsideOnRequest) {
  // A triangular hole whose corner touches the outline's top right corner:
  // the crossing test counts that point as outside (upper ends of edges are
  // not included) unless points near a vertex count as inside.
  auto build = [](VECLIST& list) {
    Square(list, 0, 0, 10, true);
    AddLoop(list, {10, 10}, {Line(6, 9), Line(9, 6), Line(10, 10)});
  };
  VECLIST plain;
  build(plain);
  plain.ReorderLoops(nullptr, 0, nullptr, nullptr);
  for (const LoopInfo& l : Loops(plain)) {
    EXPECT_EQ(l.direction, VT_CW);  // two outlines
    EXPECT_TRUE(l.groupEnd);
  }
  VECLIST near;
  build(near);
  near.ReorderLoops(nullptr, VECLIST::kReorderVertexInside, nullptr, nullptr);
  std::vector<LoopInfo> loops = Loops(near);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].start, FPOINT(10, 10));
  EXPECT_EQ(loops[0].direction, VT_CCW);  // the hole, first
  EXPECT_FALSE(loops[0].groupEnd);
  EXPECT_TRUE(loops[1].groupEnd);
}

TEST(ReorderLoops, LoopsThatContainEachOtherStayWhereTheyAre) {
  // Decided on one point, identical loops contain each other: both count
  // as depth 0 and neither is an outermost loop.
  VECLIST list;
  Square(list, 0, 0, 4);
  Square(list, 0, 0, 4, true);
  VEC* first = list.GetLoopStartAt(0);
  list.ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  EXPECT_EQ(list.GetLoopStartAt(0), first);
  for (const LoopInfo& l : Loops(list)) {
    EXPECT_EQ(l.direction, VT_CW);
    EXPECT_FALSE(l.groupEnd);
  }
  EXPECT_FALSE(list.HasPolyEnds());
}

TEST(ReorderLoops, CornerModeAndGivenPolylines) {
  // A circle of two half arcs around a square: flattened, the circle holds
  // the square; in corner mode it is only its chord, which holds nothing.
  auto build = [](VECLIST& list) {
    AddLoop(list, {0, 0}, {Line(1, 0), Line(1, 1), Line(0, 1), Line(0, 0)});
    AddLoop(list, {-5, 0}, {ArcTo(5, 0, 0, 0, -kPi), ArcTo(-5, 0, 0, 0, -kPi)});
  };
  VECLIST flat;
  build(flat);
  flat.ReorderLoops(nullptr, 0, nullptr, nullptr);
  std::vector<LoopInfo> loops = Loops(flat);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].start, FPOINT(0, 0));
  EXPECT_EQ(loops[0].direction, VT_CCW);
  EXPECT_EQ(loops[1].direction, VT_CW);
  EXPECT_TRUE(loops[1].groupEnd);
  VECLIST corner;
  build(corner);
  corner.ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  EXPECT_EQ(Loops(corner)[0].direction, VT_CW);
  EXPECT_TRUE(Loops(corner)[0].groupEnd);

  // Corner mode nests polygons as usual.
  VECLIST squares;
  Square(squares, 0, 0, 10);
  Square(squares, 2, 2, 2);
  squares.ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  EXPECT_EQ(Loops(squares)[0].start, FPOINT(2, 2));
  EXPECT_EQ(Loops(squares)[0].direction, VT_CCW);

  // A given polyline is used as it is and gets the group-end marks.
  VECLIST given;
  Square(given, 0, 0, 10);
  Square(given, 2, 2, 2);
  LIST* poly = given.ToPolyline(0);
  given.ReorderLoops(poly, 0, nullptr, nullptr);
  int marked = 0;
  for (void* n = poly->GetFirst(); n; n = poly->GetNext(n)) {
    auto* node = static_cast<PLNODE*>(n);
    if ((node->flags & VT_END) && (node->flags & VT_NEWPOLY)) ++marked;
  }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(Loops(given)[0].start, FPOINT(2, 2));
  LIST::Destroy(poly);
}

TEST(ReorderLoops, CornerModeWithoutNestedBoundsDoesWhatTheLoopRecordsDo) {
  // Loops side by side, none within another's bounds: clockwise and
  // counter-clockwise squares, a circle of arcs, a Bezier loop, a loop
  // without its end and an outline group's end. With a polyline of its own
  // the pass decides on the bounds alone; given the chord polyline it
  // makes the loop records. Both leave the same elements, with every
  // option.
  auto build = [](VECLIST& list) {
    Square(list, 0, 0, 2);
    Square(list, 3, 0, 2, true);
    AddLoop(list, {8, 1}, {ArcTo(6, 1, 7, 1, kPi), ArcTo(8, 1, 7, 1, kPi)});
    AddLoop(list, {9, 0}, {BezTo({10, -1}, {11, 1}, {11, 0}), Line(11, 2), Line(9, 0, VT_NEWPOLY)});
    Square(list, 12, 0, 2, true);
    list.AddVec(Start(15, 0));
    list.AddVec(Line(16, 0));
    list.AddVec(Line(16, 1));
  };
  const int options[] = {0, VECLIST::kReorderDeleteOutOfSequence,
                         VECLIST::kReorderDeleteOutOfSequence | VECLIST::kReorderNoMoves,
                         VECLIST::kReorderNoMoves, VECLIST::kReorderDeleteInner};
  for (int option : options) {
    SCOPED_TRACE(option);
    const int flags = VECLIST::kReorderCornerMode | option;
    VECLIST bounds, records, boundsAside, recordsAside;
    build(bounds);
    build(records);
    int boundsResult = -1, recordsResult = -1;
    const int boundsDeleted = ReorderVecListLoops(bounds, nullptr, flags, &boundsResult,
                                                  &boundsAside, nullptr);
    LIST* poly = records.ToChordPolyline();
    const int recordsDeleted =
        ReorderVecListLoops(records, poly, flags, &recordsResult, &recordsAside, nullptr);
    LIST::Destroy(poly);
    EXPECT_EQ(boundsDeleted, recordsDeleted);
    EXPECT_EQ(boundsResult, recordsResult);
    for (auto [a, b] : {std::pair<VECLIST*, VECLIST*>{&bounds, &records},
                        std::pair<VECLIST*, VECLIST*>{&boundsAside, &recordsAside}}) {
      ASSERT_EQ(a->GetCount(), b->GetCount());
      for (VEC *p = a->GetFirst(), *q = b->GetFirst(); p && q; p = a->GetNext(p), q = b->GetNext(q)) {
        EXPECT_EQ(p->flags, q->flags);
        EXPECT_EQ(p->end, q->end);
        EXPECT_EQ(p->aux, q->aux);
      }
    }
  }
  // Something was reversed and something deleted along the way.
  VECLIST check;
  build(check);
  EXPECT_EQ(check.ReorderLoops(nullptr, VECLIST::kReorderCornerMode |
                                            VECLIST::kReorderDeleteOutOfSequence,
                               nullptr, nullptr),
            4);
}

TEST(ReorderLoops, MovesCopiesAndMarkers) {
  TraceCapture capture;
  VECLIST list;
  Square(list, 0, 0, 1);
  Square(list, 5, 0, 1);
  Square(list, 10, 0, 1);
  VEC* a = list.GetLoopStartAt(0);
  VEC* b = list.GetLoopStartAt(1);
  VEC* c = list.GetLoopStartAt(2);
  list.MoveLoopToBefore(a, b);  // already there
  EXPECT_EQ(list.GetLoopStartAt(0), a);
  list.MoveLoopToBefore(c, nullptr);
  EXPECT_EQ(list.GetLoopStartAt(0), c);
  EXPECT_EQ(list.GetLoopStartAt(1), a);
  list.MoveLoopToBefore(a, nullptr);
  EXPECT_EQ(list.GetLoopStartAt(0), a);
  EXPECT_EQ(list.GetLoopStartAt(2), b);
  EXPECT_EQ(list.GetCount(), 15);
}

TEST(ReorderLoops, DeleteCrossingLoops) {
  VECLIST list;
  Square(list, 0, 0, 10);
  Square(list, 2, 2, 2);  // a hole crossing the other list's loop
  Square(list, 6, 6, 2);  // a hole clear of it
  VECLIST other;
  Square(other, 3, 3, 2);
  EXPECT_EQ(list.DeleteCrossingLoops(&other, true), 1);
  std::vector<LoopInfo> loops = Loops(list);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].start, FPOINT(6, 6));
}

TEST(ReorderLoops, LoopStartsByProximity) {
  // A list of element pointers.
  LIST* starts = CreateList(static_cast<int>(sizeof(VEC*)), "LPVEC", __FILE__, __LINE__);  // NOLINT(bugprone-sizeof-expression)
  VEC a(VT_START, 5, 0), b(VT_START, 1, 10), c(VT_START, 2, 0);
  for (VEC* v : {&a, &b, &c}) starts->AddTail(&v);
  LIST* ordered = OrderLoopStartsByProximity(starts);
  std::vector<VEC*> got;
  for (void* i = ordered->GetFirst(); i; i = ordered->GetNext(i))
    got.push_back(*static_cast<VEC**>(i));
  EXPECT_EQ(got, (std::vector<VEC*>{&c, &a, &b}));
  LIST::Destroy(ordered);
}

TEST(LineIntersections, BoundedAndInfinite) {
  FPOINT out;
  // Segments that share an end point meet but do not cross.
  EXPECT_FALSE(IntersectSegments({0, 0}, {2, 0}, {2, 0}, {2, 2}, out));
  EXPECT_TRUE(IntersectInfiniteLines({0, 0}, {2, 0}, {2, 0}, {2, 2}, out));
  EXPECT_EQ(out, FPOINT(2, 0));
  EXPECT_TRUE(IntersectSegments({0, 0}, {2, 2}, {0, 2}, {2, 0}, out));
  EXPECT_EQ(out, FPOINT(1, 1));
  // A T-contact within the segments counts, ends included.
  EXPECT_TRUE(SegmentsCross({0, 0}, {2, 0}, {1, 0}, {1, 2}));
  // Parallel lines never meet; bounded tests reject crossings beyond ends.
  EXPECT_FALSE(IntersectLines({0, 0}, {1, 0}, {0, 1}, {1, 1}, out, false));
  EXPECT_FALSE(IntersectLines({0, 0}, {1, 0}, {3, -1}, {3, 1}, out, true));
  EXPECT_TRUE(IntersectLines({0, 0}, {1, 0}, {3, -1}, {3, 1}, out, false));
  EXPECT_EQ(out, FPOINT(3, 0));
  DPOINT d;
  EXPECT_TRUE(IntersectLinesD({0, 0}, {4, 4}, {0, 4}, {4, 0}, d, true));
  EXPECT_DOUBLE_EQ(d.x, 2);
  EXPECT_DOUBLE_EQ(d.y, 2);
}

TEST(ReorderLoops, LargeListsDecideOnOnePointUnlessLoopsCross) {
  // An outline of 1200 short lines: above 1000 elements one point decides
  // while no loops cross; a loop that starts inside but crosses the outline
  // makes every point count again.
  auto outline = [](VECLIST& list) {
    list.AddVec(Start(0, 0));
    for (int i = 1; i <= 300; ++i) list.AddVec(Line(0, i * 0.1f));
    for (int i = 1; i <= 300; ++i) list.AddVec(Line(i * 0.1f, 30));
    for (int i = 1; i <= 300; ++i) list.AddVec(Line(30, 30 - i * 0.1f));
    for (int i = 1; i < 300; ++i) list.AddVec(Line(30 - i * 0.1f, 0));
    list.AddVec(Line(0, 0, VT_END));
  };
  VECLIST clear;
  outline(clear);
  Square(clear, 10, 10, 5);
  clear.ReorderLoops(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(Loops(clear)[0].start, FPOINT(10, 10));
  EXPECT_EQ(Loops(clear)[0].direction, VT_CCW);

  VECLIST crossing;
  outline(crossing);
  Square(crossing, 25, 10, 10);  // starts inside, reaches out past x = 30
  crossing.ReorderLoops(nullptr, 0, nullptr, nullptr);
  for (const LoopInfo& l : Loops(crossing)) EXPECT_EQ(l.direction, VT_CW);
}

TEST(ReorderLoops, LargeListsFindCrossingsWhereverTheyLie) {
  // An outline of over 1000 short lines with a notch, and a loop inside its
  // bounds that starts inside it and reaches into the notch: one point
  // would put the loop inside, every point keeps it out. The crossing check
  // files the pieces by height; the notch is cut from the top or from the
  // bottom, so that the crossings lie high or low among the outline's
  // pieces.
  auto AddPath = [](VECLIST& list, const std::vector<FPOINT>& corners) {
    list.AddVec(Start(corners[0].x, corners[0].y));
    for (std::size_t k = 1; k <= corners.size(); ++k) {
      const FPOINT a = corners[k - 1], b = corners[k % corners.size()];
      const int steps = static_cast<int>(std::lround(a.DistanceTo(b) / 0.1));
      for (int t = 1; t <= steps; ++t) {
        const float u = static_cast<float>(t) / static_cast<float>(steps);
        const bool end = k == corners.size() && t == steps;
        list.AddVec(Line(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, end ? VT_END : 0));
      }
    }
  };
  struct Case {
    const char* name;
    std::vector<FPOINT> outline;
    std::vector<FPOINT> loop;
  };
  const Case cases[] = {
      {"a notch from the top",
       {{0, 0}, {0, 30}, {10, 30}, {10, 20}, {20, 20}, {20, 30}, {30, 30}, {30, 0}},
       {{12.05f, 15.05f}, {12.05f, 25.05f}, {18.05f, 25.05f}, {18.05f, 15.05f}}},
      {"a notch from the bottom",
       {{0, 0}, {0, 30}, {30, 30}, {30, 0}, {20, 0}, {20, 1}, {10, 1}, {10, 0}},
       {{12.05f, 2.05f}, {12.05f, 0.55f}, {18.05f, 0.55f}, {18.05f, 2.05f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST list;
    AddPath(list, c.outline);
    ASSERT_GT(list.GetCount(), 1000);
    AddPath(list, c.loop);
    list.ReorderLoops(nullptr, 0, nullptr, nullptr);
    for (const LoopInfo& l : Loops(list)) EXPECT_EQ(l.direction, VT_CW);
  }
}

TEST(ReorderLoops, LetterCountersAndIslandsStandBeforeTheirOutline) {
  // Each case: the loops' new order by their place as built (outline
  // first), the direction each then runs and whether it ends its group.
  struct Case {
    const char* name;
    LetterShape (*build)(VECLIST&, FPOINT, bool);
    std::vector<int> order;
    std::vector<DWORD> directions;
    std::vector<bool> groupEnds;
  };
  const Case cases[] = {
      {"O", AddLetterO, {1, 0}, {VT_CCW, VT_CW}, {false, true}},
      {"B", AddLetterB, {1, 2, 0}, {VT_CCW, VT_CCW, VT_CW}, {false, false, true}},
      {"8", AddLetter8, {1, 2, 0}, {VT_CCW, VT_CCW, VT_CW}, {false, false, true}},
      // The slash, then each ring after its hole.
      {"%",
       AddPercent,
       {0, 2, 1, 4, 3},
       {VT_CW, VT_CCW, VT_CW, VT_CCW, VT_CW},
       {true, false, true, false, true}},
      {"ring with island",
       AddRingWithIsland,
       {2, 1, 0},
       {VT_CW, VT_CCW, VT_CW},
       {false, false, true}},
  };
  for (const Case& c : cases) {
    for (bool opposite : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (opposite ? " holes opposite" : " holes alike"));
      VECLIST list;
      LetterShape shape = c.build(list, FPOINT(2, -1), opposite);
      std::vector<VEC*> built;
      for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s)) built.push_back(s);
      ASSERT_EQ(static_cast<int>(built.size()), shape.loops);
      const int count = list.GetCount();

      // A second pass finds everything in place and changes nothing.
      for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(list.ReorderLoops(nullptr, 0, nullptr, nullptr), 0);
        EXPECT_EQ(list.GetCount(), count);
        std::vector<LoopInfo> loops = Loops(list);
        ASSERT_EQ(loops.size(), c.order.size());
        int i = 0;
        for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s), ++i) {
          EXPECT_EQ(s, built[c.order[i]]) << i;
          EXPECT_EQ(loops[i].direction, c.directions[i]) << i;
          EXPECT_EQ(loops[i].groupEnd, c.groupEnds[i]) << i;
          // Every element of the loop carries its direction.
          for (VEC* v = s; v; v = list.GetNext(v)) {
            EXPECT_EQ(v->flags & (VT_CW | VT_CCW), c.directions[i]);
            if (v->IsEnd()) break;
          }
        }
      }

      // With directions right, the counters are outside and the ink inside.
      for (FPOINT p : shape.ink) EXPECT_TRUE(list.IsPointInside(p.x, p.y)) << p.x << "," << p.y;
      for (FPOINT p : shape.inHoles)
        EXPECT_FALSE(list.IsPointInside(p.x, p.y)) << p.x << "," << p.y;
      for (FPOINT p : shape.outside)
        EXPECT_FALSE(list.IsPointInside(p.x, p.y)) << p.x << "," << p.y;
    }
  }
}

TEST(ReorderLoops, OnlyTheOutlinesOfLettersRemainWhenInnerLoopsGo) {
  VECLIST list;
  AddLetterO(list);
  AddRingWithIsland(list, FPOINT(3, 0));
  VEC* o = list.GetLoopStartAt(0);
  VEC* ring = list.GetLoopStartAt(2);
  int result = 0;
  EXPECT_EQ(list.ReorderLoops(nullptr, VECLIST::kReorderDeleteInner, nullptr, &result), 3);
  EXPECT_EQ(result, 3);
  ASSERT_EQ(list.CountLoops(), 2);
  EXPECT_EQ(list.GetLoopStartAt(0), o);
  EXPECT_EQ(list.GetLoopStartAt(1), ring);
}

// The passes until nothing changes, those after a pass that only deleted
// loops made from that pass's records: the same list and the same count of
// passes that changed something as every pass run. The nested squares lose
// their outline first and then the square it held, which its outline's
// deletion brought to depth 0; the letters are a newer weld's loops before
// its clean-up, over 1,000 elements, whose first pass finds crossings and
// whose later ones do not; and a list whose loops still cross after its
// first pass.
TEST(ReorderLoops, PassesUntilSettledLeaveWhatEveryPassLeaves) {
  using Element = std::vector<float>;
  auto Elements = [](VECLIST& list) {
    std::vector<Element> out;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
      out.push_back({static_cast<float>(v->flags), v->end.x, v->end.y});
    return out;
  };
  struct Case {
    const char* name;
    void (*make)(VECLIST&);
    int flags;
    int rounds;
  };
  const int deleting = VECLIST::kReorderDeleteOutOfSequence | VECLIST::kReorderVertexInside;
  const Case cases[] = {
      {"nested, the outline out of sequence",
       [](VECLIST& l) {
         Square(l, 0, 0, 10);
         Square(l, 1, 1, 6);
       },
       deleting, 2},
      {"apart, one out of sequence",
       [](VECLIST& l) {
         Square(l, 0, 0, 10);
         Square(l, 20, 0, 10, true);
       },
       deleting, 1},
      // Over 1,000 elements with loops that cross: every point decides the
      // first pass, which deletes the square crossing the outline; the
      // triangle, one corner on a corner of the outline (no crossing, and
      // outside by the crossing-number test), is then held by its first
      // point only, and goes as out of sequence in the second pass.
      {"a loop held by its first point once the loops no longer cross",
       [](VECLIST& l) {
         AddLoop(l, {0, 0},
                 {Line(0, 10), Line(10, 10), Line(10, 5), Line(10, 0), Line(0, 0)});
         AddLoop(l, {5, 5}, {Line(5, 8), Line(10, 5), Line(5, 5)});
         Square(l, 8, 1, 3);
         weldshapes::Loop ring;
         for (int k = 0; k < 1100; ++k) {
           const double t = -2 * M_PI * k / 1100;
           ring.emplace_back(static_cast<float>(100 + 10 * std::cos(t)),
                             static_cast<float>(100 + 10 * std::sin(t)));
         }
         weldshapes::AddPolygon(l, ring);
       },
       VECLIST::kReorderDeleteOutOfSequence, 2},
      // The same with two squares that cross each other far off and stay:
      // the loops still cross after the first pass, every point decides the
      // second too, and the triangle stays outside.
      {"loops that still cross after the first pass",
       [](VECLIST& l) {
         AddLoop(l, {0, 0},
                 {Line(0, 10), Line(10, 10), Line(10, 5), Line(10, 0), Line(0, 0)});
         AddLoop(l, {5, 5}, {Line(5, 8), Line(10, 5), Line(5, 5)});
         Square(l, 8, 1, 3);
         Square(l, 50, 50, 4, true);
         Square(l, 52, 52, 4, true);
         weldshapes::Loop ring;
         for (int k = 0; k < 1100; ++k) {
           const double t = -2 * M_PI * k / 1100;
           ring.emplace_back(static_cast<float>(100 + 10 * std::cos(t)),
                             static_cast<float>(100 + 10 * std::sin(t)));
         }
         weldshapes::AddPolygon(l, ring);
       },
       VECLIST::kReorderDeleteOutOfSequence, 1},
      {"welded letters",
       [](VECLIST& l) {
         const char letters[] = "LOTHEA";
         for (int i = 0; i < 80; ++i) {
           const int rowIndex = i / 20;  // whole rows of twenty letters
           const auto column = static_cast<float>(i % 20), row = static_cast<float>(rowIndex);
           weldshapes::AddLetter(l, letters[i % 6], 0.43f * column,
                                 0.83f * row + 0.17f * static_cast<float>(i % 3), 1.0f);
         }
         l.OptWeld(VECLIST::kOptWeldNoCleanup | VECLIST::kOptWeldNoProgress | 0x01);
       },
       deleting | 0x01, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST every, settled;
    c.make(every);
    c.make(settled);
    ASSERT_EQ(Elements(every), Elements(settled));
    int rounds = 0;
    while (ReorderVecListLoops(every, nullptr, c.flags, nullptr, nullptr) >= 1) ++rounds;
    if (c.rounds >= 0) {
      EXPECT_EQ(rounds, c.rounds);
    }
    EXPECT_EQ(ReorderVecListLoopsUntilSettled(settled, c.flags), rounds);
    EXPECT_EQ(Elements(settled), Elements(every));
  }
}
