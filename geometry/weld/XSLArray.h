// The sweep index of a weld's line list: one entry per line, holding the
// line's smaller x as the key, kept sorted by key for the sweeps over the
// lines.
#pragma once

#include <cstdint>
#include <vector>

struct CXSL {
  std::int32_t key = 0;    // the smaller of the line's two x
  std::int32_t index = 0;  // the line
};

class CXSLArray {
 public:
  CXSLArray() = default;
  virtual ~CXSLArray() = default;
  CXSLArray(const CXSLArray&) = default;
  CXSLArray& operator=(const CXSLArray&) = default;

  int GetCount() const { return static_cast<int>(items_.size()); }
  const CXSL& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
  CXSL& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  // Appends, growing the storage when it is full (CWeldContext::GrownCapacity).
  // Inline: the converter appends an entry for every line it makes.
  [[gnu::always_inline]] void Add(const CXSL& entry, int growthStep) {
    if (items_.size() == items_.capacity()) Grow(growthStep);
    items_.push_back(entry);
  }
  void Reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }
  int Capacity() const { return static_cast<int>(items_.capacity()); }
  void Clear() { items_.clear(); }
  void Swap(CXSLArray& other) { items_.swap(other.items_); }
  // Ascending keys; equal keys keep their order.
  void SortByKey();
  bool IsSorted() const;
  // Keeps the first count entries.
  void Truncate(int count);
  // Both this index and the other hold distinct lines in ascending order of
  // key, equal keys by line; the other's entries are merged in, in that
  // order.
  void MergeSorted(const CXSLArray& other);

  // Two fields the weld never reads; -1 after construction.
  std::int32_t reserved1 = -1;
  std::int32_t reserved2 = -1;

 private:
  void Grow(int growthStep);
  // SortByKey for an index of fewer than 1,024 entries.
  void SortSmall();
  // Sorts by merging the runs of rising and falling keys when there are
  // few; false, the order of equal keys unchanged, when there are more.
  bool MergeRuns();

  std::vector<CXSL> items_;
};
