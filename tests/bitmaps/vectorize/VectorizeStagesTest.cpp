// The stages of vectorizing an image: image styles, the region tracer, gap
// filling, sisters and shared corners, runs and twins, loop reduction,
// corners, lines and arcs, joined runs, the dirt filter and the border loop.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmaps/vectorize/ColorRegionTracer.h"
#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/PTFArray.h"
#include "bitmaps/vectorize/PixelSequence.h"
#include "bitmaps/vectorize/SisterFinder.h"
#include "bitmaps/vectorize/Vectorizor.h"
#include "geometry/veclist.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Copies plain records into the array type the stages work on. The separate points and kinds
// arrays are not filled here, so a test that reads or marks those calls BuildPointArrays on the
// result first.
CPTFArray Records(const std::vector<PTF>& list) {
  CPTFArray a;
  a.assign(list.begin(), list.end());
  return a;
}

// Kinds follow from position: three points become start, line, end. The first-point check comes
// first, so a single point would get a start and no end.
PXLLOOP Loop(const std::vector<std::pair<float, float>>& points) {
  PXLLOOP loop;
  for (std::size_t i = 0; i < points.size(); ++i)
    loop.points.push_back({points[i].first, points[i].second,
                           i == 0                   ? PTF_START
                           : i + 1 == points.size() ? PTF_END
                                                    : PTF_LINE});
  return loop;
}

// Fields not listed here, such as the corner angle and the speck size, stay as the default
// constructor leaves them.
CImageStyle Style(int sampling, int smoothing, double arcTracking, bool corners) {
  CImageStyle s;
  s.m_nSampling = sampling;
  s.m_nSmoothing = smoothing;
  s.m_dArcTracking = arcTracking;
  s.m_bCorners = corners;
  return s;
}

// Counts the elements that have at least one bit of the mask set. The const_cast is there only to
// walk the list, and nothing in it is changed.
int CountKind(const VECLIST& list, DWORD bit) {
  int n = 0;
  VECLIST& l = const_cast<VECLIST&>(list);
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v))
    if (v->flags & bit) ++n;
  return n;
}

}  // namespace

