// The guide and source nodes along outlines and the radar's scans: nodes at
// whole steps with the corner as its own node, the normals a quarter turn
// right of travel, no source nodes for a flat outline, a scan down a
// channel that sees the far wall only, and the scan around a point against
// a plain copy and sort of the nodes.
#include "ledtools/freehand/RadarLEDProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// The rectangle from (0, 0) to (w, h), clockwise: up the left side first,
// so that every normal points into it.
void AddClockwiseRectangle(VECLIST& list, float w, float h) {
  list.AddVec(Start(0, 0));
  list.AddVec(Line(0, h));
  list.AddVec(Line(w, h));
  list.AddVec(Line(w, 0));
  list.AddVec(Line(0, 0, VT_END));
}

}  // namespace

TEST(GuideNodesTest, NodesStandAtWholeStepsWithTheNormalOfTheirSegment) {
  VECLIST square;
  AddSquare(square, 0, 0, 10);
  CMagNodeArray nodes;
  FRECT bounds;
  // 0.3 of the height 10: a node every 3 along each side, and the corner.
  nodes.InitNodes(&bounds, square, 0.3f, true);
  ASSERT_EQ(nodes.size(), 1u + 4 * 4);
  EXPECT_EQ(nodes[0].flags, VT_START);
  const float along[] = {3, 6, 9, 10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(nodes[1 + i].x, along[i], 1e-4) << i;
    EXPECT_NEAR(nodes[1 + i].y, 0, 1e-4) << i;
    // Travelling along +x: the normal a quarter turn right, pointing down.
    EXPECT_NEAR(nodes[1 + i].n, kThreeHalfPi, 1e-6) << i;
    EXPECT_EQ(nodes[1 + i].loopOrd, 1);
    EXPECT_EQ(nodes[1 + i].inlineOrd, 1);
  }
  EXPECT_NEAR(nodes[0].n, kThreeHalfPi, 1e-6) << "the start takes the first segment's normal";
  EXPECT_EQ(nodes.back().flags, VT_LINE | VT_END);
  EXPECT_FLOAT_EQ(bounds.Width(), 10);
  EXPECT_FLOAT_EQ(bounds.Height(), 10);

  // A second ring marked as a new inline counts on.
  VECLIST rings;
  AddSquare(rings, 0, 0, 10);
  AddSquare(rings, 2, 2, 6);
  rings.GetLoopStartAt(1)->flags |= VT_NEW_INLINE;
  nodes.InitNodes(&bounds, rings, 0.3f, true);
  EXPECT_EQ(nodes.back().inlineOrd, 2);
  EXPECT_EQ(nodes.back().loopOrd, 2);
}

TEST(RadarLEDProcessorTest, SourceNodesToleranceAndAFlatOutline) {
  CGraphic letter;
  letter.Create(nullptr, nullptr, false);
  AddClockwiseRectangle(*letter.Vecs, 10, 2);
  letter.RecalcBoundsDefault();
  CRadarLEDProcessor radar;
  radar.Init(&letter, nullptr, 0, false);
  EXPECT_EQ(radar.m_pLetter, &letter);
  EXPECT_NEAR(radar.m_Tolerance, 0.01f, 1e-6);
  // A node every 0.008 (0.004 of the height) around a perimeter of 24.
  EXPECT_GT(radar.m_SourceNodes.size(), 2900u);
  EXPECT_EQ(radar.m_WorkNodes.size(), radar.m_SourceNodes.size());
  EXPECT_NEAR(radar.m_SourceBounds.Width(), 10, 1e-3);

  CGraphic flat;
  flat.Create(nullptr, nullptr, false);
  flat.Vecs->AddVec(Start(0, 0));
  flat.Vecs->AddVec(Line(5, 0, VT_END));
  flat.RecalcBoundsDefault();
  CRadarLEDProcessor none;
  none.Init(&flat, nullptr, 0, false);
  EXPECT_TRUE(none.m_SourceNodes.empty());
  EXPECT_EQ(none.m_Tolerance, 0);
}

TEST(RadarLEDProcessorTest, AScanDownAChannelSeesTheFarWallOnly) {
  CGraphic channel;
  channel.Create(nullptr, nullptr, false);
  AddClockwiseRectangle(*channel.Vecs, 10, 2);
  channel.RecalcBoundsDefault();
  CRadarLEDProcessor radar;
  CMagNodeArray nodes;
  radar.InitNodes(&channel, nodes, false, false);
  radar.m_WorkNodes = nodes;
  std::size_t farWall = 0;
  for (const MagNode& n : nodes)
    if (std::fabs(n.x - 10) < 1e-3 && n.y < 2 - 1e-3) ++farWall;

  radar.Scan(FPOINT(2, 1), 0.0, false, false);
  ASSERT_EQ(radar.m_Hits.size(), farWall);
  for (const MagNode& hit : radar.m_Hits) EXPECT_NEAR(hit.x, 10, 1e-3);
  EXPECT_NEAR(radar.m_Hits.front().y, 1, 0.01) << "nearest first";

  // With no limit every candidate is gathered.
  CMagNodeArray all;
  radar.GatherCandidates(all, FPOINT(2, 1), 0);
  EXPECT_EQ(all.size(), nodes.size());
  radar.GatherCandidates(all, FPOINT(2, 1), 5);
  EXPECT_EQ(all.size(), 5u);
}

