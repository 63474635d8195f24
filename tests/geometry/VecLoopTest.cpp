// Loop records (count, bounds, cut, paste, duplicates) and the joining of
// open loops whose ends touch.
#include "geometry/vecloop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v->end);
  return out;
}

TEST(VecLoop, RecordCountsTheLoopWithoutItsEndAndBoundsAllOfIt) {
  VECLIST list;
  AddSquare(list, 0, 0, 2);
  // A circle of two half turns: its second arc alone reaches below y = 5.
  VEC* circle = list.AddVec(Start(11, 6));
  list.AddVec(ArcTo(9, 6, 10, 6, kPi));
  list.AddVec(ArcTo(11, 6, 10, 6, kPi, VT_END));

  VECLOOP square(&list, list.GetFirst(), 0);
  EXPECT_EQ(square.count, 4);  // the start and three lines
  EXPECT_TRUE(square.last->IsEnd());
  EXPECT_EQ(square.last->end.y, 0);
  EXPECT_EQ(square.reserved, -1);
  EXPECT_EQ(square.flags, 0u);
  EXPECT_EQ(square.bounds.left, 0);
  EXPECT_EQ(square.bounds.top, 2);

  VECLOOP round(&list, circle, 0);
  EXPECT_EQ(round.count, 2);
  EXPECT_NEAR(round.bounds.top, 7, 1e-5);
  EXPECT_NEAR(round.bounds.bottom, 5, 1e-5);
  EXPECT_NEAR(round.bounds.left, 9, 1e-5);
}

TEST(VecLoop, PartMarkerBeforeTheLoopBelongsToItWithMode4) {
  VECLIST list;
  VEC marker(VT_NEWPART, 0, 0);
  list.AddVec(marker);
  AddSquare(list, 0, 0, 1);
  VEC* start = list.GetNext(list.GetFirst());
  VECLOOP plain(&list, start, 0);
  VECLOOP withMarker(&list, start, VECLOOP::kWithPartMarker);
  EXPECT_EQ(plain.first, start);
  EXPECT_TRUE(withMarker.first->IsNewPart());
  EXPECT_EQ(withMarker.count, plain.count + 1);
  EXPECT_EQ(withMarker.last, plain.last);
}

TEST(VecLoop, CutMarksAbsentUndeleteRestoresAndPasteInsertsAfterTheTarget) {
  VECLIST list;
  AddSquare(list, 0, 0, 1);
  VEC* second = list.AddVec(Start(5, 5));
  list.AddVec(Line(6, 5));
  list.AddVec(Line(6, 6, VT_END));
  AddSquare(list, 10, 0, 1);
  std::vector<FPOINT> before = Points(list);

  VECLOOP cut(&list, second, 0);
  std::vector<VEC*> elements;
  for (VEC* v = second; v; v = list.GetNext(v)) {
    elements.push_back(v);
    if (v == cut.last) break;
  }
  EXPECT_EQ(cut.Cut(), 3);
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(cut.buffer->GetCount(), 3);
  for (VEC* v : elements) EXPECT_TRUE(list.IsDeleted(v));
  for (VEC* v : elements) list.Undelete(v);
  EXPECT_EQ(Points(list).size(), before.size());

  // Pasting after the first square puts the buffered copies right behind
  // its end element.
  VECLOOP target(&list, list.GetFirst(), 0);
  VEC* pasted = cut.Paste(target);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(list.GetPrev(pasted), target.last);
  EXPECT_EQ(pasted->end, FPOINT(5, 5));
  EXPECT_EQ(list.GetNext(list.GetNext(pasted))->end, FPOINT(6, 6));
  EXPECT_EQ(list.GetCount(), 16);

  VECLOOP none(&list, nullptr, 0);
  EXPECT_EQ(none.Cut(), 0);
}

TEST(VecLoop, DuplicatesNeedTheSameElementsFromTheSameStart) {
  struct Case {
    const char* name;
    std::vector<FPOINT> other;
    bool duplicate;
  };
  std::vector<FPOINT> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const Case cases[] = {
      {"exact copy", square, true},
      {"within the tolerance", {{0.0004f, 0}, {1, 0}, {1, 1}, {0, 1}, {0.0004f, 0}}, true},
      {"other start", {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}, false},
      {"one corner moved", {{0, 0}, {1, 0}, {1, 1.01f}, {0, 1}, {0, 0}}, false},
      {"one line more", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}, {0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST a, b;
    auto add = [](VECLIST& list, const std::vector<FPOINT>& pts) {
      list.AddVec(Start(pts[0].x, pts[0].y));
      for (std::size_t i = 1; i < pts.size(); ++i)
        list.AddVec(Line(pts[i].x, pts[i].y, i + 1 == pts.size() ? VT_END : 0));
    };
    add(a, square);
    add(b, c.other);
    VECLOOP ra(&a, a.GetFirst(), 0), rb(&b, b.GetFirst(), 0);
    EXPECT_EQ(ra.IsDuplicateOf(rb), c.duplicate);
  }
}

TEST(VecLoop, MoveToCopiesAndMarksTheOriginalsAbsent) {
  VECLIST list, destination;
  AddSquare(list, 0, 0, 1);
  AddSquare(list, 3, 0, 1);
  VECLOOP second(&list, list.GetLoopStartAt(1), 0);
  second.MoveTo(&destination);
  EXPECT_EQ(destination.GetCount(), 5);
  EXPECT_EQ(destination.GetFirst()->end, FPOINT(3, 0));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.CountLoops(), 1);
}

