#include "geometry/list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/core/logs/TraceCapture.h"

namespace {

// The values of the present items, walked with GetNext.
std::vector<int> Values(LIST& list) {
  std::vector<int> out;
  for (void* p = list.GetNext(nullptr); p; p = list.GetNext(p))
    out.push_back(*static_cast<int*>(p));
  return out;
}

// Items 0..n-1 (the number in the first four bytes, the rest zero) and
// their handles; the record given is as large as the list's data.
std::vector<void*> Fill(LIST& list, int n) {
  std::vector<void*> handles;
  std::vector<unsigned char> record(static_cast<std::size_t>(list.GetDataSize()) + sizeof(int));
  for (int i = 0; i < n; ++i) {
    std::memcpy(record.data(), &i, sizeof i);
    handles.push_back(list.AddTail(record.data()));
  }
  return handles;
}

TEST(List, NewListIsEmpty) {
  LIST list(28, nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_STREQ(list.GetName(), "HLIST:28");
  EXPECT_EQ(list.GetDataSize(), 28);
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.GetNext(nullptr), nullptr);
  EXPECT_EQ(list.GetBlockCount(), 0);
  EXPECT_FALSE(list.Contains(&list));
}

TEST(List, BlocksHoldEightThenFiftyOrTenItems) {
  struct Case {
    int dataSize, items, blocks;
  };
  for (Case c : {Case{28, 8, 1}, Case{28, 9, 2}, Case{28, 58, 2}, Case{28, 59, 3},
                 Case{392, 10, 1}, Case{392, 11, 2}, Case{391, 8, 1}, Case{391, 58, 2},
                 Case{391, 59, 3}}) {
    LIST list(c.dataSize, nullptr);
    std::vector<char> data(static_cast<std::size_t>(c.dataSize), 'x');
    for (int i = 0; i < c.items; ++i) ASSERT_NE(list.AddTail(data.data()), nullptr);
    EXPECT_EQ(list.GetBlockCount(), c.blocks) << c.dataSize << " x " << c.items;
    EXPECT_EQ(list.GetCount(), c.items);
  }
}

TEST(List, DataIsAlignedAndZeroFilledWithoutData) {
  for (int size : {1, 8, 28, 392}) {
    LIST list(size, nullptr);
    for (int i = 0; i < 60; ++i) {
      auto* p = static_cast<unsigned char*>(list.AddTail(nullptr));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(double), 0u);
      for (int b = 0; b < size; ++b) ASSERT_EQ(p[b], 0);
      std::memset(p, 0xff, static_cast<std::size_t>(size));  // must not reach the next item
    }
    EXPECT_EQ(list.GetCount(), 60);
  }
  LIST list(4, nullptr);
  void* p = list.AddTail();
  EXPECT_TRUE(list.ContainsPresent(p));
  EXPECT_EQ(list.GetIndex(p), 0);
  EXPECT_EQ(list.GetCurrent(), p);
  EXPECT_EQ(list.Remove(p), nullptr);
}

// Undelete brings back only an item marked deleted: a present item, a
// removed one or one twice removed stays as it is and the chain stays whole.
TEST(List, UndeleteRefusesItemsThatAreNotMarkedDeleted) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 4);
  EXPECT_EQ(list.Undelete(h[1]), 4);  // present already
  list.Remove(h[2]);
  list.Remove(h[3]);
  EXPECT_EQ(list.Undelete(h[2]), 2);  // removed: its links are stale
  EXPECT_EQ(list.Undelete(h[3]), 2);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.GetLast(), h[1]);
  list.Remove(h[1]);
  EXPECT_EQ(list.Undelete(h[1]), 1);
  EXPECT_EQ(Values(list), (std::vector<int>{0}));
  // The freed items are taken again whole.
  int value = 7;
  list.AddTail(&value);
  list.AddTail(&value);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 7, 7}));
  EXPECT_EQ(list.GetCount(), 3);
}

