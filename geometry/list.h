// LIST: the program's general container, a doubly linked list of fixed-size
// items taken from blocks of many items at a time.
//
// - Items hold their data by value: the list copies the caller's bytes in
//   and out and never runs a constructor or destructor of what it holds.
// - An item is named by the address of its data (its handle). The item's
//   header lies right in front of it, so every operation reaches the item
//   in constant time, and the handle stays valid while the item exists.
// - An item is present or absent. An absent item keeps its place, data and
//   handle, is skipped by ordinary iteration and counting, and can be made
//   present again in the same place (undo of deletions relies on this).
//
// A list belongs to one thread at a time; only the taking of storage blocks
// is serialised, by one process-wide lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class LIST {
 public:
  // Item size is derived from the data size; blocks are taken as items come.
  // Without a name the list is called "HLIST:<data size>".
  explicit LIST(int dataSize, const char* name = nullptr);
  virtual ~LIST();
  LIST(const LIST&) = delete;
  LIST& operator=(const LIST&) = delete;

  // Frees the list when it exists; always null, so that callers clear their
  // pointer in the same statement: list = LIST::Destroy(list).
  static LIST* Destroy(LIST* list);

  // Frees every block: the list is empty, with no cursor and no free items.
  void RemoveAll();
  // A new list of the same data size and name holding copies of the present
  // items in order. Walks with Rewind and Next, so the cursor moves.
  LIST* Clone();
  // With the same data size: empties this list and appends copies of the
  // source's present items; otherwise nothing happens.
  void CopyFrom(const LIST* source);
  // The same without emptying first.
  void AppendList(const LIST* source);
  // Moves the source's present items, in order, to the end of this list
  // without copying them: the same items as AppendList gives, and the source
  // is left empty (as RemoveAll leaves it). Handles of the moved items stay
  // valid and now name items of this list. Nothing happens for the list
  // itself or a source of another data size.
  void MoveAllFrom(LIST* source);

  // Queries.
  int GetCount() const { return count_; }
  int GetDataSize() const { return dataSize_; }
  // Only the tests call it; defined in tests/support/probes.
  bool IsDeleted(const void* item) const;
  // True when the handle names an item of this list's chain (present or not).
  // Any pointer may be asked about: it is first looked up among the list's
  // storage blocks (logarithmic in their number), and only an address that
  // is an item of one of them is read.
  bool Contains(const void* item) const;
  bool ContainsPresent(const void* item) const;
  // -1 for null; else the number of present items after the first item up to
  // and including this one (its position among the present items when the
  // first item is present).
  int GetIndex(const void* item) const;
  const char* GetName() const { return name_; }
  const char* GetSourceFile() const { return sourceFile_; }
  int GetSourceLine() const { return sourceLine_; }
  // Diagnostics: the number of storage blocks held.
  // Only the tests call it; defined in tests/support/probes.
  int GetBlockCount() const;

  // Insertion: returns the new present item's handle (the cursor is set to
  // it), or null when no storage could be had.
  void* AddTail(const void* data = nullptr);
  void* InsertAfter(void* item, const void* data);
  void* InsertBefore(void* item, const void* data);
  // AddTail for a record the caller constructs in the new item at once:
  // the item's bytes are left as the storage had them instead of zeroed.
  void* AddTailForConstruction();

  // Iteration. Walks skip absent items (the ...Any forms do not); a walk
  // that runs off the end gives null and clears the cursor.
  int Rewind();
  void* Next();
  void* GetFirst() {
    cursor_ = PresentAtOrAfter(first_);
    return DataOf(cursor_);
  }
  void* GetLast();
  void* GetNext(void* item) {
    if (!item) return GetFirst();
    Item* i = ItemOf(item);
    if (!i->next) {
      cursor_ = i;
      return nullptr;
    }
    cursor_ = PresentAtOrAfter(i->next);
    return DataOf(cursor_);
  }
  void* GetPrev(void* item) {
    if (!item) return GetLast();
    Item* i = ItemOf(item);
    if (!i->prev) {
      cursor_ = i;
      return nullptr;
    }
    cursor_ = PresentAtOrBefore(i->prev);
    return DataOf(cursor_);
  }
  void* PeekNext(void* item) const;
  void* GetNextAny(void* item);
  void* GetCurrent() const;
  void SetCurrent(void* item);
  void* GetAt(int index);

  // Removal and reordering.
  void* MarkDeleted(void* item);
  int Undelete(void* item);
  void* Remove(void* item);
  void MoveToHead(void* item);
  void MoveToTail(void* item);
  void* MoveToAfter(void* item, void* after);
  void* MoveToBefore(void* item, void* before);
  int MoveItemAfter(void* item, void* after);
  int ToPointerVector(std::vector<void*>& items) const;
  int RelinkFromVector(const std::vector<void*>& items);

 protected:
  // AddTail for a list whose records are all of one type, known where the
  // call is compiled (Size is the list's data size): the record is copied
  // inline, as the walks are inlined, for lists filled element by element.
  template <std::size_t Size>
  void* AddTailRecord(const void* data) {
    if (Size != static_cast<std::size_t>(dataSize_)) return AddTail(data);
    if (!free_ && !AllocBlock()) return nullptr;
    Item* item = free_;
    free_ = item->next;
    LinkTail(item);
    item->present = 1;
    item->linked = 1;
    ++count_;
    cursor_ = item;
    void* out = DataOf(item);
    std::memcpy(out, data, Size);
    return out;
  }

 private:
  friend LIST* CreateList(int dataSize, const char* name, const char* sourceFile, int sourceLine);
  // Every item begins with its header: the previous and next links (machine
  // pointers), the present flag and the linked flag (set while the item is
  // in the list's chain, present or not; clear while it is free or left out
  // of the chain). The data does not follow the flag bytes directly: it
  // starts at the next multiple of 8 bytes, and items are a multiple of 8
  // bytes long, so that the records kept in lists (doubles, pointers, whole
  // graphics) are aligned as their types require. The header is here so
  // that the walks above are inlined: they are the inner loop of every
  // operation on a vector list.
  struct Item {
    Item* prev;
    Item* next;
    std::uint8_t present;
    std::uint8_t linked;
  };
  struct Block;
  static constexpr std::size_t kDataAlign = 8;
  static constexpr std::size_t kDataOffset =
      (2 * sizeof(void*) + 2 + kDataAlign - 1) / kDataAlign * kDataAlign;

  static Item* ItemOf(const void* data) {
    return reinterpret_cast<Item*>(const_cast<char*>(static_cast<const char*>(data)) - kDataOffset);
  }
  static void* DataOf(Item* item) {
    return item ? reinterpret_cast<char*>(item) + kDataOffset : nullptr;
  }
  // Links an item that is in no chain after the last one.
  void LinkTail(Item* item) {
    item->next = nullptr;
    item->prev = last_;
    if (last_)
      last_->next = item;
    else
      first_ = item;
    last_ = item;
  }
  static Item* PresentAtOrAfter(Item* item) {
    while (item && !item->present) item = item->next;
    return item;
  }
  static Item* PresentAtOrBefore(Item* item) {
    while (item && !item->present) item = item->prev;
    return item;
  }

  bool AllocBlock();
  int ItemsPerBlock() const;
  Item* ItemInBlocks(const void* data) const;
  Item* TakeFreeItem();
  void* Finish(Item* item, const void* data);
  // Marks a taken item present and current; answers its data.
  void* MarkPresent(Item* item);
  void Unlink(Item* item);
  void LinkAfter(Item* item, Item* after);
  void LinkBefore(Item* item, Item* before);

  char name_[20] = {};
  char sourceFile_[260] = {};
  std::int32_t sourceLine_ = 0;
  // The storage blocks in ascending address order, for the membership test.
  std::vector<Block*> blocks_;
  std::int32_t itemSize_ = 0;  // bytes per item: header and data, aligned
  std::int32_t count_ = 0;
  Item* cursor_ = nullptr;
  Item* first_ = nullptr;
  Item* last_ = nullptr;
  Item* free_ = nullptr;
  std::int32_t dataSize_ = 0;
};

// Allocates a list (the data size taken as a 16-bit unsigned value) and
// records its name (at most 18 characters, "genlist" without one) and the
// creating source file and line.
LIST* CreateList(int dataSize, const char* name, const char* sourceFile, int sourceLine);
