// The weld on worker threads ("Globals.MTWeld"): loops are grouped by
// overlapping bounds, the groups are shared among at most four jobs, and
// the result is the sequential weld's.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/weld/WeldContext.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace {

using namespace weldshapes;

// Welds one source list with Globals.MTWeld off and then on, and expects the same loops, outlines,
// holes and area. Weld works on a copy, so a single source can go through both runs, and the
// scoped guard puts the previous setting back when it goes out of scope. Two tests also read the
// captured trace text, to see which segments each job got or that no job was started. The last
// test checks the loops set aside, which must come back in cluster order although several jobs
// produced them.
class ScopedMTWeld {
 public:
  explicit ScopedMTWeld(bool on) : saved_(Globals.MTWeld) { Globals.MTWeld = on ? 1 : 0; }
  ~ScopedMTWeld() { Globals.MTWeld = saved_; }

 private:
  int saved_;
};

// The corner (x, y) is the one with the smallest coordinates; the loop is turned clockwise, the
// direction the weld keeps as an outline.
void Square(VECLIST& list, float x, float y, float size) {
  AddPolygon(list, Oriented({FPOINT(x, y), FPOINT(x + size, y), FPOINT(x + size, y + size),
                             FPOINT(x, y + size)},
                            true));
}

struct WeldOutcome {
  UnionMeasures measures;
  int loops = 0;
  int result = 0;
  int asideLoops = 0;
};

// The setting holds until the function returns, so it covers the weld itself. Without withAside
// the local aside list is never handed over, and asideLoops is 0.
WeldOutcome Weld(const VECLIST& source, bool parallel, DWORD flags, bool withAside) {
  ScopedMTWeld mt(parallel);
  VECLIST list, aside;
  list.CopyFrom(&source);
  WeldOutcome out;
  out.result = list.WeldVectors(flags, withAside ? &aside : nullptr, 0, FALSE);
  out.measures = Measure(Flatten(list));
  out.loops = list.CountLoops();
  out.asideLoops = aside.CountLoops();
  return out;
}

// Counts must match exactly, while the area has a tolerance of 1e-3 for rounding.
void ExpectSameWeld(const VECLIST& source, DWORD flags) {
  WeldOutcome sequential = Weld(source, false, flags, false);
  WeldOutcome parallel = Weld(source, true, flags, false);
  EXPECT_EQ(parallel.loops, sequential.loops);
  EXPECT_EQ(parallel.measures.outlines, sequential.measures.outlines);
  EXPECT_EQ(parallel.measures.holes, sequential.measures.holes);
  EXPECT_NEAR(parallel.measures.area, sequential.measures.area, 1e-3);
}