TEST(List, MarkDeletedAndUndelete) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 3);
  EXPECT_EQ(list.MarkDeleted(h[1]), h[2]);
  EXPECT_EQ(list.GetCurrent(), h[2]);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.IsDeleted(h[1]));
  EXPECT_TRUE(list.Contains(h[1]));
  EXPECT_FALSE(list.ContainsPresent(h[1]));
  EXPECT_EQ(list.GetNextAny(h[0]), h[1]);

  list.MarkDeleted(h[1]);  // a second mark lowers the count once only
  EXPECT_EQ(list.GetCount(), 2);

  EXPECT_EQ(list.Undelete(h[1]), 3);
  EXPECT_EQ(list.GetCurrent(), h[1]);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));

  // Marking the last item: the walk ends at the previous one.
  list.MarkDeleted(h[2]);
  EXPECT_EQ(list.GetLast(), h[1]);
  EXPECT_EQ(list.GetNext(h[1]), nullptr);

  int foreign = 5;
  EXPECT_EQ(list.MarkDeleted(nullptr), nullptr);
  LIST other(sizeof(int), nullptr);
  void* alien = other.AddTail(&foreign);
  EXPECT_EQ(list.MarkDeleted(alien), nullptr);
  EXPECT_EQ(other.GetCount(), 1);
}

TEST(List, RemoveReusesTheSameStorage) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 3);
  EXPECT_EQ(list.Remove(h[1]), h[2]);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_FALSE(list.Contains(h[1]));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 2}));
  int seven = 7;
  EXPECT_EQ(list.AddTail(&seven), h[1]);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 2, 7}));
  EXPECT_EQ(list.Remove(h[1]), nullptr);  // the last item: nothing follows
  EXPECT_EQ(list.Remove(h[1]), nullptr);  // no longer in the list
  EXPECT_EQ(list.GetCount(), 2);
}

// Membership is decided without walking the chain; pointers that are not
// items of the list's chain, from anywhere, must still be refused and never
// change the list.
TEST(List, MembershipRefusesForeignAndStalePointers) {
  for (int dataSize : {static_cast<int>(sizeof(int)), 500}) {
    LIST list(dataSize, nullptr);
    LIST other(dataSize, nullptr);
    std::vector<void*> h = Fill(list, 130);  // several blocks of either size
    std::vector<void*> o = Fill(other, 3);
    ASSERT_GT(list.GetBlockCount(), 2);
    list.MarkDeleted(h[5]);
    list.Remove(h[7]);
    std::vector<void*> items;
    list.ToPointerVector(items);
    items.erase(items.begin() + 2);  // h[2] leaves the chain
    list.RelinkFromVector(items);    // and so does the absent h[5]
    for (int i : {0, 1, 3, 8, 9, 49, 50, 51, 57, 58, 129})
      EXPECT_TRUE(list.Contains(h[i])) << dataSize << " " << i;

    int local = 0;
    char* inside = static_cast<char*>(h[60]);
    const void* foreign[] = {o[0], o[2], &local, inside + 1, inside - 1, inside + dataSize,
                             h[2], h[5], h[7]};
    const int count = list.GetCount();
    for (const void* p : foreign) {
      void* q = const_cast<void*>(p);
      EXPECT_FALSE(list.Contains(p)) << dataSize << " " << p;
      EXPECT_FALSE(list.ContainsPresent(p));
      EXPECT_EQ(list.Remove(q), nullptr);
      EXPECT_EQ(list.MarkDeleted(q), nullptr);
      EXPECT_EQ(list.MoveToAfter(q, h[0]), q);
      EXPECT_EQ(list.MoveToBefore(h[0], q), h[0]);
    }
    EXPECT_EQ(list.GetCount(), count);
    EXPECT_EQ(static_cast<int>(Values(list).size()), count);
    EXPECT_EQ(other.GetCount(), 3);

    // A freed item taken again is a member again.
    void* again = list.AddTail(nullptr);
    EXPECT_EQ(again, h[7]);
    EXPECT_TRUE(list.Contains(again));
    list.RemoveAll();
    EXPECT_FALSE(list.Contains(h[0]));
  }
}

TEST(List, GetAtAndGetIndex) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 4);
  list.MarkDeleted(h[1]);  // present: 0, 2, 3
  struct Case {
    int index;
    void* at;
  };
  for (Case c : {Case{-1, nullptr}, Case{0, h[0]}, Case{1, h[2]}, Case{2, h[3]}, Case{3, h[3]},
                 Case{10, h[3]}})
    EXPECT_EQ(list.GetAt(c.index), c.at) << c.index;
  EXPECT_EQ(list.GetIndex(nullptr), -1);
  EXPECT_EQ(list.GetIndex(h[0]), 0);
  EXPECT_EQ(list.GetIndex(h[2]), 1);
  EXPECT_EQ(list.GetIndex(h[3]), 2);
  for (void* p : {h[0], h[2], h[3]}) EXPECT_EQ(list.GetAt(list.GetIndex(p)), p);

  list.MarkDeleted(h[3]);  // the last item absent: past the end gives null
  EXPECT_EQ(list.GetAt(5), nullptr);
}

