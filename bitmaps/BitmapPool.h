// The program-wide owner of shared bitmaps. Every pooled bitmap has a
// lease with a reference count; holders give their share back through
// Release, and the last release frees the pixels. The bitmap objects
// themselves stay (empty) at their addresses until the program ends, so a
// stale pointer never names a newer bitmap, and the pool lists every
// bitmap it made and every bitmap it freed.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

class CLeadBitmap;

class CBitmapPool {
 public:
  struct Lease {
    CLeadBitmap* bitmap = nullptr;
    int count = 0;
    int adds = 0;
    int subs = 0;
  };

  CBitmapPool() = default;
  CBitmapPool(const CBitmapPool&) = delete;
  CBitmapPool& operator=(const CBitmapPool&) = delete;

  // The program's pool.
  static CBitmapPool& Get();

  // A new pooled bitmap of 1 x 1 pixel (32 bits in the raster engine's
  // mode, else 1 bit) with a lease of count 1.
  CLeadBitmap* NewBitmap();
  // NewBitmap with a new main surface, made at the size (creation flags 0)
  // when both width and height are non-zero, else without pixels.
  CLeadBitmap* NewSurfaceBitmap(int width, int height);
  // A new pooled copy of a pooled bitmap; null when the bitmap is not
  // pooled or the copy holds no pixels (the failed copy gets no lease).
  CLeadBitmap* Duplicate(const CLeadBitmap* bitmap);
  // One more share: the new count, 0 for a bitmap that is not pooled.
  // Only the tests call it; defined in tests/support/probes.
  int AddRef(const CLeadBitmap* bitmap);
  // One share less: the remaining count, 0 when the pixels were freed, -1
  // for a bitmap without a lease (not pooled or already freed).
  int Release(CLeadBitmap* bitmap);
  // The count, -1 without a lease. Only the tests call it; defined in
  // tests/support/probes.
  int GetRefCount(const CLeadBitmap* bitmap) const;
  // The index of the bitmap's lease, -1 without one.
  int IndexOf(const CLeadBitmap* bitmap) const;
  // The pool made this bitmap object (leased or freed): it is never
  // deleted by its holders.
  bool Made(const CLeadBitmap* bitmap) const;
  // The sum of all counts. Only the tests call it; defined in
  // tests/support/probes.
  int TotalRefCount() const;

  const std::vector<Lease>& Leases() const { return leases_; }
  const std::vector<CLeadBitmap*>& Allocated() const { return allocated_; }
  const std::vector<CLeadBitmap*>& Removed() const { return removed_; }

 private:
  CLeadBitmap* Make();

  std::vector<Lease> leases_;
  std::vector<CLeadBitmap*> allocated_;
  std::vector<CLeadBitmap*> removed_;
  std::vector<std::unique_ptr<CLeadBitmap>> objects_;
  std::unordered_set<const CLeadBitmap*> made_;
};