TEST(ImageStyle, TextFormReadAndWritten) {
  // The text is positional after the braced name: sampling, smoothing, line tracking, arc
  // tracking, arc or line threshold, speck size. The corner angle of 60 is not among the numbers.
  const CImageStyle medium(kCleanupStyleText);
  EXPECT_STREQ(medium.m_szName, "Medium");
  EXPECT_EQ(medium.m_nSampling, 2);
  EXPECT_EQ(medium.m_nSmoothing, 10);
  EXPECT_DOUBLE_EQ(medium.m_dLineTracking, 3);
  EXPECT_DOUBLE_EQ(medium.m_dArcTracking, 4);
  EXPECT_DOUBLE_EQ(medium.m_dArcLineThreshold, 5);
  EXPECT_EQ(medium.m_nSpeckSize, 10);
  EXPECT_DOUBLE_EQ(medium.m_dCornerAngle, 60);
  EXPECT_EQ(medium.m_bCorners, 1) << "a style read from text keeps corners";
  // Writing uses the same order as reading, so a style survives the round trip apart from the
  // corner angle, which has no place in the text.
  EXPECT_EQ(medium.Format(), "{Medium} 2 10 3 4 5 10 1");

  const CImageStyle fresh;
  // A default style has corners off, so the 1 seen above comes from reading the text and not from
  // the constructor.
  EXPECT_EQ(fresh.m_bCorners, 0);
  const CImageStyle shortText("{Few} 3");  // missing fields keep the defaults
  EXPECT_EQ(shortText.m_nSampling, 3);
  EXPECT_EQ(shortText.m_nSmoothing, 8);
  // Numbers that are none, or beyond an integer field, keep the field.
  const CImageStyle odd("{Odd} 1e300 nan 2 inf 3 -7");
  // A rejected number still uses up its position. 1e300 leaves sampling at 1 and nan leaves
  // smoothing at 8, yet 2 still lands in line tracking. Then inf leaves arc tracking at 1, 3 is
  // the threshold, and -7 is stored without being clamped to zero.
  EXPECT_EQ(odd.m_nSampling, 1);
  EXPECT_EQ(odd.m_nSmoothing, 8);
  EXPECT_DOUBLE_EQ(odd.m_dLineTracking, 2);
  EXPECT_DOUBLE_EQ(odd.m_dArcTracking, 1);
  EXPECT_DOUBLE_EQ(odd.m_dArcLineThreshold, 3);
  EXPECT_EQ(odd.m_nSpeckSize, -7);

  struct Case {
    double value;
    const char* text;
  };
  // Trailing zeros and a bare decimal point are dropped, so 4 has no fraction. 0.0004 is below the
  // digits kept and must come out as a plain 0.
  for (const Case& c : {Case{0.5, "0.5"}, Case{4, "4"}, Case{1.25, "1.25"}, Case{0.0004, "0"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CImageStyle::FormatNumber(c.value), c.text);
  }
}

TEST(ColorRegionTracer, OuterBoundariesOfEveryRegionAndSpecks) {
  // A 6 x 6 black square with a 2 x 2 white counter, on white 10 x 10.
  CPixelImage image(10, 10, kWhite);
  // The square fills pixels 2 to 7, so its boundary runs along pixel edges from 2 to 8. The
  // counter fills pixels 4 and 5 and is bounded by edges 4 and 6.
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 8; ++x) image.Set(x, y, kBlack);
  image.Set(4, 4, kWhite);
  image.Set(5, 4, kWhite);
  image.Set(4, 5, kWhite);
  image.Set(5, 5, kWhite);

  ColorRegionTracer tracer;
  ASSERT_TRUE(tracer.Trace(image));
  const auto& p = tracer.GetPoints();
  const auto& k = tracer.GetKinds();
  // Background (4 corners and the repeated first), square, counter.
  ASSERT_EQ(tracer.GetCount(), 3 * 6);
  const std::uint32_t colours[3] = {kWhite, kBlack, kWhite};
  // Left and top edge of each region. All three are centred in the 10 x 10 image, so 10 - firstX
  // is the right edge: 10, 8 and 6.
  const int firstX[3] = {0, 2, 4};
  for (int loop = 0; loop < 3; ++loop) {
    SCOPED_TRACE(loop);
    // A rectangle takes six records: the colour, the start, three more corners and the start
    // repeated to close it.
    const int base = loop * 6;
    // Kind 0 marks a colour record, whose x holds the colour and not a coordinate. Code that walks
    // the points has to test the kind first.
    EXPECT_EQ(k[base], 0);
    EXPECT_EQ(static_cast<std::uint32_t>(p[base].x), colours[loop]);
    // The kinds are bit sets: 3 is an ordinary point, 2, with the start bit 1 added.
    EXPECT_EQ(k[base + 1], 3);
    EXPECT_EQ(p[base + 1].x, firstX[loop]);
    EXPECT_EQ(p[base + 1].y, firstX[loop]);
    EXPECT_EQ(k[base + 2], 2);
    EXPECT_EQ(p[base + 2].x, 10 - firstX[loop]) << "clockwise in top-down rows: right first";
    // 18 is 16 + 2, an ordinary point with the end bit added. It repeats the start position, so
    // the loop is closed explicitly.
    EXPECT_EQ(k[base + 5], 18);
    EXPECT_EQ(p[base + 5].x, p[base + 1].x);
    EXPECT_EQ(p[base + 5].y, p[base + 1].y);
  }

  // The speck box drops the 2 x 2 counter and keeps the rest.
  ColorRegionTracer specks;
  specks.SetSpeckTest(true);
  ASSERT_TRUE(specks.Trace(image));
  // The dropped counter leaves no records at all, not even its colour, so the count falls from 18
  // to 12.
  EXPECT_EQ(specks.GetCount(), 2 * 6);

  // Regions touching only at a corner are two regions.
  CPixelImage diagonal(2, 2, kWhite);
  diagonal.Set(0, 0, kBlack);
  diagonal.Set(1, 1, kBlack);
  ColorRegionTracer four;
  ASSERT_TRUE(four.Trace(diagonal));
  int loops = 0;
  // One colour record opens each loop, so counting kind 0 counts loops. Joining regions across
  // corners would give two here, one for each colour.
  for (std::int16_t kind : four.GetKinds()) loops += kind == 0;
  EXPECT_EQ(loops, 4);
}