TEST(List, IterationMovesTheCursor) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 3);
  EXPECT_EQ(list.Rewind(), 3);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_EQ(list.Next(), h[0]);
  EXPECT_EQ(list.Next(), h[1]);
  EXPECT_EQ(list.GetCurrent(), h[1]);
  list.SetCurrent(h[2]);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.GetCurrent(), h[2]);
  EXPECT_EQ(list.PeekNext(h[0]), h[1]);
  EXPECT_EQ(list.GetCurrent(), h[2]);
  EXPECT_EQ(list.GetPrev(nullptr), h[2]);
  EXPECT_EQ(list.GetPrev(h[0]), nullptr);
}

TEST(List, MovesRelinkTheChain) {
  TraceCapture capture;
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 4);

  EXPECT_EQ(list.MoveToAfter(h[1], h[1]), h[1]);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  list.MoveToAfter(h[0], h[3]);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 0}));
  list.MoveToAfter(h[0], nullptr);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  list.MoveToBefore(h[3], h[0]);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 0, 1, 2}));
  list.MoveToBefore(h[2], nullptr);
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 0, 1}));
  list.MoveToTail(h[2]);
  list.MoveToHead(h[0]);
  EXPECT_EQ(list.GetCurrent(), h[0]);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(list.MoveItemAfter(h[0], h[2]), 0);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(list.GetLast(), h[0]);

  LIST other(sizeof(int), nullptr);
  int nine = 9;
  void* alien = other.AddTail(&nine);
  capture.Clear();
  list.MoveToAfter(alien, h[1]);
  list.MoveToAfter(h[1], alien);
  list.MoveToBefore(alien, nullptr);
  list.MoveToBefore(h[1], alien);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(capture.Connection(),
            "[@ASSERT] LIST::MoveToAfter(): pItem not present!\n"
            "[@ASSERT] LIST::MoveToAfter(): pAfter not present!\n"
            "[@ASSERT] LIST::MoveToBefore(): pItem not present!\n"
            "[@ASSERT] LIST::MoveToBefore(): pBefore not present!\n");
}

TEST(List, InsertBeforeAndAfter) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 2);
  int v = 5;
  void* a = list.InsertAfter(h[0], &v);
  v = 6;
  list.InsertBefore(h[0], &v);
  v = 7;
  list.InsertAfter(h[1], &v);
  v = 8;
  list.InsertAfter(nullptr, &v);
  EXPECT_EQ(Values(list), (std::vector<int>{6, 0, 5, 1, 7, 8}));
  EXPECT_EQ(list.GetCurrent(), list.GetLast());
  list.MarkDeleted(a);  // inserting next to an absent item
  v = 9;
  list.InsertAfter(a, &v);
  EXPECT_EQ(Values(list), (std::vector<int>{6, 0, 9, 1, 7, 8}));
  EXPECT_EQ(list.GetCount(), 6);
}

TEST(List, CopiesAndClones) {
  LIST source(sizeof(int), "ints");
  std::vector<void*> h = Fill(source, 3);
  source.MarkDeleted(h[1]);

  LIST* clone = source.Clone();
  EXPECT_STREQ(clone->GetName(), "ints");
  EXPECT_EQ(Values(*clone), (std::vector<int>{0, 2}));
  clone = LIST::Destroy(clone);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(LIST::Destroy(nullptr), nullptr);

  LIST target(sizeof(int), nullptr);
  int v = 42;
  target.AddTail(&v);
  LIST wide(8, nullptr);
  wide.AddTail(nullptr);
  target.CopyFrom(&wide);  // different data sizes: nothing happens
  target.AppendList(&wide);
  EXPECT_EQ(Values(target), (std::vector<int>{42}));
  target.AppendList(&source);
  EXPECT_EQ(Values(target), (std::vector<int>{42, 0, 2}));
  target.CopyFrom(&source);
  EXPECT_EQ(Values(target), (std::vector<int>{0, 2}));
  target.AppendList(&target);  // once, not for ever
  EXPECT_EQ(Values(target), (std::vector<int>{0, 2, 0, 2}));
  target.CopyFrom(&target);
  EXPECT_EQ(Values(target), (std::vector<int>{0, 2, 0, 2}));
}

