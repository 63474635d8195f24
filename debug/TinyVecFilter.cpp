/*
 * Gathers pointers to the path's elements so that each can be compared with both neighbours, and
 * returns the result as a separate vector of copies.
 */
#include "debug/TinyVecFilter.h"

#include <cmath>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

constexpr double kNearlyStraight = 0.34906585044444444;  // 20 degrees

}  // namespace

std::vector<VEC> FastTinyVecFilter(CGraphic& graphic, double tolerance) {
  std::vector<VEC> kept;
  if (graphic.Vecs) {
    std::vector<VEC*> elements;
    for (VEC* v = graphic.Vecs->GetFirst(); v; v = graphic.Vecs->GetNext(v)) elements.push_back(v);
    // Adding to the index instead of subtracting from the unsigned size avoids a wrap-around on
    // short paths; fewer than three elements give an empty result.
    for (std::size_t i = 0; i + 2 < elements.size(); ++i) {
      const VEC* v = elements[i];
      if (v->flags & (VT_START | VT_END)) {
        kept.push_back(*v);
        continue;
      }
      const VEC* prev = i > 0 ? elements[i - 1] : nullptr;
      const VEC* next = elements[i + 1];
      if (!prev) continue;
      if (std::fabs(v->JointAngle(prev, next, 0)) < kNearlyStraight &&
          v->Length(prev->end) < tolerance) {
        VEC copy = *next;
        copy.SetStartPoint(prev->end, v);
        kept.push_back(copy);
      }
    }
  }
  graphic.FlagRegen(0, 0, 0, 0);
  return kept;
}
