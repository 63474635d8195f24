// Neon centre lines from letter outlines: automatic spacing a quarter of
// the stroke width inside the edges (one closed path per outline loop,
// none crossing another), the thin-letter warning, tube-end gaps and
// doublebacks kept at their length.
#include "neon/NeonAutoSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/LinesAG.h"
#include "neon/NeonCenterLines.h"
#include "neon/NeonDataGeneration.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/ShapeNotation.h"

namespace {

constexpr const char* kL = "S 0,0 L 4,0 L 4,1 L 1,1 L 1,6 L 0,6 L 0,0 E";
// An O of stroke width 1: outer radius 3, inner radius 2 about (3, 3).
constexpr const char* kO =
    "S 3,0 A 3,6 3,3 3.14159265 A 3,0 3,3 3.14159265 E "
    "S 3,1 A 3,5 3,3 -3.14159265 A 3,1 3,3 -3.14159265 E";

void MakeShape(CGraphic& g, const char* shape) {
  g.Create(nullptr, nullptr, false);
  VECLIST list;
  AddShape(list, shape);
  g.SetVectors(&list, true, true, false);
}

// The loops of the list as point sequences (arcs by their chords).
std::vector<std::vector<FPOINT>> Loops(VECLIST& list) {
  std::vector<std::vector<FPOINT>> loops;
  for (const FLATNODE& n : FlattenWithSources(list, 5)) {
    if (n.flags & VT_START) loops.emplace_back();
    if (!loops.empty()) loops.back().push_back(n.end);
  }
  return loops;
}

// Some two segments of the paths cross (neighbours along a path share an
// end point and do not count).
bool AnyCrossing(VECLIST& list) {
  std::vector<LINESEG> segments;
  for (const std::vector<FPOINT>& loop : Loops(list))
    for (std::size_t i = 1; i < loop.size(); ++i) {
      LINESEG s;
      s.InitPoints(loop[i - 1], loop[i]);
      segments.push_back(s);
    }
  for (std::size_t i = 0; i < segments.size(); ++i)
    for (std::size_t j = i + 1; j < segments.size(); ++j) {
      FPOINT x;
      if (SegmentsCross(segments[i], segments[j], x)) return true;
    }
  return false;
}

void Space(CGraphic& target, const char* shape, float inlineDistance) {
  CGraphic letter;
  MakeShape(letter, shape);
  target.Create(nullptr, nullptr, false);
  CNeonAutoSpace space;
  space.target = &target;
  space.source = &letter;
  space.inlineDistance = inlineDistance;
  space.Run();
  ASSERT_TRUE(target.Vecs);
}

TEST(NeonAutoSpace, AnLRunsAQuarterOfItsStrokeInsideItsEdges) {
  // Stroke width 1: every side of the path lies 0.25 from the edge it
  // follows, whatever the inline distance it started from.
  for (float inlineDistance : {-0.1f, -0.2f}) {
    SCOPED_TRACE(inlineDistance);
    CGraphic target;
    Space(target, kL, inlineDistance);
    const std::vector<std::vector<FPOINT>> loops = Loops(*target.Vecs);
    ASSERT_EQ(loops.size(), 1u);
    const std::vector<FPOINT> expected = {{0.25f, 0.25f}, {0.25f, 5.75f}, {0.75f, 5.75f},
                                          {0.75f, 0.75f}, {3.75f, 0.75f}, {3.75f, 0.25f},
                                          {0.25f, 0.25f}};
    ASSERT_EQ(loops[0].size(), expected.size()) << ShapeText(*target.Vecs);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(loops[0][i].x, expected[i].x, 1e-3) << i;
      EXPECT_NEAR(loops[0][i].y, expected[i].y, 1e-3) << i;
    }
    EXPECT_FALSE(AnyCrossing(*target.Vecs));
  }
}

