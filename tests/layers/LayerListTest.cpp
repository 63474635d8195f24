// The layer list: the default layer, identifiers, the current layer and
// the top layers.
#include <gtest/gtest.h>

#include <string>

#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

TEST(LayerList, StartsWithTheCurrentDefaultLayer) {
  CLayerList list;
  ASSERT_EQ(list.GetCount(), 1);
  CLayer* first = list.GetAt(0);
  EXPECT_STREQ(first->GetName(), "Layer 1");
  EXPECT_EQ(first->GetId(), 0);
  EXPECT_EQ(first->Flags, LF_NEW_LAYER | LF_ACTIVE);
  EXPECT_EQ(list.GetActiveLayer(), first);
  EXPECT_EQ(CLayerList::GetActiveLayerId(&list), 0);
  EXPECT_EQ(CLayerList::GetActiveLayerId(nullptr), 0);
  EXPECT_EQ(list.GetAt(1), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);

  // New layers take increasing identifiers, the default one's included.
  CLayer* a = list.Add(new CLayer("A", false));
  CLayer* b = list.Add(new CLayer("B", false));
  EXPECT_GT(a->GetId(), 0);
  EXPECT_GT(b->GetId(), a->GetId());
  EXPECT_EQ(list.GetLayerById(b->GetId()), b);
  EXPECT_EQ(list.GetLayerById(12345678), nullptr);
  EXPECT_EQ(CLayer::GetId(nullptr), -1);
  EXPECT_STREQ(CLayer::GetName(nullptr), "null");
}

TEST(LayerList, OnlyUsableLayersBecomeCurrent) {
  CLayerList list;
  CLayer* plain = list.Add(new CLayer("Cut lines", false));
  CLayer* neon = list.Add(new CLayer("Neon Tubes", false));
  CLayer* hidden = list.Add(new CLayer("Hidden", false));
  hidden->SetFlag(LF_VIEW, false);

  list.SetActiveLayer(plain);
  EXPECT_EQ(GetCurrentLayer(), plain);
  EXPECT_EQ(CLayerList::GetActiveLayerId(&list), plain->GetId());
  EXPECT_FALSE(list.GetAt(0)->HasFlag(LF_ACTIVE)) << "at most one current layer";

  struct Case {
    CLayer* requested;
    const char* why;
  } cases[] = {{neon, "neon data"}, {hidden, "hidden"}, {nullptr, "none"}};
  for (const Case& c : cases) {
    list.SetActiveLayer(c.requested);
    EXPECT_STREQ(GetCurrentLayer()->GetName(), "Layer 1") << c.why;
    EXPECT_FALSE(plain->HasFlag(LF_ACTIVE)) << c.why;
  }

  // Without a usable "Layer 1" the first editable layer of no neon data.
  list.GetAt(0)->SetFlag(LF_CANBEACTIVE | LF_ACTIVE, false);
  EXPECT_EQ(list.GetDefaultLayer(), plain);
  EXPECT_TRUE(plain->HasFlag(LF_ACTIVE));
}

TEST(LayerList, NotesAndDimensionsStayOnTop) {
  CLayerList list;
  CLayer* notes = list.Add(new CLayer("Notes", false));
  CLayer* top = new CLayer("Top", false);
  top->SetFlag(LF_ALWAYSONTOP, true);
  list.Add(top);
  CLayer* dimensions = list.Add(new CLayer("Dimensions", false));
  list.Add(new CLayer("Bottom", false));
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetAt(0), notes);
  EXPECT_EQ(list.GetAt(1), dimensions);
  EXPECT_EQ(list.GetAt(2), top);
  EXPECT_STREQ(list.GetAt(3)->GetName(), "Layer 1");
  EXPECT_STREQ(list.GetAt(4)->GetName(), "Bottom");
  list.OrderTopLayers();
  EXPECT_EQ(list.GetAt(0), notes) << "ordering again keeps the order";
  EXPECT_EQ(list.GetAt(1), dimensions);
  EXPECT_EQ(list.GetAt(2), top);
}

TEST(LayerList, NamesAreCutToOneHundredCharacters) {
  const std::string longName(150, 'x');
  CLayer layer(longName.c_str(), false);
  EXPECT_EQ(std::string(layer.GetName()), std::string(100, 'x'));
  layer.SetName(nullptr);
  EXPECT_STREQ(layer.GetName(), "");
}

TEST(LayerList, TheGlobalListCanBeMadeAgain) {
  CLayerList* list = GetGlobalLayerList(false);
  EXPECT_EQ(GetGlobalLayerList(false), list);
  list->Add(new CLayer("Extra", false));
  CLayerList* fresh = GetGlobalLayerList(true);
  EXPECT_EQ(fresh->GetCount(), 1);
}

}  // namespace
