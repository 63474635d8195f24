// The layer list: the default layer, identifiers, the current layer, the
// top layers, moves, lookups and options.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"

namespace {

TEST(LayerList, StartsWithTheCurrentDefaultLayer) {
  CLayerList list;
  // The count is asserted because the next lines dereference GetAt(0); with an empty list the test
  // ends here instead of crashing.
  ASSERT_EQ(list.GetCount(), 1);
  CLayer* first = list.GetAt(0);
  EXPECT_STREQ(first->GetName(), "Layer 1");
  EXPECT_EQ(first->GetId(), 0);
  EXPECT_EQ(first->Flags, LF_NEW_LAYER | LF_ACTIVE);
  EXPECT_EQ(list.GetActiveLayer(), first);
  // A null list also gives 0, the default layer's identifier, so the result 0 alone does not tell
  // "no list" from "default layer current".
  EXPECT_EQ(CLayerList::GetActiveLayerId(&list), 0);
  EXPECT_EQ(CLayerList::GetActiveLayerId(nullptr), 0);
  EXPECT_EQ(list.GetAt(1), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);

  // New layers take increasing identifiers, the default one's included.
  CLayer* a = list.Add(new CLayer("A", false));
  CLayer* b = list.Add(new CLayer("B", false));
  // Only the order is fixed, not the values. 0 belongs to the default layer, so even the first
  // added layer has to lie above it.
  EXPECT_GT(a->GetId(), 0);
  EXPECT_GT(b->GetId(), a->GetId());
  EXPECT_EQ(list.GetLayerById(b->GetId()), b);
  EXPECT_EQ(list.GetLayerById(12345678), nullptr);
  // The static forms accept null, and -1 differs from the default layer's 0.
  EXPECT_EQ(CLayer::GetId(nullptr), -1);
  EXPECT_STREQ(CLayer::GetName(nullptr), "null");
}

TEST(LayerList, OnlyUsableLayersBecomeCurrent) {
  CLayerList list;
  CLayer* plain = list.Add(new CLayer("Cut lines", false));
  CLayer* neon = list.Add(new CLayer("Neon Tubes", false));
  CLayer* hidden = list.Add(new CLayer("Hidden", false));
  // Losing LF_VIEW is what bars this layer from becoming current; its name plays no part.
  hidden->SetFlag(LF_VIEW, false);

  list.SetActiveLayer(plain);
  // GetCurrentLayer takes no list, yet it answers with a layer of this local one: the current
  // layer is state that outlives a single call and is shared beyond the list object.
  EXPECT_EQ(GetCurrentLayer(), plain);
  EXPECT_EQ(CLayerList::GetActiveLayerId(&list), plain->GetId());
  EXPECT_FALSE(list.GetAt(0)->HasFlag(LF_ACTIVE)) << "at most one current layer";

  struct Case {
    CLayer* requested;
    const char* why;
  } cases[] = {{neon, "neon data"}, {hidden, "hidden"}, {nullptr, "none"}};
  // Only the first pass starts with the plain layer current. By the later ones "Layer 1" is
  // current again, so they check that a refused request leaves it so.
  for (const Case& c : cases) {
    list.SetActiveLayer(c.requested);
    EXPECT_STREQ(GetCurrentLayer()->GetName(), "Layer 1") << c.why;
    EXPECT_FALSE(plain->HasFlag(LF_ACTIVE)) << c.why;
  }

  // Without a usable "Layer 1" the first editable layer of no neon data.
  list.GetAt(0)->SetFlag(LF_CANBEACTIVE | LF_ACTIVE, false);
  // The lookup also makes its result current: the plain layer lost LF_ACTIVE in the loop above and
  // has it again after this call, so the flag check has to come second.
  EXPECT_EQ(list.GetDefaultLayer(), plain);
  EXPECT_TRUE(plain->HasFlag(LF_ACTIVE));
}

TEST(LayerList, TheGlobalListCanBeMadeAgain) {
  CLayerList* list = GetGlobalLayerList(false);
  EXPECT_EQ(GetGlobalLayerList(false), list);
  list->Add(new CLayer("Extra", false));
  CLayerList* fresh = GetGlobalLayerList(true);
  // The new list is judged by its content, "Extra" being gone, and not by whether its address
  // differs from the earlier one.
  EXPECT_EQ(fresh->GetCount(), 1);
}

// The names of the layers top to bottom, the first letter of each.
std::string Order(const CLayerList& list) {
  std::string out;
  // Index 0 is the top. Layers of one case need different first letters, or the resulting string
  // could not tell them apart.
  for (int i = 0; i < list.GetCount(); ++i) out += list.GetAt(i)->GetName()[0];
  return out;
}

// The flags are set before the layer reaches Add, because Add already places top layers by them.
// The callers hand the result straight to a list, which takes it over.
CLayer* Named(const char* name, DWORD setFlags = 0) {
  auto* layer = new CLayer(name, false);
  layer->SetFlag(setFlags, true);
  return layer;
}

TEST(LayerList, TopLayersGoAboveTheRestInTheirOrder) {
  // Each case adds the layers in order to a fresh list ("Layer 1" first)
  // and expects the order top to bottom by first letter.
  struct Case {
    std::vector<const char*> names;  // '*' in front: always on top
    const char* expected;
    const char* again;  // after one more OrderTopLayers
  } cases[] = {
      {{"Notes"}, "NL", "NL"},
      {{"Notes", "Dimensions"}, "NDL", "NDL"},
      {{"Dimensions", "Notes"}, "NDL", "NDL"},
      {{"Bottom", "*Top"}, "TLB", "TLB"},
      {{"Notes", "*Upper", "Dimensions", "Base"}, "NDULB", "NDULB"},
      // Always-on-top layers end in the reverse of their earlier order,
      // behind "Notes" and "Dimensions": each ordering turns them round.
      {{"*First", "Plain", "*Second", "Dimensions", "Notes"}, "NDSFLP", "NDFSLP"},
  };
  for (const Case& c : cases) {
    CLayerList list;
    // The star is a mark of the table and not part of the name: "*Top" becomes a layer "Top" with
    // LF_ALWAYSONTOP.
    for (const char* name : c.names)
      list.Add(name[0] == '*' ? Named(name + 1, LF_ALWAYSONTOP) : Named(name));
    EXPECT_EQ(Order(list), c.expected) << c.expected;
    // With one ordering per Add, the last case runs FL, FLP, SFLP, DFSLP, NDSFLP. This extra
    // ordering turns S and F round once more, giving NDFSLP, while the other letters stay where
    // they are.
    list.OrderTopLayers();
    EXPECT_EQ(Order(list), c.again) << c.expected;
  }
}

TEST(LayerList, MovesAtTheEndsAndInTheMiddle) {
  enum Op { kMove, kBefore, kAfter, kToIndex, kToPosition, kToFront };
  // Layers 'A' to 'E' top to bottom; 'X' is a layer of no list, '-' null.
  struct Case {
    Op op;
    char layer;
    char other;  // the other layer, for before and after
    int index;   // from (for Move), or the index
    // Read for kMove alone; the operations that take a layer use the index field as their target.
    int to;
    const char* expected;
  } cases[] = {
      {kMove, 0, 0, 0, 2, "BACDE"},         {kMove, 0, 0, 4, 0, "EABCD"},
      {kMove, 0, 0, 1, 5, "ACDEB"},         {kMove, 0, 0, 3, 1, "ADBCE"},
      {kMove, 0, 0, 2, 2, "ABCDE"},         {kMove, 0, 0, 7, 0, "ABCDE"},
      {kMove, 0, 0, -1, 0, "ABCDE"},        {kBefore, 'A', 'E', 0, 0, "BCDAE"},
      {kBefore, 'E', 'A', 0, 0, "EABCD"},   {kBefore, 'D', 'B', 0, 0, "ADBCE"},
      {kBefore, 'C', 'C', 0, 0, "ABCDE"},   {kBefore, 'C', 'X', 0, 0, "ABCDE"},
      {kBefore, 'X', 'C', 0, 0, "ABCDE"},   {kAfter, 'A', 'E', 0, 0, "BCDEA"},
      {kAfter, 'B', 'C', 0, 0, "ACBDE"},    {kAfter, 'C', '-', 0, 0, "CABDE"},
      {kAfter, 'X', 'C', 0, 0, "ABCDE"},    {kToIndex, 'A', 0, 2, 0, "BACDE"},
      {kToIndex, 'D', 0, 0, 0, "DABCE"},    {kToIndex, 'E', 0, 4, 0, "ABCDE"},
      {kToIndex, 'A', 0, 9, 0, "ABCDE"},    {kToPosition, 'B', 0, 4, 0, "ACDBE"},
      {kToPosition, 'E', 0, 0, 0, "EABCD"}, {kToPosition, 'A', 0, 5, 0, "BCDEA"},
      {kToPosition, 'X', 0, 0, 0, "ABCDE"}, {kToFront, 'C', 0, 0, 0, "CABDE"},
      {kToFront, 'A', 0, 0, 0, "ABCDE"},    {kToFront, 'X', 0, 0, 0, "ABCDE"},
  };
  for (const Case& c : cases) {
    CLayerList list;
    // Renaming the default layer makes it the A of the table, so four added layers complete A to
    // E.
    list.GetAt(0)->SetName("A");
    for (const char* name : {"B", "C", "D", "E"}) list.Add(Named(name));
    // The outsider lives on the stack and is never added. A move that wrongly took it in would
    // show as an X in the order.
    CLayer outsider("X", false);
    // No layer name begins with '-' or with the 0 that kMove rows carry, so both fall through the
    // loop and give null.
    auto find = [&](char letter) -> CLayer* {
      if (letter == 'X') return &outsider;
      for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->GetName()[0] == letter) return list.GetAt(i);
      return nullptr;
    };
    CLayer* layer = find(c.layer);
    switch (c.op) {
      case kMove:
        // The target counts places in the order before the move: 0 to 2 puts A in front of C, so A
        // lands at 1 ("BACDE"). The count itself means the end, so 1 to 5 gives "ACDEB". A source
        // of 7 or -1 changes nothing.
        list.Move(c.index, c.to);
        break;
      case kBefore:
        // Nothing moves when both are the same layer or when either one is not in the list.
        list.MoveToBefore(layer, find(c.other));
        break;
      case kAfter:
        // A null neighbour means the front: C after null gives "CABDE".
        list.MoveAfter(layer, find(c.other));
        break;
      case kToIndex:
        // The index counts as in Move: A to 2 gives "BACDE". An index past the end, such as 9,
        // leaves the order alone instead of being clamped.
        list.MoveToIndex(layer, c.index);
        break;
      case kToPosition:
        // B to 4 goes in front of E, which was at 4, giving "ACDBE"; 5, the count, is the end.
        list.MoveToPosition(layer, c.index);
        break;
      case kToFront:
        // The result says whether the order changed. It is false both for A, already in front, and
        // for the outsider, so an expected "ABCDE" doubles as an expected false.
        EXPECT_EQ(list.MoveToFront(layer), std::string(c.expected) != "ABCDE");
        break;
    }
    // The loop variable is a reference into the table, so the pointer difference is the row's
    // index; a copy would make it meaningless.
    EXPECT_EQ(Order(list), c.expected) << "case " << (&c - cases);
  }
}