TEST(NeonAutoSpace, AnOGetsOneArcPathPerLoopAtAQuarterOfItsStroke) {
  CGraphic target;
  Space(target, kO, -0.1f);
  const std::vector<std::vector<FPOINT>> loops = Loops(*target.Vecs);
  ASSERT_EQ(loops.size(), 2u) << ShapeText(*target.Vecs);
  // The chords are rebuilt into arcs.
  EXPECT_GE(target.Vecs->CountFlagged(VT_ARC), 4);
  // The hole's path 0.25 outside radius 2, the outer one 0.25 inside 3.
  const double radii[] = {2.25, 2.75};
  int seen[2] = {0, 0};
  for (const std::vector<FPOINT>& loop : loops) {
    const double r0 = std::hypot(loop[0].x - 3, loop[0].y - 3);
    const int which = std::fabs(r0 - radii[0]) < std::fabs(r0 - radii[1]) ? 0 : 1;
    ++seen[which];
    for (const FPOINT& p : loop) EXPECT_NEAR(std::hypot(p.x - 3, p.y - 3), radii[which], 0.01);
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 1);
  EXPECT_FALSE(AnyCrossing(*target.Vecs));
}

TEST(NeonAutoSpace, ProbesIgnoreTheNearEdgeAndItsNeighbours) {
  VECLIST outline;
  AddShape(outline, kL);
  const CLinesAG lines(outline, 1.0);
  ASSERT_EQ(lines.GetCount(), 6);
  EXPECT_FLOAT_EQ(lines.GetMaxExtent(), 6);
  // The closing edge neighbours the first; edges two apart do not.
  EXPECT_TRUE(lines.AreNeighbours(5, 0));
  EXPECT_TRUE(lines.AreNeighbours(1, 2));
  EXPECT_FALSE(lines.AreNeighbours(0, 2));
  // A fan straight up from inside the foot meets the top of the foot first.
  FPOINT nearest, farthest;
  int line = -1;
  ASSERT_TRUE(lines.ProbeFan({2, 0.25f}, 12, 3.14159265 / 3, 3.14159265 / 2, 6, true, nearest, line,
                             farthest));
  EXPECT_EQ(line, 2);
  EXPECT_NEAR(nearest.y, 1, 1e-4);
  // Nothing above the foot's top outside the stem.
  EXPECT_FALSE(
      lines.ProbeFan({3, 1.5f}, 12, 0.1, 3.14159265 / 2, 6, false, nearest, line, farthest));
}

class NeonCenterLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(NeonCenterLinesTest, AThinLetterGivesNoCentreLineAndOneWarning) {
  // Clearance 0.25 and half a 10 mm tube are more than half of a 0.5
  // stroke: neither offsetting nor spacing finds a path inside it.
  for (bool spacing : {false, true}) {
    SCOPED_TRACE(spacing);
    MessageBoxScript::Clear();
    int shown = 0;
    for (int run = 0; run < 2; ++run) {
      CGraphic letter;
      MakeShape(letter, "S 0,0 L 4,0 L 4,0.5 L 0,0.5 L 0,0 E");
      letter.SetName("I");
      EXPECT_EQ(letter.CreateNeonTube(true, 1, 0, spacing, nullptr, &shown, 0), 0);
      EXPECT_TRUE(!letter.Vecs || letter.Vecs->GetCount() == 0);
    }
    EXPECT_EQ(shown, 1);
    const std::vector<MessageBoxRecord> boxes = MessageBoxScript::Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("No neon centerline path could be created for 'I'"),
              std::string::npos);
  }
}

