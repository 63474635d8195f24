// The density display of the freehand LED tool: a letter cut at its slices
// into segments, each segment's area (cached under its checksum) and its
// modules per square foot or square metre; and the tool's set-up of the
// display from the letter's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/density/DensityDisplay.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// An "L" 8 high and 6 wide with a stem and a foot 2 thick, clockwise (y
// up) as letter outlines run: area 24, outline length 28.
void AddLetterL(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(0, 8), Line(2, 8), Line(2, 2), Line(6, 2), Line(6, 0), Line(0, 0)});
}

// A square of the given size, clockwise.
void AddClockwiseSquare(VECLIST& list, float x, float y, float size) {
  AddLoop(list, FPOINT(x, y),
          {Line(x, y + size), Line(x + size, y + size), Line(x + size, y), Line(x, y)});
}

LINESEG Slice(float x0, float y0, float x1, float y1) {
  LINESEG s;
  s.InitPoints(FPOINT(x0, y0), FPOINT(x1, y1));
  return s;
}

struct Source {
  CGraphic graphic;
  explicit Source(void (*shape)(VECLIST&)) {
    graphic.Vecs = new VECLIST("VEC");
    shape(*graphic.Vecs);
  }
};

// The segments that hold an outline (the split gives a first, empty one).
int FilledSegments(const CDensityDisplay& display) {
  int n = 0;
  for (const auto& segment : display.m_Segments) n += segment->GetCount() > 0 ? 1 : 0;
  return n;
}

TEST(DensitySegments, SlicesCutTheLetterIntoSegments) {
  struct Case {
    const char* what;
    std::vector<LINESEG> slices;
    int segments;
  };
  const Case cases[] = {
      {"no slice: one segment per loop", {}, 1},
      {"a slice across the stem", {Slice(-1, 5, 3, 5)}, 2},
      {"a slice across the stem and one across the foot",
       {Slice(-1, 5, 3, 5), Slice(4, -1, 4, 3)},
       3},
      {"a slice outside the letter", {Slice(10, 0, 10, 8)}, 1},
  };
  for (const Case& c : cases) {
    Source source(AddLetterL);
    CDensityDisplay display;
    display.m_pSource = &source.graphic;
    display.m_Slices = c.slices;
    display.BuildSegments();
    EXPECT_EQ(FilledSegments(display), c.segments) << c.what;
    ASSERT_FALSE(display.m_Segments.empty()) << c.what;
    EXPECT_EQ(display.m_Segments[0]->GetCount(), 0) << c.what << ": the first one is empty";
    EXPECT_EQ(display.SegmentArea(0), 0.0f) << c.what;
    EXPECT_EQ(display.m_Checksums.size(), display.m_Segments.size()) << c.what;
    float sum = 0;
    for (int i = 0; i < static_cast<int>(display.m_Segments.size()); ++i)
      sum += std::fabs(display.SegmentArea(i));
    // The strips take at most their width along the slice.
    double cut = 0;
    for (const LINESEG& s : c.slices) cut += CDensityDisplay::kSliceGap * s.start.DistanceTo(s.end);
    EXPECT_LE(sum, 24.0f + 1e-3f) << c.what;
    EXPECT_GE(sum, 24.0 - cut - 1e-3) << c.what;
    if (c.slices.empty() || c.segments == 1) EXPECT_NEAR(sum, 24.0f, 1e-3f) << c.what;
  }
}

TEST(DensitySegments, DensitiesUseTheSegmentsAreas) {
  struct Case {
    bool metric;
    double expected;
  };
  // 144 square inches with 36 modules: 36 a square foot, 387.5 a square
  // metre.
  for (const Case c : {Case{false, 36.0}, Case{true, 36.0 / 0.092903}}) {
    Source source([](VECLIST& list) { AddClockwiseSquare(list, 0, 0, 12); });
    CDensityDisplay display;
    display.m_pSource = &source.graphic;
    display.BuildSegments();
    std::vector<FPOINT> modules;
    for (int i = 0; i < 36; ++i) modules.emplace_back(1.0f + (i % 6) * 2.0f, 1.0f + (i / 6) * 2.0f);
    modules.emplace_back(20.0f, 20.0f);  // outside
    display.CountDensities(modules, c.metric);
    ASSERT_EQ(display.m_Densities.size(), 2u);
    EXPECT_EQ(display.m_Densities[0], 0.0f) << "the empty first segment";
    EXPECT_NEAR(display.m_Densities[1], c.expected, 0.05);
    // The segment's area replaced the display's; CalcArea brings the
    // source's back.
    EXPECT_NEAR(std::fabs(display.m_Area), 144.0f, 1e-3f);
    display.CalcArea();
    EXPECT_NEAR(std::fabs(display.m_Area), 144.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(display.m_AreaSqFt), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(display.m_AreaSqM), 0.092903f, 1e-5f);
  }
}