namespace {

// The scan around a point done the plain way: every working node copied
// with its squared distance and bearing, the copies sorted nearest first
// (equals in list order), the nearest `limit` kept (0: all), then filtered
// by the minimum angle and the opposite check.
CMagNodeArray CopyAndSortScan(const CMagNodeArray& work, const FPOINT& origin, int limit,
                              bool oppositeCheck, double minAngle) {
  CMagNodeArray all = work;
  for (MagNode& node : all) {
    const double dx = static_cast<double>(node.x) - origin.x;
    const double dy = static_cast<double>(node.y) - origin.y;
    node.dist = dx * dx + dy * dy;
    node.oppAngle = origin.AngleTo(FPOINT(node.x, node.y));
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
  if (limit > 0 && all.size() > static_cast<std::size_t>(limit))
    all.resize(static_cast<std::size_t>(limit));
  if (minAngle == 0) return all;
  CMagNodeArray kept;
  for (const MagNode& node : all) {
    if (!(std::fabs(AngleDifference(node.oppAngle, node.n)) > minAngle)) continue;
    bool opposite = !oppositeCheck;
    for (const MagNode& other : all)
      if (std::fabs(AngleDifference(other.oppAngle, AddAngles(node.oppAngle, kPi))) <
          0.17453292522222222)
        opposite = true;
    if (opposite) kept.push_back(node);
  }
  return kept;
}

// Nodes at the points given, each numbered by its place and given a normal
// that turns from node to node.
CMagNodeArray NumberedNodes(const std::vector<FPOINT>& points) {
  CMagNodeArray nodes;
  for (std::size_t i = 0; i < points.size(); ++i) {
    MagNode node(points[i].x, points[i].y);
    node.index = static_cast<std::int32_t>(i);
    node.n = std::fmod(0.7 * static_cast<double>(i), kTwoPi);
    nodes.push_back(node);
  }
  return nodes;
}

}  // namespace

TEST(RadarScanAroundTest, TakesTheNearestNodesInTheOrderOfACopyAndSort) {
  // Equal distances from the origin: the 3-4-5 points, a node twice at one
  // place, and one nearer and one farther.
  const std::vector<FPOINT> ring = {{5, 0}, {3, 4}, {0, 5},  {-3, 4}, {1, 1},  {-4, -3},
                                    {3, 4}, {0, -5}, {4, -3}, {9, 9},  {-5, 0}, {4, 3}};
  // A grid of whole points, full of ties, scanned from a point on it and
  // from one off it.
  std::vector<FPOINT> grid;
  for (int y = -6; y <= 6; ++y)
    for (int x = -6; x <= 6; ++x) grid.emplace_back(static_cast<float>((x * 7 + y * 3) % 13 - 6),
                                                    static_cast<float>(y));
  struct Case {
    const char* name;
    std::vector<FPOINT> points;
    FPOINT origin;
    int limit;
    bool oppositeCheck;
    double minAngle;
  };
  const Case cases[] = {
      {"no nodes", {}, FPOINT(0, 0), 20000, true, 0},
      {"no nodes, filtered", {}, FPOINT(0, 0), 20000, true, 0.5},
      {"one node", {{2, 3}}, FPOINT(0, 0), 20000, true, 0},
      {"one node on the origin", {{0, 0}}, FPOINT(0, 0), 1, false, 0},
      {"ties, all taken", ring, FPOINT(0, 0), 0, true, 0},
      {"ties, the limit among them", ring, FPOINT(0, 0), 4, true, 0},
      {"ties, the limit after the twin", ring, FPOINT(0, 0), 8, true, 0},
      {"ties, the limit above the count", ring, FPOINT(0, 0), 20000, true, 0},
      {"ties, filtered without the opposite check", ring, FPOINT(0, 0), 0, false, 0.4},
      {"ties, filtered with the opposite check", ring, FPOINT(0, 0), 7, true, 0.4},
      {"grid from a node", grid, FPOINT(0, 0), 50, true, 0},
      {"grid from between nodes", grid, FPOINT(0.5f, -0.5f), 0, true, 0},
      {"grid, filtered", grid, FPOINT(0.5f, 0), 60, true, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRadarLEDProcessor processor;
    processor.m_WorkNodes = NumberedNodes(c.points);
    processor.m_MaxNodes = c.limit;
    // A scan before leaves nothing behind.
    processor.ScanAround(FPOINT(-2, 7), false, 0);
    processor.ScanAround(c.origin, c.oppositeCheck, c.minAngle);
    const CMagNodeArray expected =
        CopyAndSortScan(processor.m_WorkNodes, c.origin, c.limit, c.oppositeCheck, c.minAngle);
    // The candidates, in no order, put nearest first with equals in list
    // order, are the copy-and-sort's nodes in its order.
    std::vector<CRadarLEDProcessor::ScanPick> picks = processor.ScanCandidates();
    std::sort(picks.begin(), picks.end(), CRadarLEDProcessor::NearerInScan);
    ASSERT_EQ(picks.size(), expected.size());
    for (std::size_t k = 0; k < picks.size(); ++k) {
      ASSERT_LT(picks[k].index, processor.m_WorkNodes.size());
      EXPECT_EQ(processor.m_WorkNodes[picks[k].index].index, expected[k].index) << k;
      EXPECT_EQ(picks[k].distanceSq, expected[k].dist) << k;
      EXPECT_EQ(picks[k].bearing, expected[k].oppAngle) << k;
    }
    EXPECT_EQ(processor.m_ScanPoint, c.origin);
  }
}
