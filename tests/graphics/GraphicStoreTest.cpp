// The graphic store: its walks, detaching and re-attaching, lookups by
// position and link id, and releasing stored copies.
#include "graphics/stores/GraphicStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

using Names = std::vector<std::string>;

CGraphic* Named(const char* name) {
  auto* g = new CGraphic;
  g->Create(nullptr, nullptr, false);
  g->SetName(name);
  return g;
}

Names Forward(const CGraphicStore& store) {
  Names out;
  for (CGraphic* g = store.GetNext(nullptr); g; g = store.GetNext(g)) out.push_back(g->Name);
  return out;
}

Names Backward(const CGraphicStore& store) {
  Names out;
  for (CGraphic* g = store.GetPrev(nullptr); g; g = store.GetPrev(g)) out.push_back(g->Name);
  return out;
}

}  // namespace

TEST(GraphicStore, SelfTestWalksBothWaysAndAfterEachDetach) {
  EXPECT_EQ(CGraphicStore::SelfTest(), (Names{
                                           "next: first second second.1 third",
                                           "prev: third second.1 second first",
                                           "next: second second.1 third",
                                           "prev: third second.1 second",
                                           "next: second.1 third",
                                           "prev: third second.1",
                                           "next: second.1",
                                           "prev: second.1",
                                           "next:",
                                           "prev:",
                                       }));
}

TEST(GraphicStore, DetachHidesAnEntryThatReattachShowsAgain) {
  CGraphicStore store;
  CGraphic* a = store.Append(Named("a"), true);
  CGraphic* b = store.Append(Named("b"), true);
  CGraphic* c = store.Append(Named("c"), true);

  EXPECT_EQ(store.Detach(b), c);
  EXPECT_EQ(store.IndexOf(b), -1);
  EXPECT_FALSE(store.Contains(b));
  EXPECT_TRUE(store.IsDetached(b));
  EXPECT_TRUE(store.HasEntry(b));
  EXPECT_EQ(store.GetAt(1), b);
  EXPECT_EQ(store.FindByLinkID(b->LinkID), nullptr);
  EXPECT_EQ(Forward(store), (Names{"a", "c"}));
  EXPECT_EQ(Backward(store), (Names{"c", "a"}));
  std::vector<CGraphic*> all;
  store.GetAll(all);
  EXPECT_EQ(all, (std::vector<CGraphic*>{a, b, c}));
  EXPECT_EQ(store.Swap(a, b), 0);
  EXPECT_EQ(store.GetAt(0), a);

  EXPECT_EQ(store.Reattach(b), 3);
  EXPECT_EQ(store.IndexOf(b), 1);
  EXPECT_EQ(store.FindByLinkID(b->LinkID), b);
  EXPECT_EQ(Forward(store), (Names{"a", "b", "c"}));
}

TEST(GraphicStore, InsertsRemovesAndMovesKeepTheIndexes) {
  CGraphicStore store;
  CGraphic outside;
  outside.Create(nullptr, nullptr, false);
  // After a graphic not in the store: at the end of an empty store, at the
  // front of a filled one; before one: appended.
  CGraphic* b = store.InsertAfter(&outside, Named("b"), true);
  CGraphic* a = store.InsertAfter(&outside, Named("a"), true);
  CGraphic* d = store.InsertBefore(&outside, Named("d"), true);
  CGraphic* c = store.InsertBefore(d, Named("c"), true);
  ASSERT_EQ(Forward(store), (Names{"a", "b", "c", "d"}));

  EXPECT_TRUE(store.RemoveAndFree(b));
  EXPECT_FALSE(store.RemoveAndFree(&outside));
  EXPECT_EQ(store.IndexOf(c), 1);
  EXPECT_EQ(store.IndexOf(d), 2);
  EXPECT_EQ(store.MoveToFront(d), d);
  EXPECT_EQ(store.MoveAfter(d, c), c);
  EXPECT_EQ(Forward(store), (Names{"d", "c", "a"}));
  EXPECT_EQ(store.MoveToEnd(&outside), nullptr);
  for (CGraphic* g : {a, c, d}) EXPECT_EQ(store.FindByLinkID(g->LinkID), g);
  EXPECT_EQ(store.First(), d);
  EXPECT_EQ(store.Last(), a);
}

TEST(GraphicStore, CursorWalksSkipDetachedEntries) {
  CGraphicStore empty;
  EXPECT_EQ(empty.Next(), nullptr);
  EXPECT_EQ(empty.GetCursor(), -1);

  CGraphicStore store;
  store.Append(Named("a"), true);
  CGraphic* b = store.Append(Named("b"), true);
  store.Append(Named("c"), true);
  store.Detach(b);
  Names forward;
  while (CGraphic* g = store.Next()) forward.push_back(g->Name);
  EXPECT_EQ(forward, (Names{"a", "c"}));
  Names backward;
  while (CGraphic* g = store.Prev()) backward.push_back(g->Name);
  EXPECT_EQ(backward, (Names{"c", "a"}));
  EXPECT_EQ(store.GetCursor(), -1);
  EXPECT_EQ(std::string(store.Prev()->Name), "c");

  store.IncrementCount(4);
  store.IncrementCount(4);
  EXPECT_TRUE(store.DecrementCount(4));
  EXPECT_FALSE(store.DecrementCount(9));
  EXPECT_EQ(store.GetCount(4), 1);
}

TEST(GraphicStore, ReleasingAStoredCopyLeavesItsSourceWhole) {
  CGraphic source;
  source.Create(nullptr, nullptr, false);
  source.SetName("source");
  source.AddRectLoop(0, 1, 1, 0);
  {
    CGraphicStore store;
    CGraphic* copy = store.Append(&source, false);
    ASSERT_NE(copy, &source);
    EXPECT_NE(copy->Vecs, source.Vecs);
    EXPECT_EQ(store.FindByLinkID(source.LinkID), copy);
    EXPECT_TRUE(store.RemoveAndFree(copy));
    store.Append(&source, false);
    // The store's destruction releases the second copy.
  }
  ASSERT_NE(source.Vecs, nullptr);
  EXPECT_EQ(source.Vecs->GetCount(), 5);
}