TEST(ParallelWeld, LetterRowsWeldAsTheSequentialWeldDoes) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
  };
  // The letters must stay first: cases[0] is built again after the loop for the comparison with
  // the reference union.
  const Case cases[] = {
      {"letters apart and overlapping",
       [](VECLIST& l) {
         const char* text = "LTHEAO";
         for (int i = 0; text[i]; ++i) AddLetter(l, text[i], 1.2f * i, 0, 1);
         // Overlapping pairs form groups of their own.
         AddLetter(l, 'H', 0, 3, 1);
         AddLetter(l, 'E', 0.4f, 3.2f, 1);
         AddLetter(l, 'O', 3, 3, 1);
         AddLetter(l, 'A', 3.3f, 3.1f, 1);
       }},
      {"curved letters with counters",
       [](VECLIST& l) {
         VECLIST shapes;
         AddLetterB(shapes);
         AddLetter8(shapes, FPOINT(1.4f, 0));  // overlaps the B
         AddLetterO(shapes, FPOINT(6, 0));
         AddPercent(shapes, FPOINT(10, 0));
         // The weld keeps clockwise outlines: these are drawn the other way.
         for (VEC* s = shapes.GetFirst(); s; s = shapes.NextLoopStart(s)) {
           if (!s->IsStart()) continue;
           shapes.ReverseLoop(s);
         }
         l.AppendList(&shapes);
       }},
      {"a square touching only a circle's closing arc",
       [](VECLIST& l) {
         AddCircle(l, 0, 0, 1, true);  // its second arc bulges below y = 0
         // The square spans y from -1.5 to -0.9 and the circle reaches down to y = -1, so they
         // overlap by at most 0.1. Bounds that ignored the closing arc would end at y = 0 and put
         // the two in separate groups.
         Square(l, -0.3f, -1.5f, 0.6f);
         // A second group far away, since a single group is welded on the calling thread without
         // jobs.
         Square(l, 5, 5, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST source;
    c.build(source);
    ExpectSameWeld(source, WELD_DROP_INNER);
  }
  // The letters also agree with an independent union of their loops.
  VECLIST letters;
  cases[0].build(letters);
  UnionMeasures reference = ReferenceUnion(Flatten(letters));
  WeldOutcome parallel = Weld(letters, true, WELD_DROP_INNER, false);
  EXPECT_NEAR(parallel.measures.area, reference.area, 2e-3);
  EXPECT_EQ(parallel.measures.outlines, reference.outlines);
  EXPECT_EQ(parallel.measures.holes, reference.holes);
}

// "[@MTWeld] Adding segment s to thread k" lines: the segments each job
// got, by job.
std::map<int, std::vector<int>> Shares(const std::string& trace) {
  std::map<int, std::vector<int>> shares;
  std::size_t at = 0;
  const std::string key = "[@MTWeld] Adding segment ";
  while ((at = trace.find(key, at)) != std::string::npos) {
    // A line that does not parse leaves -1 in place, which then shows up as a wrong entry in the
    // comparison.
    int segment = -1, job = -1;
    std::sscanf(trace.c_str() + at + key.size(), "%d to thread %d", &segment, &job);
    shares[job].push_back(segment);
    // Steps past this match; otherwise find would return the same position forever.
    at += key.size();
  }
  return shares;
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ParallelWeld, SegmentsAreSharedAmongAtMostFourJobs) {
  struct Case {
    const char* name;
    int clusters;
    bool chain;  // the first cluster is three squares in a chain
    std::map<int, std::vector<int>> shares;
  };
  const Case cases[] = {
      {"three clusters", 3, false, {{0, {0}}, {1, {1}}, {2, {2}}}},
      {"ten clusters", 10, false, {{0, {0, 1}}, {1, {2, 3}}, {2, {4, 5}}, {3, {6, 7, 8, 9}}}},
      {"a chain overlapping pairwise is one group", 2, true, {{0, {0}}, {1, {1}}}},
  };
  SetSecondTraceChannel(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST source;
    for (int i = 0; i < c.clusters; ++i) {
      // Each cluster covers 0 to 3 from its origin and the next begins at 10, so clusters never
      // overlap and each welds into one loop.
      Square(source, 10.0f * i, 0, 2);
      Square(source, 10.0f * i + 1, 1, 2);
    }
    if (c.chain) {
      // Overlaps the second square of cluster 0 but not its first.
      Square(source, 2.5f, 2.5f, 2);
    }
    TraceCapture trace;
    WeldOutcome parallel = Weld(source, true, WELD_DROP_INNER, false);
    // Read before ExpectSameWeld, whose own parallel run goes through the sharing again.
    EXPECT_EQ(Shares(TraceCapture::Connection()), c.shares);
    EXPECT_EQ(parallel.loops, c.clusters);
    ExpectSameWeld(source, WELD_DROP_INNER);
  }
}

TEST(ParallelWeld, OneGroupIsWeldedOnceOnTheCallingThread) {
  VECLIST source;
  Square(source, 0, 0, 2);
  Square(source, 1, 1, 2);
  SetSecondTraceChannel(1);
  SetTraceTagEnabled(kTraceTagWeld, true);
  TraceCapture trace;
  WeldOutcome parallel = Weld(source, true, WELD_DROP_INNER, false);
  std::string text = TraceCapture::Connection();
  SetTraceTagEnabled(kTraceTagWeld, false);
  EXPECT_EQ(Occurrences(text, "Adding segment"), 0);
  EXPECT_EQ(Occurrences(text, "[@PP] ParallelProcess"), 0);
  // Finding this line once also shows that the trace was captured; on empty text the two zero
  // counts above would pass too.
  EXPECT_EQ(Occurrences(text, "Entering: WeldVectors2"), 1);  // no whole-list pass
  EXPECT_EQ(parallel.loops, 1);
  // Two squares of area 4 sharing a unit square: 4 + 4 - 1 = 7.
  EXPECT_NEAR(parallel.measures.area, 7.0, 1e-3);
}

TEST(ParallelWeld, LoopsSetAsideByTheJobsReachTheCallerInJobOrder) {
  VECLIST source;
  // Five groups on at most four jobs, so at least one job welds more than one group and order
  // within a job matters too.
  for (int i = 0; i < 5; ++i) {
    Square(source, 10.0f * i, 0, 2);
    Square(source, 10.0f * i + 1, 1, 2);
  }
  WeldOutcome sequential = Weld(source, false, WELD_DROP_INNER, true);
  EXPECT_EQ(sequential.asideLoops, 5);
  ScopedMTWeld mt(true);
  VECLIST list, aside;
  list.CopyFrom(&source);
  // A sum over the five clusters would give 20, whereas 4 | 4 | 4 | 4 | 4 stays 4.
  int result = list.WeldVectors(WELD_DROP_INNER, &aside, 0, FALSE);
  // The OR of the segment results: four lines set aside in each.
  EXPECT_EQ(result, 4);
  EXPECT_EQ(list.CountLoops(), 5);
  ASSERT_EQ(aside.CountLoops(), 5);
  // Each overlap square (1..2 of its cluster) in cluster order.
  float previous = -1;
  for (VEC* s = aside.GetLoopStartAt(0); s; s = aside.NextLoopStart(s)) {
    FRECT b = aside.GetLoopBounds(s);
    // The left edges should be near 1, 11, 21, 31 and 41, so a strict rise proves the order; the
    // starting value -1 lies below the first.
    EXPECT_GT(b.left, previous);
    EXPECT_NEAR(b.right - b.left, 1, 1e-3);
    previous = b.left;
  }
}

}  // namespace
