// The graphic store: its walk, lookups by position and link id, and
// freeing stored copies.
#include "graphics/stores/GraphicStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

using Names = std::vector<std::string>;

// The graphic is heap-allocated and nothing here frees it; the test passes it straight to Append
// with true.
CGraphic* Named(const char* name) {
  auto* g = new CGraphic;
  g->Create(nullptr, nullptr, false);
  g->SetName(name);
  return g;
}

// GetNext(nullptr) starts the walk and GetNext(g) steps past g, so the loop ends at the null after
// the last entry. An empty store gives an empty list.
Names Forward(const CGraphicStore& store) {
  Names out;
  for (CGraphic* g = store.GetNext(nullptr); g; g = store.GetNext(g)) out.push_back(g->Name);
  return out;
}

}  // namespace

TEST(GraphicStore, AppendedEntriesAreWalkedAndFoundByPositionAndLinkId) {
  CGraphicStore store;
  EXPECT_EQ(store.First(), nullptr);
  EXPECT_EQ(store.GetNext(nullptr), nullptr);
  CGraphic* a = store.Append(Named("a"), true);
  CGraphic* b = store.Append(Named("b"), true);
  CGraphic* c = store.Append(Named("c"), true);
  EXPECT_EQ(store.Append(nullptr, true), nullptr);

  EXPECT_EQ(Forward(store), (Names{"a", "b", "c"}));
  EXPECT_EQ(store.First(), a);
  EXPECT_EQ(store.GetNext(c), nullptr);
  // This graphic is created but not appended, so each lookup has to report it as absent: null, -1
  // or false.
  CGraphic outside;
  outside.Create(nullptr, nullptr, false);
  EXPECT_EQ(store.GetNext(&outside), nullptr);
  EXPECT_EQ(store.IndexOf(&outside), -1);
  EXPECT_FALSE(store.Contains(&outside));
  // Three entries occupy positions 0 to 2, so 3 is one past the end and -1 lies before the start.
  EXPECT_EQ(store.GetAt(3), nullptr);
  EXPECT_EQ(store.GetAt(-1), nullptr);
  int position = 0;
  for (CGraphic* g : {a, b, c}) {
    EXPECT_EQ(store.IndexOf(g), position);
    EXPECT_EQ(store.GetAt(position++), g);
    EXPECT_EQ(store.FindByLinkID(g->LinkID), g);
  }
  EXPECT_EQ(store.GetIndexSize(), 3);
  std::vector<CGraphic*> all;
  store.GetAll(all);
  EXPECT_EQ(all, (std::vector<CGraphic*>{a, b, c}));
}

TEST(GraphicStore, FreeingAStoredCopyLeavesItsSourceWhole) {
  CGraphic source;
  source.Create(nullptr, nullptr, false);
  source.SetName("source");
  // The loop gives the source five vectors, the count expected again once the store is gone.
  source.AddRectLoop(0, 1, 1, 0);
  {
    // The inner scope ends the store's life before the source is checked.
    CGraphicStore store;
    CGraphic* copy = store.Append(&source, false);
    ASSERT_NE(copy, &source);
    EXPECT_NE(copy->Vecs, source.Vecs);
    EXPECT_EQ(store.FindByLinkID(source.LinkID), copy);
    // The store's destruction frees the copy.
  }
  ASSERT_NE(source.Vecs, nullptr);
  EXPECT_EQ(source.Vecs->GetCount(), 5);
}