TEST(CollapseRuns, AxisGapsFilledDiagonalsAndColourRecordsNot) {
  // The six records grow to nine. Only a step along one axis between two points of the same loop
  // is filled, one unit at a time.
  CPTFArray a = Records({{0, 0, 0}, {3, 5, 3}, {3, 9, 2}, {6, 12, 18}, {7, 7, 0}, {6, 12, 3}});
  CollapseRuns(a);
  // (3, 5) to (3, 9) gains three points, the start bit dropped; the
  // diagonal step and the colour record gain nothing.
  ASSERT_EQ(a.size(), 9u);
  // The new points take indices 2 to 4, which moves the original (3, 9) to 5 and the second colour
  // record to 7.
  EXPECT_EQ(a[2].y, 6);
  EXPECT_EQ(a[3].y, 7);
  EXPECT_EQ(a[4].y, 8);
  // The filled points follow a start of kind 3 but get kind 2, so the loop still has a single
  // start.
  EXPECT_EQ(a[2].kind, 2);
  EXPECT_EQ(a[5].y, 9);
  EXPECT_EQ(a[7].kind, 0);

  CPTFArray empty;
  // An array without records is refused with an exception and not returned unchanged.
  EXPECT_THROW(CollapseRuns(empty), std::invalid_argument);
}

TEST(SisterFinder, SistersOfOtherLoopsAndSharedCorners) {
  // Loop A: (0,0) (1,0) (2,0) (2,1); loop B passes (1,0) and (2,0).
  CPTFArray a = Records({{1, 1, 0},
                         {0, 0, 3},
                         {1, 0, 2},
                         {2, 0, 2},
                         {2, 1, 18},
                         {2, 2, 0},
                         {5, 5, 3},
                         {1, 0, 2},
                         {2, 0, 2},
                         {5, 6, 18}});
  // The finder works on this array through its address, and MarkSharedCorners writes into its
  // kinds, so the point arrays have to be built before the finder is used.
  a.BuildPointArrays();
  CSisterFinder f(&a);
  f.FindColors();
  // Each point takes the colour of the record that opened its loop. Index 4 is the last point of
  // loop A with colour 1, and index 6 the first point of loop B with colour 2.
  EXPECT_EQ(f.GetColors()[4], 1u);
  EXPECT_EQ(f.GetColors()[6], 2u);
  f.FindSisters();
  EXPECT_EQ(f.GetSisters()[2].Count(), 1);
  // Sisters are stored as record indices: point 2 of loop A and record 7 of loop B both lie at (1,
  // 0).
  EXPECT_EQ(f.GetSisters()[2].index[0], 7);
  // Only loop A passes (0, 0), so this point has no sister.
  EXPECT_EQ(f.GetSisters()[1].Count(), 0);
  f.MarkSharedCorners();
  // The shared stretch begins at (1,0) and ends at (2,0) in both loops.
  for (int i : {2, 3, 7, 8}) EXPECT_TRUE(a.kinds[i] & PTF_CORNER) << i;
  // These points lie off the shared stretch, so they must stay free of the corner bit, even where
  // they are next to it.
  for (int i : {1, 4, 6}) EXPECT_FALSE(a.kinds[i] & PTF_CORNER) << i;

  // Six loops through one point: four sisters are kept, and it is a corner.
  std::vector<PTF> many;
  // With three records to a loop, the shared point (3, 3) sits at indices 1, 4, 7, 10, 13 and 16.
  // The last points differ in y, so (3, 3) is the only point the loops have in common.
  for (int loop = 0; loop < 6; ++loop) {
    many.push_back({loop, loop, 0});
    many.push_back({3, 3, 3});
    many.push_back({9, loop, 18});
  }
  CPTFArray b = Records(many);
  b.BuildPointArrays();
  CSisterFinder g(&b);
  g.FindColors();
  g.FindSisters();
  // Five other loops pass this point, but the list stops at four. The fifth is left out without an
  // error.
  EXPECT_EQ(g.GetSisters()[1].Count(), 4);
  g.MarkSharedCorners();
  EXPECT_TRUE(b.kinds[1] & PTF_CORNER) << "a loop start another loop passes";
}

