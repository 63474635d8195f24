#include "geometry/list.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>

#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"

// The list's bookkeeping figures are those of the stored design: two links
// and the present flag plus the data size (the item header is in list.h).
// A storage block is its item count, then its items one after another; the
// count takes 16 bytes so that the items keep the alignment of the block.
struct LIST::Block {
  std::int32_t items;
};

namespace {

constexpr std::size_t RoundUp(std::size_t n) {
  constexpr std::size_t align = 8;
  return (n + align - 1) / align * align;
}

// Items per block: 50, or 10 for items of more than 391 data bytes (items
// larger than 400 bytes with the 9-byte header of the stored design).
constexpr int kItemsPerBlock = 50;
constexpr int kItemsPerLargeBlock = 10;
constexpr int kLargeDataSize = 391;
// A list's first block holds 8 small items, the later ones 50: most lists
// (a graphic's vectors, a path's points) hold a few, and a block of 50 that
// is written through at its making costs its pages for every one of them.
constexpr int kItemsInFirstBlock = 8;
constexpr std::size_t kBlockHeader = 16;

std::mutex& BlockLock() {
  static std::mutex lock;
  return lock;
}

void CopyName(char* to, std::size_t size, const char* from, std::size_t maxChars) {
  SafeStrCopy(to, from, std::min(size, maxChars + 1));
}

}  // namespace

// ---- Creation and destruction -------------------------------------------

LIST::LIST(int dataSize, const char* name) {
  dataSize_ = std::clamp(dataSize, 0, INT_MAX / 2);
  itemSize_ = static_cast<std::int32_t>(RoundUp(kDataOffset + static_cast<std::size_t>(dataSize_)));
  if (name)
    CopyName(name_, sizeof(name_), name, 19);
  else
    std::snprintf(name_, sizeof(name_), "HLIST:%d", dataSize_);
  // The first block is taken with the first item: many lists stay empty or
  // are filled by taking another list's blocks over.
}

LIST::~LIST() { RemoveAll(); }

LIST* CreateList(int dataSize, const char* name, const char* sourceFile, int sourceLine) {
  LIST* list = new LIST(static_cast<std::uint16_t>(dataSize), nullptr);
  CopyName(list->name_, sizeof(list->name_), name ? name : "genlist", 18);
  CopyName(list->sourceFile_, sizeof(list->sourceFile_), sourceFile ? sourceFile : "", 259);
  list->sourceLine_ = sourceLine;
  return list;
}

LIST* LIST::Destroy(LIST* list) {
  delete list;
  return nullptr;
}

void LIST::RemoveAll() {
  for (Block* block : blocks_) std::free(block);
  blocks_.clear();
  count_ = 0;
  cursor_ = first_ = last_ = free_ = nullptr;
}

LIST* LIST::Clone() {
  LIST* copy = new LIST(dataSize_, name_);
  Rewind();
  while (void* data = Next()) copy->AddTail(data);
  return copy;
}

void LIST::CopyFrom(const LIST* source) {
  if (!source || source->dataSize_ != dataSize_) return;
  if (source != this) {
    RemoveAll();
    AppendList(source);
    return;
  }
  // Copying a list onto itself keeps its present items.
  std::vector<char> saved;
  for (Item* item = first_; item; item = item->next) {
    if (!item->present) continue;
    const char* data = static_cast<const char*>(DataOf(item));
    saved.insert(saved.end(), data, data + dataSize_);
  }
  RemoveAll();
  for (std::size_t at = 0; at < saved.size(); at += static_cast<std::size_t>(dataSize_))
    AddTail(saved.data() + at);
}

void LIST::AppendList(const LIST* source) {
  if (!source || source->dataSize_ != dataSize_) return;
  // Stop at the source's last item as it is now, so that appending a list to
  // itself copies it once.
  Item* end = source->last_;
  for (Item* item = source->first_; item; item = item->next) {
    if (item->present) AddTail(DataOf(item));
    if (item == end) break;
  }
}