TEST(LayerList, IdentifiersAreNeverGivenTwice) {
  CLayerList* list = GetGlobalLayerList(true);
  // Counted after the global list was renewed, so its default layer is included and the comparison
  // after the loop is exact.
  const std::size_t liveBefore = CLayer::LiveCount();
  // Starting with 0 in the set makes a new layer that is given the default layer's identifier fail
  // as a repeat.
  std::set<LONG> seen{0};
  for (int i = 0; i < 1000; ++i) {
    CLayer* layer = list->Add(new CLayer("Made", false));
    EXPECT_TRUE(seen.insert(layer->GetId()).second) << "identifier " << layer->GetId() << " again";
    // The user's delete: without an undo history its action, holding the
    // layer, is dropped at once and frees it.
    list->RemoveLayer(layer);
    ASSERT_EQ(list->GetCount(), 1);
  }
  EXPECT_EQ(CLayer::LiveCount(), liveBefore) << "every removed layer was freed";

  list->Add(new CLayer("Kept", false));
  list->Reset();
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_STREQ(list->GetAt(0)->GetName(), "Layer 1");
  EXPECT_EQ(list->GetAt(0)->GetId(), 0) << "the default layer keeps 0 across Reset";
  EXPECT_EQ(GetCurrentLayer(), list->GetAt(0));
  // The set is sorted, so its last element is the highest identifier handed out in the loop. Reset
  // must not restart the numbering below it.
  EXPECT_GT(list->Add(new CLayer("After", false))->GetId(), *seen.rbegin());
  // The global list outlives this test, so it is renewed to leave "After" out of later ones.
  GetGlobalLayerList(true);
}