TEST(PixelSequence, RunsCutAtCornersAndTwins) {
  // The 0x1000 bit in 0x1002 marks (2, 0) as a corner, which is where the loop must be cut.
  CPTFArray a = Records({{7, 7, 0}, {0, 0, 3}, {1, 0, 2}, {2, 0, 0x1002}, {2, 1, 2}, {0, 0, 18}});
  a.BuildPointArrays();
  CSisterFinder f(&a);
  // Only the colours are needed for cutting into runs, so FindSisters is not called here.
  f.FindColors();
  PXLSEQ seq;
  SequenceLoops(seq, a, f);
  ASSERT_EQ(seq.loops.size(), 2u);
  // The corner belongs to both runs. The five points split into (0,0) (1,0) (2,0) and (2,0) (2,1)
  // (0,0), which leaves no gap between the runs.
  EXPECT_EQ(seq.loops[0]->points.size(), 3u) << "the first run ends on the corner";
  EXPECT_EQ(seq.loops[0]->points.back().x, 2);
  // The second copy of the corner is turned into a pure start, so its corner bit does not carry
  // over into the new run.
  EXPECT_EQ(seq.loops[1]->points.front().kind, PTF_START);
  EXPECT_EQ(seq.loops[1]->points.size(), 3u);
  EXPECT_EQ(seq.loops[1]->colour, 7u);

  PXLSEQ twins;
  // The first two runs hold the same points in opposite order, as two regions see a common border.
  // The last two are identical but closed.
  twins.loops.push_back(std::make_unique<PXLLOOP>(Loop({{0, 0}, {1, 0}, {2, 0}})));
  twins.loops.push_back(std::make_unique<PXLLOOP>(Loop({{2, 0}, {1, 0}, {0, 0}})));
  twins.loops.push_back(std::make_unique<PXLLOOP>(Loop({{0, 0}, {1, 0}, {1, 1}, {0, 0}})));
  twins.loops.push_back(std::make_unique<PXLLOOP>(Loop({{0, 0}, {1, 0}, {1, 1}, {0, 0}})));
  CVectorizor::FindTwins(twins);
  // Twins point at each other with plain pointers. The loops are held through unique_ptr, so those
  // addresses stay valid when the vector itself reallocates.
  EXPECT_EQ(twins.loops[0]->twin, twins.loops[1].get());
  EXPECT_TRUE(twins.loops[0]->twinReversed);
  EXPECT_EQ(twins.loops[1]->twin, twins.loops[0].get());
  EXPECT_EQ(twins.loops[2]->twin, nullptr) << "a closed loop is nobody's twin";
  EXPECT_EQ(twins.loops[3]->twin, nullptr);
}

TEST(Vectorizor, SamplingAndSmoothingOfALoop) {
  // Keeps every second point. Smoothing is 0, so the kept coordinates must come out exactly as
  // they went in.
  CVectorizor v(Style(2, 0, 1, false));
  PXLLOOP loop = Loop({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
  std::vector<PXLPT> out;
  v.ReduceLoop(loop, 0, out);
  // Positions 2, 4 and 6 (1-based) and the two ends.
  ASSERT_EQ(out.size(), 5u);
  const float xs[] = {0, 1, 3, 5, 6};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i].x, xs[i]) << i;
  // The last point is kept with its end bit even when the sampling step would not land on it.
  EXPECT_TRUE(out.back().kind & PTF_END);

  // Three points are not smoothed; four are, the ends staying.
  CVectorizor smooth(Style(1, 1, 1, false));
  std::vector<PXLPT> three;
  smooth.ReduceLoop(Loop({{0, 0}, {1, 3}, {2, 0}}), 1, three);
  // Three points are too few to smooth, so the peak keeps its full height.
  EXPECT_EQ(three[1].y, 3);
  std::vector<PXLPT> four;
  smooth.ReduceLoop(Loop({{0, 0}, {1, 3}, {2, 0}, {3, 0}}), 1, four);
  // The point moves 0.33 of the way towards the height of its neighbours, here 0, so 3 becomes
  // 2.01.
  EXPECT_NEAR(four[1].y, 3 + (0 - 3) * 0.33, 1e-5);
  // The ends must not move, because neighbouring runs share them and would otherwise come apart.
  EXPECT_EQ(four[0].y, 0);
  EXPECT_EQ(four[3].x, 3);
}

