/*
 * Copies elements in order from a list into the array and out into a new list; refilling
 * invalidates pointers into the array.
 */
#include "geometry/vecarray.h"

#include "geometry/veclist.h"

int VECARRAY::Fill(VECLIST& list) {
  elements_.clear();
  elements_.reserve(static_cast<std::size_t>(list.GetCount()));
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) elements_.push_back(*v);
  return GetCount();
}

VECLIST* VECARRAY::ToVecList() const {
  VECLIST* list = VECLIST::NewResultList();
  for (const VEC& v : elements_) list->AddVec(v);
  return list;
}