TEST(LayerList, LookupsByNameAndIdentifier) {
  CLayerList list;
  EXPECT_EQ(list.FindLayer("layer 1", false), nullptr) << "FindLayer compares exactly";
  EXPECT_EQ(list.IndexOfName("layer 1"), 0) << "IndexOfName ignores case";
  EXPECT_EQ(list.IndexOfName("none"), -1);
  EXPECT_EQ(list.GetMaxLayerID(), 0);

  // The flag starts as true so that the false below proves that the call wrote it.
  bool created = true;
  EXPECT_EQ(list.FindLayer("Layer 1", true, &created), list.GetAt(0));
  EXPECT_FALSE(created);
  CLayer* cut = list.FindLayer("Cut", true, &created);
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(created);
  EXPECT_EQ(list.GetLayer("Cut"), cut);
  EXPECT_EQ(list.FindLayer("", true), nullptr);
  // New identifiers increase, so the layer just created holds the highest.
  EXPECT_EQ(list.GetMaxLayerID(), cut->GetId());

  EXPECT_TRUE(list.IsValidIndex(1));
  EXPECT_FALSE(list.IsValidIndex(2));
}

TEST(LayerList, DuplicateIdentifiersMovePastTheHighest) {
  CLayerList list;
  CLayer* a = list.Add(new CLayer("A", false));
  CLayer* b = list.Add(new CLayer("B", false));
  CLayer* c = list.Add(new CLayer("C", false));
  // AddToId shifts by a difference, so adding 5 minus the present identifier gives exactly 5
  // whatever the layer started with.
  a->AddToId(5 - a->GetId());
  b->AddToId(5 - b->GetId());
  c->AddToId(9 - c->GetId());
  // The identifiers are now 0, 5, 5 and 9. The second 5 becomes 9 + 1 = 10, and the next call
  // finds no duplicate and returns false.
  EXPECT_TRUE(list.FixDuplicateLayerIDs());
  EXPECT_EQ(a->GetId(), 5) << "the first of the duplicates keeps its identifier";
  EXPECT_EQ(b->GetId(), 10);
  EXPECT_FALSE(list.FixDuplicateLayerIDs());
}