TEST(Vectorizor, CornersByTurn) {
  CVectorizor v(Style(1, 0, 1, true));
  // An L: six points along x, then six up; exactly 60 degrees does not count.
  const std::vector<std::pair<float, float>> ell = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                                    {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}};
  PXLLOOP l = Loop(ell);
  // Point 5 is the bend, with five points on each side. A right angle is about 1.571 radians, just
  // over the 1.5 tested.
  EXPECT_GT(v.CornerTurn(l, 5, 5, false), 1.5);
  // Five points back from index 1 would be index -4, so no turn is measured and 0 is returned.
  EXPECT_EQ(v.CornerTurn(l, 1, 5, false), 0) << "the window reaches past the start";
  PXLLOOP marked = Loop(ell);
  marked.points[3].kind |= PTF_CORNER;
  EXPECT_EQ(v.CornerTurn(marked, 5, 5, false), 0) << "a corner inside the window";
  // With the last argument true, the mark at point 3 no longer stops the measurement.
  EXPECT_GT(v.CornerTurn(marked, 5, 5, true), 0);
  // A turn of exactly the corner angle is no corner.
  PXLLOOP right = Loop({{0, 0}, {1, 0}, {1, 1}});
  CImageStyle at = Style(1, 0, 1, true);
  at.m_dCornerAngle = 90.0;
  // The turn has to exceed the angle: a right angle gives 0 at 90 degrees and counts at 89.99.
  EXPECT_EQ(CVectorizor(at).CornerTurn(right, 1, 2, false), 0);
  at.m_dCornerAngle = 89.99;
  EXPECT_GT(CVectorizor(at).CornerTurn(right, 1, 2, false), 0);
  PXLSEQ seq;
  // The sequence takes over the points of l, so l must not be used after this.
  seq.loops.push_back(std::make_unique<PXLLOOP>(std::move(l)));
  v.FindCorners(seq);
  EXPECT_TRUE(seq.flags & PXLSEQ_CORNERS_FOUND);
  int corners = 0;
  for (const PXLPT& p : seq.loops[0]->points) corners += (p.kind & PTF_CORNER) != 0;
  // The bend gives one mark, at index 5, and none on the points beside it, so a run is cut there
  // only once.
  EXPECT_EQ(corners, 1);
  EXPECT_TRUE(seq.loops[0]->points[5].kind & PTF_CORNER);
}

