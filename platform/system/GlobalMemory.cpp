/*
 * Keeps memory blocks on the C++ heap: a handle points to a record that holds the bytes and a lock
 * count, which GlobalLock raises and GlobalUnlock lowers.
 */
#include "platform/system/GlobalMemory.h"

#include <new>
#include <vector>

struct GlobalMemoryRecord {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

HGLOBAL GlobalAlloc(UINT, std::size_t size) {
  auto* block = new (std::nothrow) GlobalMemoryRecord;
  if (!block) return nullptr;
  // The record exists by now, so a failed allocation of its bytes must delete it before null is
  // returned.
  try {
    block->bytes.assign(size, 0);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  return block;
}

void* GlobalLock(HGLOBAL block) {
  if (!block) return nullptr;
  ++block->locks;
  // A block of no bytes still has an address to lock.
  return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
  if (!block || block->locks == 0) return FALSE;
  // TRUE means that locks remain: after two locks the first unlock answers TRUE and the second
  // FALSE.
  return --block->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  delete block;
  return nullptr;
}