// ---- Joining touching loops.

struct LoopSummary {
  std::vector<FPOINT> points;  // start, then every element's end
};

std::vector<LoopSummary> Loops(VECLIST& list) {
  std::vector<LoopSummary> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) out.emplace_back();
    if (!out.empty()) out.back().points.push_back(v->end);
  }
  return out;
}

TEST(JoinTouchingLoops, OpenLoopsGoOnWithTheLoopTheirEndTouches) {
  struct Case {
    const char* name;
    std::vector<std::vector<FPOINT>> input;
    std::vector<std::vector<FPOINT>> expected;
  };
  const Case cases[] = {
      {"end on the next start",
       {{{0, 0}, {1, 0}, {2, 0}}, {{2.0005f, 0}, {2, 1}, {3, 1}}},
       {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}}},
      {"a chain closing on its first start",
       {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}}},
      {"end on another end: reversed",
       {{{0, 0}, {1, 0}}, {{5, 5}, {1, 0}}},
       {{{0, 0}, {1, 0}, {5, 5}}}},
      {"a loop between the two stays",
       {{{0, 0}, {1, 0}}, {{7, 7}, {8, 8}}, {{1, 0}, {1, 1}}},
       {{{0, 0}, {1, 0}, {1, 1}}, {{7, 7}, {8, 8}}}},
      {"end on the middle of another loop: not joined",
       {{{0, 0}, {1, 0}}, {{1, -1}, {1, 0}, {1, 1}}},
       {{{0, 0}, {1, 0}}, {{1, -1}, {1, 0}, {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST list;
    for (const auto& loop : c.input) {
      list.AddVec(Start(loop[0].x, loop[0].y));
      for (std::size_t i = 1; i < loop.size(); ++i)
        list.AddVec(Line(loop[i].x, loop[i].y, i + 1 == loop.size() ? VT_END : 0));
    }
    TraceCapture trace;
    VECLIST* joined = list.JoinTouchingLoops();
    std::vector<LoopSummary> loops = Loops(*joined);
    ASSERT_EQ(loops.size(), c.expected.size());
    for (std::size_t i = 0; i < loops.size(); ++i) {
      ASSERT_EQ(loops[i].points.size(), c.expected[i].size()) << "loop " << i;
      for (std::size_t j = 0; j < loops[i].points.size(); ++j) {
        EXPECT_NEAR(loops[i].points[j].x, c.expected[i][j].x, 1e-3);
        EXPECT_NEAR(loops[i].points[j].y, c.expected[i][j].y, 1e-3);
      }
    }
    // Exactly one VT_END per loop, on its last element.
    int ends = 0;
    for (VEC* v = joined->GetFirst(); v; v = joined->GetNext(v)) {
      if (v->IsEnd()) {
        ++ends;
        VEC* next = joined->GetNext(v);
        EXPECT_TRUE(!next || next->IsStart());
      }
    }
    EXPECT_EQ(ends, static_cast<int>(c.expected.size()));
    bool refused =
        TraceCapture::Connection().find(
            "AppendLoop: VEC is not start or end point - can't handle it") != std::string::npos;
    EXPECT_EQ(refused, std::string(c.name).find("middle") != std::string::npos);
    EXPECT_EQ(list.GetCount(), 0);  // every element was taken
    VECLIST::Destroy(joined);
  }
}

// A part marker whose handle point lies on the touching point is no loop
// to join: the loop after it is.
TEST(JoinTouchingLoops, PartMarkersAreNotTouchingElements) {
  VECLIST list;
  list.AddVec(Start(0, 0));
  list.AddVec(Line(1, 0, VT_END));
  list.AddVec(VEC(VT_NEWPART, 1, 0));
  list.AddVec(Start(1, 0));
  list.AddVec(Line(1, 1, VT_END));
  VECLIST* joined = list.JoinTouchingLoops();
  EXPECT_EQ(joined->CountLoops(), 1);
  EXPECT_EQ(joined->GetCount(), 4);  // start, two lines, the marker
  EXPECT_EQ(joined->GetLast()->flags, VT_NEWPART);
  VECLIST::Destroy(joined);
}

}  // namespace