TEST(LayerList, RemovingLayersKeepsACurrentLayer) {
  CLayerList* list = GetGlobalLayerList(true);
  list->RemoveLayer(list->GetAt(0));
  EXPECT_EQ(list->GetCount(), 1) << "the last layer cannot be removed";

  CLayer* second = list->Add(new CLayer("Second", false));
  list->RemoveLayer(list->GetAt(0));
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(GetCurrentLayer(), second) << "the former second layer is current";
  EXPECT_TRUE(second->HasFlag(LF_ACTIVE));

  // Taking out the current layer (as undo does) leaves the default current.
  CLayer* third = list->Add(new CLayer("Third", false));
  list->SetActiveLayer(third);
  ASSERT_EQ(GetCurrentLayer(), third);
  // Remove only takes the layer out of the list. The layer stays readable and belongs to the
  // caller, who deletes it below once the last check has used the pointer.
  EXPECT_TRUE(list->Remove(third));
  EXPECT_FALSE(third->HasFlag(LF_ACTIVE));
  // "Layer 1" was removed above, so the default that steps in is the second layer.
  EXPECT_EQ(GetCurrentLayer(), second);
  EXPECT_FALSE(list->Remove(third)) << "no longer in the list";
  delete third;
  GetGlobalLayerList(true);
}

