// The guide and source nodes along outlines and the radar's scan: nodes at
// whole steps with the corner as its own node, the normals a quarter turn
// right of travel, no source nodes for a flat outline, and a scan down a
// channel that sees the far wall only.
#include "ledtools/freehand/RadarLEDProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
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