void LIST::MoveAllFrom(LIST* source) {
  if (!source || source == this || source->dataSize_ != dataSize_) return;
  // The blocks change hands: both lists have items of one size, so a block
  // of either serves the other. The table is made room in first, so that a
  // failure leaves both lists as they were and the items are copied instead.
  try {
    blocks_.reserve(blocks_.size() + source->blocks_.size());
  } catch (const std::bad_alloc&) {
    AppendList(source);
    source->RemoveAll();
    return;
  }
  // Absent items of the source are not appended: they join its free items.
  for (Item* item = source->first_; item;) {
    Item* following = item->next;
    if (!item->present) {
      source->Unlink(item);
      item->linked = 0;
      item->next = source->free_;
      source->free_ = item;
    }
    item = following;
  }
  if (Item* head = source->first_) {
    head->prev = last_;
    if (last_)
      last_->next = head;
    else
      first_ = head;
    last_ = source->last_;
    count_ += source->count_;
    // As the last AddTail of a copy would leave it.
    cursor_ = last_;
  }
  if (Item* freeHead = source->free_) {
    Item* tail = freeHead;
    while (tail->next) tail = tail->next;
    tail->next = free_;
    free_ = freeHead;
  }
  const auto middle = static_cast<std::ptrdiff_t>(blocks_.size());
  blocks_.insert(blocks_.end(), source->blocks_.begin(), source->blocks_.end());
  std::inplace_merge(blocks_.begin(), blocks_.begin() + middle, blocks_.end(), std::less<Block*>());
  source->blocks_.clear();
  source->count_ = 0;
  source->cursor_ = source->first_ = source->last_ = source->free_ = nullptr;
}

// ---- Storage --------------------------------------------------------------

int LIST::ItemsPerBlock() const {
  return dataSize_ > kLargeDataSize ? kItemsPerLargeBlock : kItemsPerBlock;
}

bool LIST::AllocBlock() {
  std::lock_guard guard(BlockLock());
  const int n = dataSize_ <= kLargeDataSize && blocks_.empty() ? kItemsInFirstBlock : ItemsPerBlock();
  const std::size_t stride = static_cast<std::size_t>(itemSize_);
  auto* block = static_cast<Block*>(std::malloc(kBlockHeader + stride * n));
  bool filed = block != nullptr;
  if (filed) {
    block->items = n;
    // Blocks are filed by address; new blocks usually come after the others.
    auto at = std::upper_bound(blocks_.begin(), blocks_.end(), block, std::less<Block*>());
    try {
      blocks_.insert(at, block);
    } catch (const std::bad_alloc&) {
      std::free(block);
      filed = false;
    }
  }
  if (!filed) {
    DebugOut("List: out of memory!");
    DebugOut("LIST - memory allocation failed (Lock)");
    return false;
  }

  char* items = reinterpret_cast<char*>(block) + kBlockHeader;
  for (int i = 0; i < n; ++i) {
    Item* item = reinterpret_cast<Item*>(items + stride * i);
    item->prev = nullptr;
    item->next = i + 1 < n ? reinterpret_cast<Item*>(items + stride * (i + 1)) : nullptr;
    item->present = 0;
    item->linked = 0;
  }
  // The free list was empty when a block is taken; the block's items are
  // put in front of whatever is there all the same.
  reinterpret_cast<Item*>(items + stride * (n - 1))->next = free_;
  free_ = reinterpret_cast<Item*>(items);
  return true;
}

LIST::Item* LIST::ItemInBlocks(const void* data) const {
  // Addresses are compared as integers: the pointer may come from anywhere.
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  auto after = std::upper_bound(
      blocks_.begin(), blocks_.end(), at,
      [](std::uintptr_t a, const Block* b) { return a < reinterpret_cast<std::uintptr_t>(b); });
  if (after == blocks_.begin()) return nullptr;
  const Block* block = *(after - 1);
  const auto firstData = reinterpret_cast<std::uintptr_t>(block) + kBlockHeader + kDataOffset;
  if (at < firstData) return nullptr;
  const std::uintptr_t offset = at - firstData;
  const auto stride = static_cast<std::uintptr_t>(itemSize_);
  if (offset % stride != 0 || offset / stride >= static_cast<std::uintptr_t>(block->items))
    return nullptr;
  return ItemOf(data);
}

LIST::Item* LIST::TakeFreeItem() {
  if (!free_ && !AllocBlock()) return nullptr;
  Item* item = free_;
  free_ = item->next;
  item->prev = item->next = nullptr;
  return item;
}