TEST_F(NeonCenterLinesTest, ALetterBecomesSpacedCentreLinesWithATubeEndGap) {
  CGraphic letter;
  MakeShape(letter, kL);
  letter.NeonParams.nClearance = 0;
  letter.NeonParams.nNeonTubeDiameter = 0;
  ASSERT_EQ(letter.CreateNeonTube(true, 1, 0, true, nullptr, nullptr, 0), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_TRUE(IsNeonGraphic(&letter));
  // The closed path is cut open by "Globals.TubeEndGap" (1.5), centred where
  // it first crosses its middle height (3) on the left.
  const std::vector<std::vector<FPOINT>> loops = Loops(*letter.Vecs);
  ASSERT_EQ(loops.size(), 1u);
  const FPOINT start = loops[0].front(), end = loops[0].back();
  EXPECT_NEAR(start.x, 0.25, 1e-3);
  EXPECT_NEAR(start.y, 3.75, 1e-3);
  EXPECT_NEAR(end.x, 0.25, 1e-3);
  EXPECT_NEAR(end.y, 2.25, 1e-3);
}

TEST_F(NeonCenterLinesTest, CloseTubeEndsArePulledApartAtBothEnds) {
  // A loop end and a loop start 1 apart in one line; q = 0.25 (a 12.7 mm
  // tube) and the gap 1.5 want them 2 apart: each goes back 0.5.
  CGraphic g;
  MakeShape(g, "S 0,0 L 4,0 E S 5,0 L 9,0 E");
  g.NeonParams.nNeonTubeDiameter = 12.7f;
  g.ApplyTubeEndGaps();
  EXPECT_EQ(ShapeText(*g.Vecs), "S 0,0 L 3.5,0 E S 5.5,0 L 9,0 E");
  // Two loop ends facing each other are each pulled back by half of what
  // is missing, once.
  CGraphic ends;
  MakeShape(ends, "S 0,0 L 4,0 E S 9,0 L 5,0 E");
  ends.NeonParams.nNeonTubeDiameter = 12.7f;
  ends.ApplyTubeEndGaps();
  const std::vector<std::vector<FPOINT>> loops = Loops(*ends.Vecs);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_NEAR(loops[1].back().x - loops[0].back().x, 2, 1e-4);
}

TEST_F(NeonCenterLinesTest, DoublebacksKeepTheirLength) {
  CGraphic g;
  MakeShape(g, "S 0,0 L 10,0 L 10,5 E");
  g.Flags2 |= PF2_NEONCENTERLINE;
  g.NeonParams.nDoubleBackLength = 2;
  ASSERT_NE(g.AddDoublebackAt(g.Vecs->GetFirst()), nullptr);
  ASSERT_NE(g.AddDoublebackAt(g.Vecs->GetLast()), nullptr);
  EXPECT_EQ(ShapeText(*g.Vecs), "S 2,0 +0x4000 L 0,0 +0x1000 L 10,0 L 10,5 L 10,3 +0x5000 E");
  // An edit moves both doubleback ends; the regeneration puts them back.
  g.Vecs->GetFirst()->end = FPOINT(3.5f, 0);
  g.Vecs->GetLast()->end = FPOINT(10, 4.5f);
  g.ForceDoublebackLengths();
  EXPECT_NEAR(g.Vecs->GetFirst()->end.x, 2, 1e-5);
  EXPECT_NEAR(g.Vecs->GetFirst()->end.y, 0, 1e-5);
  EXPECT_NEAR(g.Vecs->GetLast()->end.x, 10, 1e-5);
  EXPECT_NEAR(g.Vecs->GetLast()->end.y, 3, 1e-5);
  EXPECT_EQ(g.Vecs->GetCount(), 5);
  // The tube generation does the same ("Globals.ForceDBLength" 1).
  g.Vecs->GetLast()->end = FPOINT(10, 1);
  GenerateNeonTubes(g, nullptr);
  EXPECT_NEAR(g.Vecs->GetLast()->end.y, 3, 1e-5);
}

}  // namespace

namespace {

TEST_F(NeonCenterLinesTest, StrokeEndsMoveToHalfTheStrokeFromTheEdgeWhenSquare) {
  // A stroke 1 wide and 6 tall; "Globals.StrokeEndGap" 50 puts a free end
  // half the stroke width from the letter's end.
  struct Case {
    const char* line;
    float startY, endY;  // where the ends are afterwards
    int moved;
  };
  const Case cases[] = {
      {"S 0.5,1 L 0.5,5 E", 0.5f, 5.5f, 2},
      // Ends too near the edge move out to it again.
      {"S 0.5,0.3 L 0.5,5.7 E", 0.5f, 5.5f, 2},
      // Forward distance under 0.4 of a side one: that end stays.
      {"S 0.5,1 L 0.5,5.9 E", 0.5f, 5.9f, 1},
      // Off centre: the side distances differ by more than 20 percent.
      {"S 0.3,1 L 0.3,5 E", 1, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CGraphic letter, lines;
    MakeShape(letter, "S 0,0 L 1,0 L 1,6 L 0,6 L 0,0 E");
    MakeShape(lines, c.line);
    EXPECT_EQ(AdjustStrokeEnds(&lines, &letter), c.moved);
    EXPECT_NEAR(lines.Vecs->GetFirst()->end.y, c.startY, 1e-4);
    EXPECT_NEAR(lines.Vecs->GetLast()->end.y, c.endY, 1e-4);
  }
}

}  // namespace
