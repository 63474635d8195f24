// CSavecVector: the segments of a vector list in an array, for code that
// needs them by index. It owns its segments; their element pointers point
// into the list and are valid only while that list is unchanged.
#pragma once

#include <vector>

#include "geometry/savec/savec.h"

class VECLIST;

class CSavecVector {
 public:
  CSavecVector() = default;
  // The list's segments and part-marker entries (VECLIST::ToSAVECVector).
  explicit CSavecVector(VECLIST& list);

  int GetCount() const { return static_cast<int>(segments_.size()); }
  SAVEC& operator[](int i) { return segments_[static_cast<std::size_t>(i)]; }
  const SAVEC& operator[](int i) const { return segments_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<SAVEC> segments_;
};
