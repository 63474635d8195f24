// Element arrays filled from vector lists and back, and the element log.
#include <vector>

#include "core/logs/LogFile.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"

int VECARRAY::AppendList(VECLIST& list) {
  elements_.reserve(elements_.size() + static_cast<std::size_t>(list.GetCount()));
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) elements_.push_back(*v);
  return GetCount();
}

VEC& VECARRAY::PushBack(const VEC& v) {
  elements_.push_back(v);
  return elements_.back();
}
