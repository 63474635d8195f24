// A graphic's node array, its generated nodes and its path, draw and
// polygon caches are made at their first use: a graphic that is only created, copied, moved and taken
// down makes none of them, and every reader finds what a new graphic's
// construction made.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "effects/DrawCache.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PolyPolyCache.h"

namespace {

bool NoneMade(const CGraphic& g) {
  return !g.Nodes.Made() && !g.PLNodes.Made() && !g.PathCache.Made() && !g.DrawCache.Made() &&
         !g.PolyPolyCache.Made();
}

TEST(GraphicDeviceData, CreationCopiesAndMovesMakeNoneUntilTheFirstRead) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  EXPECT_TRUE(NoneMade(g));
  EXPECT_TRUE(g.Nodes && g.PLNodes && g.PathCache && g.DrawCache && g.PolyPolyCache)
      << "they stand ready";
  EXPECT_EQ(g.GetGeneratedVectorCount(), 0);
  CGraphic quick;
  quick.Create(nullptr, nullptr, true);
  EXPECT_TRUE(NoneMade(quick));
  CGraphic copy(g, 0);
  EXPECT_TRUE(NoneMade(copy));
  CGraphic moved(std::move(copy));
  EXPECT_TRUE(NoneMade(moved));

  // The first read makes what a new graphic's construction made, once.
  CNodeArray* nodes = moved.Nodes;
  ASSERT_NE(nodes, nullptr);
  EXPECT_EQ(moved.Nodes.Made(), nodes);
  EXPECT_EQ(moved.Nodes.Get(), nodes);
  EXPECT_TRUE(nodes->Nodes.empty());
  EXPECT_EQ(nodes->Invalid, 0);
  ASSERT_NE(nodes->FillCells, nullptr);
  EXPECT_EQ(moved.PathCache->Flag, 1) << "a new path cache is to be rebuilt";
  EXPECT_EQ(moved.DrawCache->LastX, -1e7);
  EXPECT_EQ(moved.PolyPolyCache->GetName(), "");
  EXPECT_EQ(moved.PolyPolyCache->GetCount(), 0);
  ASSERT_NE(moved.PLNodes.Get(), nullptr);
  EXPECT_EQ(moved.PLNodes->GetCount(), 0);
  EXPECT_TRUE(NoneMade(g)) << "each graphic makes its own";

  // A copy of a made node array and polygon cache copies them.
  nodes->Nodes.emplace_back(1.0f, 2.0f, NODE_START);
  moved.PolyPolyCache->SetName("outline");
  CGraphic second(moved, 0);
  ASSERT_NE(second.Nodes.Made(), nullptr);
  EXPECT_NE(second.Nodes.Made(), nodes);
  EXPECT_EQ(second.Nodes->Nodes.size(), 1u);
  ASSERT_NE(second.PolyPolyCache.Made(), nullptr);
  EXPECT_EQ(second.PolyPolyCache->GetName(), "outline");
  EXPECT_EQ(second.PathCache.Made(), nullptr) << "a copy's path cache starts new as before";
  for (CGraphic* each : {&g, &quick, &moved, &second}) each->Delete();
}

TEST(GraphicDeviceData, AViewMakesTheObjectInTheGraphicItViewsAndSharesIt) {
  CGraphic viewed;
  viewed.Create(nullptr, nullptr, false);
  CGraphic view;
  viewed.CopyDataTo(view);
  CNodeArray* nodes = view.Nodes;
  ASSERT_NE(nodes, nullptr);
  EXPECT_EQ(viewed.Nodes.Made(), nodes);
  // Made later in the graphic, it is found through a view made before.
  CGraphic earlier;
  viewed.CopyDataTo(earlier);
  PATHCACHE* cache = viewed.PathCache;
  EXPECT_EQ(earlier.PathCache.Made(), cache);
  EXPECT_EQ(earlier.PathCache.Get(), cache);
  view.FreeOwnedObjects();
  earlier.FreeOwnedObjects();
  EXPECT_EQ(viewed.Nodes.Made(), nodes) << "a view frees nothing";
  viewed.Delete();
}

TEST(GraphicDeviceData, ARebuildMarkedBeforeTheArrayIsMadeStaysWithIt) {
  // Nodes waiting for their rebuild make no region; a graphic marked for
  // one before its node array was made is no different.
  for (const bool madeFirst : {true, false}) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    if (madeFirst) ASSERT_NE(g.Nodes.Get(), nullptr);
    g.FlagRegen(0, 0, 0, 0);
    EXPECT_EQ(g.Nodes->Invalid, 1) << (madeFirst ? "made first" : "made after");
    // A copy's array is a fresh one.
    CGraphic copy(g, 0);
    EXPECT_EQ(copy.Nodes->Invalid, 0);
    g.Delete();
    copy.Delete();
  }
}

TEST(GraphicDeviceData, ThreadsReadingAWaitingGraphicShareOneObject) {
  constexpr int kThreads = 8;
  for (int round = 0; round < 20; ++round) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    std::vector<CNodeArray*> seen(kThreads, nullptr);
    std::vector<CPolyPolyCache*> polygons(kThreads, nullptr);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        seen[t] = g.Nodes;
        polygons[t] = g.PolyPolyCache;
      });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_EQ(seen[t], g.Nodes.Made());
      EXPECT_EQ(polygons[t], g.PolyPolyCache.Made());
    }
    g.Delete();
  }
}

}  // namespace
