// One stroke of the single-line router: an ordered list of points. The first
// point is the stroke's left end (end code 1), the last its right end (end
// code 0). Reads out of range answer false and writes out of range do
// nothing, so every pass may treat empty and one-point strokes alike.
#pragma once

#include <vector>

#include "neon/router/StrokePoint.h"

class CStroke {
 public:
  CStroke() = default;

  void Add(const tagSTKPOINT& p) { m_points.push_back(p); }
  void InsertFirst(const tagSTKPOINT& p);
  // Inserts before the index; at or past the end the point is added last.
  void InsertAt(int index, const tagSTKPOINT& p);
  // Replaces the point at the index; nothing past the end.
  void SetAt(int index, const tagSTKPOINT& p);
  void SetFirst(const tagSTKPOINT& p) { SetAt(0, p); }
  void SetLast(const tagSTKPOINT& p) { SetAt(Count() - 1, p); }
  // False when the index is out of range (out untouched).
  bool GetAt(int index, tagSTKPOINT& out) const;
  bool GetFirst(tagSTKPOINT& out) const { return GetAt(0, out); }
  bool GetLast(tagSTKPOINT& out) const { return GetAt(Count() - 1, out); }
  // The first or last point by reference; null when empty.
  tagSTKPOINT* First() { return m_points.empty() ? nullptr : &m_points.front(); }
  tagSTKPOINT* Last() { return m_points.empty() ? nullptr : &m_points.back(); }
  void RemoveFirst();
  void RemoveLast();
  void RemoveAt(int index);
  void RemoveAll() { m_points.clear(); }
  // Keeps the points from `first` to `last`, both included.
  void KeepRange(int first, int last);
  int Count() const { return static_cast<int>(m_points.size()); }
  const std::vector<tagSTKPOINT>& Points() const { return m_points; }

 private:
  std::vector<tagSTKPOINT> m_points;
};