void* LIST::MarkPresent(Item* item) {
  item->present = 1;
  item->linked = 1;
  ++count_;
  cursor_ = item;
  return DataOf(item);
}

void* LIST::Finish(Item* item, const void* data) {
  void* out = MarkPresent(item);
  if (data)
    std::memcpy(out, data, static_cast<std::size_t>(dataSize_));
  else
    std::memset(out, 0, static_cast<std::size_t>(dataSize_));
  return out;
}

void LIST::Unlink(Item* item) {
  if (item->prev)
    item->prev->next = item->next;
  else
    first_ = item->next;
  if (item->next)
    item->next->prev = item->prev;
  else
    last_ = item->prev;
  item->prev = item->next = nullptr;
}

void LIST::LinkAfter(Item* item, Item* after) {
  item->prev = after;
  item->next = after->next;
  if (after->next)
    after->next->prev = item;
  else
    last_ = item;
  after->next = item;
}

void LIST::LinkBefore(Item* item, Item* before) {
  item->next = before;
  item->prev = before->prev;
  if (before->prev)
    before->prev->next = item;
  else
    first_ = item;
  before->prev = item;
}

// ---- Queries --------------------------------------------------------------

bool LIST::Contains(const void* item) const {
  if (!item) return false;
  const Item* i = ItemInBlocks(item);
  return i && i->linked;
}

bool LIST::ContainsPresent(const void* item) const {
  return Contains(item) && ItemOf(item)->present;
}

int LIST::GetIndex(const void* item) const {
  if (!item) return -1;
  int index = 0;
  for (const Item* i = ItemOf(item); i->prev; i = i->prev) index += i->present;
  return index;
}

// ---- Insertion -----------------------------------------------------------

void* LIST::AddTail(const void* data) {
  Item* item = TakeFreeItem();
  if (!item) return nullptr;
  LinkTail(item);
  return Finish(item, data);
}

void* LIST::AddTailForConstruction() {
  Item* item = TakeFreeItem();
  if (!item) return nullptr;
  LinkTail(item);
  return MarkPresent(item);
}

void* LIST::InsertAfter(void* item, const void* data) {
  if (!item) return AddTail(data);
  Item* fresh = TakeFreeItem();
  if (!fresh) return nullptr;
  LinkAfter(fresh, ItemOf(item));
  return Finish(fresh, data);
}

void* LIST::InsertBefore(void* item, const void* data) {
  if (!item) return AddTail(data);
  Item* fresh = TakeFreeItem();
  if (!fresh) return nullptr;
  LinkBefore(fresh, ItemOf(item));
  return Finish(fresh, data);
}

// ---- Iteration ------------------------------------------------------------

int LIST::Rewind() {
  cursor_ = nullptr;
  return count_;
}

void* LIST::Next() {
  if (!cursor_) {
    cursor_ = PresentAtOrAfter(first_);
    return DataOf(cursor_);
  }
  if (!cursor_->next) return nullptr;
  cursor_ = PresentAtOrAfter(cursor_->next);
  return DataOf(cursor_);
}

void* LIST::GetLast() {
  cursor_ = PresentAtOrBefore(last_);
  return DataOf(cursor_);
}

void* LIST::PeekNext(void* item) const {
  if (!item) return DataOf(PresentAtOrAfter(first_));
  Item* i = ItemOf(item);
  return i->next ? DataOf(PresentAtOrAfter(i->next)) : nullptr;
}

void* LIST::GetNextAny(void* item) {
  if (!item) {
    cursor_ = first_;
    return DataOf(cursor_);
  }
  Item* i = ItemOf(item);
  if (!i->next) {
    cursor_ = i;
    return nullptr;
  }
  cursor_ = i->next;
  return DataOf(cursor_);
}

void* LIST::GetCurrent() const { return DataOf(cursor_); }

void LIST::SetCurrent(void* item) { cursor_ = item ? ItemOf(item) : nullptr; }

void* LIST::GetAt(int index) {
  if (index < 0 || !first_) return nullptr;
  Item* i = first_;
  int sum = 0;
  while (sum != index && i->next) {
    i = i->next;
    sum += i->present;
  }
  cursor_ = PresentAtOrAfter(i);
  return DataOf(cursor_);
}

// ---- Removal and reordering -----------------------------------------------

