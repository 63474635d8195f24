/*
 * Hands out bitmaps from one shared pool and counts their holders. Make creates the object and
 * enters it in lists that are never shortened here; NewBitmap and Duplicate then add a lease, and
 * Release takes shares away until the lease is erased. IndexOf therefore tells whether a bitmap is
 * still leased, Made whether it ever came from this pool.
 */
#include "bitmaps/BitmapPool.h"

#include "services/settings/GlobalSettings.h"
#include "bitmaps/LeadBitmap.h"

CBitmapPool& CBitmapPool::Get() {
  // Never destroyed: blend records held by objects that outlive it at exit
  // (a static scene, the last layout) still give their bitmaps back to it.
  static CBitmapPool* const pool = new CBitmapPool();
  return *pool;
}

CLeadBitmap* CBitmapPool::Make() {
  objects_.push_back(std::make_unique<CLeadBitmap>());
  CLeadBitmap* bitmap = objects_.back().get();
  made_.insert(bitmap);
  allocated_.push_back(bitmap);
  return bitmap;
}

CLeadBitmap* CBitmapPool::NewBitmap() {
  CLeadBitmap* bitmap = Make();
  bitmap->Create(1, 1, Globals.NextGenerationEngine ? 32 : 1);
  leases_.push_back(Lease{bitmap, 1, 0, 0});
  return bitmap;
}

CLeadBitmap* CBitmapPool::Duplicate(const CLeadBitmap* bitmap) {
  if (IndexOf(bitmap) < 0) return nullptr;
  CLeadBitmap* copy = Make();
  copy->CopyFrom(*bitmap);
  if (!copy->IsAllocated()) {
    // The failed copy stays in the pool's object lists, but without a lease Release answers -1 for
    // it.
    copy->Free();
    return nullptr;
  }
  leases_.push_back(Lease{copy, 1, 0, 0});
  return copy;
}

int CBitmapPool::Release(CLeadBitmap* bitmap) {
  const int i = IndexOf(bitmap);
  if (i < 0) return -1;
  Lease& lease = leases_[static_cast<std::size_t>(i)];
  if (lease.count <= 0) return -1;
  --lease.count;
  ++lease.subs;
  if (lease.count > 0) return lease.count;
  removed_.push_back(bitmap);
  bitmap->Free();
  // Erasing moves the later leases down by one, so an index from IndexOf is stale after a last
  // release, and so is the reference taken above.
  leases_.erase(leases_.begin() + i);
  return 0;
}

int CBitmapPool::IndexOf(const CLeadBitmap* bitmap) const {
  if (!bitmap) return -1;
  for (std::size_t i = 0; i < leases_.size(); ++i)
    if (leases_[i].bitmap == bitmap) return static_cast<int>(i);
  return -1;
}

bool CBitmapPool::Made(const CLeadBitmap* bitmap) const { return made_.count(bitmap) != 0; }