TEST(Vectorizor, LinesAndArcsGrownWhileTheyFit) {
  CVectorizor v(Style(1, 0, 0.5, true));
  // A straight run: one line from the first to the last point.
  std::vector<PXLPT> straight;
  for (int i = 0; i <= 6; ++i) straight.push_back({static_cast<float>(i), 0, PTF_LINE});
  straight.front().kind = PTF_START;
  straight.back().kind |= PTF_END;
  auto lines = v.MakeLinesAndArcs(straight, 0x123);
  // Seven points shrink to two elements, the start that carries the colour and a single line to
  // the far end.
  ASSERT_EQ(lines->GetCount(), 2);
  EXPECT_TRUE(lines->GetFirst()->flags & VT_NEWCOLOR);
  EXPECT_EQ(lines->GetFirst()->GetColor(), 0x123u);
  EXPECT_TRUE(lines->GetLast()->flags & VT_LINE);
  EXPECT_TRUE(lines->GetLast()->flags & VT_END);
  EXPECT_EQ(lines->GetLast()->end.x, 6);
  EXPECT_TRUE(straight.empty()) << "the points are consumed";

  // Five points on a circle of radius 10: one arc through them.
  std::vector<PXLPT> round;
  // The points lie at angles 0, 0.3, 0.6, 0.9 and 1.2 radians around the origin. The fitted arc
  // should therefore have its centre, held in aux, at (0, 0) and a sweep of 4 * 0.3 = 1.2.
  for (int i = 0; i < 5; ++i) {
    const double a = i * 0.3;
    round.push_back({static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)),
                     i == 0   ? PTF_START
                     : i == 4 ? PTF_END
                              : PTF_LINE});
  }
  auto arc = v.MakeLinesAndArcs(round, 0);
  ASSERT_EQ(arc->GetCount(), 2);
  VEC* e = arc->GetLast();
  EXPECT_TRUE(e->flags & VT_ARC);
  EXPECT_NEAR(e->aux.x, 0, 1e-3);
  EXPECT_NEAR(e->aux.y, 0, 1e-3);
  EXPECT_NEAR(e->GetSweep(), 1.2, 1e-4);

  // With corners on, growth stops at a corner: two elements.
  std::vector<PXLPT> bent;
  for (int i = 0; i <= 4; ++i) bent.push_back({static_cast<float>(i), 0, PTF_LINE});
  for (int i = 1; i <= 4; ++i) bent.push_back({4, static_cast<float>(i), PTF_LINE});
  bent.front().kind = PTF_START;
  // The corner bit is added to the line kind at (4, 0), the point where the two sides meet.
  bent[4].kind |= PTF_CORNER;
  bent.back().kind |= PTF_END;
  auto twoSides = v.MakeLinesAndArcs(bent, 0);
  // One start and one line for each side make three elements.
  EXPECT_EQ(twoSides->GetCount(), 3);
  EXPECT_EQ(CountKind(*twoSides, VT_LINE), 2);

  // One point: a start with its end, which a loop then leaves out.
  std::vector<PXLPT> one = {{1, 1, PTF_START | PTF_END}};
  auto single = v.MakeLinesAndArcs(one, 0);
  // No line is made for a lone point. The start element itself carries the end bit.
  ASSERT_EQ(single->GetCount(), 1);
  EXPECT_TRUE(single->GetFirst()->flags & VT_END);
}

TEST(Vectorizor, RunsOfOneColourJoinWithinAPixel) {
  struct Case {
    float gap;
    int starts;
  };
  // The first run ends at x = 10 and the second starts at 10 + gap. They join at 1.9 but not at
  // exactly 2.0, so the limit itself is excluded.
  for (const Case& c : {Case{1.9f, 1}, Case{2.0f, 2}}) {
    SCOPED_TRACE(c.gap);
    VECLIST list("VEC");
    VEC a(VT_START | VT_NEWCOLOR, 0, 0);
    a.SetColor(5);
    list.AddVec(a);
    list.AddVec(VEC(VT_LINE | VT_END, 10, 0));
    VEC b(VT_START | VT_NEWCOLOR, 10 + c.gap, 0);
    b.SetColor(5);
    list.AddVec(b);
    list.AddVec(VEC(VT_LINE | VT_END, 20, 0));
    CVectorizor::JoinRuns(list);
    // Joining removes the end of one run and the start of the next, so both counts drop together
    // from two to one.
    EXPECT_EQ(CountKind(list, VT_START), c.starts);
    EXPECT_EQ(CountKind(list, VT_END), c.starts);
  }
}