TEST(LayerList, OptionsAndFlagsOnAllLayers) {
  ASSERT_NE(CurrentSettingsStore, nullptr);
  // The stored value is set before the list is built, so options left by other tests cannot reach
  // it.
  CurrentSettingsStore->SetInt("LayerOptions", 0);
  CLayerList list;
  CLayer* locked = list.Add(Named("Locked"));
  locked->SetFlag(LF_EDIT, false);
  EXPECT_EQ(CLayerList::GetLayerOptions(nullptr), 0);

  list.SetLayerOptions(kLayerOptionCollapse);
  EXPECT_EQ(list.GetLayerOptions(), kLayerOptionCollapse);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("LayerOptions", -1), 0)
      << "the collapse option alone is not written";
  list.SetLayerOptions(kLayerOptionEditAll);
  EXPECT_TRUE(locked->IsEditable());
  // The whole set of options is written, so the collapse bit set earlier goes along: 3 is both
  // options, and 2 is left once edit-all is cleared.
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("LayerOptions", -1), 3);

  list.ClearLayerOptions(kLayerOptionEditAll, false);
  EXPECT_TRUE(locked->IsEditable()) << "the panes leave the layers editable";
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("LayerOptions", -1), 2);
  list.SetLayerOptions(kLayerOptionEditAll);
  // With true the layers are locked too, including the default one, which was not locked before.
  list.ClearLayerOptions(kLayerOptionEditAll | kLayerOptionCollapse, true);
  EXPECT_FALSE(locked->IsEditable());
  EXPECT_FALSE(list.GetAt(0)->IsEditable());
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("LayerOptions", -1), 0);

  // The result counts the layers gone through and not the changes: new layers are closed already,
  // yet both count.
  EXPECT_EQ(list.SetFlagOnAll(LF_CLOSED), 2);
  EXPECT_FALSE(CLayer::IsOpen(locked));
  EXPECT_EQ(list.ClearFlagOnAll(LF_CLOSED), 2);
  EXPECT_TRUE(CLayer::IsOpen(locked));
  locked->SetMoveMarker(1);
  // Only one layer was given a marker here, but the result is again 2.
  EXPECT_EQ(list.ClearMoveMarkers(), 2);
  EXPECT_EQ(locked->MoveMarker, 0);
}

TEST(LayerList, ThePaneHearsOfCurrentLayerChangesAndOfEmptying) {
  std::vector<LayersPanelUpdate> heard;
  // The updater holds a reference to the local vector, so it has to be unset before the vector
  // goes out of scope.
  SetLayersPanelUpdater([&](LayersPanelUpdate what) { heard.push_back(what); });
  {
    CLayerList list;
    // Drops whatever building the list reported, so that the record starts with SetActiveLayer.
    heard.clear();
    list.SetActiveLayer(list.GetAt(0));
    list.RemoveAll();
  }
  SetLayersPanelUpdater(nullptr);
  // Repaint comes from SetActiveLayer, although that layer was current already; the first Empty
  // comes from RemoveAll and the second from the destructor at the closing brace.
  const std::vector<LayersPanelUpdate> expected{LayersPanelUpdate::Repaint,
                                                LayersPanelUpdate::Empty, LayersPanelUpdate::Empty};
  EXPECT_EQ(heard, expected) << "the destructor empties the pane too";
}

}  // namespace