// Moving hands the items and their storage over: the same items in order
// as a copy gives, every handle still valid (now in the target), the source
// empty and both lists still usable.
TEST(List, MoveAllFromHandsItemsOver) {
  LIST target(sizeof(int), nullptr);
  std::vector<void*> t = Fill(target, 60);  // more than one block each
  LIST source(sizeof(int), nullptr);
  std::vector<void*> h = Fill(source, 120);
  source.MarkDeleted(h[1]);   // absent items are not moved
  source.Remove(h[2]);        // nor free ones
  target.MarkDeleted(t[59]);  // the target's last item is absent
  const int blocks = target.GetBlockCount() + source.GetBlockCount();

  target.MoveAllFrom(&source);
  std::vector<int> expected;
  for (int i = 0; i < 59; ++i) expected.push_back(i);
  for (int i = 0; i < 120; ++i) {
    if (i != 1 && i != 2) expected.push_back(i);
  }
  EXPECT_EQ(Values(target), expected);
  EXPECT_EQ(target.GetCount(), 59 + 118);
  EXPECT_EQ(target.GetBlockCount(), blocks);
  EXPECT_EQ(target.GetCurrent(), h[119]);  // where appending copies leaves it
  EXPECT_EQ(target.GetPrev(h[0]), t[58]);  // the chain skips the absent t[59]
  for (int i : {0, 3, 49, 50, 119}) EXPECT_TRUE(target.ContainsPresent(h[i])) << i;
  EXPECT_FALSE(target.Contains(h[1]));
  EXPECT_FALSE(target.Contains(h[2]));

  EXPECT_EQ(source.GetCount(), 0);
  EXPECT_EQ(source.GetBlockCount(), 0);
  EXPECT_EQ(source.GetFirst(), nullptr);
  EXPECT_FALSE(source.Contains(h[0]));
  int seven = 7;
  ASSERT_NE(source.AddTail(&seven), nullptr);
  EXPECT_EQ(Values(source), (std::vector<int>{7}));

  // The moved-in free items serve the target's next additions, and removed
  // moved items are free again.
  EXPECT_EQ(target.Remove(h[119]), nullptr);
  void* again = target.AddTail(&seven);
  EXPECT_TRUE(again == h[119] || again == h[1] || again == h[2]);
  EXPECT_EQ(target.GetCount(), 59 + 118);

  // Into an empty list, from an empty one, from itself, from another size.
  LIST empty(sizeof(int), nullptr);
  empty.MoveAllFrom(&source);
  EXPECT_EQ(Values(empty), (std::vector<int>{7}));
  const int before = target.GetCount();
  target.MoveAllFrom(&source);
  target.MoveAllFrom(&target);
  LIST wide(8, nullptr);
  wide.AddTail(nullptr);
  target.MoveAllFrom(&wide);
  target.MoveAllFrom(nullptr);
  EXPECT_EQ(target.GetCount(), before);
  EXPECT_EQ(wide.GetCount(), 1);
}

TEST(List, CreateListRecordsNameAndSource) {
  LIST* list = CreateList(0x10004, "a-very-long-list-name", "/src/graphics/store.cpp", 77);
  EXPECT_EQ(list->GetDataSize(), 4);
  EXPECT_STREQ(list->GetName(), "a-very-long-list-n");
  EXPECT_STREQ(list->GetSourceFile(), "/src/graphics/store.cpp");
  EXPECT_EQ(list->GetSourceLine(), 77);
  list = LIST::Destroy(list);
  LIST* unnamed = CreateList(4, nullptr, nullptr, 0);
  EXPECT_STREQ(unnamed->GetName(), "genlist");
  LIST::Destroy(unnamed);
  LIST longName(4, "abcdefghijklmnopqrstuvwxyz");
  EXPECT_STREQ(longName.GetName(), "abcdefghijklmnopqrs");
}

TEST(List, RemoveAllEmptiesTheListForReuse) {
  LIST list(28, nullptr);
  Fill(list, 3);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetBlockCount(), 0);
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  Fill(list, 2);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));
}

TEST(List, PointerVectorRoundTrip) {
  LIST list(sizeof(int), nullptr);
  std::vector<void*> h = Fill(list, 4);
  list.MarkDeleted(h[2]);
  std::vector<void*> items;
  EXPECT_EQ(list.ToPointerVector(items), 3);
  std::vector<void*> reordered = {items[2], items[0]};  // drop one present item
  EXPECT_EQ(list.RelinkFromVector(reordered), 2);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 0}));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.RelinkFromVector({}), 2);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 0}));
}

}  // namespace