TEST(DensitySegments, ARecountAfterAModuleMovedComputesNoAreaAgain) {
  Source source(AddLetterL);
  CDensityDisplay display;
  display.m_pSource = &source.graphic;
  display.m_Slices = {Slice(-1, 5, 3, 5)};
  display.BuildSegments();
  std::vector<FPOINT> modules = {FPOINT(1, 1), FPOINT(1, 7), FPOINT(5, 1)};
  display.CountDensities(modules, false);
  const int computed = display.GetAreaComputations();
  EXPECT_EQ(computed, FilledSegments(display));
  const std::vector<float> before = display.m_Densities;
  modules[1] = FPOINT(1, 3);  // from the top segment to the bottom one
  display.CountDensities(modules, false);
  EXPECT_EQ(display.GetAreaComputations(), computed);
  EXPECT_EQ(display.GetAreaCacheHits(), computed);
  EXPECT_NE(display.m_Densities, before);
  // An outline that changed is measured again.
  display.m_Segments[1]->GetFirst()->end.x += 0.5f;
  display.SegmentArea(1);
  EXPECT_EQ(display.GetAreaComputations(), computed + 1);
}

TEST(DensitySegments, TheToolTakesTheSlicesOfTheLettersRuns) {
  CGraphic letter;
  letter.Vecs = new VECLIST("VEC");
  AddLetterL(*letter.Vecs);
  letter.LEDParams.Runs = new CLEDRuns();
  CLEDRun& run = letter.LEDParams.Runs->AddRun(nullptr);
  run.AddPoint(FPOINT(1, 1), 0);
  CLEDModule module;
  module.Length = 0.5f;
  module.Width = 0.25f;
  for (FPOINT p : {FPOINT(1, 1), FPOINT(1, 7), FPOINT(1.5f, 6.5f)}) {
    module.x = p.x;
    module.y = p.y;
    run.AddModule(module);
  }
  const int metric = Globals.Metric;
  Globals.Metric = 0;
  CRudevUvedTool tool;
  tool.m_pLetter = &letter;
  tool.m_pSourceGraphic = &letter;

  tool.InitDensityDisplay();
  EXPECT_EQ(tool.m_ShowDensitySegments, 0) << "no slice";
  EXPECT_EQ(FilledSegments(tool.m_DensityDisplay), 1);
  EXPECT_NEAR(letter.LEDParams.ChannelArea, 24.0, 1e-3) << "the letter keeps the source's area";
  EXPECT_NEAR(letter.LEDParams.ChannelEdgeLength, 28.0, 1e-3);

  letter.LEDParams.Runs->Slices = {Slice(-1, 5, 3, 5)};
  tool.InitDensityDisplay();
  EXPECT_EQ(tool.m_ShowDensitySegments, 1);
  ASSERT_EQ(FilledSegments(tool.m_DensityDisplay), 2);
  ASSERT_EQ(tool.m_DensityDisplay.m_Densities.size(), 3u);
  // One module below the slice, two above it, each over its own segment.
  std::vector<float> perSegment;
  for (int i = 1; i < 3; ++i) {
    const double sqft = std::fabs(tool.m_DensityDisplay.SegmentArea(i)) / 144.0;
    perSegment.push_back(static_cast<float>(tool.m_DensityDisplay.m_Densities[i] * sqft));
  }
  std::sort(perSegment.begin(), perSegment.end());
  EXPECT_NEAR(perSegment[0], 1.0f, 1e-3f);
  EXPECT_NEAR(perSegment[1], 2.0f, 1e-3f);
  EXPECT_EQ(letter.LEDParams.Runs->Slices.size(), 1u) << "the slices are stored back";
  Globals.Metric = metric;
}

}  // namespace
