// The vector elements a cut of a graphic's curves into chords was made
// from, kept byte for byte beside what the cut gave, so that a later cut of
// the same elements (a graphic moved, turned or only marked for
// regeneration) can take the chords it gave instead of cutting again. Both
// drawing engines keep their cuts so.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "geometry/vec.h"
#include "geometry/veclist.h"

// The vector elements are those kept, byte for byte.
inline bool SameCutVectors(const std::vector<VEC>& kept, VECLIST& vectors) {
  std::size_t i = 0;
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v), ++i)
    if (i >= kept.size() || std::memcmp(v, &kept[i], sizeof(VEC)) != 0) return false;
  return i == kept.size();
}

// Keeps a copy of the vector elements.
inline void KeepCutVectors(std::vector<VEC>& kept, VECLIST& vectors) {
  kept.clear();
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) kept.push_back(*v);
}