void* LIST::MarkDeleted(void* item) {
  if (!Contains(item)) return nullptr;
  Item* i = ItemOf(item);
  if (i->present) {
    i->present = 0;
    --count_;
  }
  cursor_ = i->next;
  return DataOf(PresentAtOrAfter(i->next));
}

int LIST::Undelete(void* item) {
  if (!item) return count_;
  // Only an item marked deleted comes back. One that is present already,
  // was removed (its links are stale, it may sit in the free chain) or
  // belongs to no block of this list would be linked in from links that
  // no longer hold and corrupt the chain.
  if (!Contains(item)) {
    TraceMsg("LIST::Undelete: the item is not in the list; refused");
    return count_;
  }
  Item* i = ItemOf(item);
  if (i->present) {
    TraceMsg("LIST::Undelete: the item is present already; refused");
    return count_;
  }
  if (i->prev)
    i->prev->next = i;
  else
    first_ = i;
  if (i->next)
    i->next->prev = i;
  else
    last_ = i;
  i->linked = 1;
  if (!i->present) {
    i->present = 1;
    ++count_;
  }
  cursor_ = i;
  return count_;
}

void* LIST::Remove(void* item) {
  if (!Contains(item)) return nullptr;
  Item* i = ItemOf(item);
  Item* following = i->next;
  Unlink(i);
  if (i->present) --count_;
  i->present = 0;
  i->linked = 0;
  i->next = free_;
  free_ = i;
  cursor_ = following;
  return DataOf(PresentAtOrAfter(following));
}

void LIST::MoveToHead(void* item) {
  if (!item) return;
  Item* i = ItemOf(item);
  cursor_ = i;
  if (first_ == i) return;
  Unlink(i);
  LinkBefore(i, first_);
}

void LIST::MoveToTail(void* item) {
  if (!item) return;
  Item* i = ItemOf(item);
  cursor_ = i;
  if (last_ == i) return;
  Unlink(i);
  LinkAfter(i, last_);
}

void* LIST::MoveToAfter(void* item, void* after) {
  if (!Contains(item)) {
    TraceMsgUngated("[@ASSERT] LIST::MoveToAfter(): pItem not present!");
    return item;
  }
  if (after && !Contains(after)) {
    TraceMsgUngated("[@ASSERT] LIST::MoveToAfter(): pAfter not present!");
    return item;
  }
  if (item == after) return item;
  if (!after) {
    MoveToHead(item);
    return item;
  }
  Item* i = ItemOf(item);
  Unlink(i);
  LinkAfter(i, ItemOf(after));
  cursor_ = i;
  return item;
}

void* LIST::MoveToBefore(void* item, void* before) {
  if (!Contains(item)) {
    TraceMsgUngated("[@ASSERT] LIST::MoveToBefore(): pItem not present!");
    return item;
  }
  if (before && !Contains(before)) {
    TraceMsgUngated("[@ASSERT] LIST::MoveToBefore(): pBefore not present!");
    return item;
  }
  if (item == before) return item;
  if (!before) {
    MoveToHead(item);
    return item;
  }
  Item* i = ItemOf(item);
  Unlink(i);
  LinkBefore(i, ItemOf(before));
  cursor_ = i;
  return item;
}

int LIST::MoveItemAfter(void* item, void* after) {
  MoveToAfter(item, after);
  return 0;
}

int LIST::ToPointerVector(std::vector<void*>& items) const {
  items.clear();
  for (Item* i = first_; i; i = i->next) {
    if (i->present) items.push_back(DataOf(i));
  }
  return static_cast<int>(items.size());
}

int LIST::RelinkFromVector(const std::vector<void*>& items) {
  if (items.empty()) return count_;
  // Items left out of the vector leave the chain.
  for (Item* i = first_; i; i = i->next) i->linked = 0;
  Item* previous = nullptr;
  int present = 0;
  for (void* data : items) {
    Item* i = ItemOf(data);
    i->linked = 1;
    i->prev = previous;
    if (previous) previous->next = i;
    previous = i;
    present += i->present;
  }
  previous->next = nullptr;
  first_ = ItemOf(items.front());
  last_ = previous;
  // Items left out of the vector are out of the chain: the count follows.
  count_ = present;
  return count_;
}