TEST(FilterDirtPixels, IsolatedPixelsAndSpecksTakeTheirNeighboursColour) {
  // The width comes from the first row, so the rows of one picture must have equal length.
  auto image = [](const std::vector<const char*>& rows) {
    CPixelImage im(static_cast<int>(std::string(rows[0]).size()), static_cast<int>(rows.size()),
                   kWhite);
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x)
        if (rows[y][x] == '#') im.Set(x, y, kBlack);
    return im;
  };
  auto text = [](const CPixelImage& im) {
    std::vector<std::string> rows;
    for (int y = 0; y < im.height; ++y) {
      std::string r;
      for (int x = 0; x < im.width; ++x) r += im.At(x, y) == kBlack ? '#' : '.';
      rows.push_back(r);
    }
    return rows;
  };
  struct Case {
    const char* what;
    std::vector<const char*> in, out;
  };
  // The three-pixel corner shape survives, but the two-pixel speck does not. Pixels on the
  // diagonal touch only at corners and count as isolated, so the whole line goes. Pixels in the
  // outermost rows and columns are left as they are.
  const Case cases[] = {
      {"a single pixel", {".....", "..#..", "....."}, {".....", ".....", "....."}},
      {"a corner shape stays",
       {"......", "..##..", "..#...", "......"},
       {"......", "..##..", "..#...", "......"}},
      {"a diagonal line",
       {".....", ".#...", "..#..", "...#.", "....."},
       {".....", ".....", ".....", ".....", "....."}},
      {"a two-pixel speck", {"......", "..##..", "......"}, {"......", "......", "......"}},
      {"outer rows and columns", {"#...#", ".....", "#...#"}, {"#...#", ".....", "#...#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPixelImage im = image(c.in);
    FilterDirtPixels(im);
    std::vector<std::string> want(c.out.begin(), c.out.end());
    EXPECT_EQ(text(im), want);
  }

  // A tie goes to the first neighbour in the order up-left, up, ...
  CPixelImage tie(3, 3, 0x0000FF);
  tie.Set(0, 0, 0x00FF00);
  tie.Set(1, 0, 0x00FF00);
  tie.Set(2, 0, 0x00FF00);
  tie.Set(0, 1, 0x00FF00);
  tie.Set(1, 1, kBlack);
  FilterDirtPixels(tie);
  // Four neighbours have each colour: 0x00FF00 along the top and at the left, 0x0000FF at the
  // right and along the bottom. The up-left neighbour is looked at first and decides for 0x00FF00.
  EXPECT_EQ(tie.At(1, 1), 0x00FF00u);
}

TEST(RemoveBorderLoop, TheOutermostClosedLoopGoes) {
  // Adds a start and four lines, the last one returning to the start point, so the loop is closed.
  auto square = [](VECLIST& l, float x, float y, float s) {
    l.AddVec(VEC(VT_START, x, y));
    l.AddVec(VEC(VT_LINE, x + s, y));
    l.AddVec(VEC(VT_LINE, x + s, y + s));
    l.AddVec(VEC(VT_LINE, x, y + s));
    l.AddVec(VEC(VT_LINE | VT_END, x, y));
  };
  VECLIST list("VEC");
  square(list, 0, 0, 10);
  square(list, 2, 2, 6);
  square(list, 3, 3, 4);
  EXPECT_TRUE(RemoveBorderLoop(list));
  EXPECT_EQ(list.CountLoops(), 2);
  // The remaining width of 6 shows that the 10 x 10 square went and the two inside it stayed.
  EXPECT_NEAR(list.GetBounds().Width(), 6, 1e-6);

  VECLIST open("VEC");
  square(open, 0, 0, 10);
  open.AddVec(VEC(VT_START, 20, 20));
  open.AddVec(VEC(VT_LINE | VT_END, 30, 20));
  // The line runs from x = 20 to 30, outside the square, so no closed loop surrounds everything
  // else and the list keeps both loops.
  EXPECT_FALSE(RemoveBorderLoop(open));
  EXPECT_EQ(open.CountLoops(), 2);
}

TEST(ColorVectorizeImage, EmptyOrSpeckOnlyImagesHaveNothingToTrace) {
  const CImageStyle style(kCleanupStyleText);
  FRECT covered;
  covered.SetOriginSize(0, 0, 1, 1);
  EXPECT_THROW(ColorVectorizeImage(CPixelImage(), covered, style, ColorVectorizeOptions()),
               std::invalid_argument);
  // One 4 x 4 region: a speck.
  ColorVectorizeOptions plain;
  // With line art off, the speck size of 10 from the style applies to the 4 x 4 region. Nothing is
  // left to trace, and this is reported like an empty image.
  plain.lineArt = false;
  EXPECT_THROW(ColorVectorizeImage(CPixelImage(4, 4, kBlack), covered, style, plain),
               std::invalid_argument);
}
