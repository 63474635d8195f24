// VECARRAY: the elements of a vector list copied into an array, for code that
// needs them by index. It owns its copies and shares nothing with the list.
#pragma once

#include <vector>

#include "geometry/vec.h"

class VECLIST;

class VECARRAY {
 public:
  VECARRAY() = default;
  explicit VECARRAY(VECLIST& list) { Fill(list); }
  VECARRAY(const VECARRAY& other) = default;
  VECARRAY& operator=(const VECARRAY& other) = default;

  void CopyFrom(const VECARRAY& other) { elements_ = other.elements_; }
  // Empties the array and refills it with the list's elements in order.
  int Fill(VECLIST& list);
  // A new "VEC" list holding copies of the elements, for the caller to free.
  VECLIST* ToVecList() const;

  int GetCount() const { return static_cast<int>(elements_.size()); }
  VEC& operator[](int i) { return elements_[static_cast<std::size_t>(i)]; }
  const VEC& operator[](int i) const { return elements_[static_cast<std::size_t>(i)]; }
  VEC* Data() { return elements_.data(); }
  const VEC* Data() const { return elements_.data(); }
  void Add(const VEC& v) { elements_.push_back(v); }

  // ---- Appending, bounds, containment and open loops.
  // Room for the list's count is reserved first; both return the size.
  int AppendList(VECLIST& list);
  // Appends a copy and returns the new last element.
  VEC& PushBack(const VEC& v);
  // Bounds of the drawable elements, each from the end point of the element
  // before it (the first from its own); all zeros for an empty array.
  FRECT GetBounds() const;
  // VECLIST::IsPointInside over the elements; with useFlags each containing
  // loop counts by the direction bit of its end element, and the point is
  // inside when an odd number of loops counted.
  bool IsPointInside(float x, float y, bool useFlags) const;
  // Removes every loop whose end element does not end on its start point;
  // returns how many.
  int RemoveOpenLoops();

 private:
  std::vector<VEC> elements_;
};
