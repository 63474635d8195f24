#include "bitmaps/vectorize/CommonPoints.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "geometry/vec.h"
#include "geometry/veclist.h"

bool MarkCommonPoints(VECLIST& list) {
  constexpr DWORD kMarks = VT_1STCOPY | VT_2NDCOPY | VT_3RDCOPY;
  // The elements by end point, in list order: the later elements of a
  // point are found without walking the list again.
  std::map<std::pair<float, float>, std::vector<VEC*>> byEnd;
  std::vector<VEC*> order;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    byEnd[{v->end.x, v->end.y}].push_back(v);
    order.push_back(v);
  }
  bool found = false;
  for (VEC* v : order) {
    if (v->flags & kMarks) continue;
    const std::vector<VEC*>& same = byEnd[{v->end.x, v->end.y}];
    auto at = std::find(same.begin(), same.end(), v);
    int partners = 0;
    for (++at; at != same.end() && partners < 2; ++at) {
      if ((*at)->flags & kMarks) continue;
      (*at)->flags |= partners == 0 ? VT_2NDCOPY : VT_3RDCOPY;
      ++partners;
    }
    if (partners > 0) {
      v->flags |= VT_1STCOPY;
      found = true;
    }
  }
  return found;
}
